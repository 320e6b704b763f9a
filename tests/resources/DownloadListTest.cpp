/*
 * Checks the steps before a download: comparing the server's version text, then reading the local
 * and server file lists to find which packages are needed. LoadLists first makes sure that the
 * light list is there, then compares both file lists and leaves the result in DownloadDataDic. A
 * version above the local one, or a path not yet listed locally, puts a file in that set. A failed
 * request or a line with missing fields ends in SomeError. The state is static, so Reset is called
 * where a round must start from nothing.
 */
#include "DownloadTestFixture.h"

#include "engine/Log.h"

namespace {

using brindlex::EDownLoadStep;
using brindlex::FileItem;
using brindlex::RMSDownLoad;
using dltest::DownloadTest;

// Two different texts with the length of an MD5 digest; the tests using them compare lists and
// fetch no package.
const std::string kMd5A(32, 'A');
const std::string kMd5B(32, 'B');

std::string StepName(EDownLoadStep s) { return brindlex::ToString(s); }

TEST_F(DownloadTest, VersionMustMatchTheBuildsContentVersionExactly) {
    struct Case {
        std::string text;
        EDownLoadStep step;
    };
    // The text is not trimmed: a newline after "1.0.1" or a space before it already counts as
    // another version.
    const std::vector<Case> cases = {
        {"1.0.1", EDownLoadStep::VersionOk},     {"1.0.1\n", EDownLoadStep::NeedNewVersion},
        {" 1.0.1", EDownLoadStep::NeedNewVersion}, {"1.0.2", EDownLoadStep::NeedNewVersion},
        {"", EDownLoadStep::NeedNewVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        Content().Text("Version.txt", c.text);
        // Starting from a different step proves that LoadVersion set the result itself.
        RMSDownLoad::DownloadStep(EDownLoadStep::SomeError);
        Run(RMSDownLoad::LoadVersion());
        EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), StepName(c.step));
    }
    // The request carries the cache-busting query.
    const auto targets = Server().RequestTargets();
    ASSERT_FALSE(targets.empty());
    // A result of 0 from find means that the target starts with this text; the value after "v=" is
    // left open.
    EXPECT_EQ(targets.back().find("/Resources_TW/ANDROID/1.0.1/Version.txt?v="), 0u) << targets.back();

    // With the file gone the request fails, which must give SomeError and not NeedNewVersion.
    std::filesystem::remove(Content().Dir() / "Version.txt");
    RMSDownLoad::DownloadStep(EDownLoadStep::VersionOk);
    Run(RMSDownLoad::LoadVersion());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
}

TEST_F(DownloadTest, OnlyAStrictlyNewerServerVersionIsDownloaded) {
    dltest::WriteFile(LocalListPath(), dltest::ToBytes("same.pkg||5||" + kMd5A + "\nolder.pkg||5||" + kMd5A +
                                                       "\nnewer.pkg||5||" + kMd5A + "\n"));
    Content().Line("same.pkg", 5, kMd5B);  // equal version, other MD5: nothing to do
    Content().Line("older.pkg", 4, kMd5A);
    Content().Line("newer.pkg", 6, kMd5B);
    Content().Line("fresh.pkg", 1, "");
    Content().Publish();
    LoadLists();
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "GetListOver");
    const auto& set = RMSDownLoad::DownloadDataDic();
    // newer.pkg has 6 against 5 and fresh.pkg has no local entry. same.pkg with 5 against 5 and
    // older.pkg with 4 against 5 stay out. The set keeps the server's order.
    ASSERT_EQ(set.Size(), 2u);
    EXPECT_EQ(set.Items()[0], (FileItem{6, kMd5B, "newer.pkg"}));
    EXPECT_EQ(set.Items()[1], (FileItem{1, "", "fresh.pkg"}));
    EXPECT_TRUE(RMSDownLoad::IsNeedDownload());
    // The comparison alone does not change the local list.
    EXPECT_EQ(RMSDownLoad::LocalDataDic().Size(), 3u);
}

TEST_F(DownloadTest, ARepeatedServerPathTakesItsHighestVersionFirstOnTies) {
    Content().Line("a.pkg", 3, "A3");
    Content().Line("b.pkg", 1, "B1");
    Content().Line("a.pkg", 7, "A7");
    Content().Line("a.pkg", 5, "A5");
    Content().Line("c.pkg", 2, "C2-first");
    Content().Line("c.pkg", 2, "C2-second");
    Content().Publish();
    LoadLists();
    const auto& items = RMSDownLoad::DownloadDataDic().Items();
    ASSERT_EQ(items.size(), 3u);
    // Version 7 replaces 3 but keeps the place of the first a.pkg line, and the later 5 does not
    // replace 7.
    EXPECT_EQ(items[0], (FileItem{7, "A7", "a.pkg"}));
    EXPECT_EQ(items[1], (FileItem{1, "B1", "b.pkg"}));
    EXPECT_EQ(items[2], (FileItem{2, "C2-first", "c.pkg"}));
}

TEST_F(DownloadTest, SoundPackagesFollowThePlayersChoice) {
    Content().Package("sound/se.pkg", dltest::Pattern(100, 1), 1);
    Content().Package("ui/main.pkg", dltest::Pattern(100, 2), 1);
    Content().Publish();
    struct Case {
        int ignorePref;
        bool chkIgnoreSound;
        bool soundInSet;
        bool soundDownloaded;
    };
    const std::vector<Case> cases = {
        {0, true, true, true},
        {0, false, true, true},
        {1, true, false, false},
        {1, false, true, false},  // in the set, but the download still leaves it out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("IgnoreSoundDL " + std::to_string(c.ignorePref) + ", chkIgnoreSound " +
                     std::to_string(c.chkIgnoreSound));
        // Without the reset and the removed folder, the first round's local list would mark both
        // packages as current and leave the later rounds nothing to fetch.
        RMSDownLoad::Reset();
        std::filesystem::remove_all(DataDir());
        brindlex::GPrefs::IgnoreSoundDL(c.ignorePref);
        LoadLists(c.chkIgnoreSound);
        EXPECT_EQ(RMSDownLoad::DownloadDataDic().Contains("sound/se.pkg"), c.soundInSet);
        EXPECT_TRUE(RMSDownLoad::DownloadDataDic().Contains("ui/main.pkg"));
        Run(RMSDownLoad::DownloadFiles());
        EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "DownloadOver");
        EXPECT_EQ(std::filesystem::exists(ContentDir() / "sound/se.pkg"), c.soundDownloaded);
        EXPECT_TRUE(std::filesystem::exists(ContentDir() / "ui/main.pkg"));
        EXPECT_EQ(RMSDownLoad::ChkSoundDownloaded("sound/se"), c.soundDownloaded);
        // Even in the last case, where the sound package was left out, nothing counts as still
        // needed.
        EXPECT_FALSE(RMSDownLoad::IsNeedDownload());
    }
}

TEST_F(DownloadTest, SoundPackagesLoadOnlyOnceTheLocalListNamesThem) {
    // A name outside "sound/" is accepted without any local list.
    EXPECT_TRUE(RMSDownLoad::ChkSoundDownloaded("ui/main"));
    EXPECT_FALSE(RMSDownLoad::ChkSoundDownloaded("sound/bgm"));
    Content().Package("sound/bgm.pkg", dltest::Pattern(64, 3), 2);
    Content().Publish();
    LoadLists();
    // The resource manager asks the download from now on.
    EXPECT_FALSE(brindlex::RMS::SoundDownloadedCheck()("sound/bgm"));
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_TRUE(RMSDownLoad::ChkSoundDownloaded("sound/bgm"));
    EXPECT_TRUE(brindlex::RMS::SoundDownloadedCheck()("sound/bgm"));
    EXPECT_FALSE(RMSDownLoad::ChkSoundDownloaded("sound/other"));
    EXPECT_TRUE(RMSDownLoad::ChkSoundDownloaded("anything/else"));
}

TEST_F(DownloadTest, ALocalListOnlyInTheBuiltInFolderIsTheStartingPoint) {
    dltest::WriteFile(Tmp() / "builtin/data/FileListData.txt", dltest::ToBytes("a.pkg||4||" + kMd5A + "\n"));
    Content().Line("a.pkg", 4, kMd5A);
    Content().Line("b.pkg", 1, kMd5A);
    Content().Publish();
    LoadLists();
    EXPECT_EQ(RMSDownLoad::LocalDataDic().Size(), 1u);
    ASSERT_EQ(RMSDownLoad::DownloadDataDic().Size(), 1u);
    EXPECT_EQ(RMSDownLoad::DownloadDataDic().Items()[0].filePath, "b.pkg");

    // A persistent copy wins over the built-in one.
    dltest::WriteFile(LocalListPath(), dltest::ToBytes("b.pkg||1||x\n"));
    // The two local lists are not merged. If they were, a.pkg would still be known at version 4
    // and nothing would be left to download.
    LoadLists();
    ASSERT_EQ(RMSDownLoad::DownloadDataDic().Size(), 1u);
    EXPECT_EQ(RMSDownLoad::DownloadDataDic().Items()[0].filePath, "a.pkg");
}

TEST_F(DownloadTest, BrokenListsEndTheComparisonWithSomeError) {
    struct Case {
        const char* name;
        std::string local;
        std::string server;
        bool ok;
    };
    // A bad version number drops just its own line, while a missing separator or MD5 field fails
    // the whole comparison. A repeated path is an error in the local list, though not in the
    // server's.
    const std::vector<Case> cases = {
        {"well formed, extra fields and empty lines", "a.pkg||1||m||extra\n\n", "\n\nb.pkg||2||m\n", true},
        {"version not a number is skipped", "a.pkg||x1||m\n", "b.pkg||2.5||m\nc.pkg||3||m\n", true},
        {"local line without separator", "just-a-name\n", "b.pkg||1||m\n", false},
        {"server line without separator", "", "b.pkg||1||m\nnonsense\n", false},
        {"local line without MD5 field", "a.pkg||1\n", "", false},
        {"server line without MD5 field", "", "b.pkg||1\n", false},
        {"local list repeats a path", "a.pkg||1||m\na.pkg||2||m\n", "", false},
        {"carriage return stays in the MD5", "a.pkg||1||m\r\n", "a.pkg||1||m\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RMSDownLoad::Reset();
        dltest::WriteFile(LocalListPath(), dltest::ToBytes(c.local));
        Content().Text("FileListData.txt", c.server);
        Content().Text("LightFileData.txt", "light\n");
        // The capture is new in each round, so the count covers that round only: one error for a
        // broken list, none for a skipped line.
        engine::LogCapture log;
        LoadLists();
        EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), c.ok ? "GetListOver" : "SomeError");
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.ok ? 0 : 1);
    }
    // The MD5 field keeps a "\r" that came before the line end.
    RMSDownLoad::Reset();
    dltest::WriteFile(LocalListPath(), dltest::ToBytes("a.pkg||1||m\r\n"));
    LoadLists();
    ASSERT_NE(RMSDownLoad::LocalDataDic().Find("a.pkg"), nullptr);
    EXPECT_EQ(RMSDownLoad::LocalDataDic().Find("a.pkg")->fileMD5, "m\r");
}

TEST_F(DownloadTest, TheLightListIsFetchedUntilOneArrivedAndMayNotRepeatANname) {
    Content().Line("a.pkg", 1, "");
    Content().Publish("1.0.1", "one\ntwo\n\nthree\n");
    LoadLists();
    // The light list has arrived by now and is kept, so this call asks only for the file list. The
    // empty line between its names does not count, which leaves 3.
    LoadLists();
    const auto fetched = Fetched();
    EXPECT_EQ(std::count(fetched.begin(), fetched.end(), "LightFileData.txt"), 1);
    EXPECT_EQ(std::count(fetched.begin(), fetched.end(), "FileListData.txt"), 2);
    EXPECT_EQ(RMSDownLoad::LightListSize(), 3u);

    // Reset drops the kept light list, so it is fetched again. Its repeated name ends the step
    // before the file list is requested.
    RMSDownLoad::Reset();
    Content().Text("LightFileData.txt", "one\ntwo\none\n");
    const auto before = Fetched().size();
    engine::LogCapture log;
    LoadLists();
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
    EXPECT_EQ(Fetched().size(), before + 1);  // the file list was not asked for
    EXPECT_TRUE(log.Contains("repeats"));
}

TEST_F(DownloadTest, AFailedListRequestLeavesSomeErrorAndAnEmptySet) {
    Content().Line("a.pkg", 1, "");
    Content().Publish();
    Server().SetBehaviour("FileListData", testnet::TestHttpServer::Behaviour::NotFound);
    LoadLists();
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
    EXPECT_FALSE(RMSDownLoad::IsNeedDownload());
}

TEST_F(DownloadTest, FileListTextRoundTripsWhatTheDownloadWrites) {
    brindlex::FileItemDic dic;
    dic.Add({12, "ABC", "ui/a.pkg"});
    dic.Add({-3, "", "b.txt"});
    dic.Set({13, "DEF", "ui/a.pkg"});  // replaced in place
    const std::string text = brindlex::FileListText::Format(dic);
    // The order of first insertion is kept, and an empty MD5 still gets its separator so that the
    // line can be parsed again.
    EXPECT_EQ(text, "ui/a.pkg||13||DEF\nb.txt||-3||\n");
    const auto lines = brindlex::FileListText::SplitLines(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(brindlex::FileListText::ParseLine(lines[0]).item, (FileItem{13, "DEF", "ui/a.pkg"}));
    EXPECT_EQ(brindlex::FileListText::ParseLine(lines[1]).item, (FileItem{-3, "", "b.txt"}));
    // 9223372036854775808 is one above INT64_MAX and must be refused instead of wrapping. Blanks
    // are allowed around a number but not inside it, and a sign alone is no number.
    for (const char* bad : {"", "+", "1.0", "9223372036854775808", "0x10", "1 2"})
        EXPECT_FALSE(brindlex::FileListText::ParseVersion(bad).has_value()) << bad;
    EXPECT_EQ(brindlex::FileListText::ParseVersion(" 42 ").value_or(0), 42);
    EXPECT_EQ(brindlex::FileListText::ParseVersion("9223372036854775807").value_or(0), INT64_MAX);
}

}  // namespace
