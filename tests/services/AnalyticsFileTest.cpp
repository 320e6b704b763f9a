// The local event file: lines keep their value types, survive restarts, and a
// line torn by a kill costs that line only.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "ServiceTestKit.h"
#include "services/AnalyticsEvent.h"
#include "services/AnalyticsSink.h"
#include "services/AnalyticsStandIns.h"
#include "services/AnalyticsStore.h"

namespace brindlex {
namespace {

using TempDir = test::DataFolder;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void AppendText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

AnalyticsEvent Event(std::string name, AnalyticsParameters parameters = {}) {
    AnalyticsEvent e;
    e.service = AnalyticsService::Custom;
    e.name = std::move(name);
    e.parameters = std::move(parameters);
    e.time = "2026-12-25T04:00:00.000Z";
    e.userId = "device-1";
    return e;
}

TEST(AnalyticsEventLine, ValuesComeBackWithTheirTypes) {
    struct Case {
        const char* what;
        AnalyticsValue value;
        const char* type;
    };
    const std::vector<Case> cases = {
        {"integer", std::int64_t{10}, "int"},
        {"large integer", std::int64_t{9'007'199'254'740'993}, "int"},
        {"float", 1.1f, "float"},
        {"double", 123456789.25, "double"},
        {"whole double", 12.0, "double"},
        {"string with separators", std::string("2;1;0;0;0"), "string"},
        {"string to escape", std::string("a\"b\\c\nd\te\x01"), "string"},
        {"unicode", std::string("\xe6\x88\x90\xe5\xb0\xb1"), "string"},
        {"empty string", std::string(), "string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AnalyticsEvent written = Event("E", {{"K", c.value}});
        const std::string line = AnalyticsEventToJsonLine(written);
        ASSERT_EQ(line.back(), '\n');
        EXPECT_EQ(line.find('\n'), line.size() - 1);  // one line, whatever the text holds
        std::string why;
        const auto read = AnalyticsEventFromJsonLine(line, why);
        ASSERT_TRUE(read) << why << "\n" << line;
        ASSERT_EQ(read->parameters.size(), 1u);
        EXPECT_EQ(read->parameters[0].value, c.value);
        EXPECT_STREQ(AnalyticsValueTypeName(read->parameters[0].value), c.type);
        EXPECT_EQ(read->name, "E");
        EXPECT_EQ(read->userId, "device-1");
        EXPECT_EQ(read->time, written.time);
        EXPECT_EQ(read->service, AnalyticsService::Custom);
    }
    AnalyticsEvent withId = Event("E");
    withId.id = "0badc0de-7";
    std::string why;
    EXPECT_EQ(AnalyticsEventFromJsonLine(AnalyticsEventToJsonLine(withId), why)->id, "0badc0de-7");
}

TEST(AnalyticsEventLine, FloatsAreWrittenInTheirShortForm) {
    const std::string line = AnalyticsEventToJsonLine(Event("E", {{"GameTime", 1.1f}}));
    EXPECT_NE(line.find("\"value\":1.1}"), std::string::npos) << line;
    EXPECT_EQ(WidenFloat(1.1f), 1.1);
}

TEST(AnalyticsEventLine, BadTextAndNumbersStillGiveAReadableLine) {
    engine::LogCapture log;
    const AnalyticsEvent written =
        Event("E", {{"Id", std::string("ok\xff\xfe")}, {"Nan", std::nan("")}, {"Inf", INFINITY}});
    const std::string line = AnalyticsEventToJsonLine(written);
    std::string why;
    const auto read = AnalyticsEventFromJsonLine(line, why);
    ASSERT_TRUE(read) << why << "\n" << line;
    EXPECT_EQ(std::get<std::string>(read->parameters[0].value).substr(0, 2), "ok");
    EXPECT_TRUE(std::isnan(std::get<double>(read->parameters[1].value)));
    EXPECT_TRUE(std::isnan(std::get<float>(read->parameters[2].value)));
    EXPECT_TRUE(log.Contains("not a finite number"));
}

TEST(AnalyticsEventLine, LinesThatAreNotEventsAreRefusedWithAReason) {
    const std::vector<std::string> lines = {
        "",
        "{\"service\":\"custom\",\"event\":\"E\",\"param",
        "[1,2]",
        R"({"service":"other","event":"E","parameters":[],"time":"t","user":"u"})",
        R"({"service":"custom","parameters":[],"time":"t","user":"u"})",
        R"({"service":"custom","event":"E","parameters":[{"key":"K","type":"int","value":"7"}],"time":"t","user":"u"})",
        R"({"service":"custom","event":"E","parameters":[{"key":"K","type":"int","value":1.5}],"time":"t","user":"u"})",
        R"({"service":"custom","event":"E","parameters":[{"key":"K","type":"blob","value":1}],"time":"t","user":"u"})",
        // past the signed range: it would read as -1
        R"({"service":"custom","event":"E","parameters":[{"key":"K","type":"int","value":18446744073709551615}],"time":"t","user":"u"})",
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line);
        std::string why;
        EXPECT_FALSE(AnalyticsEventFromJsonLine(line, why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(AnalyticsEventLine, AFloatTooLargeForAFloatReadsAsNonFiniteAndWritesBackTheSame) {
    const std::string line =
        R"({"service":"custom","event":"E","parameters":[{"key":"K","type":"float","value":1e39}],"time":"t","user":"u"})";
    std::string why;
    const auto read = AnalyticsEventFromJsonLine(line, why);
    ASSERT_TRUE(read) << why;
    EXPECT_TRUE(std::isnan(std::get<float>(read->parameters[0].value)));
    const std::string written = AnalyticsEventToJsonLine(*read);
    const auto again = AnalyticsEventFromJsonLine(written, why);
    ASSERT_TRUE(again) << why;
    EXPECT_TRUE(std::isnan(std::get<float>(again->parameters[0].value)));
    EXPECT_EQ(AnalyticsEventToJsonLine(*again), written);
    // the largest float itself still reads as itself
    const auto largest = AnalyticsEventFromJsonLine(
        AnalyticsEventToJsonLine(Event("E", {{"K", std::numeric_limits<float>::max()}})), why);
    ASSERT_TRUE(largest) << why;
    EXPECT_EQ(std::get<float>(largest->parameters[0].value), std::numeric_limits<float>::max());
}

TEST(AnalyticsEventLine, TimesAreUtcIso8601WithMilliseconds) {
    using namespace std::chrono;
    EXPECT_EQ(FormatUtcTime(engine::WallTime{milliseconds(1'798'172'573'123)}), "2026-12-25T04:22:53.123Z");
    EXPECT_EQ(FormatUtcTime(engine::WallTime{milliseconds(0)}), "1970-01-01T00:00:00.000Z");
}

TEST(AnalyticsFile, BothServicesAppendOneLineEachAndAStartLaterKeepsThem) {
    TempDir dir;
    engine::FakeClock clock(engine::WallTime{std::chrono::milliseconds(1'798'172'573'123)});
    {
        AnalyticsSink sink(dir.Path(), {}, &clock);
        LocalFirebaseAnalytics firebase(sink);
        LocalCustomEventAnalytics custom(sink);
        custom.SetUserId("0123456789abcdef");
        firebase.LogEvent("NewQuitGame", {{"GameTime", 2.5f}});
        custom.SendEvent("NewQuitGame", {{"GameTime", 2.5f}});
    }
    {
        AnalyticsSink sink(dir.Path(), {}, &clock);
        sink.SetUserId("0123456789abcdef");
        LocalCustomEventAnalytics(sink).SendEvent("Activate", {});
    }
    const auto read = AnalyticsStore::ReadEvents(dir.File(AnalyticsStore::kFileName));
    EXPECT_EQ(read.skipped, 0);
    ASSERT_EQ(read.events.size(), 3u);
    EXPECT_EQ(read.events[0].service, AnalyticsService::Firebase);
    // Firebase has no float values: widened to a double.
    EXPECT_EQ(read.events[0].parameters[0].value, AnalyticsValue(2.5));
    EXPECT_EQ(read.events[1].service, AnalyticsService::Custom);
    EXPECT_EQ(read.events[1].parameters[0].value, AnalyticsValue(2.5f));
    EXPECT_EQ(read.events[2].name, "Activate");
    std::set<std::string> ids;
    for (const auto& e : read.events) {
        EXPECT_EQ(e.userId, "0123456789abcdef");
        EXPECT_EQ(e.time, "2026-12-25T04:22:53.123Z");
        EXPECT_FALSE(e.id.empty());
        ids.insert(e.id);
    }
    EXPECT_EQ(ids.size(), 3u) << "each event, in either run, has an id of its own";
}

TEST(AnalyticsFile, ATornLastLineIsSkippedByReadersAndCutByTheNextStart) {
    TempDir dir;
    const std::string path = dir.File(AnalyticsStore::kFileName);
    const std::string good = AnalyticsEventToJsonLine(Event("First"));
    const std::string torn = AnalyticsEventToJsonLine(Event("Second")).substr(0, 30);
    AppendText(path, good + torn);
    {
        engine::LogCapture log;
        const auto read = AnalyticsStore::ReadEvents(path);
        ASSERT_EQ(read.events.size(), 1u);
        EXPECT_EQ(read.events[0].name, "First");
        EXPECT_EQ(read.skipped, 1);
        EXPECT_TRUE(log.Contains("torn line"));
    }
    {
        engine::LogCapture log;
        AnalyticsStore store(dir.Path());
        store.Append(AnalyticsEventToJsonLine(Event("Third")));
        store.Flush();
        EXPECT_TRUE(log.Contains("torn line"));
    }
    EXPECT_EQ(ReadText(path), good + AnalyticsEventToJsonLine(Event("Third")));
    const auto read = AnalyticsStore::ReadEvents(path);
    EXPECT_EQ(read.skipped, 0);
    ASSERT_EQ(read.events.size(), 2u);
    EXPECT_EQ(read.events[1].name, "Third");
}

TEST(AnalyticsFile, AKillWhileWritingLosesAtMostTheLineBeingWritten) {
    TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AnalyticsStore store(dir.Path());
        for (int i = 0;; ++i) {
            store.Append(AnalyticsEventToJsonLine(Event("Event" + std::to_string(i), {{"Pad", std::string(200, 'p')}})));
            if (i % 64 == 0) store.Flush();
        }
    }
    const std::string path = dir.File(AnalyticsStore::kFileName);
    for (int waited = 0; waited < 5000 && (!std::filesystem::exists(path) || std::filesystem::file_size(path) < 200'000);
         waited += 5)
        ::usleep(5000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    engine::LogCapture log;
    const auto before = AnalyticsStore::ReadEvents(path);
    EXPECT_LE(before.skipped, 1);
    ASSERT_GT(before.events.size(), 100u);
    for (std::size_t i = 0; i < before.events.size(); ++i) ASSERT_EQ(before.events[i].name, "Event" + std::to_string(i));
    {
        AnalyticsStore store(dir.Path());
        store.Append(AnalyticsEventToJsonLine(Event("AfterRestart")));
    }
    const auto after = AnalyticsStore::ReadEvents(path);
    EXPECT_EQ(after.skipped, 0);
    ASSERT_EQ(after.events.size(), before.events.size() + 1);
    EXPECT_EQ(after.events.back().name, "AfterRestart");
}

TEST(AnalyticsFile, ADamagedLineInTheMiddleCostsOnlyThatLine) {
    TempDir dir;
    const std::string path = dir.File(AnalyticsStore::kFileName);
    AppendText(path, AnalyticsEventToJsonLine(Event("A")) + "{\"broken\n" + AnalyticsEventToJsonLine(Event("B")));
    engine::LogCapture log;
    const auto read = AnalyticsStore::ReadEvents(path);
    ASSERT_EQ(read.events.size(), 2u);
    EXPECT_EQ(read.events[1].name, "B");
    EXPECT_EQ(read.skipped, 1);
    EXPECT_TRUE(log.Contains("line 2 skipped"));
}

TEST(AnalyticsFile, ADeliveredFileStartsOverOnlyWhenEveryLineIsConfirmed) {
    TempDir dir;
    const std::string line = AnalyticsEventToJsonLine(Event("Delivered", {{"Pad", std::string(100, 'p')}}));
    {
        AnalyticsStore store(dir.Path(), 500);
        for (int i = 0; i < 10; ++i) store.Append(line);
        store.Flush();
        store.Acknowledge(line.size() * 9);  // the last line is not confirmed
    }
    {
        AnalyticsStore store(dir.Path(), 500);
        store.Flush();
        EXPECT_EQ(store.FileSize(), line.size() * 10);
        EXPECT_EQ(store.SentOffset(), line.size() * 9);
        store.Acknowledge(line.size() * 10);
    }
    {
        AnalyticsStore store(dir.Path(), 500);
        store.Append(AnalyticsEventToJsonLine(Event("Fresh")));
        store.Flush();
        EXPECT_EQ(store.SentOffset(), 0u);
        EXPECT_TRUE(store.HasUnsent());
    }
    const auto read = AnalyticsStore::ReadEvents(dir.File(AnalyticsStore::kFileName));
    ASSERT_EQ(read.events.size(), 1u);
    EXPECT_EQ(read.events[0].name, "Fresh");
    // Without a limit the file is the record and is never emptied.
    {
        AnalyticsStore store(dir.Path());
        store.Flush();
        store.Acknowledge(store.FileSize());
    }
    AnalyticsStore store(dir.Path());
    store.Flush();
    EXPECT_GT(store.FileSize(), 0u);
}

TEST(AnalyticsFile, AnUnwritableFolderIsLoggedAndNothingCrashes) {
    TempDir dir;
    const std::string blocker = dir.File("not-a-folder");
    AppendText(blocker, "x");
    engine::LogCapture log;
    {
        AnalyticsStore store(blocker + "/inside");
        store.Append(AnalyticsEventToJsonLine(Event("Lost")));
        store.Flush();
        EXPECT_EQ(store.FileSize(), 0u);
    }
    EXPECT_TRUE(log.Contains("cannot create the folder"));
    EXPECT_TRUE(log.Contains("are lost"));
}

}  // namespace
}  // namespace brindlex
