// Uploading the event file to a collector on this machine: offline queueing,
// back-off, hostile collectors, restarts.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "ServiceFixture.h"
#include "ServiceTestKit.h"
#include "engine/Log.h"
#include "engine/net/WebRequest.h"
#include "resources/TestHttpServer.h"
#include "services/AnalyticsSink.h"
#include "services/AnalyticsStandIns.h"
#include "services/EventAnalysis.h"
#include "services/PlayUtil.h"

namespace brindlex {
namespace {

using Behaviour = testnet::TestHttpServer::Behaviour;
using PostAnswer = testnet::TestHttpServer::PostAnswer;
using SteadyClock = std::chrono::steady_clock;

// Keeps the names of the events it acknowledged, in arrival order.
class Collector {
public:
    // The accepting handler is set before Start can let a request in, so a collector that no test
    // reconfigures acknowledges what it can parse.
    Collector() { Accept(); }
    // Members are destroyed in reverse order, so the lists and the mutex go before the server.
    // Stopping here ends the serving while the state its handler uses through `this` still exists.
    ~Collector() { server.Stop(); }

    // Tests that restart the collector pass the port of its first run, so a URL taken earlier
    // still reaches it.
    bool Start(int port = 0) { return server.Start(port); }
    // The path must match the "collect" that tests hand to SetBehaviour, or a behaviour would not
    // apply to the uploads.
    std::string Url() const { return server.BaseUrl() + "collect"; }

    // Answers every POST with an acknowledgement of its events.
    void Accept() {
        server.SetPostHandler([this](const std::string&, const std::string& body) {
            // Held for the whole body, so a test reading the lists sees a batch either completely
            // or not at all.
            std::lock_guard lock(mMutex);
            int count = 0;
            std::size_t at = 0;
            while (at < body.size()) {
                const std::size_t nl = body.find('\n', at);
                std::string why;
                const auto event = AnalyticsEventFromJsonLine(body.substr(at, nl - at), why);
                // One line that does not parse refuses the request with the parser's reason, and
                // the batch is not counted.
                if (!event) return PostAnswer{400, why};
                mNames.push_back(event->name);
                mIds.push_back(event->id);
                ++count;
                at = nl + 1;
            }
            // Reached only when the whole body parsed, so this counts acknowledged requests rather
            // than events.
            ++mBatches;
            // The count has to equal the number of events sent: a collector that answers 2 for
            // three events is treated as failing in the hostile cases below.
            return PostAnswer{200, "{\"received\":" + std::to_string(count) + "}"};
        });
    }
    // Replaces the accepting handler, so nothing is recorded while this answer is in force. Status
    // and body are captured by copy because the handler outlives this call.
    void Answer(int status, std::string body) {
        server.SetPostHandler([=](const std::string&, const std::string&) { return PostAnswer{status, body}; });
    }

    // Returns a copy made under the lock, so a test can compare it while the server goes on
    // appending.
    std::vector<std::string> Names() const {
        std::lock_guard lock(mMutex);
        return mNames;
    }
    std::vector<std::string> Ids() const {
        std::lock_guard lock(mMutex);
        return mIds;
    }
    int Batches() const {
        std::lock_guard lock(mMutex);
        return mBatches;
    }

    // Public because tests stop it, restart it on its old port, change its behaviours and count
    // the bodies it was posted.
    testnet::TestHttpServer server{"/nonexistent"};

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex mMutex;
    std::vector<std::string> mNames;
    std::vector<std::string> mIds;
    int mBatches = 0;
};

// Limits short enough that a request to a misbehaving collector ends in about 1.5 s, well inside
// the 4 s the hostile cases allow. The response limit is 65536 bytes, which the oversize case
// exceeds with 102400.
engine::WebRequestLimits Quick() {
    engine::WebRequestLimits l;
    l.connectTimeoutMs = 1000;
    l.totalTimeoutMs = 1500;
    l.lowSpeedBytesPerSecond = 100;
    l.lowSpeedSeconds = 1;
    l.maxResponseBytes = 64 * 1024;
    return l;
}

// The default pauses run from 0.05 s to 0.2 s, so several failures and a recovery fit easily into
// the 10 s that RunUntil waits.
AnalyticsSettings Settings(const std::string& url, double retryFirst = 0.05, double retryMax = 0.2,
                           int batchSize = 20) {
    AnalyticsSettings s;
    s.collectorUrl = url;
    s.retryFirst = retryFirst;
    s.retryMax = retryMax;
    s.batchSize = batchSize;
    return s;
}

// The range is half open: Numbered("E", 0, 3) gives E0, E1, E2, and `to` at or below `from` gives
// an empty list.
std::vector<std::string> Numbered(const std::string& stem, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

// Queues one custom event per name, in order, without ticking the sink; a test must run RunUntil
// for anything to be uploaded. The typed literal makes the parameter a 64-bit integer.
void Send(AnalyticsSink& sink, const std::vector<std::string>& names) {
    LocalCustomEventAnalytics custom(sink);
    for (const auto& n : names) custom.SendEvent(n, {{"CurrentStage", std::int64_t{10}}});
}

// Ticks the sink on real time until `done` or the bound; returns the seconds
// it took and the longest single tick.
struct RunResult {
    double seconds = 0;
    double longestTick = 0;
};
// Running out of time returns just like success, so callers must check their condition afterwards.
// `done` is tested first: if it already holds, no tick runs and both results stay zero.
template <class Done>
RunResult RunUntil(AnalyticsSink& sink, Done done, double maxSeconds = 10.0) {
    RunResult r;
    const auto start = SteadyClock::now();
    auto last = start;
    while (!done() && r.seconds < maxSeconds) {
        const auto before = SteadyClock::now();
        // The step spans from the start of the previous tick to the start of this one, so the
        // sleep and the tick's own duration both count as elapsed time.
        sink.Tick(std::chrono::duration<double>(before - last).count());
        const auto after = SteadyClock::now();
        // Only the Tick call is measured; the sleep below would otherwise hide whether a tick
        // blocks.
        r.longestTick = std::max(r.longestTick, std::chrono::duration<double>(after - before).count());
        // Taking `before` and not `after` keeps the duration of this tick in the next step, so no
        // real time is lost.
        last = before;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        r.seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    }
    return r;
}

TEST(AnalyticsUpload, EventsWaitWhileTheCollectorIsDownAndGoWhenItComesUp) {
    test::DataFolder dir;
    Collector collector;
    ASSERT_TRUE(collector.Start());
    // Port and URL are taken while the server runs, then it is stopped: the sink gets an address
    // where nothing listens yet but which can be revived later.
    const int port = collector.server.Port();
    const std::string url = collector.Url();
    collector.server.Stop();

    engine::LogCapture log;
    AnalyticsSink sink(dir.Path(), Settings(url), Quick());
    Send(sink, Numbered("Offline", 0, 5));
    // Three failures, not one, show that the uploader keeps trying after its pauses instead of
    // giving up.
    RunUntil(sink, [&] { return sink.Uploader().FailuresInARow() >= 3; });
    EXPECT_GE(sink.Uploader().FailuresInARow(), 3);
    EXPECT_EQ(sink.Uploader().DeliveredEvents(), 0);
    // Failed uploads leave the events in the file, which is what makes the later delivery
    // possible.
    EXPECT_EQ(AnalyticsStore::ReadEvents(sink.Store().Path()).events.size(), 5u);

    // The same port is needed because the sink keeps the URL it was built with.
    ASSERT_TRUE(collector.Start(port));
    RunUntil(sink, [&] { return sink.Uploader().DeliveredEvents() == 5; });
    EXPECT_EQ(collector.Names(), Numbered("Offline", 0, 5));
    EXPECT_EQ(sink.Uploader().FailuresInARow(), 0);
    // Flush first, so the file size covers everything queued. Equal offset and size mean that
    // nothing is left to send.
    sink.Store().Flush();
    EXPECT_EQ(sink.Store().SentOffset(), sink.Store().FileSize());
}

TEST(AnalyticsUpload, FailuresBackOffFromTheFirstPauseDoublingToTheLongest) {
    test::DataFolder dir;
    Collector collector;
    ASSERT_TRUE(collector.Start());
    collector.Answer(503, "busy");
    engine::LogCapture log;
    // Store and uploader are used without a sink so that the test hands in `now` itself and the
    // pauses can be checked exactly, without waiting for them.
    AnalyticsStore store(dir.Path());
    AnalyticsUploader::Options options;
    options.collectorUrl = collector.Url();
    options.retryFirst = 2;
    options.retryMax = 8;
    options.limits = Quick();
    AnalyticsUploader uploader(store, options);
    store.Append(AnalyticsEventToJsonLine({AnalyticsService::Custom, "Retried", {}, "t", "u", ""}));

    // At a fixed `now` the uploader tries once and then waits for that time.
    const auto attemptAt = [&](double now) {
        const int before = uploader.FailuresInARow();
        // The request runs in real time while `now` stands still, so the loop keeps updating until
        // the failure is noticed. The 5000 rounds of 1 ms bound the wait if it never is.
        for (int i = 0; i < 5000 && uploader.FailuresInARow() == before; ++i) {
            uploader.Update(now);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Exactly one more failure; more would mean that the uploader retried without any time
        // passing.
        return uploader.FailuresInARow() == before + 1;
    };
    struct Step {
        double now;
        double nextAttempt;
    };
    // Each attempt is made at the moment the last one allowed. The pauses are 2, 4, 8, 8, 8:
    // 0+2=2, 2+4=6, 6+8=14, 14+8=22, 22+8=30, doubling until retryMax holds them at 8.
    const std::vector<Step> steps = {{0, 2}, {2, 6}, {6, 14}, {14, 22}, {22, 30}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].now);
        ASSERT_TRUE(attemptAt(steps[i].now));
        EXPECT_DOUBLE_EQ(uploader.NextAttemptAt(), steps[i].nextAttempt);
        // The collector's own count confirms that each failure came from one real request.
        EXPECT_EQ(collector.server.PostBodies().size(), i + 1);
        // Just before the next attempt is due nothing is sent.
        for (int k = 0; k < 20; ++k) uploader.Update(steps[i].nextAttempt - 0.01);
        // A request sent too early would need a moment to arrive; without this pause the check
        // below could pass before it did.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(collector.server.PostBodies().size(), i + 1);
    }

    collector.Accept();
    for (int i = 0; i < 5000 && uploader.DeliveredEvents() == 0; ++i) {
        // 30 is the next attempt time left by the last step, so the retry is due at once.
        uploader.Update(30);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(collector.Names(), std::vector<std::string>{"Retried"});
    EXPECT_EQ(uploader.FailuresInARow(), 0);
    // One success resets the pause to retryFirst, so the next outage starts again at 2 and not at
    // 8.
    EXPECT_DOUBLE_EQ(uploader.NextRetryDelay(), 2);
}

TEST(AnalyticsUpload, HostileCollectorsEndWithinTheTimeoutsAndLoseNoEvent) {
    struct Case {
        const char* name;
        // Runs after Start and before the sink exists, so the first upload already meets the bad
        // behaviour.
        std::function<void(Collector&)> misbehave;
    };
    // Each case sends three events. That makes an acknowledgement of 2 too few, and an answer of 3
    // correct in content, so that only the way it is delivered can make it fail.
    const std::vector<Case> cases = {
        {"stalls", [](Collector& c) { c.server.SetBehaviour("collect", Behaviour::Stall); }},
        {"trickles", [](Collector& c) {
             // The padding makes the answer long enough to be slow; its content would be a valid
             // acknowledgement if it arrived in full.
             c.Answer(200, std::string(400, ' ') + "{\"received\":3}");
             c.server.SetBehaviour("collect", Behaviour::Slow);
         }},
        {"answers bytes that are not HTTP", [](Collector& c) { c.server.SetBehaviour("collect", Behaviour::Garbage); }},
        {"hangs up", [](Collector& c) { c.server.SetBehaviour("collect", Behaviour::Close); }},
        {"cuts its answer short", [](Collector& c) {
             // The count is right, so the failure has to come from the answer breaking off.
             c.Answer(200, "{\"received\":3}");
             c.server.SetBehaviour("collect", Behaviour::Drop);
         }},
        {"answers a web page", [](Collector& c) { c.Answer(200, "<html>Sign in to the hotel network</html>"); }},
        {"acknowledges too few", [](Collector& c) { c.Answer(200, "{\"received\":2}"); }},
        {"answers an oversize body", [](Collector& c) { c.Answer(200, std::string(100 * 1024, 'x')); }},
        {"refuses", [](Collector& c) { c.Answer(400, "no"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder and collector for each case keep events and upload positions from
        // carrying over.
        test::DataFolder dir;
        Collector collector;
        ASSERT_TRUE(collector.Start());
        c.misbehave(collector);
        engine::LogCapture log;
        // Declared after the collector and the folder, so it is destroyed before both.
        AnalyticsSink sink(dir.Path(), Settings(collector.Url()), Quick());
        Send(sink, {"A", "B", "C"});

        const RunResult hostile = RunUntil(sink, [&] { return sink.Uploader().FailuresInARow() >= 1; });
        // RunUntil stops at the first failure, and the pause before a retry keeps a second from
        // slipping in.
        EXPECT_EQ(sink.Uploader().FailuresInARow(), 1);
        EXPECT_LT(hostile.seconds, 4.0);
        // Never waits for the peer inside a frame (bound loose for slow, shared machines).
        EXPECT_LT(hostile.longestTick, 0.25);
        EXPECT_EQ(sink.Uploader().DeliveredEvents(), 0);

        // Behaviours and the POST handler are set separately, so both must be put back; clearing
        // only the behaviour would leave the canned answer in place.
        collector.server.ClearBehaviours();
        collector.Accept();
        RunUntil(sink, [&] { return sink.Uploader().DeliveredEvents() == 3; });
        // All three arrive once and in order, so the failed attempt neither dropped nor doubled an
        // event.
        EXPECT_EQ(collector.Names(), (std::vector<std::string>{"A", "B", "C"}));
    }
    // The sinks are gone by now, so a request still counted here would have outlived its owner.
    EXPECT_EQ(engine::WebRequest::RunningCount(), 0);
}

TEST(AnalyticsUpload, ABacklogGoesInBatchesOfTheSetSize) {
    test::DataFolder dir;
    Collector collector;
    ASSERT_TRUE(collector.Start());
    AnalyticsSink sink(dir.Path(), Settings(collector.Url(), 0.05, 0.2, 20), Quick());
    // All 45 events are queued before the first tick, so they go as 20 + 20 + 5, which is the
    // three batches expected below.
    Send(sink, Numbered("E", 0, 45));
    RunUntil(sink, [&] { return sink.Uploader().DeliveredEvents() == 45; });
    EXPECT_EQ(collector.Names(), Numbered("E", 0, 45));
    EXPECT_EQ(collector.Batches(), 3);
}

TEST(AnalyticsUpload, ARestartNeitherResendsNorLosesEvents) {
    test::DataFolder dir;
    Collector collector;
    ASSERT_TRUE(collector.Start());
    const int port = collector.server.Port();
    const std::string url = collector.Url();
    engine::LogCapture log;
    {
        AnalyticsSink sink(dir.Path(), Settings(url), Quick());
        Send(sink, {"First", "Second"});
        RunUntil(sink, [&] { return sink.Uploader().DeliveredEvents() == 2; });
        // Stopped before the next event is queued, so that event can only reach the file.
        collector.server.Stop();
        Send(sink, {"WhileOffline"});
        // Waiting for a failure makes the first run end with an event that was tried but not
        // acknowledged, the state a restart must pick up.
        RunUntil(sink, [&] { return sink.Uploader().FailuresInARow() >= 1; });
    }
    ASSERT_TRUE(collector.Start(port));
    {
        AnalyticsSink sink(dir.Path(), Settings(url), Quick());
        Send(sink, {"NextRun"});
        // The count belongs to the new uploader and starts at zero: the 2 are WhileOffline and
        // NextRun. Had the first two been sent again, the list below would show them twice.
        RunUntil(sink, [&] { return sink.Uploader().DeliveredEvents() == 2; });
    }
    EXPECT_EQ(collector.Names(), (std::vector<std::string>{"First", "Second", "WhileOffline", "NextRun"}));
}

TEST(AnalyticsUpload, AnUnreadableUploadPositionSendsEverythingAgainRatherThanLoseAny) {
    test::DataFolder dir;
    Collector collector;
    ASSERT_TRUE(collector.Start());
    engine::LogCapture log;
    {
        AnalyticsSink sink(dir.Path(), Settings(collector.Url()), Quick());
        Send(sink, {"One", "Two"});
        RunUntil(sink, [&] { return sink.Uploader().DeliveredEvents() == 2; });
    }
    // None of these is a usable position. For instance, 99999999 lies far beyond a file of two
    // events, and 7 would fall inside the first event's line.
    const std::vector<std::string> damaged = {"garbage", "99999999", "7\n", ""};
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the sink below reads it.
        std::ofstream(dir.File(AnalyticsStore::kSentFileName), std::ios::binary | std::ios::trunc) << text;
        // The collector keeps its lists across rounds, so only the part after this index belongs
        // to this one: it is 2 in the first round, 4 in the second.
        const int before = static_cast<int>(collector.Names().size());
        AnalyticsSink sink(dir.Path(), Settings(collector.Url()), Quick());
        RunUntil(sink, [&] { return sink.Uploader().DeliveredEvents() == 2; });
        const auto names = collector.Names();
        EXPECT_EQ(std::vector<std::string>(names.begin() + before, names.end()),
                  (std::vector<std::string>{"One", "Two"}));
        // A repeat carries the ids of the first delivery, so a collector can drop it.
        const auto ids = collector.Ids();
        // Each round is compared with the very first delivery, whose ids are the first two in the
        // list.
        EXPECT_EQ(std::vector<std::string>(ids.begin() + before, ids.end()),
                  std::vector<std::string>(ids.begin(), ids.begin() + 2));
        EXPECT_TRUE(log.Contains("will be sent again"));
    }
}

TEST(AnalyticsUpload, EventsGoOnlyToHttpsOrToThisMachine) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://collect.example.com/v1", true},
        {"HTTPS://collect.example.com", true},
        {"http://127.0.0.1:8080/collect", true},
        {"http://localhost/collect", true},
        {"http://[::1]:9/x", true},
        {"http://collect.example.com/v1", false},
        {"http://127.0.0.1.example.com/x", false},
        {"http://localhost@evil.example.com/x", false},
        {"file:///tmp/analytics", false},
        {"ftp://127.0.0.1/x", false},
        {"https://", false},
        {"collect.example.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(AnalyticsUploader::IsAllowedCollector(c.url), c.allowed);
    }

    test::DataFolder dir;
    engine::LogCapture log;
    // A refused address leaves the uploader disabled. The warning must still not repeat the query,
    // which may carry a key.
    AnalyticsSink sink(dir.Path(), Settings("http://collect.example.com/v1?key=SECRET"), Quick());
    EXPECT_FALSE(sink.Uploader().Enabled());
    EXPECT_TRUE(log.Contains("neither HTTPS nor this machine"));
    EXPECT_FALSE(log.Contains("SECRET"));
}

TEST(AnalyticsUpload, AFailedUploadLogsTheCollectorWithoutItsKeyOrPassword) {
    test::DataFolder dir;
    Collector collector;
    ASSERT_TRUE(collector.Start());
    collector.Answer(503, "busy");
    const std::string base = collector.server.BaseUrl();
    const std::string keyed = "http://probe:HUNTER2@" + base.substr(std::string("http://").size()) +
                              "collect?key=SECRETKEY#frag";
    engine::LogCapture log;
    AnalyticsSink sink(dir.Path(), Settings(keyed), Quick());
    Send(sink, {"Keyed"});
    RunUntil(sink, [&] { return sink.Uploader().FailuresInARow() >= 1; });
    ASSERT_EQ(sink.Uploader().FailuresInARow(), 1);
    // Scheme, host, port and path stay in the message so that the failing collector can be
    // recognised; user, password and query must not appear.
    EXPECT_TRUE(log.Contains(base + "collect: HTTP status 503"));
    EXPECT_FALSE(log.Contains("SECRETKEY"));
    EXPECT_FALSE(log.Contains("HUNTER2"));
    EXPECT_FALSE(log.Contains("probe"));
}

TEST(AnalyticsUpload, OnlyASuccessfulAnswerCountsAsAnAcknowledgement) {
    // A collector that moved or has not finished answers with another status;
    // its body, even one that looks like an acknowledgement, delivers nothing.
    for (const int status : {301, 302, 307}) {
        SCOPED_TRACE(status);
        test::DataFolder dir;
        Collector collector;
        ASSERT_TRUE(collector.Start());
        // The count matches the one event sent, so only the status can turn this answer into a
        // failure.
        collector.Answer(status, "{\"received\":1}");
        engine::LogCapture log;
        AnalyticsSink sink(dir.Path(), Settings(collector.Url()), Quick());
        Send(sink, {"Moved"});
        // Also stops on a delivery, so a wrongly accepted answer shows at once instead of after
        // the full wait.
        RunUntil(sink, [&] { return sink.Uploader().FailuresInARow() >= 1 || sink.Uploader().DeliveredEvents() > 0; });
        EXPECT_EQ(sink.Uploader().DeliveredEvents(), 0);
        EXPECT_EQ(sink.Uploader().FailuresInARow(), 1);

        // The collector now accepts at the same URL, and the kept event goes out on a retry.
        collector.Accept();
        RunUntil(sink, [&] { return sink.Uploader().DeliveredEvents() == 1; });
        EXPECT_EQ(collector.Names(), std::vector<std::string>{"Moved"});
    }
}

class HubAnalyticsTest : public test::ServiceFixture {};

TEST_F(HubAnalyticsTest, TheLocalHubStampsTheDeviceIdAndItsTickerUploads) {
    Collector collector;
    ASSERT_TRUE(collector.Start());
    ServiceSettings settings;
    settings.analytics = Settings(collector.Url());
    MakeHub(settings);
    ASSERT_FALSE(hub->deviceId.empty());

    // Both calls send an event of the same name, one through each service; the services are told
    // apart further down by reading the file.
    EventAnalysis::FirebaseQuitGameEvent();
    PlayUtil::SendQuitGameAnalytics();
    // Nothing here ticks the sink directly: uploads happen only if the hub's own ticker runs with
    // the frames. The sleep gives the request real time to finish, for at least 4 s in all.
    for (int i = 0; i < 2000 && collector.Names().size() < 2; ++i) {
        Frames(1, 1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(collector.Names(), (std::vector<std::string>{"NewQuitGame", "NewQuitGame"}));

    // Delivered events stay in the file, so it can still be read after the upload.
    const auto read = AnalyticsStore::ReadEvents(dir.File(AnalyticsStore::kFileName));
    ASSERT_EQ(read.events.size(), 2u);
    EXPECT_EQ(read.events[0].service, AnalyticsService::Firebase);
    EXPECT_EQ(read.events[1].service, AnalyticsService::Custom);
    for (const auto& e : read.events) EXPECT_EQ(e.userId, hub->deviceId);
}

}  // namespace
}  // namespace brindlex
