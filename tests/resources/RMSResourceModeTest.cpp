/*
 * Drives loading by name from start to finish against real files in a temporary resource tree. A
 * name is looked up in the map, turned into a path, loaded by kind, and delivered to an end event
 * and a ResObj holder, or else reported to an error event. Managed loads advance only as frames
 * run, so the tests start them and then run frames until a condition holds. Later tests put a
 * sprite source and a texture store on top of the same map, where a texture lives as long as
 * someone holds a share of it.
 */
#include <gtest/gtest.h>

#include "RMSFixture.h"
#include "app/CoroutineManager.h"
#include "app/ScreenHooks.h"
#include "engine/Log.h"
#include "engine/render/MemoryTextureStore.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextureWidget.h"
#include "resources/GTextureSys.h"
#include "resources/GTextureSysSource.h"
#include "resources/RMSSpriteSource.h"

namespace brindlex {
namespace {

using test::RMSFixture;

// Gives each test a map and matching files, but loads nothing itself, so a test decides when the
// map is read.
class RMSResourceModeTest : public RMSFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the helpers used below belong to it.
        RMSFixture::SetUp();
        // UI001_Main and skill have packages named after themselves, so they are own files.
        // Sound002 and Btn_Close lie in packages named after their folders.
        WriteMap({{"UI001_Main", ResData("ui001_main", "layouts")},
                  {"skill", ResData("skill", "data")},
                  {"Sound002", ResData("sound", "")},
                  {"Btn_Close", ResData("ui", "art/common")}});
        WriteResource("layouts/UI001_Main.json", R"({"root": {"name": "UI001_Main"}})");
        WriteResource("data/skill.bytes", "skill rows");
        WriteResource("sound/Sound002.txt", "a sound");
        WriteResource("art/common/ui/Btn_Close.txt", "a picture");
    }

    // Starts a managed load and returns its holder.
    std::shared_ptr<ResObj> Start(const std::string& name, EndEvent end = nullptr, ErrorEvent err = nullptr) {
        // The holder is still empty when this returns; it fills in a later frame. Callbacks that
        // capture a test's locals by reference must have run, or be out of use, before that test
        // ends.
        auto holder = std::make_shared<ResObj>();
        CoroutineManager::StartCoroutineEx(RMS::Inst()->LoadEx(name, holder, std::move(end), std::move(err)),
                                           false);
        return holder;
    }
};

TEST_F(RMSResourceModeTest, OwnFileAndPackageEntriesResolveToTheirPaths) {
    RMS* rms = RMS::Inst();
    CoroutineManager::StartCoroutineEx(rms->LoadRD(), false);
    ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));

    struct Case {
        std::string name, resPath, bundlePath;
    };
    const Case cases[] = {
        // An entry named in lower case after the resource: the resource's own file.
        {"UI001_Main", "layouts/ui001_main", "layouts/ui001_main"},
        {"skill", "data/skill", "data/skill"},
        // A package holding several: package path + the name exactly as asked, capitals kept.
        {"Sound002", "sound/Sound002", "sound"},
        {"Btn_Close", "art/common/ui/Btn_Close", "art/common/ui"},
    };
    for (const Case& c : cases) {
        // For an own file both paths are the same. For a package the resource path is the bundle
        // path plus the name, as in sound and sound/Sound002.
        EXPECT_TRUE(rms->ChkResExists(c.name)) << c.name;
        EXPECT_EQ(rms->FindResPath(c.name), c.resPath) << c.name;
        EXPECT_EQ(rms->FindBundlePath(c.name), c.bundlePath) << c.name;
    }
    // Names are compared exactly.
    EXPECT_FALSE(rms->ChkResExists("ui001_main"));
}

TEST_F(RMSResourceModeTest, LoadsEachKindFromItsFile) {
    auto layout = Start("UI001_Main");
    auto table = Start("skill");
    auto sound = Start("Sound002");
    auto picture = Start("Btn_Close");
    // Four loads are under way together and none of them was preceded by LoadRD, so they also rely
    // on the map being started on demand.
    ASSERT_TRUE(RunUntil([&] { return layout->loadedObj && table->loadedObj && sound->loadedObj && picture->loadedObj; }));
    EXPECT_NE(std::dynamic_pointer_cast<engine::Prefab>(layout->loadedObj), nullptr);
    EXPECT_EQ(TextOf(table->loadedObj), "skill rows");
    EXPECT_EQ(TextOf(sound->loadedObj), "a sound");
    EXPECT_EQ(TextOf(picture->loadedObj), "a picture");
}

TEST_F(RMSResourceModeTest, AMissingNameWarnsOnceAndReportsKindOne) {
    RMS* rms = RMS::Inst();
    CoroutineManager::StartCoroutineEx(rms->LoadRD(), false);
    ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));

    // Capturing starts after the map has loaded, so that the count of one warning covers the
    // lookup alone.
    engine::LogCapture log;
    std::vector<int> kinds;
    int ends = 0;
    auto holder = Start("Nowhere", [&](auto) { ++ends; }, [&](int kind) { kinds.push_back(kind); });
    // A fixed number of frames is run because the test also has to show that nothing more arrives,
    // which no condition could wait for.
    RunFrames(5);
    EXPECT_EQ(kinds, std::vector<int>{1});
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(holder->loadedObj, nullptr);
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Lines()[0].text, "FindResPath Error Not Find : Nowhere");
    // A failed lookup must not leave the manager marked as loading.
    EXPECT_FALSE(rms->IsAbLoading());
}

TEST_F(RMSResourceModeTest, MapEntryWithoutItsFileFailsWithKindOne) {
    // Replaces the set-up's map before anything has read it. The lookup of ghost then succeeds and
    // the failure comes from the absent file, yet the reported kind is the same 1 as for an
    // unknown name.
    WriteMap({{"ghost", ResData("ghost", "data")}});
    std::vector<int> kinds;
    auto holder = Start("ghost", nullptr, [&](int kind) { kinds.push_back(kind); });
    RunFrames(5);
    EXPECT_EQ(kinds, std::vector<int>{1});
    EXPECT_EQ(holder->loadedObj, nullptr);
}

TEST_F(RMSResourceModeTest, EndEventRunsBeforeTheHolderIsFilledAndFailureKeepsTheHolder) {
    auto before = std::make_shared<engine::BytesAsset>(test::Bytes("before"));
    auto holder = std::make_shared<ResObj>();
    holder->loadedObj = before;
    std::string seenInCallback;
    std::shared_ptr<engine::Asset> delivered;
    CoroutineManager::StartCoroutineEx(RMS::Inst()->LoadEx("skill", holder,
                                                            [&](std::shared_ptr<engine::Asset> obj) {
                                                                // Reads the holder rather than the argument, to
                                                                // catch what the holder contains while the event
                                                                // runs. Code in an end event must use the object
                                                                // passed to it, as the holder still has the old one.
                                                                seenInCallback = TextOf(holder->loadedObj);
                                                                delivered = obj;
                                                            },
                                                            nullptr),
                                       false);
    ASSERT_TRUE(RunUntil([&] { return delivered != nullptr; }));
    EXPECT_EQ(seenInCallback, "before");
    EXPECT_EQ(holder->loadedObj, delivered);

    auto failing = std::make_shared<ResObj>();
    failing->loadedObj = before;
    int errors = 0;
    CoroutineManager::StartCoroutineEx(RMS::Inst()->LoadEx("Nowhere", failing, nullptr, [&](int) { ++errors; }),
                                       false);
    ASSERT_TRUE(RunUntil([&] { return errors == 1; }));
    // An error leaves earlier content in place, so a filled holder is no proof that the latest
    // load succeeded.
    EXPECT_EQ(failing->loadedObj, before);
}

TEST_F(RMSResourceModeTest, LoadsBeforeTheMapStartItOnceAndWaitForIt) {
    // The counter is not reset for a test, so only the difference from this starting value means
    // anything.
    const int readsBefore = RMSData::FileReads();
    auto first = Start("skill");
    auto second = Start("skill");
    // Starting the loads does not finish the map; that takes frames. The second load therefore
    // begins while the first one's read is still pending, and must join it instead of reading
    // again.
    EXPECT_FALSE(RMS::Inst()->IsMapReady());
    ASSERT_TRUE(RunUntil([&] { return first->loadedObj && second->loadedObj; }));
    EXPECT_EQ(RMSData::FileReads() - readsBefore, 1);
    EXPECT_EQ(TextOf(second->loadedObj), "skill rows");

    // LoadRD after that ends at once without reading again.
    CoroutineManager::StartCoroutineEx(RMS::Inst()->LoadRD(), false);
    RunFrames(3);
    EXPECT_EQ(RMSData::FileReads() - readsBefore, 1);
}

TEST_F(RMSResourceModeTest, SyncLoadDeliversAtOnce) {
    RMS* rms = RMS::Inst();
    CoroutineManager::StartCoroutineEx(rms->LoadRD(), false);
    // The map is ready beforehand, so the synchronous call below needs no frame to deliver.
    ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));
    auto holder = std::make_shared<ResObj>();
    rms->LoadExSync("skill", holder, nullptr, nullptr);
    EXPECT_EQ(TextOf(holder->loadedObj), "skill rows");

    // With this load type the synchronous call ends in error kind 1, although the same name loaded
    // a moment ago. Adding up the kinds gives 1 only if the event ran once with that value.
    rms->SetLoadType(EDataLoadType::Asset);
    int errors = 0;
    auto other = std::make_shared<ResObj>();
    rms->LoadExSync("skill", other, nullptr, [&](int kind) { errors += kind; });
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(other->loadedObj, nullptr);
}

TEST_F(RMSResourceModeTest, ScreensLoadTheirLayoutsThroughTheResourceManager) {
    // Called for its effect alone: the screens' loader is expected to be in place once the manager
    // exists.
    RMS::Inst();
    ASSERT_TRUE(static_cast<bool>(ScreenHooks::Loader()));
    auto holder = std::make_shared<ResObj>();
    CoroutineManager::StartCoroutineEx(ScreenHooks::LoadLayout("UI001_Main", holder), false);
    ASSERT_TRUE(RunUntil([&] { return holder->loadedObj != nullptr; }));
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(holder->loadedObj);
    ASSERT_NE(prefab, nullptr);
    engine::SceneObject* copy = prefab->Instantiate(nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "UI001_Main");
}

TEST_F(RMSResourceModeTest, FindObjDataGivesTheEmptyEntryWhileTheCacheIsOff) {
    RMS* rms = RMS::Inst();
    auto asset = std::make_shared<engine::BytesAsset>(test::Bytes("x"));
    // The entry is stored although the cache is off. The switch governs what a lookup returns, so
    // the same entry shows up as soon as the cache is turned on.
    RMSTestPeer::AddCacheObj(*rms, "cached", ObjCache(0, asset));
    EXPECT_EQ(RMSTestPeer::FindObjData(*rms, "cached").tempObj, nullptr);
    EXPECT_EQ(RMSTestPeer::FindObjData(*rms, "cached").useNum, 0);
    RMSTestPeer::UseObjCache(*rms, true);
    EXPECT_EQ(RMSTestPeer::FindObjData(*rms, "cached").tempObj, asset);
    // Adding under the same name replaces the entry.
    auto newer = std::make_shared<engine::BytesAsset>(test::Bytes("y"));
    RMSTestPeer::AddCacheObj(*rms, "cached", ObjCache(0, newer));
    EXPECT_EQ(RMSTestPeer::FindObjData(*rms, "cached").tempObj, newer);
}

TEST_F(RMSResourceModeTest, ClearingRequestsDuringAClearingFoldIntoOneMore) {
    RMS* rms = RMS::Inst();
    // The first call starts a clearing and the next three arrive while it is running. They merge
    // into a single follow-up, so the total is two and not four.
    rms->DoClearUnusedObj();
    EXPECT_TRUE(rms->IsClearing());
    rms->DoClearUnusedObj();
    rms->DoClearUnusedObj();
    rms->DoClearUnusedObj();
    ASSERT_TRUE(RunUntil([&] { return rms->CompletedClearings() == 2 && !rms->IsClearing(); }));
    // Extra frames give a wrongly queued third clearing time to show itself.
    RunFrames(20);
    EXPECT_EQ(rms->CompletedClearings(), 2);
    EXPECT_FALSE(rms->IsClearing());
}

TEST_F(RMSResourceModeTest, AClearingStoppedFromOutsideDoesNotBlockTheNext) {
    RMS* rms = RMS::Inst();
    rms->DoClearUnusedObj();
    // Stops the clearing partway, so it never reports its end. If it still counted as running, the
    // next request would be folded into it and wait forever. The stopped one is not counted as
    // completed either.
    CoroutineManager::StopAllCoroutineEx();
    RunFrames(2);
    rms->DoClearUnusedObj();
    ASSERT_TRUE(RunUntil([&] { return rms->CompletedClearings() == 1; }));
}

}  // namespace
}  // namespace brindlex

namespace brindlex {
namespace {

class RMSSpriteSourceTest : public test::RMSFixture {};

TEST_F(RMSSpriteSourceTest, SpritesComeThroughTheMapAndMissesAreRemembered) {
    // A PNG header of 4 x 2 pixels is all the memory store reads.
    const std::uint8_t header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                     'I',  'H', 'D', 'R', 0,    0,    0,    4,    0, 0, 0, 2};
    test::WriteBytes(builtIn.Path() + "/Resources/ui/btn_x.png", std::vector<std::uint8_t>(header, header + 24));
    WriteMap({{"btn_x", ResData("ui", "")}});
    engine::MemoryTextureStore store;
    ResourceLoaders::RegisterTextures(store);
    RMS* rms = RMS::Inst();
    RMSSpriteSource sprites;
    // This miss must not be remembered, since the same name has to be found once the map is there.
    EXPECT_FALSE(sprites.Find("btn_x").Valid());  // the map is not loaded yet
    CoroutineManager::StartCoroutineEx(rms->LoadRD(), false);
    ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));

    const engine::SpriteFrame frame = sprites.Find("btn_x");
    ASSERT_TRUE(frame.Valid());
    EXPECT_EQ(frame.size, (engine::TextureSize{4, 2}));
    // A second lookup returns the same texture instead of loading another.
    EXPECT_EQ(sprites.Find("btn_x").texture, frame.texture);

    engine::LogCapture log;
    EXPECT_FALSE(sprites.Find("nothing").Valid());
    EXPECT_FALSE(sprites.Find("nothing").Valid());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);  // the map's warning and ours, once
    // The sprites give up their textures before the loaders let go of the store, while the local
    // store still exists.
    sprites.Clear();
    ResourceLoaders::ReleaseTextures();
}

TEST_F(RMSSpriteSourceTest, LargePicturesNoWidgetUsesAreLetGoAndFoundAgain) {
    auto png = [](std::uint8_t w, std::uint8_t h) {
        // A PNG header of w x h (times 256) pixels is all the memory store reads.
        return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                         'I',  'H', 'D', 'R', 0,    0,    w,    0,    0, 0, h, 0};
    };
    // Each of these is 512 x 256, or 131072 pixels, above the limit of 65536 used below. The
    // picture named small stays under it and is never let go by size.
    for (const char* name : {"by_name", "by_handle", "unused"})
        test::WriteBytes(builtIn.Path() + "/Resources/story/" + name + ".png", png(2, 1));
    test::WriteBytes(builtIn.Path() + "/Resources/story/small.png", std::vector<std::uint8_t>{
        0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 64, 0, 0, 0, 64});
    WriteMap({{"by_name", ResData("story", "")},
              {"by_handle", ResData("story", "")},
              {"unused", ResData("story", "")},
              {"small", ResData("story", "")}});
    engine::MemoryTextureStore store;
    ResourceLoaders::RegisterTextures(store);
    RMS* rms = RMS::Inst();
    CoroutineManager::StartCoroutineEx(rms->LoadRD(), false);
    ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));

    RMSSpriteSource sprites;
    for (const char* name : {"by_name", "by_handle", "unused", "small"}) ASSERT_TRUE(sprites.Find(name).Valid()) << name;
    const engine::TextureHandle held = sprites.Find("by_handle").texture;
    ASSERT_EQ(store.Count(), 4u);

    engine::TexturesInUse use;
    // A picture counts as in use either through its sprite name or through its texture handle. One
    // large picture is protected each way and the third is left open to release.
    use.spriteNames = {"by_name"};
    use.textures = {held};
    EXPECT_EQ(sprites.ReleaseUnused(use, 256 * 256), 1u);
    EXPECT_EQ(store.Count(), 3u);  // only the large unused picture went back to the store
    EXPECT_EQ(sprites.HeldCount(), 3u);
    EXPECT_EQ(sprites.Find("by_handle").texture, held);
    EXPECT_TRUE(store.Size(held).Pixels() > 0);

    const engine::SpriteFrame again = sprites.Find("unused");  // loads again when asked for
    ASSERT_TRUE(again.Valid());
    EXPECT_EQ(again.size, (engine::TextureSize{512, 256}));
    EXPECT_EQ(store.Count(), 4u);
    // Asked to wait for a second check in a row: a picture used in between stays.
    EXPECT_EQ(sprites.ReleaseUnused(use, 256 * 256, 2), 0u);
    use.spriteNames.insert("unused");
    EXPECT_EQ(sprites.ReleaseUnused(use, 256 * 256, 2), 0u);
    use.spriteNames.erase("unused");
    EXPECT_EQ(sprites.ReleaseUnused(use, 256 * 256, 2), 0u);
    EXPECT_EQ(sprites.ReleaseUnused(use, 256 * 256, 2), 1u);
    EXPECT_EQ(store.Count(), 3u);
    ASSERT_TRUE(sprites.Find("unused").Valid());
    // Without the third argument a single idle check is enough.
    EXPECT_EQ(sprites.ReleaseUnused(use, 256 * 256), 1u);
    // The two large pictures that were protected so far go now, which leaves one texture in the
    // store.
    EXPECT_EQ(sprites.ReleaseUnused({}, 256 * 256), 2u);  // nothing in use: the small one stays
    EXPECT_EQ(store.Count(), 1u);
    sprites.Clear();
    ResourceLoaders::ReleaseTextures();
}

TEST_F(RMSSpriteSourceTest, APictureTheSpritesLetGoStaysForAWidgetShowingTheSameFile) {
    // 512 x 256: large enough to be let go.
    test::WriteBytes(builtIn.Path() + "/Resources/memory/Lv0.png",
                     std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                               'I', 'H', 'D', 'R', 0, 0, 2, 0, 0, 0, 1, 0});
    WriteMap({{"Lv0", ResData("memory", "")}});
    engine::MemoryTextureStore store;
    ResourceLoaders::RegisterTextures(store);
    GTextureSysSource::Reset();
    RMS* rms = RMS::Inst();
    CoroutineManager::StartCoroutineEx(rms->LoadRD(), false);
    ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));

    RMSSpriteSource sprites;
    const engine::SpriteFrame frame = sprites.Find("Lv0");
    ASSERT_TRUE(frame.Valid());
    auto* widget = world.CreateObject("Texture")->AddComponent<engine::TextureWidget>();
    // The widget asks for the same file through another route and must get the texture already
    // loaded, not a second copy.
    GTextureSys::SetTextureFuncSync(widget, "Lv0");
    ASSERT_EQ(widget->Texture(), frame.texture) << "one file, one texture";
    EXPECT_EQ(store.Count(), 1u);

    // With nothing counted as in use the sprites let it go; the widget holds its own share.
    EXPECT_EQ(sprites.ReleaseUnused({}, 256 * 256), 1u);
    EXPECT_EQ(store.Size(widget->Texture()), (engine::TextureSize{512, 256}));
    GTextureSys::RemoveTexture(widget);
    EXPECT_EQ(store.Count(), 0u);
    ResourceLoaders::ReleaseTextures();
}

}  // namespace
}  // namespace brindlex
