/*
 * Opens the album over the running main screen and checks that picking a background there changes
 * both the player's index and the texture name on the main screen inside the same call, since no
 * frame runs between pick and check. Progress is set in the StartToMainScreen callback, and
 * pictures are looked up only once the album is loaded and visible.
 */
#include <gtest/gtest.h>

#include "MainWorld.h"
#include "engine/ui/TextureWidget.h"
#include "resources/GChangeBGSys.h"
#include "rules/GConst.h"
#include "screens/UI005_Achievement.h"

namespace brindlex {
namespace {

using AlbumOnMain = test::MainWorld;

// A background chosen in the album is the main screen's at once.
TEST_F(AlbumOnMain, AChosenBackgroundShowsAtOnce) {
    world.CreateObject("GChangeBGSys")->AddComponent<GChangeBGSys>();
    UI001_Main* main = StartToMainScreen([] {
        GData::PlayerData.CurrentStageId = 500;
        for (int i = GConst::IDX_ISNEW_BG_STAGE_FIRST; i <= GConst::IDX_ISNEW_BG_STAGE_LAST; ++i)
            GData::PlayerData.IsNewList[static_cast<std::size_t>(i)] = true;
        // Neither pick leads to index 10, so both later checks prove a change: picture "02" gives
        // 1 and "04" gives 3.
        GData::PlayerData.CurrentBGIdx = 10;
    });
    UI005_Achievement* album = UI005_Achievement::Inst();
    album->Show(true);
    ASSERT_TRUE(RunUntil([album] { return album->IsLoaded() && album->Visible(); }, 120));
    RunSeconds(0.4);
    album->ClickBG(nullptr);
    ASSERT_EQ(album->Kind(), UI005_Achievement::PageKind::BG);
    album->ClickBGTexture(SceneObjectUtil::FindChildSceneObjectByName(
        SceneObjectUtil::FindChildSceneObjectByName(album->Owner(), "background"), "02"));
    EXPECT_EQ(GData::PlayerData.CurrentBGIdx, 1);
    engine::SceneObject* bg = Find(main, "Panel_layer_Back/Texture_floor");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetComponent<engine::TextureWidget>()->mWhatINeed, "BG_50");
    // A room of the day cycle starts at its morning picture.
    album->ClickBGTexture(SceneObjectUtil::FindChildSceneObjectByName(
        SceneObjectUtil::FindChildSceneObjectByName(album->Owner(), "background"), "04"));
    EXPECT_EQ(GData::PlayerData.CurrentBGIdx, 3);
    EXPECT_EQ(bg->GetComponent<engine::TextureWidget>()->mWhatINeed, "BG_151");
}

}  // namespace
}  // namespace brindlex
