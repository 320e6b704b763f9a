#include <gtest/gtest.h>

#include "MainWorld.h"
#include "app/PlayPause.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "gameplay/UI006_RankClear.h"
#include "rules/GConst.h"
#include "screens/UI008_Msg.h"

namespace brindlex {
namespace {

// The memory-picture screen over the real main screen, the ending a stand-in.
class RankClear : public test::MainWorld {
protected:
    void SetUp() override {
        test::MainWorld::SetUp();
        // A skip in the base SetUp only returns from that function, so it is tested again here
        // before anything is registered.
        if (IsSkipped()) return;
        ending.Register("UI007_ED");
        PlayPause::AdScheduler() = [this](bool p) { adPauses.push_back(p); };
        GData::PlayerData.IsGoToAppStore = true;  // no rating question in the way
    }
    void TearDown() override {
        // The lambda holds this fixture, so it is removed before the world is torn down and a late
        // pause cannot reach adPauses.
        PlayPause::AdScheduler() = nullptr;
        ScreenDirectory::Unregister("UI007_ED");
        test::MainWorld::TearDown();
    }
    // The main screen up on `stage`, then the picture screen asked for as a cleared boss asks.
    UI006_RankClear* OpenOn(int stage) {
        main = StartToMainScreen();
        GData::PlayerData.CurrentStageId = stage;
        // Drops pauses recorded during start-up, so that the tests see just those of the picture
        // screen.
        adPauses.clear();
        EXPECT_TRUE(ScreenDirectory::Show("UI006_RankClear", true));
        UI006_RankClear* rank = UI006_RankClear::Inst();
        EXPECT_TRUE(RunUntil([rank] { return rank->IsLoaded(); }, 120));
        return rank;
    }
    engine::SceneObject* Part(UI006_RankClear* rank, const char* name) {
        return SceneObjectUtil::FindChildSceneObjectByName(rank->Owner(), name);
    }
    UI001_Main* main = nullptr;
    test::StandInScreen ending;
    std::vector<bool> adPauses;
};

TEST_F(RankClear, TheFrameComesInOverThePausedGameAndATapOrTheBackKeyThenUnlocksAndMovesOn) {
    UI006_RankClear* rank = OpenOn(50);
    ASSERT_TRUE(rank->Visible());
    EXPECT_EQ(Part(rank, "Texture")->GetComponent<engine::TextureWidget>()->mWhatINeed, "Lv50");
    EXPECT_EQ(Part(rank, "Label_rank")->GetComponent<engine::Label>()->Text(), "50");
    EXPECT_EQ(adPauses, std::vector<bool>{true});
    EXPECT_GT(main->mTime_Pause, 0.0f) << "the skills stand still";

    rank->ClickToClose(nullptr);  // during the entrance: nothing
    EXPECT_TRUE(rank->Visible());
    EXPECT_EQ(GData::PlayerData.CurrentStageId, 50);
    ASSERT_TRUE(RunUntil([rank] { return rank->EntranceDone(); }, 120));

    GFunction::DoEscape();
    EXPECT_FALSE(rank->Visible());
    // Stage 50 unlocks picture index 2, and the same index offsets its "new" mark; the tests below
    // use stage 30 for index 1 and stage 1000 for index 11.
    EXPECT_TRUE(GData::PlayerData.GotCGList[2]);
    EXPECT_TRUE(GData::PlayerData.IsNewList[GConst::IDX_ISNEW_CG_1 + 2]);
    EXPECT_EQ(GData::PlayerData.CurrentStageId, 51);
    EXPECT_EQ(adPauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(main->mTime_Pause, 0.0f);
    ASSERT_TRUE(UI008_Msg::IsExist());
    ASSERT_FALSE(UI008_Msg::Inst()->Queue().empty());
    EXPECT_EQ(UI008_Msg::Inst()->Queue().front().mMsg_Text, GFunction::GetCommStr(35004));
}

TEST_F(RankClear, AStageWhosePictureIsInGoesOnAtOnceWithoutShowingOrPausing) {
    main = StartToMainScreen();
    GData::PlayerData.GotCGList[1] = true;
    GData::PlayerData.CurrentStageId = 30;
    adPauses.clear();
    ScreenDirectory::Show("UI006_RankClear", true);
    UI006_RankClear* rank = UI006_RankClear::Inst();
    ASSERT_TRUE(RunUntil([rank] { return rank->IsLoaded(); }, 120));
    EXPECT_FALSE(rank->Visible());
    EXPECT_EQ(GData::PlayerData.CurrentStageId, 31);
    // Either no pause was asked for or the last call was a resume; a pause left standing fails.
    EXPECT_TRUE(adPauses.empty() || adPauses.back() == false);
    EXPECT_EQ(main->mTime_Pause, 0.0f);
}

TEST_F(RankClear, TheLastMemoryStageStartsTheEndingAndLeavesTheStageAndPictureToIt) {
    UI006_RankClear* rank = OpenOn(1000);
    EXPECT_EQ(Part(rank, "Texture")->GetComponent<engine::TextureWidget>()->mWhatINeed, "Lv1000");
    ASSERT_TRUE(RunUntil([rank] { return rank->EntranceDone(); }, 120));
    rank->ClickToClose(nullptr);
    EXPECT_EQ(ending.shows, 1);
    rank->ClickToClose(nullptr);  // a second tap while it closes
    EXPECT_EQ(ending.shows, 1);
    EXPECT_TRUE(rank->Visible()) << "hidden a moment later";
    RunSeconds(0.2);
    EXPECT_FALSE(rank->Visible());
    EXPECT_EQ(GData::PlayerData.CurrentStageId, 1000);
    EXPECT_FALSE(GData::PlayerData.GotCGList[11]);
}

}  // namespace
}  // namespace brindlex
