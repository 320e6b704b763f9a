// The built pictures the texture and background services ask for, loaded
// through the resource map the content build wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/CoroutineManager.h"
#include "engine/FileSystem.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextureWidget.h"
#include "resources/GTextureSys.h"
#include "resources/GTextureSysSource.h"
#include "resources/RMS.h"
#include "resources/RMSPreLoadMgr.h"
#include "resources/ResourceLoaders.h"
#include "rules/GConst.h"
#include "rules/GFunction.h"
#include "ui/UiTestWorld.h"

namespace {

namespace fs = std::filesystem;
using brindlex::GConst;
using brindlex::GTextureSys;
using engine::TextureWidget;

const std::string kBuilt = BRX_BUILT_DATA_DIR;

// Points the built-in data path at the real content build, loads its resource map and gives each
// test one widget. The old path is read during construction, before SetUp changes it, and TearDown
// restores it even after a skip or a failed assertion.
struct TextureContentTest : ::testing::Test {
    uitest::UiTestWorld ui;
    std::string oldBuiltIn = engine::PlatformPaths::BuiltInDataPath();
    TextureWidget* widget = nullptr;

    void SetUp() override {
        // The skip returns from SetUp and the test body does not run, so a tree without built
        // content reports skipped tests, not failures.
        if (!fs::exists(kBuilt + "/data/ResMagData.txt")) GTEST_SKIP() << "content not built";
        engine::PlatformPaths::SetBuiltInDataPath(kBuilt);
        brindlex::GTextureSysSource::Reset();
        brindlex::RMSPreLoadMgr::ClearResObjs();
        ASSERT_NE(brindlex::RMS::Inst(), nullptr);
        brindlex::ResourceLoaders::RegisterTextures(ui.renderer.Textures());
        brindlex::CoroutineManager::StartCoroutineEx(brindlex::RMS::Inst()->LoadRD(), true);
        // Stepping frames lets the map's coroutine advance. Ten are allowed, and the assertion
        // below reports a map that is still not ready.
        for (int i = 0; i < 10 && !brindlex::RMS::Inst()->IsMapReady(); ++i) ui.Step();
        ASSERT_TRUE(brindlex::RMS::Inst()->IsMapReady());
        widget = ui.world.CreateObject("Texture_BG")->AddComponent<TextureWidget>();
    }
    void TearDown() override {
        brindlex::ResourceLoaders::ReleaseTextures();
        engine::PlatformPaths::SetBuiltInDataPath(oldBuiltIn);
    }
    engine::TextureSize ShownSize() { return ui.renderer.Textures().Size(widget->Texture()); }
};

TEST_F(TextureContentTest, EveryBackgroundTheMainScreenShowsIsAFullScreenPicture) {
    const int last = static_cast<int>(GConst::STAGEID_CHANGEBG.size()) - 1;
    for (int idx = 0; idx <= last; ++idx) {
        // With 8 entries, last is 7: indexes 3 to 6 are checked for times 0 to 6, while 0, 1, 2
        // and 7 are checked for time 0 only.
        const bool animated = idx >= 3 && idx < last;
        for (int time = 0; time <= (animated ? 6 : 0); ++time) {
            const std::string name = brindlex::GFunction::GetNameOfBG(idx, time);
            SCOPED_TRACE(name);
            GTextureSys::SetTextureFuncSync(widget, name);
            EXPECT_EQ(ShownSize(), (engine::TextureSize{720, 1280}));
        }
    }
}

TEST_F(TextureContentTest, EverySplitPictureHasTwoHalvesOfOneSize) {
    int checked = 0;
    for (const auto& [name, data] : brindlex::RMS::Inst()->Data().ResDataAy()) {
        // For a name shorter than the suffix this unsigned subtraction wraps round, so the length
        // test must come first in the condition: compare would throw on such a position. For
        // "wig_rgb" the cut is at 3 and the base is "wig".
        const std::size_t cut = name.size() - GTextureSys::CARD_RGB.size();
        if (name.size() <= GTextureSys::CARD_RGB.size() || name.compare(cut, std::string::npos, GTextureSys::CARD_RGB))
            continue;
        const std::string base = name.substr(0, cut);
        SCOPED_TRACE(base);
        TextureWidget* card = ui.world.CreateObject(base)->AddComponent<TextureWidget>();
        GTextureSys::SetCharTexture(card, base);
        ASSERT_TRUE(card->HasMaterial());
        const auto rgb = ui.renderer.Textures().Size(card->GetMaterial()->MainTexture());
        const auto alpha = ui.renderer.Textures().Size(card->GetMaterial()->AlphaTexture());
        // Two empty sizes would also be equal, so this rules out a pair where neither half has a
        // size.
        EXPECT_GT(rgb.Pixels(), 0);
        EXPECT_EQ(rgb, alpha);
        ++checked;
    }
    // Without this the test would pass on a map that holds no split pictures.
    EXPECT_GT(checked, 0);
}

}  // namespace
