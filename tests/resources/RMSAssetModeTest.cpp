/*
 * Exercises loading through packages: how often a package is fetched, which one is open, and what
 * callers get when a load fails. SetUp writes a map from names to packages, writes the packages,
 * installs a counting fetcher and waits for the map. Tests then start load coroutines, step frames
 * until the holder is filled, and look at the fetch counts, the open package name and the fetch
 * flag. One package is open at a time and serves later loads from it until another replaces it or
 * a clearing closes it.
 */
#include <gtest/gtest.h>

#include "RMSFixture.h"
#include "app/CoroutineManager.h"
#include "engine/Log.h"
#include "engine/assets/PackageWriter.h"

namespace brindlex {
namespace {

using test::Bytes;
using test::RMSFixture;

class RMSAssetModeTest : public RMSFixture {
protected:
    // The base SetUp has to run first, because it points the data paths at the temporary folders
    // written to here. The fetcher must be installed before the first load so that its requests
    // are counted.
    void SetUp() override {
        RMSFixture::SetUp();
        // ResData takes the package name and then its folder: ("skill", "data") stands for
        // data/skill.pkg, and an empty folder means the package sits at the top.
        WriteMap({{"Talk01", ResData("talk", "")},
                  {"Talk02", ResData("talk", "")},
                  {"skill", ResData("skill", "data")},
                  {"Sound002", ResData("sound", "")},
                  {"Evil", ResData("evil", "")}});
        WritePackage("talk.pkg", {{"Talk01.txt", "first"}, {"Talk02.txt", "second"}});
        WritePackage("data/skill.pkg", {{"skill.bytes", "rows"}});
        WritePackage("sound.pkg", {{"Sound002.txt", "beep"}});
        // PackageWriter::Add would refuse this entry name, so the archive is built without checks
        // to reach the refusal on the reading side.
        WriteBuiltInData("evil.pkg", engine::PackageWriter::BuildUnchecked({{"../Evil.txt", Bytes("x")}}));
        fetcher = std::make_shared<test::CountingFetcher>();
        engine::UrlFetcher::SetCurrent(fetcher);
        rms = RMS::Inst();
        rms->SetLoadType(EDataLoadType::Asset);
        CoroutineManager::StartCoroutineEx(rms->LoadRD(), false);
        ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));
    }
    void WritePackage(const std::string& rel, const std::vector<std::pair<std::string, std::string>>& entries) {
        engine::PackageWriter writer;
        for (const auto& [name, text] : entries) ASSERT_TRUE(writer.Add(name, Bytes(text)));
        WriteBuiltInData(rel, *writer.Finish());
    }
    // The holder is returned at once and filled in later frames; a null loadedObj means that
    // nothing has arrived yet.
    std::shared_ptr<ResObj> Start(const std::string& name, ErrorEvent err = nullptr) {
        auto holder = std::make_shared<ResObj>();
        CoroutineManager::StartCoroutineEx(rms->LoadEx(name, holder, nullptr, std::move(err)), false);
        return holder;
    }

    std::shared_ptr<test::CountingFetcher> fetcher;
    RMS* rms = nullptr;
};

TEST_F(RMSAssetModeTest, TwoLoadsFromOnePackageInOneFrameFetchItOnce) {
    auto a = Start("Talk01");
    auto b = Start("Talk02");
    // No frame has run yet, so the flag must be raised while the coroutine is being started. The
    // second load then finds a fetch under way and waits for it instead of requesting talk.pkg
    // again.
    EXPECT_TRUE(rms->IsAbLoading());
    ASSERT_TRUE(RunUntil([&] { return a->loadedObj && b->loadedObj; }));
    EXPECT_EQ(TextOf(a->loadedObj), "first");
    EXPECT_EQ(TextOf(b->loadedObj), "second");
    EXPECT_EQ(fetcher->Count("talk.pkg"), 1);
    // The open package is known by folder and name without ".pkg", as "data/skill" shows further
    // down.
    EXPECT_EQ(rms->OpenPackageName(), "talk");
    EXPECT_FALSE(rms->IsAbLoading());

    // The open package serves later loads too; another package replaces it and
    // what was taken from the first stays usable.
    auto again = Start("Talk01");
    ASSERT_TRUE(RunUntil([&] { return again->loadedObj != nullptr; }));
    EXPECT_EQ(fetcher->Count("talk.pkg"), 1);
    auto table = Start("skill");
    ASSERT_TRUE(RunUntil([&] { return table->loadedObj != nullptr; }));
    EXPECT_EQ(TextOf(table->loadedObj), "rows");
    EXPECT_EQ(rms->OpenPackageName(), "data/skill");
    EXPECT_EQ(TextOf(a->loadedObj), "first");
}

TEST_F(RMSAssetModeTest, SoundPackagesLoadOnlyOnceDownloaded) {
    std::vector<int> kinds;
    auto blocked = Start("Sound002", [&](int kind) { kinds.push_back(kind); });
    // A refused load leaves nothing to wait for, so a fixed number of frames is run; this also
    // shows that the error is reported once and not on each frame.
    RunFrames(5);
    EXPECT_EQ(kinds, std::vector<int>{1});
    EXPECT_EQ(blocked->loadedObj, nullptr);
    EXPECT_EQ(fetcher->Count("sound.pkg"), 0);

    // The check is process-wide state; the base TearDown puts the saved one back.
    RMS::SoundDownloadedCheck() = [](const std::string&) { return true; };
    auto allowed = Start("Sound002");
    ASSERT_TRUE(RunUntil([&] { return allowed->loadedObj != nullptr; }));
    EXPECT_EQ(TextOf(allowed->loadedObj), "beep");
}

TEST_F(RMSAssetModeTest, FailedFetchesAndHostilePackagesReportKindOneAndFreeTheFetchFlag) {
    // The three names fail at different stages: Gone has no package file, Evil has one that is
    // refused when opened, and Absent points to the good talk package, which has no such entry.
    WriteMap({{"Gone", ResData("gone", "")}, {"Evil", ResData("evil", "")}, {"Talk01", ResData("talk", "")},
              {"Absent", ResData("talk", "")}});
    CoroutineManager::StartCoroutineEx(rms->ReLoadRD(), false);
    ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));
    for (const std::string name : {"Gone", "Evil", "Absent"}) {
        engine::LogCapture log;
        // The holder starts with an object so the test can tell a failed load that leaves it alone
        // from one that sets it to null.
        auto before = std::make_shared<engine::BytesAsset>(Bytes("kept"));
        auto holder = std::make_shared<ResObj>();
        holder->loadedObj = before;
        std::vector<int> kinds;
        CoroutineManager::StartCoroutineEx(
            rms->LoadEx(name, holder, nullptr, [&](int kind) { kinds.push_back(kind); }), false);
        RunFrames(6);
        EXPECT_EQ(kinds, std::vector<int>{1}) << name;
        EXPECT_EQ(holder->loadedObj, before) << name;
        // A flag left set by one failure would hold up the loads that follow, including the next
        // name in this loop.
        EXPECT_FALSE(rms->IsAbLoading()) << name;
        EXPECT_GE(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1) << name;
    }
    // The refused package did not become the open one.
    EXPECT_NE(rms->OpenPackageName(), "evil");
}

TEST_F(RMSAssetModeTest, ClearingClosesTheOpenPackageSoTheNextLoadFetchesAgain) {
    auto a = Start("Talk01");
    ASSERT_TRUE(RunUntil([&] { return a->loadedObj != nullptr; }));
    rms->DoClearUnusedObj();
    ASSERT_TRUE(RunUntil([&] { return rms->CompletedClearings() == 1; }));
    EXPECT_EQ(rms->OpenPackageName(), "");
    EXPECT_EQ(TextOf(a->loadedObj), "first");
    auto b = Start("Talk02");
    ASSERT_TRUE(RunUntil([&] { return b->loadedObj != nullptr; }));
    // Talk02 lives in the package that Talk01 already fetched, so without the clearing the count
    // would have stayed at 1.
    EXPECT_EQ(fetcher->Count("talk.pkg"), 2);
}

TEST_F(RMSAssetModeTest, ObjectCacheServesRepeatedLoadsWhenSwitchedOn) {
    RMSTestPeer::UseObjCache(*rms, true);
    auto a = Start("Talk01");
    ASSERT_TRUE(RunUntil([&] { return a->loadedObj != nullptr; }));
    EXPECT_EQ(RMSTestPeer::FindObjData(*rms, "Talk01").tempObj, a->loadedObj);
    auto table = Start("skill");  // switches the open package
    ASSERT_TRUE(RunUntil([&] { return table->loadedObj != nullptr; }));
    auto again = Start("Talk01");
    ASSERT_TRUE(RunUntil([&] { return again->loadedObj != nullptr; }));
    EXPECT_EQ(again->loadedObj, a->loadedObj);
    // Loading skill replaced the open talk package, so a second Talk01 load without the cache
    // would have raised this count to 2.
    EXPECT_EQ(fetcher->Count("talk.pkg"), 1);
}

TEST_F(RMSAssetModeTest, PreloadCacheKeepsTheFirstObjectAndSkipsHalfCharacterPictures) {
    WriteMap({{"Talk01", ResData("talk", "")},
              {"face", ResData("pics", "character")},
              {"face_rgb", ResData("pics", "character")}});
    // Both pictures are really in the package, so only the missing "_alpha" name in the map can
    // keep face from being preloaded.
    WritePackage("character/pics.pkg", {{"face.txt", "f"}, {"face_rgb.txt", "c"}});
    CoroutineManager::StartCoroutineEx(rms->ReLoadRD(), false);
    ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));

    CoroutineManager::StartCoroutineEx(RMSPreLoadMgr::PreLoadObj("Talk01"), false);
    CoroutineManager::StartCoroutineEx(RMSPreLoadMgr::PreLoadObj("face"), false);
    ASSERT_TRUE(RunUntil([&] { return RMSPreLoadMgr::ChkResObj("Talk01"); }));
    // The extra frames give the face preload time to finish after Talk01 has arrived, so its
    // absence below is not just lateness.
    RunFrames(5);
    EXPECT_EQ(TextOf(RMSPreLoadMgr::GetResObj("Talk01")), "first");
    EXPECT_FALSE(RMSPreLoadMgr::ChkResObj("face"));  // no "_alpha" half in the map
    auto other = std::make_shared<engine::BytesAsset>(Bytes("other"));
    // Adding under a name already present is ignored: the text stays "first" and does not become
    // "other".
    RMSPreLoadMgr::AddResObj("Talk01", other);
    EXPECT_EQ(TextOf(RMSPreLoadMgr::GetResObj("Talk01")), "first");
    RMSPreLoadMgr::ClearResObjs();
    EXPECT_EQ(RMSPreLoadMgr::GetResObj("Talk01"), nullptr);
}

TEST_F(RMSAssetModeTest, StoppingAllTasksFreesTheFetchFlag) {
    Start("Talk01");
    EXPECT_TRUE(rms->IsAbLoading());
    // No frame runs between the start and the stop, so the flag is cleared by stopping the
    // coroutine and not by the fetch completing.
    CoroutineManager::StopAllCoroutineEx();
    EXPECT_FALSE(rms->IsAbLoading());
}

}  // namespace
}  // namespace brindlex
