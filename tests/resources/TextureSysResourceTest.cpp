// The texture loader on the real resource manager, over a small built-in
// data folder written by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextureWidget.h"
#include "app/CoroutineManager.h"
#include "resources/GTextureSys.h"
#include "resources/GTextureSysSource.h"
#include "resources/RMS.h"
#include "resources/RMSData.h"
#include "resources/RMSPreLoadMgr.h"
#include "resources/ResourceLoaders.h"
#include "ui/UiTestWorld.h"

namespace {

namespace fs = std::filesystem;
using brindlex::GTextureSys;
using engine::TextureWidget;

// Only the PNG header: the memory texture store reads nothing more.
void WritePngHeader(const fs::path& path, std::uint32_t w, std::uint32_t h) {
    fs::create_directories(path.parent_path());
    // PNG stores width and height with the highest byte first: 720 is 0x2D0 and is written as 00
    // 00 02 D0.
    const unsigned char head[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    static_cast<unsigned char>(w >> 24), static_cast<unsigned char>(w >> 16),
                                    static_cast<unsigned char>(w >> 8), static_cast<unsigned char>(w),
                                    static_cast<unsigned char>(h >> 24), static_cast<unsigned char>(h >> 16),
                                    static_cast<unsigned char>(h >> 8), static_cast<unsigned char>(h)};
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(head), sizeof head);
}

// Writes a private data folder with four pictures and an encoded map, then brings up the real
// loaders over it. Tests step frames to let the loads finish and tell the pictures apart by the
// path each texture came from.
struct TextureSysResourceTest : ::testing::Test {
    uitest::UiTestWorld ui;
    // One folder per test process: ctest runs the tests of this file side by side.
    fs::path root = fs::path(BRX_BINARY_DIR) / "test_tmp" /
                    ("texture_rms_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string oldBuiltIn = engine::PlatformPaths::BuiltInDataPath();

    void SetUp() override {
        // Clears what an interrupted run with the same process id and test name may have left
        // behind.
        fs::remove_all(root);
        WritePngHeader(root / "Resources/bg/BG_1.png", 720, 1280);
        WritePngHeader(root / "Resources/bg/BG_50.png", 720, 1280);
        WritePngHeader(root / "Resources/character/wig_rgb.png", 26, 24);
        WritePngHeader(root / "Resources/character/wig_alpha.png", 26, 24);
        // BG_gone has an entry here but no picture file above, which gives the tests a name that
        // the map knows and the disk does not.
        std::string map = R"({"BG_1": {"AstbdlName": "bg", "FolderPath": ""},
                              "BG_50": {"AstbdlName": "bg", "FolderPath": ""},
                              "BG_gone": {"AstbdlName": "bg", "FolderPath": ""},
                              "wig_rgb": {"AstbdlName": "character", "FolderPath": ""},
                              "wig_alpha": {"AstbdlName": "character", "FolderPath": ""}})";
        // The map is stored XORed with this byte. XOR is its own inverse, so applying the same
        // byte again gives the JSON back.
        for (char& c : map) c = static_cast<char>(static_cast<unsigned char>(c) ^ brindlex::RMSData::XOR_BYTE());
        fs::create_directories(root / "data");
        std::ofstream(root / "data/ResMagData.txt", std::ios::binary) << map;

        engine::PlatformPaths::SetBuiltInDataPath(root.string());
        // The source and the preload cache are static and outlive a fixture, so leftovers from an
        // earlier test are dropped before the loaders are registered.
        brindlex::GTextureSysSource::Reset();
        brindlex::RMSPreLoadMgr::ClearResObjs();
        ASSERT_NE(brindlex::RMS::Inst(), nullptr);
        brindlex::ResourceLoaders::RegisterTextures(ui.renderer.Textures());
        // The start-up chain reads the map before anything is shown.
        brindlex::CoroutineManager::StartCoroutineEx(brindlex::RMS::Inst()->LoadRD(), true);
        Frames(5);
        ASSERT_TRUE(brindlex::RMS::Inst()->IsMapReady());
    }
    void TearDown() override {
        brindlex::ResourceLoaders::ReleaseTextures();
        engine::PlatformPaths::SetBuiltInDataPath(oldBuiltIn);
        // This overload reports through the error code and does not throw, so a folder that cannot
        // be removed does not fail the test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ui.Step();
    }
    // BG_1 and BG_50 have the same size, so the file path is what shows which of them is on the
    // widget.
    std::string PathOf(const TextureWidget& w) { return ui.renderer.MemoryTextures().PathOf(w.Texture()); }
};

TEST_F(TextureSysResourceTest, BackgroundsLoadThroughTheResourceMapAndTheLastOneWins) {
    TextureWidget* widget = ui.world.CreateObject("Texture_BG")->AddComponent<TextureWidget>();
    GTextureSys::SetTexture(widget, "BG_1");
    Frames(10);
    ASSERT_TRUE(widget->HasTexture());
    EXPECT_NE(PathOf(*widget).find("BG_1.png"), std::string::npos);

    // No frame runs between the two calls, so BG_50 is overtaken before its load can finish. BG_1
    // is also the picture still on the widget, yet it has to go through the hidden state and come
    // back.
    GTextureSys::SetTexture(widget, "BG_50");
    GTextureSys::SetTexture(widget, "BG_1");
    EXPECT_FLOAT_EQ(widget->Alpha(), 0.0f);  // 720 x 1280 is hidden while it loads
    Frames(10);
    EXPECT_NE(PathOf(*widget).find("BG_1.png"), std::string::npos);
    EXPECT_FLOAT_EQ(widget->Alpha(), 1.0f);
}

TEST_F(TextureSysResourceTest, NamesWithoutAFileOrMapEntryAreLoggedAndLeaveNoPicture) {
    TextureWidget* widget = ui.world.CreateObject("Texture_BG")->AddComponent<TextureWidget>();
    GTextureSys::SetTextureFuncSync(widget, "BG_1");
    ASSERT_TRUE(widget->HasTexture());
    // BG_404 has neither a map entry nor a file, BG_gone lacks only the file; both must end the
    // same way.
    for (const char* name : {"BG_404", "BG_gone"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        GTextureSys::SetTexture(widget, name);
        Frames(10);
        EXPECT_TRUE(log.Contains(name));
        EXPECT_FALSE(widget->HasTexture());  // a large old picture is not brought back
        EXPECT_FLOAT_EQ(widget->Alpha(), 1.0f);
        // Puts a large picture back, so the second name starts from the same state as the first
        // and the check after the loop has something to find.
        GTextureSys::SetTextureFuncSync(widget, "BG_1");
    }
    EXPECT_TRUE(widget->HasTexture());
}

TEST_F(TextureSysResourceTest, SplitPictureHalvesComeFromTheCharacterFolder) {
    TextureWidget* widget = ui.world.CreateObject("Sprite_Popart")->AddComponent<TextureWidget>();
    // SetCharTextureFunc hands back the coroutine itself, so the test starts it and the frames
    // below carry it on.
    brindlex::CoroutineManager::StartCoroutineEx(GTextureSys::SetCharTextureFunc(widget, "wig"), false);
    Frames(10);
    ASSERT_TRUE(widget->HasMaterial());
    // The caller gives only "wig"; the loader adds the suffix for each half, and the map's
    // "character" entries lead to the folder where SetUp wrote both files.
    EXPECT_NE(ui.renderer.MemoryTextures().PathOf(widget->GetMaterial()->MainTexture()).find("wig_rgb.png"),
              std::string::npos);
    EXPECT_NE(ui.renderer.MemoryTextures().PathOf(widget->GetMaterial()->AlphaTexture()).find("wig_alpha.png"),
              std::string::npos);
}

}  // namespace
