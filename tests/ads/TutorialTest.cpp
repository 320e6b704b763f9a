// The five tutorials on the real overlay, main screen and skill screen: what
// each step marks and does, their rewards, the back key, and that a finished
// tutorial stays finished across a restart.

#include <algorithm>
#include <string>
#include <variant>

#include "AdsWorld.h"
#include "engine/Time.h"
#include "engine/input/HitTest.h"
#include "engine/render/DrawList.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiContext.h"
#include "screens/UI002_SkillAndEqip.h"

namespace brindlex::test {

class Tutorial : public AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        if (IsSkipped()) return;
        UI009_Teaching::InstallCheck();
        ScreenDirectory::Register<UI002_SkillAndEqip>("UI002_SkillAndEqip");
    }
    UI009_Teaching* Overlay() { return UI009_Teaching::Inst(); }
    bool OverlayUp() const { return UI009_Teaching::ExistAndVisible(); }
    void Settle() {
        RunUntil([] { return !UI009_Teaching::IsExist() || UI009_Teaching::Inst()->IsLoaded(); });
        RunUntil([] { return !UI002_SkillAndEqip::IsExist() || UI002_SkillAndEqip::Inst()->IsLoaded(); });
        Frame();
    }
    // The player taps the hand that is shown.
    void TapHand() {
        ASSERT_GE(Overlay()->ActiveHand(), 0) << "no hand to tap";
        Overlay()->ClickHand(Overlay()->Hand(Overlay()->ActiveHand()));
        Settle();
    }
    // Pictures over the whole canvas so faint (under 1% opaque) that they change nothing.
    int FaintCanvasPictures() {
        // Every sprite found, so that the list holds every picture the screens paint.
        struct EverySprite final : engine::SpriteSource {
            engine::SpriteFrame Find(const std::string&) override {
                engine::SpriteFrame frame;
                frame.texture = {1};
                frame.size = {4, 4};
                return frame;
            }
        } every;
        engine::SpriteSource* before = engine::UiContext::Sprites();
        engine::UiContext::SetSprites(&every);
        engine::DrawList list;
        engine::UiCanvas::Collect(world, list);
        engine::UiContext::SetSprites(before);
        int faint = 0;
        for (const auto& item : list.Items()) {
            const auto* quad = std::get_if<engine::QuadCommand>(&item.command);
            if (!quad || quad->color.a <= 0.0f || quad->color.a >= 0.01f) continue;
            float x0 = quad->corners[0].x, x1 = x0, y0 = quad->corners[0].y, y1 = y0;
            for (const engine::Point2& c : quad->corners) {
                x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
                y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
            }
            if (x0 <= -360 && x1 >= 360 && y0 <= -640 && y1 >= 640) ++faint;
        }
        return faint;
    }
    // What a tap on the stage bar at the top of the screen lands on.
    std::string TappedAtTop() {
        const engine::BoxCollider* hit = engine::HitTest::Pick(world, {0, 600});
        return hit ? hit->Owner()->Name() : "";
    }
    static int Level(int skillidx) { return GData::PlayerData.SkillList[static_cast<std::size_t>(skillidx - 1)].DisplayLv; }
};

TEST_F(Tutorial, TheFirstTapIsGuidedAndIsARealAttack) {
    UI001_Main* screen = StartWithAds(false);
    Settle();
    ASSERT_TRUE(OverlayUp());
    EXPECT_EQ(Overlay()->CurrentTeaching(), 1);
    EXPECT_EQ(Overlay()->ActiveHand(), 0);
    EXPECT_FLOAT_EQ(Overlay()->MaskAlpha(), UI009_Teaching::MASK_DARK);
    EXPECT_EQ(Overlay()->HintTextId(), 12001);
    const double hp = screen->nowHp;
    TapHand();
    EXPECT_LT(screen->nowHp, hp);
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(GData::PlayerData.IsTeachList[0]);
    EXPECT_FALSE(GFunction::CheckTeaching(1)) << "a finished tutorial does not come back";
    EXPECT_FALSE(OverlayUp());
}

TEST_F(Tutorial, TheSkillTutorialLevelsTheFirstSkillOnTheSkillScreen) {
    StartWithAds();
    GData::PlayerData.IsTeachList[1] = false;
    GData::PlayerData.Money = 1e9;
    const int before = Level(1);
    ASSERT_TRUE(GFunction::CheckTeaching(2));
    Settle();
    const std::vector<int> hands = {1, 2, 3, 4};
    for (std::size_t s = 0; s < hands.size(); ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Overlay()->ActiveHand(), hands[s]);
        EXPECT_EQ(UI002_SkillAndEqip::ExistAndVisible(), s == 1 || s == 2);
        TapHand();
    }
    EXPECT_EQ(Level(1), before + 1);
    EXPECT_FALSE(UI002_SkillAndEqip::ExistAndVisible());
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(GData::PlayerData.IsTeachList[1]);
}

TEST_F(Tutorial, TheSuitTutorialBuysAndWearsTheSecondSuit) {
    StartWithAds();
    GData::PlayerData.IsTeachList[2] = false;
    GData::PlayerData.Diamond = 1e6;
    ASSERT_TRUE(GFunction::CheckTeaching(3));
    Settle();
    TapHand();  // hand on the skill menu button
    EXPECT_EQ(Overlay()->ActiveHand(), -1) << "the screen opens on its own";
    Overlay()->ClickHand(nullptr);  // a tap without a hand waits for the timer
    EXPECT_EQ(Overlay()->CurrentStep(), 2);
    Run(1.6, 1.0 / 30);
    Settle();
    EXPECT_EQ(Overlay()->ActiveHand(), 5);
    TapHand();
    TapHand();
    EXPECT_GT(Level(7), 0);
    TapHand();
    EXPECT_EQ(GData::PlayerData.EquipSuitSkillIdx, 7);
    TapHand();
    EXPECT_FALSE(OverlayUp());
    EXPECT_FALSE(UI002_SkillAndEqip::ExistAndVisible());
    EXPECT_TRUE(GData::PlayerData.IsTeachList[2]);
}

TEST_F(Tutorial, LosingABossBringsTheChallengeTutorial) {
    UI001_Main* screen = StartWithAds();
    GData::PlayerData.IsTeachList[3] = false;
    screen->CancelContinueBossStage();
    Settle();
    ASSERT_TRUE(OverlayUp());
    EXPECT_EQ(Overlay()->CurrentTeaching(), 4);
    EXPECT_EQ(Overlay()->ActiveHand(), 8);
    EXPECT_EQ(Overlay()->HintTextId(), 12009);
    TapHand();
    EXPECT_TRUE(GData::PlayerData.IsTeachList[3]);
}

// 20 diamonds when the bag lands, 100000 coins once the closing message is
// confirmed, and the real birds are scheduled from then on.
TEST_F(Tutorial, TheBirdTutorialPaysDiamondsThenCoinsAndStartsTheBirds) {
    StartWithAds();
    GData::PlayerData.IsTeachList[4] = false;
    const double diamonds = GData::PlayerData.Diamond;
    const double coins = GData::PlayerData.Money;
    ASSERT_TRUE(GFunction::CheckTeaching(5));
    Settle();
    EXPECT_EQ(Overlay()->ActiveHand(), 9);
    TapHand();
    EXPECT_EQ(Overlay()->ActiveHand(), 10);
    TapHand();
    Run(0.4, 1.0 / 60);
    EXPECT_DOUBLE_EQ(GData::PlayerData.Diamond - diamonds, 20);
    EXPECT_TRUE(OverlayUp());
    Run(1.6, 1.0 / 60);
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(GData::PlayerData.IsTeachList[4]);
    ASSERT_TRUE(RunUntil([this] { return MsgUp() && UI008_Msg::Inst()->IsLoaded(); }));
    EXPECT_EQ(UI008_Msg::Inst()->Queue().front().mMsgKind, EMsgKind::Pic);
    EXPECT_DOUBLE_EQ(GData::PlayerData.Money, coins) << "the coins wait for the OK";
    UI008_Msg::Inst()->ClickOK(nullptr);
    EXPECT_DOUBLE_EQ(GData::PlayerData.Money - coins, GConst::GOLD_REWARD_FINISHTEACHING);
    EXPECT_NEAR(ads->NextShowBird() - engine::Time::FrameTime(), 60, 1.0);
}

// The mask takes the taps away from the screen under it. Where it only catches
// taps it paints nothing: a faint picture over the whole canvas would be
// blended on every frame of the tutorial for no visible change.
TEST_F(Tutorial, TheMaskAroundTheMarkedWorkCatchesTapsElsewhereAndPaintsNothingFaint) {
    StartWithAds(false);
    Settle();
    ASSERT_EQ(Overlay()->ActiveHand(), 0);
    EXPECT_EQ(TappedAtTop(), "mask");
    EXPECT_EQ(FaintCanvasPictures(), 0);
}

TEST_F(Tutorial, TheClearMaskCatchesTapsWhileTheSkillScreenOpensAndPaintsNothing) {
    StartWithAds();
    GData::PlayerData.IsTeachList[2] = false;
    GData::PlayerData.Diamond = 1e6;
    ASSERT_TRUE(GFunction::CheckTeaching(3));
    Settle();
    TapHand();
    ASSERT_EQ(Overlay()->ActiveHand(), -1);
    EXPECT_EQ(TappedAtTop(), "mask");
    EXPECT_EQ(FaintCanvasPictures(), 0);
}

TEST_F(Tutorial, TheBackKeyDoesNothingWhileTheOverlayIsUp) {
    StartWithAds(false);
    Settle();
    ASSERT_TRUE(OverlayUp());
    const int step = Overlay()->CurrentStep();
    Key(engine::InputKind::BackKey);
    Frame();
    EXPECT_TRUE(OverlayUp());
    EXPECT_EQ(Overlay()->CurrentStep(), step);
    EXPECT_FALSE(MsgUp()) << "no quit question either";
}

TEST_F(Tutorial, AFinishedTutorialIsStillFinishedAfterARestart) {
    StartWithAds(false);
    Settle();
    TapHand();
    ASSERT_TRUE(GData::PlayerData.IsTeachList[0]);
    GSaveDataManager* saves = GSaveDataManager::Inst();
    ASSERT_TRUE(saves->SaveGameData());
    ASSERT_TRUE(saves->Flush());
    GData::PlayerData = TPlayerData(true);
    ASSERT_FALSE(GData::PlayerData.IsTeachList[0]);
    saves->LoadGameData();
    EXPECT_TRUE(GData::PlayerData.IsTeachList[0]);
    EXPECT_FALSE(GData::PlayerData.IsTeachList[1]);
    EXPECT_FALSE(GFunction::CheckTeaching(1));
    EXPECT_FALSE(OverlayUp());
}

}  // namespace brindlex::test
