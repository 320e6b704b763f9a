/*
 * Runs real transfers against a local test server and checks what a request reports on success,
 * failure, timeout and cancellation. The fixture gives each test a temporary folder and a server
 * over that folder, so an expected body is the text that Write put there. Without a world,
 * WaitDone moves the transfers by asking IsDone; with a world, stepping a frame does it, and two
 * tests near the end depend on that difference. The running and poll counts are shared by all
 * requests, so tests that read them compare with zero or with an earlier reading.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TestHttpServer.h"
#include "app/CoroutineManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebUrlFetcher.h"

namespace {

namespace fs = std::filesystem;
using engine::WebRequest;
using engine::WebRequestLimits;
using Behaviour = testnet::TestHttpServer::Behaviour;
using Clock = std::chrono::steady_clock;

// Polls without a world (each IsDone advances the transfers) until done or
// the bound passes; returns the seconds it took.
double WaitDone(const engine::AsyncOperation& op, double maxSeconds = 20.0) {
    // A steady clock is used so that a change of the system time cannot shorten or stretch the
    // measured wait.
    const auto start = Clock::now();
    // The bound keeps a stuck request from hanging the run. Coming back from here does not prove
    // the request ended, so tests that depend on it assert IsDone afterwards.
    while (!op.IsDone() && Clock::now() - start < std::chrono::duration<double>(maxSeconds))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct WebRequestTest : ::testing::Test {
    fs::path root;
    // Optional because the server takes the folder path when it is constructed, and that path is
    // only known once SetUp has built it.
    std::optional<testnet::TestHttpServer> server;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep parallel runs out of each other's folder. The
        // folder is still cleared first, since a process id can come round again and leave old
        // files behind.
        root = fs::temp_directory_path() / ("brx_web_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root);
        fs::create_directories(root / "dir");
        Write("hello.txt", "hello, world");
        Write("dir/with space.bin", std::string(3000, 'x'));
        // Exactly 200,000 bytes: twice the 100,000 cap that must refuse it and equal to the later
        // cap that must let it pass.
        Write("big.bin", std::string(200'000, 'b'));
        server.emplace(root.string());
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override {
        // The server stops before its folder is deleted, so it is not serving files while they
        // vanish.
        server->Stop();
        fs::remove_all(root);
    }
    // Binary mode keeps the byte count equal to the text length on any platform. The temporary
    // stream closes at the end of the statement, so the file is complete before a request asks for
    // it. Tests also call this after the server has started.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / name, std::ios::binary) << text;
    }
    // Paths are given without a leading slash: "hello.txt" reaches the server as "/hello.txt".
    std::string Url(const std::string& path) const { return server->BaseUrl() + path; }
    // Short limits for requests that are expected to fail: 1 s to connect, 1.5 s in total, and at
    // least 100 bytes per second measured over 1 s. They keep a table of failing cases from taking
    // long.
    static WebRequestLimits Quick() {
        WebRequestLimits l;
        l.connectTimeoutMs = 1000;
        l.totalTimeoutMs = 1500;
        l.lowSpeedBytesPerSecond = 100;
        l.lowSpeedSeconds = 1;
        return l;
    }
};

TEST_F(WebRequestTest, HttpGetDeliversTheBodyAndStatus) {
    auto request = WebRequest::Get(Url("hello.txt?v=1"));
    WaitDone(*request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Text(), "hello, world");
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    // The query takes no part in finding the file, yet it must reach the server unchanged.
    EXPECT_EQ(server->RequestTargets().back(), "/hello.txt?v=1");
}

TEST_F(WebRequestTest, FileUrlsReadTheDiskAndPercentEscapes) {
    // The file on disk has a real space in its name, so the read succeeds only if %20 is decoded
    // first.
    auto request = WebRequest::Get("file://" + (root / "dir").string() + "/with%20space.bin");
    WaitDone(*request);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Bytes().size(), 3000u);
    // A file URL has no HTTP answer, so the status stays 0 even on success. Callers must judge
    // success by the error text and not by a status of 200.
    EXPECT_EQ(request->StatusCode(), 0);

    auto missing = WebRequest::Get("file://" + (root / "nope.txt").string());
    WaitDone(*missing);
    EXPECT_NE(missing->Error(), "");
    EXPECT_TRUE(missing->Bytes().empty());
}

TEST_F(WebRequestTest, FailuresCarryAReasonAndNoBody) {
    // The behaviours are keyed by a name without its extension, while the URLs below ask for
    // gone.txt, drop.bin and close.txt.
    server->SetBehaviour("gone", Behaviour::NotFound);
    server->SetBehaviour("drop", Behaviour::Drop);
    server->SetBehaviour("close", Behaviour::Close);
    // The file has to exist, otherwise the dropped connection could pass as a plain 404.
    Write("drop.bin", std::string(5000, 'd'));
    struct Case {
        std::string url;
        std::string reason;  // fragment of the error
    };
    const std::vector<Case> cases = {
        {Url("gone.txt"), "HTTP status 404"},
        {Url("missing.txt"), "HTTP status 404"},
        {Url("drop.bin"), ""},
        {Url("close.txt"), ""},
        {"http://127.0.0.1:" + std::to_string(testnet::TestHttpServer::UnusedPort()) + "/x", ""},
        // TLS against a plain HTTP server: the handshake fails.
        {"https://127.0.0.1:" + std::to_string(server->Port()) + "/hello.txt", ""},
        {"gopher://127.0.0.1/x", "unsupported URL"},
        {"ftp://127.0.0.1/x", "unsupported URL"},
        {"", "unsupported URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        engine::LogCapture log;
        auto request = WebRequest::Get(c.url, Quick());
        // Ten seconds is far above the 1.5 s total limit, so a request still running here did not
        // obey its own limits.
        WaitDone(*request, 10.0);
        ASSERT_TRUE(request->IsDone());
        EXPECT_NE(request->Error(), "");
        EXPECT_NE(request->Error().find(c.reason), std::string::npos) << request->Error();
        EXPECT_TRUE(request->Bytes().empty());
    }
    // A failed request must also leave the running set, or the count would grow with each failure.
    EXPECT_EQ(WebRequest::RunningCount(), 0);
}

TEST_F(WebRequestTest, PostSendsTheBodyAndFailsOnServerErrors) {
    std::string seenPath;
    server->SetPostHandler([&](const std::string& path, const std::string& body) {
        seenPath = path;
        return testnet::TestHttpServer::PostAnswer{200, "got " + std::to_string(body.size())};
    });
    // The body is 3009 bytes: 3000 letters, a newline, seven characters of JSON and a final
    // newline. The server therefore answers "got 3009", and the later comparison shows that
    // newlines and quotes arrive unchanged.
    const std::string body = std::string(3000, 'p') + "\n{\"a\":1}\n";  // above curl's 100-continue threshold
    auto request = WebRequest::Post(Url("collect"), body, "application/x-ndjson", Quick());
    const double seconds = WaitDone(*request);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Text(), "got " + std::to_string(body.size()));
    // One entry means the body was sent once and not repeated. The assertion also guards the index
    // on the next line.
    ASSERT_EQ(server->PostBodies().size(), 1u);
    EXPECT_EQ(server->PostBodies()[0], body);
    EXPECT_EQ(seenPath, "/collect");
    // By default curl waits about one second for that answer before it sends the body, so 0.9 s is
    // tight enough to notice the wait.
    EXPECT_LT(seconds, 0.9);  // no wait for a "100 Continue"

    struct Case {
        const char* name;
        std::string url;
        int status;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"server error", Url("collect"), 503, "HTTP status 503"},
        {"file URL", "file://" + root.string() + "/hello.txt", 200, "file URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler answers with the status of the current case, so it is replaced before each
        // post. The file URL case is refused before any server is asked, and its 200 plays no
        // part.
        server->SetPostHandler([&](const std::string&, const std::string&) {
            return testnet::TestHttpServer::PostAnswer{c.status, ""};
        });
        auto failed = WebRequest::Post(c.url, "x", "text/plain", Quick());
        WaitDone(*failed);
        EXPECT_NE(failed->Error().find(c.reason), std::string::npos) << failed->Error();
    }
    EXPECT_EQ(WebRequest::RunningCount(), 0);
}

TEST_F(WebRequestTest, ResponsesAboveTheCapFail) {
    WebRequestLimits limits;
    limits.maxResponseBytes = 100'000;
    auto big = WebRequest::Get(Url("big.bin"), limits);
    WaitDone(*big);
    EXPECT_NE(big->Error().find("larger than 100000"), std::string::npos) << big->Error();
    // The part received before the cap was hit must not be handed out as if it were the whole
    // body.
    EXPECT_TRUE(big->Bytes().empty());

    // Without a length announced up front the cap still holds (file URLs).
    auto local = WebRequest::Get("file://" + (root / "big.bin").string(), limits);
    WaitDone(*local);
    EXPECT_NE(local->Error().find("larger than"), std::string::npos) << local->Error();

    limits.maxResponseBytes = 200'000;  // exactly the size passes
    auto exact = WebRequest::Get(Url("big.bin"), limits);
    WaitDone(*exact);
    EXPECT_EQ(exact->Error(), "");
    EXPECT_EQ(exact->Bytes().size(), 200'000u);
}

TEST_F(WebRequestTest, SlowStalledAndDeadPeersFailWithinTheTimeouts) {
    server->SetBehaviour("slow", Behaviour::Slow);
    server->SetBehaviour("stall", Behaviour::Stall);
    // At ten bytes per second this file would need 500 seconds, so the request can end within the
    // bounds below only through a limit.
    Write("slow.bin", std::string(5000, 's'));
    Write("stall.bin", "never sent");
    WebRequestLimits lowSpeed;  // trickle of 10 B/s against a floor of 100 B/s for 1 s
    lowSpeed.lowSpeedBytesPerSecond = 100;
    lowSpeed.lowSpeedSeconds = 1;
    WebRequestLimits total;  // no low-speed rule: only the whole-request bound ends it
    // Zero turns the low-speed rule off, which leaves the 1.2 s total limit to end the request.
    total.lowSpeedBytesPerSecond = 0;
    total.totalTimeoutMs = 1200;
    struct Case {
        const char* name;
        std::string url;
        WebRequestLimits limits;
        double maxSeconds;
    };
    const std::vector<Case> cases = {
        {"slow vs low speed", Url("slow.bin"), lowSpeed, 4.0},
        {"stall vs low speed", Url("stall.bin"), lowSpeed, 4.0},
        {"slow vs total", Url("slow.bin"), total, 4.0},
        {"stall vs total", Url("stall.bin"), total, 4.0},
        {"dead port", "http://127.0.0.1:" + std::to_string(testnet::TestHttpServer::UnusedPort()) + "/x", Quick(),
         2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = WebRequest::Get(c.url, c.limits);
        // The wait is longer than any maxSeconds in the table, so a late request shows its real
        // duration in the comparison below instead of being cut off at the bound.
        const double seconds = WaitDone(*request, 15.0);
        ASSERT_TRUE(request->IsDone());
        EXPECT_NE(request->Error(), "");
        EXPECT_LT(seconds, c.maxSeconds);
    }
}

TEST_F(WebRequestTest, DroppingOrAbortingARunningRequestEndsTheTransfer) {
    server->SetBehaviour("stall", Behaviour::Stall);
    Write("stall.bin", "x");
    {
        // The handle goes out of scope while the server is still stalling. Nothing calls Abort
        // here, so destroying the request has to end the transfer by itself.
        auto request = WebRequest::Get(Url("stall.bin"));
        WebRequest::PollAll();
        EXPECT_EQ(WebRequest::RunningCount(), 1);
    }
    EXPECT_EQ(WebRequest::RunningCount(), 0);

    auto request = WebRequest::Get(Url("stall.bin"));
    WebRequest::PollAll();
    // Unlike the dropped request above, this handle stays alive, so it must turn into a finished
    // request with its own error text.
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "aborted");
    EXPECT_EQ(WebRequest::RunningCount(), 0);
}

TEST_F(WebRequestTest, AFrameTaskWaitsForTwoRequestsAndResumesWithBothBodies) {
    engine::FakeClock clock;
    // The world keeps a pointer to the clock, so the clock is declared first and destroyed last.
    engine::World world(&clock);
    std::string body;
    int resumedFrame = -1;
    // The lambda captures nothing on purpose. Captures live in the lambda object, which is gone
    // when the coroutine resumes, while parameters are kept in the coroutine frame. That is why
    // the URL comes by value and the results go out through pointers.
    auto task = [](std::string url, std::string* out, int* frame) -> engine::FrameTask {
        auto first = WebRequest::Get(url);
        // Both requests exist before the first yield, so they can run side by side, and the second
        // may already be done when the task comes to wait for it.
        auto second = WebRequest::Get(url);
        co_yield first;
        co_yield second;
        *out = first->Text() + "|" + second->Text();
        *frame = static_cast<int>(engine::Time::FrameCount());
    };
    bool ended = false;
    brindlex::CoroutineManager::StartCoroutineEx(task(Url("hello.txt"), &body, &resumedFrame),
                                                 [&](const auto&, brindlex::CrNotifyKind) { ended = true; });
    // No transfer moves before a frame polls it.
    EXPECT_EQ(server->RequestCount(), 0);
    // The bound uses real time because the answers come over real sockets. The fake clock only
    // moves the world's time, by 16 ms a step.
    const auto start = Clock::now();
    while (!ended && Clock::now() - start < std::chrono::seconds(10)) {
        world.Step();
        clock.Advance(0.016);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(body, "hello, world|hello, world");
    // The frame is stored after both yields, so a value above 1 shows that the task was suspended
    // across frames.
    EXPECT_GT(resumedFrame, 1);
}

TEST_F(WebRequestTest, InAWorldTheTransfersMoveOncePerFrameHoweverOftenTheyAreAsked) {
    engine::FakeClock clock;
    engine::World world(&clock);
    server->SetBehaviour("stall", Behaviour::Stall);
    Write("stall.bin", "x");
    // Stalled transfers stay unfinished for the whole test, so each IsDone below asks about a
    // request that is still running.
    auto a = WebRequest::Get(Url("stall.bin"));
    auto b = WebRequest::Get(Url("stall.bin"));
    // The counter carries over from earlier tests, so only the difference counts.
    const auto before = WebRequest::PollCount();
    for (int frame = 0; frame < 5; ++frame) {
        world.Step();
        for (int ask = 0; ask < 10; ++ask) {
            EXPECT_FALSE(a->IsDone());
            EXPECT_FALSE(b->IsDone());
        }
    }
    // Five frames with ten rounds of two questions make 100 calls to IsDone, yet the transfers are
    // polled just five times.
    EXPECT_EQ(WebRequest::PollCount() - before, 5);
}

TEST_F(WebRequestTest, UrlFetcherSeamReadsHttpAndFileUrls) {
    engine::WebUrlFetcher fetcher;
    auto http = fetcher.Fetch(Url("hello.txt"));
    auto file = fetcher.Fetch("file://" + (root / "hello.txt").string());
    auto missing = fetcher.Fetch(Url("nothing.txt"));
    // These are plain pointers for the loop only; http, file and missing keep the operations
    // alive.
    for (const auto* op : {http.get(), file.get(), missing.get()}) WaitDone(*op);
    EXPECT_EQ(http->Text(), "hello, world");
    EXPECT_EQ(http->Url(), Url("hello.txt"));
    EXPECT_EQ(file->Text(), "hello, world");
    EXPECT_NE(missing->Error(), "");
    EXPECT_TRUE(missing->Bytes().empty());
}

}  // namespace
