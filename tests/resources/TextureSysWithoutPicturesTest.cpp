// A run without a window has no store for pictures: a picture the resource map
// knows is left out quietly, a name it does not know is still reported, and a
// run that has the store loads the same picture as before.
#include <gtest/gtest.h>

#include <string>

#include "RMSFixture.h"
#include "app/CoroutineManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/MemoryTextureStore.h"
#include "engine/ui/TextureWidget.h"
#include "resources/GTextureSys.h"
#include "resources/GTextureSysSource.h"

namespace brindlex {
namespace {

// The first 24 bytes of a 32 x 16 PNG: all the memory store reads.
std::string PngHead() {
    const unsigned char head[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                    'I',  'H', 'D', 'R', 0,    0,    0,    32,   0, 0, 0, 16};
    return std::string(reinterpret_cast<const char*>(head), sizeof head);
}

class TextureSysWithoutPictures : public test::RMSFixture {
protected:
    void SetUp() override {
        test::RMSFixture::SetUp();
        GTextureSysSource::Reset();
        ResourceLoaders::ReleaseTextures();
        WriteMap({{"icon_skill_01", ResData("skill", "")},
                  {"card_rgb", ResData("char", "")},
                  {"card_alpha", ResData("char", "")}});
        WriteResource("skill/icon_skill_01.png", PngHead());
        WriteResource("char/card_rgb.png", PngHead());
        WriteResource("char/card_alpha.png", PngHead());
        RMS* rms = RMS::Inst();
        CoroutineManager::StartCoroutineEx(rms->LoadRD(), false);
        ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));
    }
    void TearDown() override {
        ResourceLoaders::ReleaseTextures();
        test::RMSFixture::TearDown();
    }

    engine::TextureWidget* NewWidget() { return world.CreateObject("Tex")->AddComponent<engine::TextureWidget>(); }

    // Sets the picture the way `how` names and lets any load finish.
    void SetPicture(engine::TextureWidget* widget, const std::string& how, const std::string& name) {
        if (how == "sync") GTextureSys::SetTextureFuncSync(widget, name);
        else if (how == "async") GTextureSys::SetTexture(widget, name);
        else if (how == "split sync") GTextureSys::SetCharTextureFuncSync(widget, name);
        else CoroutineManager::StartCoroutineEx(GTextureSys::SetCharTextureFunc(widget, name), false);
        RunFrames(5);
    }

    static int Problems(const engine::LogCapture& log) {
        return log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error);
    }
};

TEST_F(TextureSysWithoutPictures, AKnownPictureIsLeftOutWithoutAWarning) {
    struct Case {
        const char* how;
        const char* name;
    };
    for (const Case& c : {Case{"sync", "icon_skill_01"}, Case{"async", "icon_skill_01"}, Case{"split sync", "card"},
                          Case{"split async", "card"}}) {
        engine::LogCapture log;
        engine::TextureWidget* widget = NewWidget();
        SetPicture(widget, c.how, c.name);
        EXPECT_EQ(Problems(log), 0) << c.how << ": " << (log.Lines().empty() ? "" : log.Lines().front().text);
        EXPECT_FALSE(widget->HasTexture()) << c.how;
        EXPECT_FALSE(widget->HasMaterial()) << c.how;
    }
}

TEST_F(TextureSysWithoutPictures, AnUnknownPictureIsStillReported) {
    for (const char* how : {"sync", "async", "split sync", "split async"}) {
        engine::LogCapture log;
        SetPicture(NewWidget(), how, "icon_skill_99");
        EXPECT_GE(log.Count(engine::LogLevel::Warning), 1) << how;
        EXPECT_TRUE(log.Contains("icon_skill_99")) << how;
    }
}

TEST_F(TextureSysWithoutPictures, WithAStoreTheSamePictureLoads) {
    engine::MemoryTextureStore store;
    ResourceLoaders::RegisterTextures(store);
    for (const char* how : {"sync", "async"}) {
        engine::LogCapture log;
        engine::TextureWidget* widget = NewWidget();
        SetPicture(widget, how, "icon_skill_01");
        EXPECT_EQ(Problems(log), 0) << how;
        ASSERT_TRUE(widget->HasTexture()) << how;
        EXPECT_EQ(store.Size(widget->Texture()).width, 32) << how;
    }
    // The store goes before the widgets: they must no longer reach it.
    ResourceLoaders::ReleaseTextures();
}

}  // namespace
}  // namespace brindlex
