/*
 * Checks how GChangeBGSys shows a room's background on two stacked texture widgets: still rooms
 * use one picture, animated ones fade between times of day. The fixture swaps the texture source
 * for a loader that notes each requested name in asked and hands back a small picture. A test
 * normally gives both widgets to InitTexture, picks a room with Show and lets time pass with
 * ui.Run. It then compares requests, alphas, depths and timers with the expected timeline.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/TextureAsset.h"
#include "engine/ui/TextureWidget.h"
#include "resources/GChangeBGSys.h"
#include "resources/GTextureSysSource.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "ui/UiTestWorld.h"

namespace {

using brindlex::GChangeBGSys;
using brindlex::GConst;
using brindlex::GTextureSysSource;
using brindlex::ResObj;
using engine::TextureWidget;

// Every background loads in one frame, as a 40 x 40 picture.
struct ChangeBGSysTest : ::testing::Test {
    uitest::UiTestWorld ui;
    std::shared_ptr<engine::TextureStoreLink> link = std::make_shared<engine::TextureStoreLink>();
    std::vector<std::string> asked;
    GChangeBGSys* bg = nullptr;
    TextureWidget* now = nullptr;
    TextureWidget* next = nullptr;

    void SetUp() override {
        link->store = &ui.renderer.MemoryTextures();
        GTextureSysSource::Current().loadAsync = [this](const std::string& name, std::shared_ptr<ResObj> holder) {
            return Load(this, name, std::move(holder));
        };
        engine::SceneObject* screen = ui.world.CreateObject("UI001_Main");
        bg = screen->AddComponent<GChangeBGSys>();
        now = screen->CreateChild("Texture_BG")->AddComponent<TextureWidget>();
        next = screen->CreateChild("Texture_BG1")->AddComponent<TextureWidget>();
    }
    // The loader captures this and the player data is static, so both are reset before the next
    // test. The assets share link, so clearing its store cuts their way back to the renderer's
    // textures.
    void TearDown() override {
        GTextureSysSource::Reset();
        link->store = nullptr;
        brindlex::GData::PlayerData = brindlex::TPlayerData{};
    }

    // The parameters are taken by value so that the coroutine owns its name and holder and does
    // not depend on the caller's reference.
    static engine::FrameTask Load(ChangeBGSysTest* self, std::string name, std::shared_ptr<ResObj> holder) {
        self->asked.push_back(name);
        std::vector<std::uint8_t> rgba(40 * 40 * 4, 255);
        const engine::TextureHandle h = self->ui.renderer.MemoryTextures().Create(40, 40, rgba.data());
        holder->loadedObj = std::make_shared<engine::TextureAsset>(h, engine::TextureSize{40, 40}, self->link);
        co_return;
    }

    // ChangeBG takes no argument and reads the room from the player data, so the index must be set
    // first.
    void Show(int idx) {
        brindlex::GData::PlayerData.CurrentBGIdx = idx;
        bg->ChangeBG();
    }
    // Stage id and time are added as numbers: an entry of 100 with time 2 would give "BG_102".
    // Time 0 is the still picture, 1 to 6 are the times of day. idx must be a valid position in
    // the list.
    static std::string Name(int idx, int time) {
        return "BG_" + std::to_string(GConst::STAGEID_CHANGEBG[static_cast<std::size_t>(idx)] + time);
    }
    static bool Visible(const TextureWidget* w) { return w->Owner()->ActiveSelf() && w->Enabled(); }
};

TEST_F(ChangeBGSysTest, InstanceIsKnownOnceAwake) { EXPECT_EQ(GChangeBGSys::Inst(), bg); }

TEST_F(ChangeBGSysTest, NothingHappensBeforeTheWidgetsAreKnown) {
    Show(4);
    ui.Run(8.0);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(bg->IsInvoking());
}

TEST_F(ChangeBGSysTest, StillBackgroundsShowOnePictureAndHideTheSecondWidget) {
    const int last = static_cast<int>(GConst::STAGEID_CHANGEBG.size()) - 1;
    bg->InitTexture(now, next);
    // The first three entries and the last one are still rooms; the next test covers those in
    // between.
    for (int idx : {0, 1, 2, last}) {
        SCOPED_TRACE(idx);
        asked.clear();
        Show(idx);
        ui.Run(0.1);
        EXPECT_EQ(asked, std::vector<std::string>{Name(idx, 0)});
        EXPECT_EQ(now->mWhatINeed, Name(idx, 0));
        EXPECT_TRUE(now->HasTexture());
        EXPECT_FLOAT_EQ(now->Alpha(), 1.0f);
        EXPECT_TRUE(Visible(now));
        EXPECT_FALSE(Visible(next));
        EXPECT_FALSE(bg->IsInvoking());
    }
}

TEST_F(ChangeBGSysTest, AnimatedRoomsShowANewTimeOfDayEverySevenSeconds) {
    const int last = static_cast<int>(GConst::STAGEID_CHANGEBG.size()) - 1;
    bg->InitTexture(now, next);
    for (int idx = 3; idx < last; ++idx) {
        SCOPED_TRACE(idx);
        asked.clear();
        Show(idx);
        EXPECT_TRUE(Visible(now));
        EXPECT_TRUE(Visible(next));
        EXPECT_EQ(now->Depth(), 1);
        EXPECT_EQ(next->Depth(), 2);
        ui.Run(6.9);
        EXPECT_EQ(asked.size(), 2u);
        ui.Run(0.2);
        EXPECT_EQ(asked.size(), 3u);
        ui.Run(42.5 - 7.1);  // each step may start up to a frame late
        // Times 1 and 2 are requested at once, then one more at 7, 14, 21, 28, 35 and 42 s. By
        // 42.5 s that makes eight requests, with the cycle wrapping from 6 to 1.
        std::vector<std::string> expected = {Name(idx, 1)};
        for (int time : {2, 3, 4, 5, 6, 1, 2}) expected.push_back(Name(idx, time));
        EXPECT_EQ(asked, expected);
    }
}

TEST_F(ChangeBGSysTest, CrossFadeRaisesTheUpperPictureThenSwapsRoles) {
    bg->InitTexture(now, next);
    Show(5);
    EXPECT_EQ(bg->FadeInTexture(), next);
    EXPECT_EQ(bg->FadeOutTexture(), now);
    // The fade takes 5 s, so after 2.5 s the upper picture is half opaque above a fully opaque
    // lower one.
    ui.Run(2.5);
    EXPECT_NEAR(next->Alpha(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(now->Alpha(), 1.0f);
    EXPECT_EQ(next->mWhatINeed, Name(5, 2));

    ui.Run(2.6);  // past the switch at 5 s
    EXPECT_FLOAT_EQ(next->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(now->Alpha(), 0.0f);
    EXPECT_EQ(bg->FadeInTexture(), now);
    EXPECT_EQ(bg->FadeOutTexture(), next);
    EXPECT_EQ(now->Depth(), next->Depth() + 1);

    ui.Run(2.0);  // the next fade has begun on the other widget
    EXPECT_EQ(now->mWhatINeed, Name(5, 3));
    // At 7.1 s the fade that began at 7 s has run about 0.1 s of 5, an alpha near 0.02.
    EXPECT_GT(now->Alpha(), 0.0f);
    EXPECT_LT(now->Alpha(), 0.1f);
    EXPECT_EQ(bg->IdxTimeChangeFloor(), 2);
}

TEST_F(ChangeBGSysTest, ChangingToAStillRoomStopsTheCycle) {
    bg->InitTexture(now, next);
    Show(6);
    ui.Run(6.0);  // the base widget is now the transparent one on top
    asked.clear();
    Show(2);
    // 30 s covers four steps of 7 s, so a timer left running would show up in asked.
    ui.Run(30.0);
    EXPECT_EQ(asked, std::vector<std::string>{Name(2, 0)});
    EXPECT_EQ(now->mWhatINeed, Name(2, 0));
    EXPECT_FLOAT_EQ(now->Alpha(), 1.0f);
    EXPECT_FALSE(Visible(next));
    EXPECT_FALSE(bg->IsInvoking());
}

TEST_F(ChangeBGSysTest, ChangingRoomsRestartsTheCycleAtTheFirstTimeOfDay) {
    bg->InitTexture(now, next);
    Show(4);
    ui.Run(15.0);
    asked.clear();
    // At 15 s the step begun at 14 s is still fading. The new room must drop it and start again
    // with times 1 and 2.
    Show(7);
    ui.Run(7.1);
    EXPECT_EQ(asked, (std::vector<std::string>{Name(7, 1), Name(7, 2), Name(7, 3)}));
    EXPECT_EQ(next->mWhatINeed, Name(7, 2));
    EXPECT_FLOAT_EQ(next->Alpha(), 1.0f);
}

TEST_F(ChangeBGSysTest, IndexOutsideTheListIsLoggedAndRunsNoTimers) {
    bg->InitTexture(now, next);
    // 11 is out of range only while the list has at most eleven entries, so a longer list needs
    // another value here.
    for (int idx : {-1, 11, 400}) {
        SCOPED_TRACE(idx);
        engine::LogCapture log;
        Show(idx);
        ui.Run(8.0);
        EXPECT_TRUE(log.Contains("background index out of range"));
        EXPECT_FALSE(bg->IsInvoking());
        EXPECT_TRUE(asked.empty());
    }
}

}  // namespace
