/*
 * Runs RMSDownLoad's file batch against a test server and checks what ends up on disk, in the
 * local list and in the download step. A test publishes packages through Content(), calls
 * LoadLists to work out which files are needed, then runs DownloadFiles or DownloadFstPack. Failed
 * requests and wrong digests skip one file, while a package that cannot be unpacked ends the
 * batch. The last tests run DownloadResMagData, which replaces the stored resource map only when
 * the new one is usable. The download state is static, so the order of these calls matters.
 */
#include "DownloadTestFixture.h"

#include "engine/Log.h"
#include "resources/RMSData.h"
#include "rules/GDefine.h"

namespace {

using brindlex::EDownLoadStep;
using brindlex::RMSDownLoad;
using dltest::DownloadTest;
using Behaviour = testnet::TestHttpServer::Behaviour;
namespace fs = std::filesystem;

// Steps are compared as text so that a failed expectation prints the step's name.
std::string StepName(EDownLoadStep s) { return brindlex::ToString(s); }

// Splits with the product's own list code, where the newline at the end of the text adds no extra
// line.
std::size_t LineCount(const std::string& text) { return brindlex::FileListText::SplitLines(text).size(); }

// Zero padding gives each index two digits, as in "pack/p07.pkg", so a server rule such as "p02"
// picks out one file.
std::string Name(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "pack/p%02d.pkg", i);
    return buf;
}

TEST_F(DownloadTest, ABatchSavesTheLocalListEveryTenFilesAndAtTheEnd) {
    // Size, content and version all depend on i, so a mix-up between files shows: p03 is made from
    // 503 bytes and has version 4.
    for (int i = 0; i < 25; ++i) Content().Package(Name(i), dltest::Pattern(500 + i, static_cast<std::uint8_t>(i)), i + 1);
    Content().Publish();
    // The engine is asked to free unreferenced assets right after each tenth save.
    std::vector<std::size_t> linesAtUnload;
    // The hook reads the list from disk, which shows that the save came before the unload. It
    // returns an operation that is already complete, so the batch has nothing to wait for.
    brindlex::RMS::UnloadUnusedAssets() = [&]() -> std::shared_ptr<engine::AsyncOperation> {
        linesAtUnload.push_back(LineCount(dltest::ReadText(LocalListPath())));
        auto done = std::make_shared<engine::AsyncOperation>();
        done->Complete();
        return done;
    };
    LoadLists();
    ASSERT_EQ(RMSDownLoad::DownloadDataDic().Size(), 25u);
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "DownloadOver");
    EXPECT_EQ(linesAtUnload, (std::vector<std::size_t>{10, 20}));
    // 25 files give one save after 10, one after 20 and one for the last five.
    EXPECT_EQ(RMSDownLoad::LocalListSaves(), 3);
    const std::string list = dltest::ReadText(LocalListPath());
    EXPECT_EQ(LineCount(list), 25u);
    EXPECT_EQ(list.back(), '\n');
    EXPECT_EQ(list.find("\r"), std::string::npos);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(dltest::ReadFile(ContentDir() / Name(i)), dltest::Pattern(500 + i, static_cast<std::uint8_t>(i)))
            << Name(i);
        EXPECT_NE(list.find(Name(i) + "||" + std::to_string(i + 1) + "||"), std::string::npos);
    }
    // Next run: everything is current, nothing is fetched.
    const auto before = Fetched().size();
    LoadLists();
    EXPECT_FALSE(RMSDownLoad::IsNeedDownload());
    // With nothing to fetch, DownloadFiles ends in EnterGame instead of DownloadOver.
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "EnterGame");
    EXPECT_EQ(Fetched().size(), before + 1);  // only the file list: the light list is known
}

TEST_F(DownloadTest, AFailedRequestMidBatchSkipsOnlyThatFile) {
    for (int i = 0; i < 6; ++i) Content().Package(Name(i), dltest::Pattern(300, static_cast<std::uint8_t>(i)), 1);
    Content().Publish();
    // Two kinds of failure that must be handled alike: the files after them are still fetched, and
    // SomeError is the step at the end.
    Server().SetBehaviour("p02", Behaviour::NotFound);
    Server().SetBehaviour("p04", Behaviour::Drop);
    LoadLists();
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
    const std::string list = dltest::ReadText(LocalListPath());
    for (int i = 0; i < 6; ++i) {
        const bool arrived = i != 2 && i != 4;
        EXPECT_EQ(fs::exists(ContentDir() / Name(i)), arrived) << Name(i);
        EXPECT_EQ(list.find(Name(i)) != std::string::npos, arrived) << Name(i);
        EXPECT_TRUE(WasFetched(Name(i)));
    }
    EXPECT_EQ(LineCount(list), 4u);

    // Repeating the list load and the download fetches the rest.
    Server().ClearBehaviours();
    // The local list holds only the four files that arrived, so the new comparison leaves just p02
    // and p04.
    LoadLists();
    EXPECT_EQ(RMSDownLoad::DownloadDataDic().Size(), 2u);
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "DownloadOver");
    EXPECT_EQ(LineCount(dltest::ReadText(LocalListPath())), 6u);
}

TEST_F(DownloadTest, AnEmptyLocalListIsNeverWritten) {
    Content().Package("only.pkg", dltest::Pattern(10, 1), 1);
    Content().Publish();
    Server().SetBehaviour("only", Behaviour::NotFound);
    LoadLists();
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
    EXPECT_FALSE(fs::exists(LocalListPath()));
    EXPECT_EQ(RMSDownLoad::LocalListSaves(), 0);
    // A direct call must not create an empty file either.
    RMSDownLoad::SaveLocalDataList();
    EXPECT_FALSE(fs::exists(LocalListPath()));
}

TEST_F(DownloadTest, AWrongMD5WritesNothingAndTheBatchGoesOn) {
    Content().Raw("bad.pkg", dltest::Deflate(dltest::Pattern(400, 9)));
    // The digest is taken over the unpacked payload, not over the deflated bytes. Here it belongs
    // to Pattern(400, 8), while Pattern(400, 9) is served.
    Content().Line("bad.pkg", 2, brindlex::StringUtil::ToMD5(dltest::Pattern(400, 8)));
    Content().Raw("lower.pkg", dltest::Deflate(dltest::Pattern(400, 7)));
    // The MD5 text is compared exactly: a lower-case digest is a mismatch.
    std::string lower = brindlex::StringUtil::ToMD5(dltest::Pattern(400, 7));
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Content().Line("lower.pkg", 2, lower);
    Content().Package("good.pkg", dltest::Pattern(400, 1), 2);
    Content().Publish();
    LoadLists();
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
    EXPECT_FALSE(fs::exists(ContentDir() / "bad.pkg"));
    EXPECT_FALSE(fs::exists(ContentDir() / "lower.pkg"));
    EXPECT_TRUE(fs::exists(ContentDir() / "good.pkg"));
    EXPECT_EQ(LineCount(dltest::ReadText(LocalListPath())), 1u);
}

TEST_F(DownloadTest, AWriteFailureStopsTheBatchAfterSavingTheList) {
    Content().Package("a.pkg", dltest::Pattern(100, 1), 1);
    // Unlike a failed request or a wrong digest, data that does not inflate stops the batch at
    // once. Packages are taken in list order, so a.pkg is stored and listed while c.pkg is never
    // requested.
    Content().Raw("broken.pkg", dltest::ToBytes("this is not a zlib stream"));
    Content().Line("broken.pkg", 1, "");
    Content().Package("c.pkg", dltest::Pattern(100, 3), 1);
    Content().Publish();
    LoadLists();
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "WriteProcError");
    EXPECT_TRUE(fs::exists(ContentDir() / "a.pkg"));
    EXPECT_FALSE(fs::exists(ContentDir() / "broken.pkg"));
    EXPECT_FALSE(WasFetched("c.pkg"));
    EXPECT_EQ(dltest::ReadText(LocalListPath()), "a.pkg||1||" + brindlex::StringUtil::ToMD5(dltest::Pattern(100, 1)) + "\n");
}

TEST_F(DownloadTest, ATexturePackUnpacksIntoAFolderNamedAfterIt) {
    const std::vector<brindlex::ZLibUtil::PackRecord> records = {
        {"icon_a", dltest::Pattern(50, 1)},
        {"icon_b", dltest::Pattern(70, 2)},
    };
    Content().TexturePack("x/yPNG.pkg", records, 3);
    // A lower-case "png" before the extension must unpack too, and a pack at the top level gets
    // its folder directly below the content folder.
    Content().TexturePack("zpng.pkg", {{"top", dltest::Pattern(5, 5)}}, 1);
    Content().Publish();
    LoadLists();
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "DownloadOver");
    EXPECT_EQ(dltest::FilesBelow(ContentDir() / "x"), (std::vector<std::string>{"yPNG/icon_a.pkg", "yPNG/icon_b.pkg"}));
    EXPECT_EQ(dltest::ReadFile(ContentDir() / "x/yPNG/icon_b.pkg"), dltest::Pattern(70, 2));
    EXPECT_EQ(dltest::ReadFile(ContentDir() / "zpng/top.pkg"), dltest::Pattern(5, 5));
    // The local list names the pack itself, not the files unpacked from it.
    EXPECT_NE(RMSDownLoad::LocalDataDic().Find("x/yPNG.pkg"), nullptr);
    EXPECT_FALSE(fs::exists(ContentDir() / "x/yPNG.part"));
}

TEST_F(DownloadTest, NonPackageFilesAreStoredAsTheyCame) {
    Content().Text("notes/readme.txt", "plain text, no MD5 check");
    // The MD5 field is no digest at all and the bytes are not deflated, yet the file is accepted:
    // this .txt file is neither checked nor unpacked.
    Content().Line("notes/readme.txt", 1, "not checked");
    Content().Publish();
    LoadLists();
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "DownloadOver");
    EXPECT_EQ(dltest::ReadText(ContentDir() / "notes/readme.txt"), "plain text, no MD5 check");
}

TEST_F(DownloadTest, FirstPackDownloadsOnlyTheNamedPackagesOrNothing) {
    Content().Package("first.pkg", dltest::Pattern(10, 1), 1);
    Content().Package("basic.pkg", dltest::Pattern(10, 2), 1);
    Content().Package("later.pkg", dltest::Pattern(10, 3), 1);
    Content().Publish();
    LoadLists();
    Run(RMSDownLoad::DownloadFstPack());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "DownloadOver");  // both name arrays empty in this build
    EXPECT_FALSE(WasFetched("first.pkg"));

    brindlex::RMSGlobal::FIRSTPACK_ABNAME_AY = {"first.pkg"};
    // missing.pkg is not on the server; such a name is passed over and the step still ends in
    // DownloadOver.
    brindlex::RMSGlobal::BASIC_ABNAME_AY = {"basic.pkg", "missing.pkg"};
    LoadLists();
    Run(RMSDownLoad::DownloadFstPack());
    // Both arrays are static and would otherwise carry over into later tests.
    brindlex::RMSGlobal::FIRSTPACK_ABNAME_AY.clear();
    brindlex::RMSGlobal::BASIC_ABNAME_AY.clear();
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "DownloadOver");
    EXPECT_TRUE(fs::exists(ContentDir() / "first.pkg"));
    EXPECT_TRUE(fs::exists(ContentDir() / "basic.pkg"));
    EXPECT_FALSE(fs::exists(ContentDir() / "later.pkg"));
    EXPECT_EQ(RMSDownLoad::DownloadDataDic().Size(), 3u);  // the set is left for DownloadFiles
}

TEST_F(DownloadTest, AFullUpdateInstallsNewPackagesSkipsCurrentOnesAndLoadsTheNewMap) {
    // What an earlier install left behind.
    const auto oldPayload = dltest::Pattern(800, 40);
    dltest::WriteFile(ContentDir() / "ui/current.pkg", oldPayload);
    dltest::WriteFile(ContentDir() / "ui/outdated.pkg", dltest::Pattern(800, 41));
    // Three starting points in one list: a version equal to the server's, an older one, and
    // kept.pkg, which the server does not list.
    dltest::WriteFile(LocalListPath(), dltest::ToBytes("ui/current.pkg||4||" + brindlex::StringUtil::ToMD5(oldPayload) +
                                                       "\nui/outdated.pkg||1||x\nkept.pkg||9||y\n"));
    // The server's payload differs from the installed one although the version is equal, so a
    // needless fetch would show in the file's content.
    Content().Package("ui/current.pkg", dltest::Pattern(800, 50), 4);
    Content().Package("ui/outdated.pkg", dltest::Pattern(900, 51), 2);
    Content().Package("char/new.pkg", dltest::Pattern(2000, 52), 1);
    Content().TexturePack("char/facePNG.pkg", {{"f1", dltest::Pattern(30, 3)}}, 1);
    Content().Publish();
    brindlex::RMSData::Map map;
    map["UI001_Main"] = brindlex::ResData("ui001_main", "ui");
    Content().Raw("ResMagData.txt", brindlex::RMSData::Encode(map));

    brindlex::RMS* rms = brindlex::RMS::Inst();
    ASSERT_NE(rms, nullptr);
    rms->SetLoadType(brindlex::EDataLoadType::Asset);

    Run(RMSDownLoad::LoadVersion());
    ASSERT_EQ(StepName(RMSDownLoad::DownloadStep()), "VersionOk");
    LoadLists();
    ASSERT_EQ(StepName(RMSDownLoad::DownloadStep()), "GetListOver");
    Run(RMSDownLoad::DownloadFiles());
    ASSERT_EQ(StepName(RMSDownLoad::DownloadStep()), "DownloadOver");
    Run(RMSDownLoad::DownloadResMagData());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "ResMagDLOver");

    EXPECT_FALSE(WasFetched("ui/current.pkg"));
    EXPECT_EQ(dltest::ReadFile(ContentDir() / "ui/current.pkg"), oldPayload);
    EXPECT_EQ(dltest::ReadFile(ContentDir() / "ui/outdated.pkg"), dltest::Pattern(900, 51));
    EXPECT_EQ(dltest::ReadFile(ContentDir() / "char/new.pkg"), dltest::Pattern(2000, 52));
    EXPECT_EQ(dltest::ReadFile(DataDir() / "ResMagData.txt"), brindlex::RMSData::Encode(map));
    EXPECT_TRUE(rms->ChkResExists("UI001_Main"));
    // The comparison is exact, so a leftover temporary file would fail it. kept.pkg is absent
    // because the test only lists it and never writes it.
    EXPECT_EQ(dltest::FilesBelow(Tmp() / "persist"),
              (std::vector<std::string>{"data/FileListData.txt", "data/ResMagData.txt",
                                        "data/content/char/facePNG/f1.pkg", "data/content/char/new.pkg",
                                        "data/content/ui/current.pkg", "data/content/ui/outdated.pkg"}));
    const auto& local = RMSDownLoad::LocalDataDic();
    // Five entries: the four packages on the server plus kept.pkg, which stays although the server
    // does not list it.
    EXPECT_EQ(local.Size(), 5u);
    EXPECT_EQ(local.Find("ui/outdated.pkg")->fileVer, 2);
    EXPECT_EQ(local.Find("kept.pkg")->fileVer, 9);
    rms->SetLoadType(brindlex::GDefine::_LoadType);
}

TEST_F(DownloadTest, AMapThatDoesNotArriveLeavesTheStepAlone) {
    Content().Publish();
    // No map was published. The step starts at DownloadOver, so SomeError can only come from the
    // map request.
    RMSDownLoad::DownloadStep(EDownLoadStep::DownloadOver);
    Run(RMSDownLoad::DownloadResMagData());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
    EXPECT_FALSE(fs::exists(DataDir() / "ResMagData.txt"));
}

TEST_F(DownloadTest, AMapThatDoesNotDecodeIsNotStoredAndTheOldOneStaysInUse) {
    Content().Publish();
    const brindlex::RMSData::Map previous = {{"UI001_Main", brindlex::ResData("ui001_main", "ui")}};
    // A valid map is stored and loaded first, so that each bad download below has something it
    // could damage.
    dltest::WriteFile(DataDir() / "ResMagData.txt", brindlex::RMSData::Encode(previous));
    brindlex::RMS* rms = brindlex::RMS::Inst();
    ASSERT_NE(rms, nullptr);
    rms->SetLoadType(brindlex::EDataLoadType::Asset);
    Run(rms->LoadRD());
    ASSERT_EQ(rms->Data().ResDataAy(), previous);

    // Half of a valid encoding, as if the transfer had broken off.
    auto cut = brindlex::RMSData::Encode({{"skill", brindlex::ResData("skill", "data")}});
    cut.resize(cut.size() / 2);
    const struct {
        const char* what;
        dltest::Bytes bytes;
    } cases[] = {
        {"an HTML error page", dltest::ToBytes("<html><body><h1>502 Bad Gateway</h1></body></html>\n")},
        {"cut short", cut},
        {"empty", {}},
        {"JSON naming no resource", brindlex::RMSData::Encode({})},
    };
    // All four must be refused alike, even the last one, which is valid JSON but names no
    // resource. The step is set again in each round so that an earlier SomeError cannot pass for
    // the new result.
    for (const auto& c : cases) {
        Content().Raw("ResMagData.txt", c.bytes);
        engine::LogCapture log;
        RMSDownLoad::DownloadStep(EDownLoadStep::DownloadOver);
        Run(RMSDownLoad::DownloadResMagData());
        EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError") << c.what;
        EXPECT_TRUE(log.Contains("Downloaded resource map")) << c.what;
        EXPECT_EQ(dltest::ReadFile(DataDir() / "ResMagData.txt"), brindlex::RMSData::Encode(previous)) << c.what;
        EXPECT_EQ(rms->Data().ResDataAy(), previous) << c.what;
    }
    // The next start in asset mode still finds the previous map.
    brindlex::RMSData next;
    // Loading through a fresh RMSData checks the file on disk rather than the map already in
    // memory.
    ASSERT_TRUE(next.Load(brindlex::RMSData::MapFilePath(brindlex::EDataLoadType::Asset)));
    EXPECT_EQ(next.ResDataAy(), previous);
    rms->SetLoadType(brindlex::GDefine::_LoadType);
}

}  // namespace
