/*
 * Checks the player preferences in GPrefs and the JSON store beneath them. GPrefs reads and writes
 * through the single PrefStore instance, which keeps changes in memory until it is saved, and a
 * restart is played by opening the same path again. That makes visible which values are only in
 * memory and which are on disk. Other tests cover type mismatches, damaged files and the listener
 * told about language changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "TempDir.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "persist/GPrefs.h"

namespace brindlex {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlatformPaths::SetPersistentDataPath(dir.Path());
        engine::PrefStore::Instance().Open(PrefPath());
        // The listener is a global and one test's lambda captures locals by reference, so it has
        // to be gone before another test stores a language.
        GPrefs::OnLanguageStored = nullptr;
    }
    void TearDown() override { GPrefs::OnLanguageStored = nullptr; }
    std::string PrefPath() const { return dir.File("prefs.json"); }
    // What a restart sees: the store re-read from disk.
    void Restart() { engine::PrefStore::Instance().Open(PrefPath()); }

    test::TempDir dir;
};

TEST_F(PrefsTest, FreshInstallDefaults) {
    EXPECT_EQ(GPrefs::BGMVol(), 1.0f);
    EXPECT_EQ(GPrefs::SEVol(), 1.0f);
    EXPECT_EQ(GPrefs::Language(), ELanguage::None);
    EXPECT_EQ(GPrefs::IgnoreSoundDL(), 0);
}

TEST_F(PrefsTest, VolumeSettersClampOnlyBelowZero) {
    // Pairs of the volume given and the volume stored. There is no upper limit, so 1.5 stays 1.5,
    // while NaN is stored as 0.
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.5f},
                                             {std::nanf(""), 0.0f}};
    for (const auto& [in, stored] : cases) {
        SCOPED_TRACE(in);
        GPrefs::SetBGMVol(in);
        GPrefs::SetSEVol(in);
        EXPECT_EQ(GPrefs::BGMVol(), stored);
        EXPECT_EQ(GPrefs::SEVol(), stored);
    }
    // The plain property stores what it is given.
    GPrefs::BGMVol(-2.0f);
    EXPECT_EQ(GPrefs::BGMVol(), -2.0f);
}

TEST_F(PrefsTest, ValuesSurviveARestartOnlyOnceSaved) {
    GPrefs::SetBGMVol(0.3f);
    GPrefs::Language(ELanguage::Japan);
    Restart();  // the store had not flushed: the write is gone, as on a kill
    EXPECT_EQ(GPrefs::BGMVol(), 1.0f);

    // The same values once more, this time with a Save() before the restart; that call is the only
    // difference between the two halves.
    GPrefs::SetBGMVol(0.3f);
    GPrefs::Language(ELanguage::Japan);
    ASSERT_TRUE(engine::PrefStore::Instance().Save());
    Restart();
    EXPECT_EQ(GPrefs::BGMVol(), 0.3f);
    EXPECT_EQ(GPrefs::Language(), ELanguage::Japan);
}

TEST_F(PrefsTest, IgnoreSoundDownloadIsFlushedAtOnce) {
    GPrefs::IgnoreSoundDL(1);
    // No Save() was called here: the setter itself writes to disk, unlike the volume and language
    // setters.
    EXPECT_FALSE(engine::PrefStore::Instance().HasUnsavedChanges());
    Restart();
    EXPECT_EQ(GPrefs::IgnoreSoundDL(), 1);
}

TEST_F(PrefsTest, LanguageIsStoredBeforeTheListenerHearsOfIt) {
    ELanguage seen = ELanguage::None;
    ELanguage storedWhenCalled = ELanguage::None;
    GPrefs::OnLanguageStored = [&](ELanguage l) {
        seen = l;
        // Reads the preference from inside the callback. If the listener ran before the store was
        // updated, this would still be None.
        storedWhenCalled = GPrefs::Language();
    };
    GPrefs::Language(ELanguage::English);
    EXPECT_EQ(seen, ELanguage::English);
    EXPECT_EQ(storedWhenCalled, ELanguage::English);
}

TEST_F(PrefsTest, OutOfRangeLanguageComesBackAsStored) {
    // No range check on either side: a number without a named language survives, so callers must
    // cope with such values.
    GPrefs::Language(static_cast<ELanguage>(7));
    EXPECT_EQ(static_cast<int>(GPrefs::Language()), 7);
}

TEST_F(PrefsTest, DeleteAllBringsBackTheDefaults) {
    GPrefs::SetSEVol(0.1f);
    GPrefs::IgnoreSoundDL(1);
    engine::PrefStore::Instance().DeleteAll();
    // Saved as well, because otherwise the restart would bring the old values back from disk.
    ASSERT_TRUE(engine::PrefStore::Instance().Save());
    Restart();
    EXPECT_EQ(GPrefs::SEVol(), 1.0f);
    EXPECT_EQ(GPrefs::IgnoreSoundDL(), 0);
}

TEST_F(PrefsTest, AValueOfAnotherTypeCountsAsAbsent) {
    auto& store = engine::PrefStore::Instance();
    store.SetString(GPrefs::BGMVOL_PREF_STR, "loud");
    // The key exists but holds a string; the float getter does not convert it and falls back to
    // the default of 1.
    EXPECT_TRUE(store.HasKey(GPrefs::BGMVOL_PREF_STR));
    EXPECT_EQ(GPrefs::BGMVol(), 1.0f);
    store.SetInt("n", 5);
    // Even int to float is not converted: the result is the fallback 2, not 5.
    EXPECT_EQ(store.GetFloat("n", 2.0f), 2.0f);
    EXPECT_EQ(store.GetString("n", "d"), "d");
}

TEST_F(PrefsTest, DamagedFilesStartEmptyAndAreKeptAside) {
    // In order: JSON cut off in the middle, a root that is not an object, an empty file, and valid
    // JSON whose values have the wrong type or exceed 32 bits.
    const std::vector<std::string> damaged = {"{\"floats\": {\"BgmVol\": 0.5", "[1,2]", "",
                                              "{\"floats\": {\"BgmVol\": \"x\"}, \"ints\": {\"Language\": 99999999999}}"};
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        // Clears what the previous case left behind, including any file that was set aside.
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        test::WriteBytes(PrefPath(), std::vector<std::uint8_t>(text.begin(), text.end()));
        engine::LogCapture log;
        Restart();
        EXPECT_EQ(GPrefs::BGMVol(), 1.0f);
        EXPECT_EQ(GPrefs::Language(), ELanguage::None);
    }
    // A file that is not JSON at all is moved out of the way, not overwritten.
    fs::remove_all(dir.Path());
    fs::create_directories(dir.Path());
    test::WriteBytes(PrefPath(), {'{', 'x'});
    engine::LogCapture log;
    Restart();
    EXPECT_TRUE(log.Contains("damaged"));
    // Writes a new prefs.json, to show that the damaged one was moved and is still there after a
    // save.
    GPrefs::SetSEVol(0.5f);
    ASSERT_TRUE(engine::PrefStore::Instance().Save());
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir.Path()))
        aside += e.path().filename().string().find("prefs.json.bad-") == 0 ? 1 : 0;
    EXPECT_EQ(aside, 1);
}

TEST_F(PrefsTest, StoreOpensLazilyInThePersistentFolder) {
    // Open() is never called on these two stores. The first use picks prefs.json in the persistent
    // folder, and the second store finds the value there because the first one was saved.
    engine::PrefStore store;
    EXPECT_EQ(store.Path(), dir.File("prefs.json"));
    store.SetFloat("k", 0.75f);
    ASSERT_TRUE(store.Save());
    engine::PrefStore again;
    EXPECT_EQ(again.GetFloat("k"), 0.75f);
}

}  // namespace
}  // namespace brindlex
