// What the main screen shows as play goes: the pile wearing down sheet by
// sheet, the character's suit, the visible buttons, the "new" marker, the
// waiting indicator, hit sparks and floating texts, talk bubbles, the desktop
// keys and a layout reload in the middle of play.

#include <gtest/gtest.h>

#include "MainWorld.h"
#include "debug/DebugGUI.h"
#include "engine/input/UiEventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweens.h"
#include "screens/UI008_Msg.h"

namespace brindlex::test {
namespace {

// Adds readers for what the screen shows at the moment of the call. They look the object up by
// path each time and keep no pointer, so they stay usable after the layout has been replaced.
class MainScreen : public MainWorld {
protected:
    // Reads the object's own flag and ignores hidden parents. A path that is not found also gives
    // false, so a false answer covers both a hidden object and an absent one.
    bool ActiveSelf(UI001_Main* screen, const std::string& path) {
        engine::SceneObject* obj = Find(screen, path);
        return obj && obj->ActiveSelf();
    }
    // The path must exist and carry a Sprite, since both results are used without a check.
    std::string SpriteOf(UI001_Main* screen, const std::string& path) {
        return Find(screen, path)->GetComponent<engine::Sprite>()->SpriteName();
    }
    // Sheet positions of the pile in use that are still shown.
    std::vector<int> ShownSheets(UI001_Main* screen) {
        // Index 1 means the second pile and any other value the first, so the sheets are read from
        // the pile now in use.
        const std::string pile = screen->current_PaperAnimatorIdx == 1 ? "Obj_work02/" : "Obj_work01/";
        std::vector<int> shown;
        // Object names count from 1 and the returned positions from 0: sheet "03" is reported as
        // 2.
        for (int p = 1; p <= 9; ++p)
            if (ActiveSelf(screen, pile + "0" + std::to_string(p))) shown.push_back(p - 1);
        return shown;
    }
};

TEST_F(MainScreen, SheetsVanishInRankOrderAsHitPointsFall) {
    UI001_Main* screen = StartToMainScreen();
    // The expected number of sheets is the whole part of bar times sheet count, plus one, up to
    // the full pile. Half of six is 3 and leaves four sheets, 0.2 of six is 1.2 and leaves two,
    // and 0.6 of nine is 5.4 and leaves six. Which positions remain follows the rank order and not
    // the position order, so the last sheet of six is position 2.
    struct Case {
        UI001_Main::ShowPaperType shape;
        double bar;
        std::vector<int> shown;  // positions, by their rank table
    } cases[] = {
        {UI001_Main::ShowPaperType::Normal_Six, 1.0, {0, 1, 2, 3, 4, 5}},
        {UI001_Main::ShowPaperType::Normal_Six, 0.5, {0, 1, 2, 3}},          // ranks 1-4
        {UI001_Main::ShowPaperType::Normal_Six, 0.2, {1, 2}},                // ranks 1-2
        {UI001_Main::ShowPaperType::Normal_Six, 0.1, {2}},                   // rank 1 only
        {UI001_Main::ShowPaperType::Heavy_Nine, 1.0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {UI001_Main::ShowPaperType::Heavy_Nine, 0.6, {0, 1, 2, 3, 4, 6}},     // ranks 1-6
    };
    // All cases share one screen. The step from a bar of 0.1 to the full nine also proves that
    // sheets hidden earlier come back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        screen->nowShowPaperType = c.shape;
        screen->SetSpriteOfPaperObjs(c.shape, screen->current_PaperAnimatorIdx);
        // With 1000 full hit points the bar value is simply nowHp / 1000. The refresh steps are
        // called by hand, so the result does not depend on a frame running in between.
        screen->fullHp = 1000;
        screen->nowHp = 1000 * c.bar;
        screen->SetHpBar();
        screen->SetPaper();
        EXPECT_EQ(ShownSheets(screen), c.shown);
    }
    screen->nowHp = 0;
    screen->SetHpBar();
    screen->SetPaper();
    // The same choice of pile as in ShownSheets, but without the slash, because here the pile
    // object itself must be hidden and not just its sheets.
    const std::string pile = screen->current_PaperAnimatorIdx == 1 ? "Obj_work02" : "Obj_work01";
    EXPECT_FALSE(ActiveSelf(screen, pile)) << "an empty bar hides the pile";
}

TEST_F(MainScreen, DamageBeyondTheHitPointsClampsToZeroAndEndsTheStageNextFrame) {
    UI001_Main* screen = StartToMainScreen();
    // One hit point left means that the tap overshoots, so the exact 0.0 below shows the clamp and
    // not a lucky match.
    screen->nowHp = 1;
    screen->ClickScreen(nullptr, true);
    EXPECT_EQ(screen->nowHp, 0.0);
    EXPECT_FALSE(screen->isWaitToResetData);
    // A function and not a value, because the counter has to be read once before the frame and
    // once after it.
    const auto cleared = [] {
        return GData::PlayerData.CountOfAchievements[static_cast<int>(EAchievementKind::ClearStageTimes)];
    };
    const double before = cleared();
    // The click only lowers the hit points. The end of the stage is noticed by the next frame,
    // which sets the waiting flag, counts the clear and moves the stage number on together.
    Frame();
    EXPECT_TRUE(screen->isWaitToResetData);
    EXPECT_EQ(cleared(), before + 1);
    EXPECT_EQ(GData::PlayerData.CurrentStageId, 2);
}

TEST_F(MainScreen, TheCharacterWearsTheEquippedSuit) {
    UI001_Main* screen = StartToMainScreen();
    // Body and hand numbers are separate choices: suit 22 pairs body_17 with hand_06, and suit 99
    // pairs body_04 with the same hands. Makeup and blinking also vary on their own.
    struct Case {
        int suit;
        const char* body;
        const char* hands;
        const char* hat;  // "" : hidden
        bool makeup, blink;
    } cases[] = {{7, "body_05", "hand_05", "hat_05", true, true},
                 {14, "body_09", "hand_09", "hat_09", true, false},
                 {15, "body_10", "hand_10", "", false, false},
                 {22, "body_17", "hand_06", "hat_17", false, true},
                 {99, "body_04", "hand_06", "", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suit);
        // The suit changes on a running screen, so each case must undo the one before it: suit 15
        // hides the hat and suit 22 has to show it again.
        GData::PlayerData.EquipSuitSkillIdx = c.suit;
        screen->SetCurrentPhiz();
        EXPECT_EQ(SpriteOf(screen, "Obj_Po/Sprite_Po_body"), c.body);
        EXPECT_EQ(SpriteOf(screen, "Obj_Po/Sprite_PoHand_R"), c.hands);
        EXPECT_EQ(SpriteOf(screen, "Obj_Po/Sprite_PoHand_L"), c.hands);
        EXPECT_EQ(ActiveSelf(screen, "Obj_Po/Sprite_Popart_p02"), *c.hat != '\0');
        // The hat's sprite name matters only while the hat is shown, so a hidden one is not
        // compared.
        if (*c.hat) {
            EXPECT_EQ(SpriteOf(screen, "Obj_Po/Sprite_Popart_p02"), c.hat);
        }
        EXPECT_EQ(ActiveSelf(screen, "Obj_Po/Sprite_Po_makeup"), c.makeup);
        EXPECT_EQ(ActiveSelf(screen, "Obj_Po/Sprite_Po_eye01"), c.blink);
        EXPECT_FALSE(ActiveSelf(screen, "Obj_Po/Sprite_Popart_p01")) << "the hat picture is suit 12's alone";
    }
    GData::PlayerData.EquipSuitSkillIdx = 12;
    screen->SetCurrentPhiz();
    EXPECT_TRUE(ActiveSelf(screen, "Obj_Po/Sprite_Popart_p01"));
}

TEST_F(MainScreen, TutorialsDoneDecideWhichButtonsShow) {
    UI001_Main* screen = StartToMainScreen();
    // The rows are not a steady unlocking. With no tutorial done everything shows, finishing the
    // first hides all four groups, finishing the second brings back skills and note, and with all
    // five done record and shop show as well.
    struct Case {
        std::array<bool, 5> done;
        bool skills, record, note, shop;
    } cases[] = {{{false, false, false, false, false}, true, true, true, true},
                 {{true, false, false, false, false}, false, false, false, false},
                 {{true, true, false, false, false}, true, false, true, false},
                 {{true, true, true, true, true}, true, true, true, true}};
    for (const Case& c : cases) {
        // Only the first five flags are replaced; later entries of the list keep their values. The
        // skill buttons are then checked by the first and the last of the four.
        std::copy(c.done.begin(), c.done.end(), GData::PlayerData.IsTeachList.begin());
        screen->ShowButtonList();
        EXPECT_EQ(ActiveSelf(screen, "BTN_skill01"), c.skills);
        EXPECT_EQ(ActiveSelf(screen, "BTN_skill04"), c.skills);
        EXPECT_EQ(ActiveSelf(screen, "Button_record"), c.record);
        EXPECT_EQ(ActiveSelf(screen, "BTN_achievement"), c.note);
        EXPECT_EQ(ActiveSelf(screen, "BTN_buy"), c.shop);
        EXPECT_TRUE(ActiveSelf(screen, "BTN_option"));
    }
}

TEST_F(MainScreen, TheNewMarkerLooksAtTheFirst21EntriesOr32WithTheLastFlag) {
    UI001_Main* screen = StartToMainScreen();
    auto& list = GData::PlayerData.IsNewList;
    list.fill(false);
    list[32] = true;
    screen->CheckAchievementGotNew();
    EXPECT_FALSE(ActiveSelf(screen, "Button_record/Sprite_New")) << "entry 32 only widens the test";
    // Entry 25 lies beyond the first 21 (0 to 20), so it counts only while entry 32 is set.
    // Clearing entry 32 below hides the marker again although entry 25 is still true.
    list[25] = true;
    screen->CheckAchievementGotNew();
    EXPECT_TRUE(ActiveSelf(screen, "Button_record/Sprite_New"));
    list[32] = false;
    screen->CheckAchievementGotNew();
    EXPECT_FALSE(ActiveSelf(screen, "Button_record/Sprite_New"));

    // An achievement earned in play lights the marker through the rules.
    list.fill(false);
    // The loop ends as soon as the marker lights. CheckAchievementGotNew is not called here, so
    // the marker has to be refreshed by the count change itself; the limit of 100000 only keeps a
    // failing run from going on forever.
    for (int i = 0; i < 100000 && !ActiveSelf(screen, "Button_record/Sprite_New"); ++i)
        GFunction::ChangeCountOfAchievement(EAchievementKind::ClickTimes, -1);
    EXPECT_TRUE(ActiveSelf(screen, "Button_record/Sprite_New"));
}

TEST_F(MainScreen, TheWaitingIndicatorGivesUpAfterFiveSecondsAndSaysSo) {
    UI001_Main* screen = StartToMainScreen();
    screen->ShowLoading(true, false);
    EXPECT_TRUE(ActiveSelf(screen, "Loading"));
    EXPECT_GT(screen->mTime_Pause, 0.0f);
    ASSERT_FALSE(ads.pauses.empty());
    EXPECT_TRUE(ads.pauses.back());
    // 4.9 s is just short of the five second limit and the next 0.2 s passes it, which pins the
    // limit down from both sides.
    RunSeconds(4.9);
    EXPECT_EQ(ads.timeOuts, 0);
    RunSeconds(0.2);
    EXPECT_EQ(ads.timeOuts, 1);
    EXPECT_FALSE(ActiveSelf(screen, "Loading"));
    EXPECT_EQ(screen->mTime_Pause, 0.0f);
    EXPECT_FALSE(ads.pauses.back());

    // Hidden in time by the scheduler: no time-out follows.
    screen->ShowLoading(true, false);
    RunSeconds(1.0);
    screen->ShowLoading(false, false);
    // Together with the second before the hide this makes 7 s since the indicator appeared, well
    // past the limit, so a time-out left pending would have fired.
    RunSeconds(6.0);
    EXPECT_EQ(ads.timeOuts, 1);

    // Shown twice: gone 5 s after the first, and one time-out is reported.
    screen->ShowLoading(true, false);
    RunSeconds(2.0);
    screen->ShowLoading(true, false);
    // This is 5.1 s after the first call but only 3.1 s after the second, so the repeated call
    // does not extend the wait. The 6 s that follow also pass the second call's own limit at 7 s.
    RunSeconds(3.1);
    EXPECT_FALSE(ActiveSelf(screen, "Loading"));
    EXPECT_EQ(ads.timeOuts, 2);
    RunSeconds(6.0);
    EXPECT_EQ(ads.timeOuts, 2) << "no second time-out for a load already given up";
    EXPECT_EQ(screen->mTime_Pause, 0.0f);
}

TEST_F(MainScreen, EveryTouchReleaseLeavesASparkAndTapsLeaveNumbers) {
    UI001_Main* screen = StartToMainScreen();
    engine::SceneObject* sparkTmpl = Find(screen, "Effect_hit");
    ASSERT_NE(sparkTmpl, nullptr);
    const std::size_t before = sparkTmpl->Parent()->ChildCount();
    Touch(screen, "Btn_ClickMask");
    EXPECT_GT(sparkTmpl->Parent()->ChildCount(), before) << "a spark copy at the touch";
    // Copies are kept for reuse: once a burst of taps has faded, the next burst builds nothing.
    screen->nowHp = screen->fullHp = 1e15;
    TapWork(screen, 30);
    // The first burst's copies must have faded before the second starts, otherwise those still in
    // use could not serve again and new ones would be built.
    RunSeconds(5.0);
    const int built = screen->CopiesBuilt();
    TapWork(screen, 30);
    EXPECT_EQ(screen->CopiesBuilt(), built);
}

// Floating texts are kept for reuse: a second one moves and fades like the
// first, and a critical number's slower timing does not stay on its copy.
TEST_F(MainScreen, AReusedFloatingTextMovesAndFadesAsLaidOut) {
    UI001_Main* screen = StartToMainScreen();
    // Only the damage number has a critical form. Its first showing is critical and its second is
    // not, so a duration left over from the first would show up in the comparison with the
    // template.
    struct Case {
        int kind;
        const char* tmpl;
        bool firstCritical;
    } cases[] = {{1, "Panel_Layer_Top/obj_damage", true},
                 {2, "Panel_Layer_Top/obj_money", false},
                 {3, "Panel_Layer_Top/obj_diamond", false},
                 {4, "Panel_Layer_Top/obj_text", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl);
        engine::SceneObject* tmpl = Find(screen, c.tmpl);
        ASSERT_NE(tmpl, nullptr);
        // Finds the copy on show: a sibling of the template with the same name that is active. The
        // template itself is skipped, and the first match wins, so at most one copy should be
        // visible when this is called.
        auto shownCopy = [&] {
            engine::SceneObject* parent = tmpl->Parent();
            for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
                engine::SceneObject* child = parent->Child(i);
                if (child != tmpl && child->Name() == tmpl->Name() && child->ActiveSelf()) return child;
            }
            // The cast gives both return statements the same type, which the deduced return type
            // of the lambda requires.
            return static_cast<engine::SceneObject*>(nullptr);
        };
        screen->ShowHint("1", c.kind, c.firstCritical);
        engine::SceneObject* first = shownCopy();
        ASSERT_NE(first, nullptr);
        RunSeconds(2.0);
        ASSERT_EQ(shownCopy(), nullptr) << "the first one is put away";
        screen->ShowHint("2", c.kind, false);
        engine::SceneObject* again = shownCopy();
        ASSERT_EQ(again, first) << "the kept copy serves again";
        // The two lists are compared by index, so the copy must hold its tweens in the same order
        // as the template. The size check comes first to keep the index within both.
        const auto laidOut = tmpl->GetComponentsInChildren<engine::Tweener>(true);
        const auto tweens = again->GetComponentsInChildren<engine::Tweener>(true);
        ASSERT_EQ(tweens.size(), laidOut.size());
        ASSERT_FALSE(tweens.empty());
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            SCOPED_TRACE(tweens[i]->Owner()->Name());
            EXPECT_EQ(tweens[i]->Enabled(), laidOut[i]->Enabled());
            EXPECT_FLOAT_EQ(tweens[i]->duration, laidOut[i]->duration);
        }
        RunSeconds(0.2);
        for (std::size_t i = 0; i < tweens.size(); ++i)
            if (laidOut[i]->Enabled() && laidOut[i]->delay < 0.1f) {
                EXPECT_GT(tweens[i]->Factor(), 0.0f) << tweens[i]->Owner()->Name() << " runs again";
            }
        RunSeconds(2.0);
    }
}

TEST_F(MainScreen, SpaceTapsTheWorkUnlessAnotherScreenIsUp) {
    UI001_Main* screen = StartToMainScreen();
    const double hp = screen->nowHp;
    Key(engine::InputKind::SpaceKey);
    EXPECT_LT(screen->nowHp, hp);
    UI008_Msg::Inst()->ShowMsg("Note", "Up", EMsgKind::None);
    ASSERT_TRUE(RunUntil([] { return UI008_Msg::ExistAndVisible() && UI008_Msg::Inst()->IsLoaded(); }));
    // Read again once the box is up, so that whatever changed the hit points while it was opening
    // does not count against the key press.
    const double under = screen->nowHp;
    RunSeconds(0.1);
    Key(engine::InputKind::SpaceKey);
    EXPECT_EQ(screen->nowHp, under) << "the message box has the keyboard";
}

TEST_F(MainScreen, AFigureTalksOnceUntilTheNextFigureComes) {
    UI001_Main* screen = StartToMainScreen();
    // The figure's state is set by hand instead of waiting for one to walk in: the hint is still
    // due and figure 2 is the current one. The first talk uses the hint up, so the second call
    // adds nothing.
    screen->mIsShowAnimalhint = true;
    screen->mIdx_Back_animal = 2;
    engine::SceneObject* group = Find(screen, "Obj_BackAnimals");
    const std::size_t before = group->ChildCount();
    screen->ShowBackAnimalTalk(nullptr);
    EXPECT_EQ(group->ChildCount(), before + 1);
    // The new bubble is taken to be the last child of the group, which the count check just above
    // supports.
    engine::SceneObject* bubble = group->Child(group->ChildCount() - 1);
    const std::string text = bubble->GetComponentInChildren<engine::Label>(true)->Text();
    EXPECT_FALSE(text.empty());
    RunSeconds(0.1);
    screen->ShowBackAnimalTalk(nullptr);
    EXPECT_EQ(group->ChildCount(), before + 1) << "one bubble per figure";
    // With the 0.1 s before it this makes 3.7 s since the bubble appeared, just past its 3.5 s.
    RunSeconds(3.6);
    EXPECT_FALSE(bubble->ActiveSelf()) << "the bubble goes after 3.5 s";
}

TEST_F(MainScreen, F5ReloadsTheLayoutAndPlayGoesOn) {
    UI001_Main* screen = StartToMainScreen([] {
        GFunction::SetPlayerStage(7);
        LearnActiveSkills();
    });
    TapWork(screen, 3);
    screen->Btn_Click_Skill02(nullptr);  // a boost runs across the reload
    // Taken after the taps and the boost, so it differs from a fresh stage and a reload that
    // restarted the stage would be noticed.
    const double hp = screen->nowHp;
    engine::SceneObject* oldBar = Find(screen, "Obj_WorkHpBar");
    Key(engine::InputKind::ReloadKey);
    RunSeconds(0.2);
    engine::SceneObject* newBar = Find(screen, "Obj_WorkHpBar");
    ASSERT_NE(newBar, nullptr);
    EXPECT_NE(newBar, oldBar) << "a fresh copy of the layout";
    EXPECT_EQ(screen->nowHp, hp);
    EXPECT_EQ(GData::PlayerData.CurrentStageId, 7);
    EXPECT_EQ(Find(screen, "Label_level")->GetComponent<engine::Label>()->Text(), "7");
    EXPECT_TRUE(screen->isIncreaseDamage);
    EXPECT_TRUE(Find(screen, "BTN_skill02/Bar")->ActiveSelf()) << "the new button shows the running boost";
    // Slot 1 belongs to "BTN_skill02", as slots count from 0. The slot must point at the button in
    // the new layout, otherwise later cooldown and boost displays would go to the old one.
    EXPECT_EQ(screen->mBtn_Skills[1].Obj.Get(), Find(screen, "BTN_skill02"));
    TapWork(screen, 1);
    EXPECT_LT(screen->nowHp, hp) << "taps reach the new layout";
}

TEST_F(MainScreen, ThePhoneAttacksAndAsksForTheAdOnlyWhenLitAfterTheBirdTutorial) {
    UI001_Main* screen = StartToMainScreen();
    // High enough that three touches cannot clear the stage, and the first touch can be proved by
    // any drop below it.
    screen->nowHp = screen->fullHp = 1e12;
    Touch(screen, "Obj_Mobile");
    EXPECT_LT(screen->nowHp, 1e12) << "the phone is a tap on the work too";
    EXPECT_EQ(ads.manualAsks, 0) << "before the bird tutorial it only attacks";

    // Both conditions are now met, the finished bird tutorial and a due ad. OpenObjsOfManualShowAD
    // then lights the phone, and only after that does a touch ask for the ad.
    GData::PlayerData.IsTeachList[4] = true;
    ads.manualDue = true;
    screen->OpenObjsOfManualShowAD();
    EXPECT_EQ(SpriteOf(screen, "Obj_Mobile/Background"), "icon_mobil_on");
    RunSeconds(0.1);
    Touch(screen, "Obj_Mobile");
    EXPECT_EQ(ads.manualAsks, 1);
    screen->ManualShowAD();
    EXPECT_EQ(SpriteOf(screen, "Obj_Mobile/Background"), "icon_mobil_off");
    RunSeconds(0.1);
    Touch(screen, "Obj_Mobile");
    EXPECT_EQ(ads.manualAsks, 1) << "a dark phone does not ask";
}

TEST_F(MainScreen, TheBirdFliesIsTappedDropsItsBagAndGoesAfterTheLight) {
    UI001_Main* screen = StartToMainScreen();
    ASSERT_TRUE(screen->ShowBird());
    EXPECT_TRUE(ActiveSelf(screen, "Obj_Bird"));
    // The flight is a tween on a separate object, so the tap can stop the movement while the bird
    // itself stays visible.
    auto* flight = Find(screen, "Obj_Bird_X")->GetComponent<engine::TweenPosition>();
    EXPECT_TRUE(flight->Enabled());
    RunSeconds(1.0);
    screen->ClickBird(nullptr);
    EXPECT_FALSE(flight->Enabled()) << "a tapped bird stays where it is";
    ASSERT_FALSE(ads.offers.empty());
    EXPECT_EQ(ads.offers.back(), EADKind::Time);

    // After the video the dialog drops the bag; when it lands the reward is paid.
    screen->DropBonusBag();
    // Nothing is paid at the moment of the drop. The reward follows when the bag lands, within the
    // next second, and the bird leaves about 3 s after that, so it is still there at the first
    // check and gone at the second.
    EXPECT_EQ(ads.rewardsGranted, 0);
    RunSeconds(1.0);
    EXPECT_EQ(ads.rewardsGranted, 1);
    EXPECT_TRUE(ActiveSelf(screen, "Obj_Bird/bonus/light")) << "the landed bag lights up";
    EXPECT_TRUE(ActiveSelf(screen, "Obj_Bird"));
    RunSeconds(3.1);
    EXPECT_FALSE(ActiveSelf(screen, "Obj_Bird"));
}

TEST_F(MainScreen, NoBirdOnABossStageAndANewFlightCancelsAPendingHide) {
    UI001_Main* screen = StartToMainScreen();
    ASSERT_TRUE(screen->ShowBird());
    screen->DropBonusBagOK();  // the hide is now 3 s away
    RunSeconds(1.0);
    ASSERT_TRUE(screen->ShowBird());
    // 3.5 s have now passed since the hide was started, so it would have struck by now had the
    // second flight not cancelled it.
    RunSeconds(2.5);
    EXPECT_TRUE(ActiveSelf(screen, "Obj_Bird")) << "the second flight is not cut short";
    // The bird is put away before the boss flag is set, so the last check shows that a refused
    // call leaves it hidden.
    screen->CloseBird();
    screen->isBoss = true;
    EXPECT_FALSE(screen->ShowBird());
    EXPECT_FALSE(ActiveSelf(screen, "Obj_Bird"));
}

// The scheduler asks again every frame while the bird is refused; the console
// notes a refusal once, not once a frame.
TEST_F(MainScreen, ARefusedBirdIsNotedOnceUntilABirdFliesAgain) {
    UI001_Main* screen = StartToMainScreen();
    auto refusals = [] {
        int n = 0;
        // Compares the whole line, so the note of a successful flight is not counted. Each match
        // adds one, as true converts to 1.
        for (const std::string& line : DebugGUI::Inst().Lines()) n += line == "showbird false";
        return n;
    };
    // Removes what start-up wrote to the console, so the counts below start from zero.
    DebugGUI::Inst().Clear();
    screen->isBoss = true;
    for (int frame = 0; frame < 30; ++frame) EXPECT_FALSE(screen->ShowBird());
    EXPECT_EQ(refusals(), 1);

    screen->isBoss = false;
    ASSERT_TRUE(screen->ShowBird());
    EXPECT_TRUE(DebugGUI::Inst().Contains("showbird"));
    screen->CloseBird();
    screen->isBoss = true;
    // The total is 2 and not 31: the flight in between allows one new note, and the other 29
    // refusals of this run stay silent.
    for (int frame = 0; frame < 30; ++frame) EXPECT_FALSE(screen->ShowBird());
    EXPECT_EQ(refusals(), 2) << "a new refusal after a flight is noted again";
}

}  // namespace
}  // namespace brindlex::test
