// The build's settings file: a good file is taken whole; a missing or broken
// file, an unknown key or a wrong value is logged with file and key, the rest
// still applies, and no value (ids are secrets) reaches the log.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../persist/TempDir.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "rules/GConst.h"
#include "services/ServiceSettings.h"

namespace brindlex {
namespace {

// Planted in bad input by the tests below, which then check that this text is absent from the log.
const char* kSecret = "ca-app-pub-1234567890123456~9876543210";

bool LogMentions(const engine::LogCapture& log, const std::string& fragment) { return log.Contains(fragment); }

TEST(ServiceSettings, TheBuiltFileIsReadWithoutComplaint) {
    engine::LogCapture log;
    const ServiceSettings s = ServiceSettings::Load(std::string(BRX_BUILT_DATA_DIR) + "/settings.json");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(s.ads.testDevices.size(), 4u);
    // A list of any other length is refused as a whole, so the file has to name an id for each
    // achievement.
    EXPECT_EQ(s.playGames.achievementIds.size(), kAchievementIdCount);
    // The file repeats the built-in values, so a lost file changes nothing.
    const ServiceSettings defaults;
    // Compares the file with the values built into the code: changing one of these settings in
    // only one of the two places fails here.
    EXPECT_EQ(s.playGames.achievementIds, defaults.playGames.achievementIds);
    EXPECT_EQ(s.web.storePage, defaults.web.storePage);
    EXPECT_EQ(s.web.dataServer, defaults.web.dataServer);
    EXPECT_EQ(s.scramble.texture, defaults.scramble.texture);
    EXPECT_EQ(s.scramble.resourceMap, defaults.scramble.resourceMap);
    EXPECT_EQ(s.store.localizedPrices, defaults.store.localizedPrices);
    // The store asks what the shop shows while it is not ready.
    EXPECT_EQ(s.store.localizedPrices, GConst::STR_IAP_DIAMOND_NEED_USCASH);
}

TEST(ServiceSettings, GoodValuesReplaceTheDefaults) {
    engine::LogCapture log;
    // Parse works on text, and the name serves to label warnings. Several values sit at the edge
    // of what is allowed: a delay of 0, a byte of 255, and a device id that mixes upper and lower
    // case digits.
    const ServiceSettings s = ServiceSettings::Parse(
        R"({"ads": {"appId": "ca-app-pub-1~2", "testDevices": ["0123456789abcdef0123456789ABCDEF"]},
            "web": {"dataServer": "https://content.example/", "storePage": "market://details?id=x"},
            "scramble": {"texture": 1, "resourceMap": 255},
            "playGames": {"signInSucceeds": false, "signInDelay": 0},
            "push": {"tokenDelay": 2.5}, "browser": {"openInSystem": false}})",
        "test.json");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(s.ads.appId, "ca-app-pub-1~2");
    EXPECT_EQ(s.ads.testDevices.size(), 1u);
    EXPECT_EQ(s.web.dataServer, "https://content.example/");
    EXPECT_EQ(s.web.storePage, "market://details?id=x");
    EXPECT_EQ(s.scramble.texture, 1);
    EXPECT_EQ(s.scramble.resourceMap, 255);
    EXPECT_FALSE(s.playGames.signInSucceeds);
    EXPECT_EQ(s.playGames.signInDelay, 0.0);
    EXPECT_EQ(s.push.tokenDelay, 2.5);
    EXPECT_FALSE(s.browser.openInSystem);
}

struct BadKeyCase {
    const char* name;
    // A fragment, not a document: one member without the outer braces, since the test splices it
    // in behind the analytics section.
    std::string json;
    std::string key;       // must be named in the log
    std::string expected;  // must be said in the log ("" for an unknown key)
};

class ServiceSettingsBadKey : public ::testing::TestWithParam<BadKeyCase> {};

TEST_P(ServiceSettingsBadKey, IsLoggedWithFileAndKeyAndTheRestStillApplies) {
    const BadKeyCase& c = GetParam();
    engine::LogCapture log;
    // Every case also carries a good value, which must survive the bad one.
    const std::string text = R"({"analytics": {"batchSize": 7}, )" + c.json + "}";
    // The UnknownTopKey case, for example, arrives as an object with two members, "analytics" and
    // "adz". The first must be applied although the second is refused.
    const ServiceSettings s = ServiceSettings::Parse(text, "broken.json");
    EXPECT_EQ(s.analytics.batchSize, 7);
    // Exactly one warning per fault. An unknown section is reported once, and not again for the
    // keys inside it.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(LogMentions(log, "broken.json"));
    // Matching the quotes as well pins down the full dotted key: a warning about "web.carousel"
    // would not satisfy a case that expects "web".
    EXPECT_TRUE(LogMentions(log, "\"" + c.key + "\"")) << c.key;
    if (!c.expected.empty()) {
        EXPECT_TRUE(LogMentions(log, c.expected)) << c.expected;
    }
    // Matters most for misspelt keys: the value under "ads.appID" may be a real id, so the warning
    // can name the key but must not quote what it holds.
    EXPECT_FALSE(LogMentions(log, kSecret));
}

// The built-in values, against which the tests below compare whatever should have been left alone.
const ServiceSettings kDefaults;

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceSettingsBadKey,
    ::testing::Values(
        BadKeyCase{"UnknownTopKey", std::string(R"("adz": {"appId": ")") + kSecret + R"("})", "adz", "unknown key"},
        BadKeyCase{"UnknownInnerKey", std::string(R"("ads": {"appID": ")") + kSecret + R"("})", "ads.appID",
                   "unknown key"},
        BadKeyCase{"NumberForString", R"("ads": {"appId": 12})", "ads.appId", "a non-empty string"},
        BadKeyCase{"StringForBool", R"("playGames": {"signInSucceeds": "no"})", "playGames.signInSucceeds",
                   "true or false"},
        BadKeyCase{"NegativeDelay", R"("playGames": {"reportDelay": -1})", "playGames.reportDelay",
                   "a number of seconds"},
        BadKeyCase{"ByteOutOfRange", R"("scramble": {"texture": 256})", "scramble.texture",
                   "an integer from 0 to 255"},
        BadKeyCase{"ShortAchievementList", R"("playGames": {"achievementIds": ["a", "b"]})",
                   "playGames.achievementIds", "a list of 25"},
        BadKeyCase{"DataServerWithoutSlash", R"("web": {"dataServer": "http://x.example"})", "web.dataServer",
                   "ending in"},
        BadKeyCase{"DataServerOtherScheme", R"("web": {"dataServer": "ftp://x.example/"})", "web.dataServer",
                   "http or https"},
        BadKeyCase{"TestDeviceNotHex",
                   std::string(R"("ads": {"testDevices": [")") + kSecret + R"("]})", "ads.testDevices",
                   "32-hex-digit"},
        BadKeyCase{"SectionNotObject", R"("web": [1, 2])", "web", "an object"},
        BadKeyCase{"UnknownOutcome", R"("purchases": {"outcome": "maybe"})", "purchases.outcome", "\"complete\""},
        BadKeyCase{"JavascriptStorePage", R"x("web": {"storePage": "javascript:alert(1)"})x", "web.storePage",
                   "market:"},
        BadKeyCase{"StoreSchemeWithoutPage", R"("web": {"storePage": "market:"})", "web.storePage", "market:"},
        BadKeyCase{"AddressWithoutHost", R"("web": {"regulations": "https://"})", "web.regulations",
                   "http or https"},
        BadKeyCase{"CarouselFileAddress", R"("web": {"carousel": ["file:///etc/passwd", ""]})", "web.carousel",
                   "addresses"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServiceSettings, AWrongValueKeepsItsDefault) {
    engine::LogCapture log;
    const ServiceSettings s = ServiceSettings::Parse(
        R"({"playGames": {"achievementIds": ["a"], "reportDelay": "soon"}, "scramble": {"texture": -3}})", "f.json");
    // The short list is not merged with the built-in one: a wrong value leaves the whole default
    // in place.
    EXPECT_EQ(s.playGames.achievementIds, kDefaults.playGames.achievementIds);
    EXPECT_EQ(s.playGames.reportDelay, kDefaults.playGames.reportDelay);
    EXPECT_EQ(s.scramble.texture, kDefaults.scramble.texture);
    // Two faults in playGames and one in scramble, each reported by itself; the first does not
    // stop the others from being checked.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

struct BrokenFileCase {
    const char* name;
    std::string text;  // "" with write = false: no file at all
    // Tells a missing file from an empty one, which have the same text here but must give
    // different messages.
    bool write;
    std::string said;
};

class ServiceSettingsBrokenFile : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(ServiceSettingsBrokenFile, GivesTheDefaultsAndSaysWhy) {
    const BrokenFileCase& c = GetParam();
    test::TempDir dir;
    const std::string path = dir.File("settings.json");
    // When nothing is written, the path points into a new temporary folder and so names no file.
    if (c.write) test::WriteBytes(path, {c.text.begin(), c.text.end()});
    engine::LogCapture log;
    const ServiceSettings s = ServiceSettings::Load(path);
    EXPECT_EQ(s.ads.appId, kDefaults.ads.appId);
    EXPECT_EQ(s.web.dataServer, kDefaults.web.dataServer);
    EXPECT_EQ(s.playGames.achievementIds, kDefaults.playGames.achievementIds);
    // One warning for the whole file: falling back to the defaults must not add a complaint for
    // each setting.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // The full path is expected, so that whoever reads the log can tell which file was tried.
    EXPECT_TRUE(LogMentions(log, path));
    EXPECT_TRUE(LogMentions(log, c.said)) << c.said;
    EXPECT_FALSE(LogMentions(log, kSecret));
}

// BadJson breaks off at a stray string right after the id, and Truncated ends inside the id
// itself, so in both the fault lies next to the text that must stay out of the log. NotAnObject is
// valid JSON with a list at the top, and therefore gets a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceSettingsBrokenFile,
    ::testing::Values(BrokenFileCase{"Missing", "", false, "missing"},
                      // The parser would quote the text near the fault: the id must not leak that way.
                      BrokenFileCase{"BadJson", std::string(R"({"ads": {"appId": ")") + kSecret + R"(" "x"}})", true,
                                     "not valid JSON"},
                      BrokenFileCase{"Truncated", std::string(R"({"ads": {"appId": ")") + kSecret, true,
                                     "not valid JSON"},
                      BrokenFileCase{"NotAnObject", "[1, 2, 3]", true, "a JSON object"},
                      BrokenFileCase{"Empty", "", true, "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServiceSettings, TheEnvironmentNamesAnotherFile) {
    const char* before = std::getenv("BRINDLEX_SETTINGS");
    // Copied at once, because the pointer from getenv may no longer be valid after the variable is
    // changed below.
    const std::string saved = before ? before : "";
    test::TempDir dir;
    const std::string path = dir.File("player.json");
    const std::string text = R"({"playGames": {"signInSucceeds": false}})";
    test::WriteBytes(path, {text.begin(), text.end()});
    ::setenv("BRINDLEX_SETTINGS", path.c_str(), 1);
    EXPECT_EQ(ServiceSettings::RunPath(), path);
    // Goes through the same path lookup, and the changed sign-in value shows that the named file
    // was really read.
    EXPECT_FALSE(ServiceSettings::LoadForRun().playGames.signInSucceeds);
    ::unsetenv("BRINDLEX_SETTINGS");
    const std::string builtIn = engine::PlatformPaths::BuiltInDataPath();
    // With the variable unset, the path falls back to settings.json in the built-in data folder,
    // which is pointed at the temporary one for this check.
    engine::PlatformPaths::SetBuiltInDataPath(dir.Path());
    EXPECT_EQ(ServiceSettings::RunPath(), dir.Path() + "/settings.json");
    // The folder and the environment variable belong to the whole process, so both are put back
    // for later tests. The checks above use EXPECT, which carries on after a failure and lets
    // these lines run.
    engine::PlatformPaths::SetBuiltInDataPath(builtIn);
    // If the variable was not set before, it stays unset.
    if (before) ::setenv("BRINDLEX_SETTINGS", saved.c_str(), 1);
}

TEST(ServiceSettings, CurrentIsTheDefaultsUntilSet) {
    ServiceSettings changed;
    changed.web.dataServer = "https://other.example/";
    ServiceSettings::SetCurrent(changed);
    EXPECT_EQ(ServiceSettings::Current().web.dataServer, "https://other.example/");
    // Current settings are shared by the whole process. Setting a default-built object both
    // restores them for later tests and provides the state checked next.
    ServiceSettings::SetCurrent({});
    EXPECT_EQ(ServiceSettings::Current().web.dataServer, kDefaults.web.dataServer);
}

}  // namespace
}  // namespace brindlex
