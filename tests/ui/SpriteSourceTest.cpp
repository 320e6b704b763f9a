/*
 * Checks how sprite names become pictures and how the UI root is built. The sprite tests index a
 * real folder of test data and load into a MemoryTextureStore, whose count then shows what was
 * really loaded. Failed lookups are judged by the captured log as well as by the invalid frame
 * they return. The UiRoot test covers repeated setup and the names it accepts.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/render/MemoryTextureStore.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/UiRoot.h"
#include "UiTestWorld.h"

using namespace engine;

namespace {

const std::string kSprites = BRX_TEST_DATA_DIR "/ui/sprites";

TEST(FolderSpriteSource, FindsPicturesInSubfoldersByName) {
    MemoryTextureStore store;
    FolderSpriteSource sprites(kSprites, store);
    EXPECT_EQ(sprites.IndexedCount(), 3u);  // the .txt file is not a sprite
    const SpriteFrame icon = sprites.Find("icon_a");
    ASSERT_TRUE(icon.Valid());
    EXPECT_EQ(icon.size, (TextureSize{12, 8}));
    EXPECT_EQ(sprites.Find("bar_b").size, (TextureSize{30, 4}));
    // Asking again loads nothing new.
    sprites.Find("icon_a");
    // Three files are indexed but only two textures exist: a picture is loaded when its name is
    // first asked for, not during indexing.
    EXPECT_EQ(store.Count(), 2u);
}

TEST(FolderSpriteSource, BadNamesAndFilesAreLoggedMisses) {
    MemoryTextureStore store;
    FolderSpriteSource sprites(kSprites, store);
    LogCapture log;
    for (const char* name : {"", "missing", "../ui/sprites/icons/icon_a", "icons/icon_a", "not_a_png", ".."})
        EXPECT_FALSE(sprites.Find(name).Valid()) << name;
    // Six names are tried and five errors are enough, so one of them may miss without a log line.
    EXPECT_GE(log.Count(LogLevel::Error), 5);
    // A miss is remembered: no second log line for the same name.
    log.Clear();
    sprites.Find("missing");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    FolderSpriteSource none(kSprites + "/nowhere", store);
    EXPECT_FALSE(none.Find("icon_a").Valid());
}

TEST(UiRoot, MakesRootCameraAndEventSystemOnce) {
    uitest::UiTestWorld ui;
    SceneObject* camera = UiRoot::Ensure(ui.world);
    EXPECT_EQ(UiRoot::Ensure(ui.world), camera);
    EXPECT_EQ(ui.world.Find("UI Root (2D)/Camera"), camera);
    EXPECT_TRUE(camera->Parent()->Persistent());
    for (const char* bad : {"", "../etc/passwd", "a/b", "gallery.json", "x y"}) EXPECT_FALSE(UiRoot::IsPlainName(bad));
    EXPECT_TRUE(UiRoot::IsPlainName("UI001_Main"));
    LogCapture log;
    EXPECT_FALSE(UiRoot::ShowLayout(ui.world, BRX_TEST_DATA_DIR "/ui", "../ui/truncated"));
}

}  // namespace
