/*
 * Checks how relative content names become save paths, local file URLs and server URLs, and which
 * names are refused. The results depend on process-wide settings: the platform paths, the page
 * address, the service settings, the time source and the flag that says the tables are loaded.
 * SetUp gives them known values and TearDown puts back those that would affect other tests. Local
 * lookups choose between the persistent and the built-in folder, while server addresses come from
 * the settings unless a page address is set.
 */
#include "resources/RMSGlobal.h"
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "../persist/TempDir.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "rules/GData.h"

namespace brindlex {
namespace {

class RMSGlobalTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlatformPaths::SetPersistentDataPath(persistent.Path());
        // The added slash lets the path tests show that a trailing separator is not doubled.
        engine::PlatformPaths::SetBuiltInDataPath(builtIn.Path() + "/");
        engine::PlatformPaths::SetPageUrl("");
        GData::mIsLoaded = false;
        // Tests replace the current settings as a whole, so a copy is kept for TearDown.
        savedSettings = ServiceSettings::Current();
    }
    void TearDown() override {
        GData::mIsLoaded = false;
        ServiceSettings::SetCurrent(savedSettings);
        RMSGlobal::SetNowSource(nullptr);
        engine::PlatformPaths::SetPageUrl("");
    }
    test::TempDir persistent;
    test::TempDir builtIn{};
    ServiceSettings savedSettings;
};

// Changes a copy of the current settings, so the fields other than the data server keep their
// values.
void UseDataServer(const std::string& url) {
    ServiceSettings settings = ServiceSettings::Current();
    settings.web.dataServer = url;
    ServiceSettings::SetCurrent(settings);
}

TEST_F(RMSGlobalTest, SavePathsLiveInTheDataFolderOfThePersistentDirectory) {
    EXPECT_EQ(RMSGlobal::GetDLFileSavePath("gamesave.dat", true), persistent.Path() + "/data/gamesave.dat");
    // The second argument makes no difference to the path.
    EXPECT_EQ(RMSGlobal::GetDLFileSavePath("gamesave.dat", true), RMSGlobal::GetDLFileSavePath("gamesave.dat", false));
    // The trailing separator of the platform value is not doubled.
    EXPECT_EQ(RMSGlobal::GetRawDataPath("ui/a.pkg"), builtIn.Path() + "/data/ui/a.pkg");
}

TEST_F(RMSGlobalTest, NamesThatLeaveTheDataFolderAreRefused) {
    engine::LogCapture log;
    // Each name is absolute, empty, holds a backslash or has a ".." component. The refusal is an
    // empty string, so callers must check for it before using the path.
    for (const char* name : {"../escape.dat", "a/../../b", "/etc/passwd", "a\\b", "", ".."}) {
        EXPECT_EQ(RMSGlobal::GetDLFileSavePath(name, false), "") << name;
        EXPECT_EQ(RMSGlobal::GetRawDataPath(name), "") << name;
    }
    EXPECT_TRUE(RMSGlobal::IsSafeRelativePath("ui/ui_font.pkg"));
    // Two dots inside a longer component are allowed; only a component that is exactly ".." climbs
    // out of the folder.
    EXPECT_TRUE(RMSGlobal::IsSafeRelativePath("a..b/c"));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(RMSGlobalTest, DataUrlPrefersTheDownloadedCopyAndTrustsItOnceTablesAreLoaded) {
    // Nothing has been downloaded yet, so the built-in copy is chosen; once the persistent file
    // exists, the same call switches to it.
    EXPECT_EQ(RMSGlobal::GetDataUrl("FileListData.txt"), "file://" + builtIn.Path() + "/data/FileListData.txt");
    test::WriteBytes(persistent.File("data/FileListData.txt"), {'x'});
    EXPECT_EQ(RMSGlobal::GetDataUrl("FileListData.txt"), "file://" + persistent.Path() + "/data/FileListData.txt");
    EXPECT_EQ(RMSGlobal::GetPkgDataUrl("never"), "file://" + builtIn.Path() + "/data/never.pkg");
    // Downloaded content is looked up in its own folder; the game's own files there are never taken for it.
    test::WriteBytes(persistent.File("data/ui/main.pkg"), {'x'});
    EXPECT_EQ(RMSGlobal::GetPkgDataUrl("ui/main"), "file://" + builtIn.Path() + "/data/ui/main.pkg");
    test::WriteBytes(persistent.File("data/content/ui/main.pkg"), {'x'});
    EXPECT_EQ(RMSGlobal::GetPkgDataUrl("ui/main"), "file://" + persistent.Path() + "/data/content/ui/main.pkg");
    GData::mIsLoaded = true;
    // Once the flag is set, existence no longer decides: never.pkg is in neither folder and still
    // gets the persistent content path, where it got the built-in one before.
    EXPECT_EQ(RMSGlobal::GetPkgDataUrl("never"), "file://" + persistent.Path() + "/data/content/never.pkg");
    EXPECT_EQ(RMSGlobal::GetDataUrl("ResMagData.txt"), "file://" + persistent.Path() + "/data/ResMagData.txt");
}

TEST_F(RMSGlobalTest, ContentFilesHaveAFolderOfTheirOwn) {
    EXPECT_EQ(RMSGlobal::GetContentSavePath("gamesave.dat"), persistent.Path() + "/data/content/gamesave.dat");
    // A server file named like the save game must not land on the save itself, so content goes one
    // folder deeper.
    EXPECT_NE(RMSGlobal::GetContentSavePath("gamesave.dat"), RMSGlobal::GetDLFileSavePath("gamesave.dat", false));
    // The file list and the resource map are kept directly in data, while other names such as
    // ui/a.pkg go under data/content.
    EXPECT_EQ(RMSGlobal::GetPersistentCopyPath("FileListData.txt"), persistent.Path() + "/data/FileListData.txt");
    EXPECT_EQ(RMSGlobal::GetPersistentCopyPath("ResMagData.txt"), persistent.Path() + "/data/ResMagData.txt");
    EXPECT_EQ(RMSGlobal::GetPersistentCopyPath("ui/a.pkg"), persistent.Path() + "/data/content/ui/a.pkg");
    engine::LogCapture log;
    for (const char* name : {"../gamesave.dat", "../../prefs.json", "/etc/passwd", "a\\b", ""})
        EXPECT_EQ(RMSGlobal::GetContentSavePath(name), "") << name;
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(RMSGlobalTest, DataUrlEncodesCharactersAUrlCannotCarry) {
    // A raw "#" would start the URL's fragment and cut the name short, so it becomes %23, and the
    // space becomes %20.
    EXPECT_EQ(RMSGlobal::GetDataUrl("my file#1.txt"), "file://" + builtIn.Path() + "/data/my%20file%231.txt");
    engine::PlatformPaths::SetBuiltInDataPath("relative/dir");
    const std::string cwd = std::filesystem::current_path().string();
    // A relative folder is made absolute against the working directory, because a file URL needs a
    // full path.
    EXPECT_EQ(RMSGlobal::GetDataUrl("a.txt"), "file://" + cwd + "/relative/dir/data/a.txt");
    engine::PlatformPaths::SetBuiltInDataPath("jar:file:///app.apk!/assets");
    EXPECT_EQ(RMSGlobal::GetDataUrl("a.txt"), "jar:file:///app.apk!/assets/data/a.txt");
    // Only a leading scheme makes the folder a URL, not what its names contain.
    engine::PlatformPaths::SetBuiltInDataPath(builtIn.Path() + "/profile:old/jared");
    EXPECT_EQ(RMSGlobal::GetDataUrl("a.txt"), "file://" + builtIn.Path() + "/profile:old/jared/data/a.txt");
}

// Switches the process's time zone for one scope and restores it on exit. tzset has to follow each
// change so that the C library's local time functions take it up.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* tz) {
        // Copied into a string because setenv may invalidate the pointer that getenv returned. If
        // TZ was unset, mOld stays empty and the destructor removes the variable again.
        if (const char* old = std::getenv("TZ")) mOld = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (mOld.empty()) unsetenv("TZ"); else setenv("TZ", mOld.c_str(), 1);
        tzset();
    }

private:
    std::string mOld;
};

TEST_F(RMSGlobalTest, ServerUrlCarriesTheContentVersionAndALocalTimeStamp) {
    // POSIX zone strings count westward, so "XST-8" lies eight hours ahead of UTC.
    ZoneGuard zone("XST-8");
    UseDataServer("http://content.test/");
    // 2021-02-03 06:05:09 UTC = 14:05:09 at UTC+8.
    const auto t = std::chrono::system_clock::from_time_t(1612332309);
    RMSGlobal::SetNowSource([t] { return t; });
    // The stamp is two digits each for year, month, day, hour, minute and second: 21 02 03 14 05
    // 09. The version argument, 7 here and 99 below, does not appear in the URL, so v changes with
    // the clock alone.
    EXPECT_EQ(RMSGlobal::GetDataServerUrl("Version.txt", 7),
              "http://content.test/Resources_TW/ANDROID/1.0.1/Version.txt?v=210203140509");
    RMSGlobal::SetNowSource([t] { return t + std::chrono::seconds(1); });
    EXPECT_EQ(RMSGlobal::GetDataServerUrl("Version.txt", 99),
              "http://content.test/Resources_TW/ANDROID/1.0.1/Version.txt?v=210203140510");
}

TEST_F(RMSGlobalTest, PageAddressReplacesTheServerBase) {
    UseDataServer("http://content.test/");
    EXPECT_EQ(RMSGlobal::GetDataServerUrl(), "http://content.test/");
    // The page's file name is cut off after the last slash, leaving its folder as the base, and
    // this wins over the configured server.
    engine::PlatformPaths::SetPageUrl("https://host/game/index.html");
    EXPECT_EQ(RMSGlobal::GetDataServerUrl(), "https://host/game/");
}

TEST_F(RMSGlobalTest, NameChecks) {
    EXPECT_TRUE(RMSGlobal::ChkIsPNGData("bg_PNG_01"));
    EXPECT_TRUE(RMSGlobal::ChkIsPNGData("a.png"));
    // "png" and "PNG" match but mixed case does not, so this is not a case-insensitive search.
    EXPECT_FALSE(RMSGlobal::ChkIsPNGData("a.Png"));
    // One letter short of "character". The folder check ignores case and needs the word at the
    // start, which is why "CharActer" passes and "xcharacter" does not.
    EXPECT_FALSE(RMSGlobal::ChkIsCardPicFolder("characte"));
    EXPECT_TRUE(RMSGlobal::ChkIsCardPicFolder("CharActer"));
    EXPECT_TRUE(RMSGlobal::ChkIsCardPicFolder("character/po.png"));
    EXPECT_FALSE(RMSGlobal::ChkIsCardPicFolder("xcharacter"));
    EXPECT_FALSE(RMSGlobal::ChkPassFile("anything"));
    // An entry matches anywhere in the path, as "/skip/" does in "a/skip/b", and an empty list
    // matches nothing. The list is static, so it is cleared afterwards for the other tests.
    RMSGlobal::BUILD_PASS_FILE_AY = {"/skip/"};
    EXPECT_TRUE(RMSGlobal::ChkPassFile("a/skip/b"));
    RMSGlobal::BUILD_PASS_FILE_AY.clear();
    EXPECT_EQ(RMSGlobal::ResourcesPath(), "Resources");
}

TEST_F(RMSGlobalTest, ServerAddressComesFromTheSettingsFile) {
    const std::string text = R"({"web": {"dataServer": "https://new.test/content/"}})";
    test::WriteBytes(builtIn.File("settings.json"), {text.begin(), text.end()});
    ServiceSettings::SetCurrent(ServiceSettings::Load(builtIn.File("settings.json")));
    EXPECT_EQ(RMSGlobal::GetDataServerUrl(), "https://new.test/content/");
    // Only the start is compared, because the rest ends in a stamp from the real clock, which this
    // test does not fix.
    EXPECT_EQ(RMSGlobal::GetDataServerUrl("Version.txt", 1).rfind("https://new.test/content/Resources_TW/", 0), 0u);
}

}  // namespace
}  // namespace brindlex
