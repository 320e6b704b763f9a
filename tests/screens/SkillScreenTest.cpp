// The skill and suit screen on the real tables and layout: paging with its
// guard and wrap, prices the player can or cannot pay, levels bought with
// coins and diamonds, the last level of a suit, wearing a suit, and texts
// that follow a language change while the screen is up.

#include "MenuWorld.h"
#include "debug/DebugGUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "persist/GPrefs.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "screens/UI002_SkillAndEqip.h"

namespace brindlex::test {
namespace {

using Page = UI002_SkillAndEqip::PageKind;

// Starts the game and opens the skill screen before each test, so test bodies begin on page 1 of
// the skills in English.
class SkillScreen : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        if (IsSkipped()) return;
        StartAndLoad();
        GPrefs::Language(ELanguage::English);
        // Half a second exceeds the 0.3 s guard, so the first tab or arrow call of a test is not
        // swallowed.
        Wait(0.5);  // past the first page-change guard of the run
        screen = Open<UI002_SkillAndEqip>();
    }
    // Null counts as not active, so entries without an object can be passed in directly.
    static bool Active(const engine::SceneObject* o) { return o && o->ActiveSelf(); }
    // The object's name is the skill's index and changes with the page: the first slot is "1" on
    // the first skill page and "4" on the second.
    static std::string Name(const UI002_SkillAndEqip::TSkillObj& e) { return e.Obj.Get() ? e.Obj.Get()->Name() : ""; }
    // The auto parameter makes this a template, so it accepts the skill list and the suit list
    // alike. Slots that are hidden are left out.
    static std::vector<std::string> Shown(const auto& entries) {
        std::vector<std::string> names;
        for (const auto& e : entries)
            if (Active(e.Obj.Get())) names.push_back(Name(e));
        return names;
    }
    // Assigned at the end of SetUp and still null when the test was skipped.
    UI002_SkillAndEqip* screen = nullptr;
};

TEST_F(SkillScreen, OpensOnTheSkillPageAndItsSecondPageHoldsTwoSkills) {
    EXPECT_EQ(screen->CurrentPage(), Page::Skill);
    // Three slots serve a page, so five skills fill two pages and the third slot is hidden on the
    // second.
    EXPECT_EQ(Shown(screen->SkillEntries()), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(screen->SkillEntries()[0].Lbl_Title.Get()->Text(), GFunction::GetSkill_Name_Str(1));
    engine::Label* page = Find(screen, "Label_page")->GetComponent<engine::Label>();
    EXPECT_EQ(page->Text(), "1 / 2");
    // The name is built from the tab number, D for the open tab or N for the other, and the
    // language.
    EXPECT_EQ(screen->TabSprite(1), "btn_01_D_en");
    EXPECT_EQ(screen->TabSprite(2), "btn_02_N_en");
    screen->PageRight(nullptr);
    EXPECT_EQ(Shown(screen->SkillEntries()), (std::vector<std::string>{"4", "5"}));
    EXPECT_EQ(page->Text(), "2 / 2");
}

TEST_F(SkillScreen, PageArrowsWrapAndIgnoreASecondClickWithinTheGuard) {
    screen->ChangePage_Equip(nullptr);
    ASSERT_EQ(screen->CurrentPage(), Page::Equipment);
    // Right after a tab change an arrow acts at once.
    screen->PageLeft(nullptr);
    // Left from page 1 wraps to the last. Suits run from 6 to 23, which is 18 suits at three a
    // page and so six pages; page 6 starts at 6 + 3 * 5 = 21.
    EXPECT_EQ(screen->NowPage(), 6);
    EXPECT_EQ(Shown(screen->EquipmentEntries()), (std::vector<std::string>{"21", "22", "23"}));
    // One frame is far less than the guard, so the two calls that follow must both be ignored.
    Frame();
    screen->PageLeft(nullptr);  // within 0.3 s: ignored, and so is a tab
    screen->ChangePage_Skill(nullptr);
    EXPECT_EQ(screen->NowPage(), 6);
    EXPECT_EQ(screen->CurrentPage(), Page::Equipment);
    // Together with the frame above this passes the guard, and the next arrow wraps from page 6 to
    // 1.
    Wait(0.3);
    screen->PageRight(nullptr);
    EXPECT_EQ(screen->NowPage(), 1);
    EXPECT_EQ(Shown(screen->EquipmentEntries()), (std::vector<std::string>{"6", "7", "8"}));
}

TEST_F(SkillScreen, APriceEqualToTheMoneyIsWhiteAndOneCoinShortIsGray) {
    const TSkillData skill = GFunction::GetSkillDataBySkillIdx(1);
    // The price has to be above zero, or the case of one coin less would be a negative balance
    // instead of a small shortage.
    ASSERT_GT(skill.HowMuchToUpdate, 0);
    struct Case {
        double money;
        bool affordable;
    };
    // Tests both sides of the limit: with a price of 100, 100 coins are enough and 99 are not.
    for (const Case c : {Case{skill.HowMuchToUpdate, true}, Case{skill.HowMuchToUpdate - 1, false}}) {
        GData::PlayerData.Money = c.money;
        // Money is set behind the screen's back, so the entries must be filled again before their
        // colours mean anything.
        screen->SetSkills();
        const auto& entry = screen->SkillEntries()[0];
        // Either the level-up or the buy button is visible, depending on the skill's level, and
        // the colour has to be read from the visible one.
        engine::Button* shown = Active(entry.Btn_LevelUp.Get()->Owner()) ? entry.Btn_LevelUp.Get() : entry.Btn_Buy.Get();
        const engine::Color expected = c.affordable ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
        EXPECT_EQ(shown->DefaultColor(), expected) << c.money;
        // The pressed colour follows the default one, so a gray button does not turn white under a
        // touch.
        EXPECT_EQ(shown->pressed, expected);
        EXPECT_EQ(Active(entry.Effect_LevelUpHint.Get()), c.affordable) << c.money;
    }
}

TEST_F(SkillScreen, ALevelThatCannotBePaidChangesNothing) {
    GData::PlayerData.Money = 0;
    GData::PlayerData.Diamond = 0;
    const TSkillData skill = GFunction::GetSkillDataBySkillIdx(1);
    const TSkillData suit = GFunction::GetSkillDataBySkillIdx(7);
    // Taken before the attempts, so that the last check compares saved data with saved data.
    const TPlayerData savedBefore = SavedPlayer();
    screen->DoSkillLevelUpBySkillIdx(1);
    // Suits are paid with diamonds and skills with coins; each attempt is made on its own page and
    // leaves its own log line.
    screen->ChangePage_Equip(nullptr);
    screen->DoSkillLevelUpBySkillIdx(7);
    // Each level is a row of its own with its own Id, so an unchanged Id means an unchanged level.
    EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(1).Id, skill.Id);
    EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(7).Id, suit.Id);
    EXPECT_EQ(GData::PlayerData.Money, 0);
    EXPECT_EQ(GData::PlayerData.Diamond, 0);
    EXPECT_TRUE(DebugGUI::Inst().Contains("not enough money to update"));
    EXPECT_TRUE(DebugGUI::Inst().Contains("not enough diamond to update"));
    EXPECT_EQ(SavedPlayer().SkillList[0].Id, savedBefore.SkillList[0].Id);
}

TEST_F(SkillScreen, ASkillLevelledWithCoinsAndASuitWithDiamondsAreSaved) {
    const TSkillData skill = GFunction::GetSkillDataBySkillIdx(1);
    // The 5 coins on top must remain, which shows that exactly the price was taken.
    GData::PlayerData.Money = skill.HowMuchToUpdate + 5;
    screen->SetSkills();
    // The button's handler reads the skill from its entry's name.
    screen->Click_LevelUp(Find(screen, "skill/1/BTN_up") ? Find(screen, "skill/1/BTN_up") : Find(screen, "skill/1/BTN_Buy"));
    EXPECT_EQ(GData::PlayerData.Money, 5);
    EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(1).DisplayLv, skill.DisplayLv + 1);

    screen->ChangePage_Equip(nullptr);
    const TSkillData suit = GFunction::GetSkillDataBySkillIdx(7);
    // Exactly the price: a balance equal to the cost is enough and ends at 0.
    GData::PlayerData.Diamond = suit.HowMuchToUpdate;
    screen->SetEquipmentSkills();
    engine::SceneObject* entry = Find(screen, "equipment/7");
    ASSERT_NE(entry, nullptr);
    // A suit at level 0 offers BTN_Buy and a higher one BTN_up. Searching below the entry matters
    // because other entries use the same button names.
    engine::SceneObject* button = SceneObjectUtil::FindChildSceneObjectByName(entry, suit.DisplayLv ? "BTN_up" : "BTN_Buy");
    screen->Click_LevelUp(button);
    EXPECT_EQ(GData::PlayerData.Diamond, 0);
    EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(7).DisplayLv, suit.DisplayLv + 1);
    // Slot 1 is suit 7, since the first suit page starts with 6.
    EXPECT_EQ(screen->EquipmentEntries()[1].Lbl_Level.Get()->Text(), std::to_string(suit.DisplayLv + 1));

    // No save call was made in this test, so the levels and balances found here were written by
    // the purchases themselves.
    const TPlayerData saved = SavedPlayer();
    EXPECT_EQ(saved.SkillList[0].DisplayLv, skill.DisplayLv + 1);
    // The list counts from 0, so suit 7 is element 6.
    EXPECT_EQ(saved.SkillList[6].DisplayLv, suit.DisplayLv + 1);
    EXPECT_EQ(saved.Money, 5);
    EXPECT_EQ(saved.Diamond, 0);
}

TEST_F(SkillScreen, ASuitAtItsLastLevelShowsMaxAndNoPrice) {
    TSkillData last = GFunction::GetSkillDataBySkillIdx(6);
    // A next level of 0 marks the last one. The change is made on a local copy and takes effect
    // only through SetSkillDataBySkillIdx.
    last.NextLvId = 0;
    last.DisplayLv = 9;
    GFunction::SetSkillDataBySkillIdx(6, last);
    // Runs with nothing and with plenty, because a rich player must not bring back the hint or a
    // button either.
    for (double diamonds : {0.0, 1e9}) {
        GData::PlayerData.Diamond = diamonds;
        screen->ChangePage_Equip(nullptr);
        // Redraws explicitly: on the second pass the suit page is already open, and the new
        // balance has to reach the entries.
        screen->SetEquipmentSkills();
        const auto& entry = screen->EquipmentEntries()[0];
        EXPECT_TRUE(Active(entry.Sprite_IsMax.Get()->Owner())) << diamonds;
        EXPECT_EQ(entry.Lbl_NeedMoney.Get()->Text(), "--");
        EXPECT_FALSE(Active(entry.Btn_LevelUp.Get()->Owner()));
        EXPECT_FALSE(Active(entry.Btn_Buy.Get()->Owner()));
        EXPECT_FALSE(Active(entry.Effect_LevelUpHint.Get()));
    }
}

TEST_F(SkillScreen, WearingAnOwnedSuitMarksItAndASuitOfLevelZeroCannotBeWorn) {
    screen->ChangePage_Equip(nullptr);
    GData::PlayerData.Diamond = 1e6;
    TSkillData owned = GFunction::GetSkillDataBySkillIdx(7);
    // Raises suit 7 only if it is still at level 0, so the test does not depend on what the
    // starting data grants.
    if (owned.DisplayLv == 0) GFunction::SetSkillToUpdate(7);
    TSkillData none = GFunction::GetSkillDataBySkillIdx(8);
    // Forces suit 8 back to level 0 whatever the tables say, which makes it the one that must be
    // refused.
    none.DisplayLv = 0;
    GFunction::SetSkillDataBySkillIdx(8, none);
    screen->SetEquipmentSkills();
    const int before = GData::PlayerData.EquipSuitSkillIdx;
    // If suit 7 were worn already, the check after the click would prove nothing.
    ASSERT_NE(before, 7);

    // The last part of the path follows the slot on the page: suit 8 is third and suit 7 second.
    screen->Click_UseEquipment(Find(screen, "equipment/8/3"));
    EXPECT_EQ(GData::PlayerData.EquipSuitSkillIdx, before);
    screen->Click_UseEquipment(Find(screen, "equipment/7/2"));
    EXPECT_EQ(GData::PlayerData.EquipSuitSkillIdx, 7);
    EXPECT_EQ(screen->EquipmentEntries()[1].Sprite_Use.Get()->SpriteName(), "btn_equipped");
    // Slot 0 is checked as well, so that the equipped mark appears on the worn suit and not on its
    // neighbour.
    EXPECT_EQ(screen->EquipmentEntries()[0].Sprite_Use.Get()->SpriteName(), "btn_use");
    // Stored with the next save.
    GSaveDataManager::Inst()->SaveGameData();
    EXPECT_EQ(SavedPlayer().EquipSuitSkillIdx, 7);
}

TEST_F(SkillScreen, TheTutorialLevelsSkillOneThenSuitSevenAndWearsIt) {
    GData::PlayerData.Money = 1e9;
    GData::PlayerData.Diamond = 1e6;
    // Levels are compared with their starting values, so the test holds whatever level the data
    // begins at.
    const int lv1 = GFunction::GetSkillDataBySkillIdx(1).DisplayLv;
    const int lv7 = GFunction::GetSkillDataBySkillIdx(7).DisplayLv;
    // The order matters: the suit page must be open before the suit is levelled, and the suit must
    // be above level 0 before it can be worn.
    screen->Teaching_LevelUpSSkill1();
    screen->Teaching_ChangePageToEquipment();
    EXPECT_EQ(screen->CurrentPage(), Page::Equipment);
    screen->Teaching_LevelUpEquip2();
    screen->Teaching_UseEquipmentEquip2();
    EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(1).DisplayLv, lv1 + 1);
    EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(7).DisplayLv, lv7 + 1);
    EXPECT_EQ(GData::PlayerData.EquipSuitSkillIdx, 7);
}

TEST_F(SkillScreen, TextsAndTabsFollowALanguageChangeWhileOpen) {
    GPrefs::Language(ELanguage::Japan);
    // The preference alone is changed here; turning the page fills the entries and tabs again and
    // so picks up the new language.
    screen->PageRight(nullptr);
    EXPECT_EQ(screen->TabSprite(1), "btn_01_D_jp");
    EXPECT_EQ(screen->SkillEntries()[0].Lbl_Title.Get()->Text(), GFunction::GetSkill_Name_Str(4));
    // Without this, an empty lookup would match an empty label and the check above would pass.
    EXPECT_NE(GFunction::GetSkill_Name_Str(4), "");
    // Reopened, it starts again on page 1 of the skills, in the new language.
    screen->Show(false);
    Frame();
    screen->Show(true);
    // The screen was closed on page 2, so page 1 shows that opening resets it.
    EXPECT_EQ(screen->NowPage(), 1);
    EXPECT_EQ(screen->TabSprite(2), "btn_02_N_jp");
}

TEST_F(SkillScreen, TheBackKeyClosesIt) {
    // Goes through the input queue instead of calling the screen, so the key takes effect only
    // when the next frame handles it.
    world.Input().Push(engine::InputEvent::Key(engine::InputKind::BackKey));
    Frame();
    EXPECT_FALSE(screen->Visible());
}

}  // namespace
}  // namespace brindlex::test
