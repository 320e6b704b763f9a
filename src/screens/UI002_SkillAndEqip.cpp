/*
 * Shows skill or suit records in three entry slots and turns taps into level-ups, suit changes and
 * page turns. OnLoadComplete binds the layout once; each opening then goes through
 * ChangePage_Skill and ShowPage to FillPage, which picks the fill by pagekind. The fills compute
 * record indexes from nowPage and write them into the names of the entry objects, and the click
 * handlers read those names back, so an entry has to be filled before its buttons mean anything.
 * After a successful level-up the page is filled again from the records, so the display does not
 * keep values of its own.
 */
#include "screens/UI002_SkillAndEqip.h"

#include "app/ScreenDirectory.h"
#include "audio/AudioSys.h"
#include "debug/DebugGUI.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "gameplay/UI001_Main.h"
#include "persist/GPrefs.h"
#include "persist/GSaveDataManager.h"
#include "present/SceneObjectUtil.h"
#include "resources/GTextureSys.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/NumberFormat.h"
#include "screens/LabelFit.h"
#include "screens/MenuParts.h"
#include "screens/ScreenFonts.h"

namespace brindlex {

namespace {
constexpr int kSoundLevelUp = 16;
constexpr int kSoundPage = 26;
constexpr int kSoundClose = 27;
// Skills and suits share one numbering: 1 to 5 are skills, 6 to 23 are suits. Three to a page,
// five skills take two pages and eighteen suits take six. The index and slot formulas in the fills
// and in the level-up depend on this split.
constexpr int kLastSkill = 5;
constexpr int kLastSuit = 23;
constexpr int kSkillPages = 2;
constexpr int kSuitPages = 6;
constexpr const char* kSpriteWorn = "btn_equipped";
constexpr const char* kSpriteWear = "btn_use";

// Room of the texts of an entry (canvas units), so that no language overflows its plate.
constexpr LabelRoom kTitleRoom{0.0f, 0.0f, 18, true};
constexpr LabelRoom kInstructionRoom{0.0f, 118.0f, 15};
constexpr LabelRoom kPriceRoom{118.0f, 0.0f, 16};
constexpr LabelRoom kDiamondRoom{190.0f, 0.0f, 18};

template <class T>
engine::Handle<T> Part(const engine::SceneObject* from, const char* name) {
    return menu::Part<T>("UI002_SkillAndEqip", from, name);
}

// Null in, null out, so a part missing from the layout is not dereferenced here.
engine::SceneObject* ObjOf(const engine::Component* c) { return c ? c->Owner() : nullptr; }

bool MainScreenVisible() { return UI001_Main::ExistAndVisible(); }
}  // namespace

UI002_SkillAndEqip::UI002_SkillAndEqip() {
    // The member pointer is captured by value because the registered callable outlives this
    // constructor's locals.
    auto withObj = [this](const char* name, void (UI002_SkillAndEqip::*fn)(engine::SceneObject*)) {
        RegisterMethod(name, [this, fn](engine::SceneObject* go) { (this->*fn)(go); });
    };
    withObj("CloseUI", &UI002_SkillAndEqip::CloseUI);
    withObj("ChangePage_Skill", &UI002_SkillAndEqip::ChangePage_Skill);
    withObj("ChangePage_Equip", &UI002_SkillAndEqip::ChangePage_Equip);
    withObj("PageLeft", &UI002_SkillAndEqip::PageLeft);
    withObj("PageRight", &UI002_SkillAndEqip::PageRight);
    withObj("Click_LevelUp", &UI002_SkillAndEqip::Click_LevelUp);
    withObj("Click_UseEquipment", &UI002_SkillAndEqip::Click_UseEquipment);
}

// Tab 1 selected in Japanese gives "btn_01_D_jp"; tab 2 unselected in the Taiwan setting gives
// "btn_02_N", as that language has an empty suffix.
std::string UI002_SkillAndEqip::TabSpriteOf(int tab, bool selected, ELanguage language) {
    const char* suffix = nullptr;
    switch (language) {
        case ELanguage::Taiwan: suffix = ""; break;
        case ELanguage::China: suffix = "_ch"; break;
        case ELanguage::Japan: suffix = "_jp"; break;
        case ELanguage::English: suffix = "_en"; break;
        default: return "";
    }
    return "btn_0" + std::to_string(tab) + (selected ? "_D" : "_N") + suffix;
}

std::string UI002_SkillAndEqip::TabSprite(int tab) const {
    // A number other than 1 reads the suit tab.
    const engine::Sprite* sprite = tab == 1 ? mSprite_SkillBtn.Get() : mSprite_EquipBtn.Get();
    return sprite ? sprite->SpriteName() : std::string();
}

// ---- binding the layout ----

void UI002_SkillAndEqip::BindEntry(engine::SceneObject* page, int k, TSkillObj& entry) {
    const std::string name = "0" + std::to_string(k);
    engine::SceneObject* obj = SceneObjectUtil::FindChildSceneObjectByName(page, name);
    if (!obj) {
        engine::Log::Warning("UI002_SkillAndEqip: no entry ", name, " under ", page ? page->Name() : "(nothing)");
        return;
    }
    entry.Obj = obj;
    entry.Lbl_Title = Part<engine::Label>(obj, "Label_title");
    entry.Lbl_Instruction = Part<engine::Label>(obj, "Label");
    entry.Btn_Buy = Part<engine::Button>(obj, "BTN_Buy");
    entry.Btn_LevelUp = Part<engine::Button>(obj, "BTN_up");
    entry.Effect_LevelUp = Part<engine::ParticleEffect>(obj, "Effect_Lv up");
    entry.Effect_LevelUpHint = SceneObjectUtil::FindChildSceneObjectByName(obj, "Effect_hint");
    entry.Lbl_Level = Part<engine::Label>(obj, "Label_Lv");
    // The price label has the same child name as the instruction label, so the search starts at
    // "bold08" to reach the right one.
    entry.Lbl_NeedMoney = Part<engine::Label>(SceneObjectUtil::FindChildSceneObjectByName(obj, "bold08"), "Label");
    entry.Texture_SkillIcon = Part<engine::TextureWidget>(obj, "Texture");
    // Font sizes are recorded before any text is fitted, so every later fit is given the layout's
    // size and not the result of the previous fit. A label handed to FitTexts has to be recorded
    // here, because the map's operator[] would insert a size of 0 for an unknown one.
    for (const engine::Label* label : {entry.Lbl_Title.Get(), entry.Lbl_Instruction.Get(), entry.Lbl_NeedMoney.Get()})
        if (label) mLayoutSizes[label] = label->FontSize();
}

void UI002_SkillAndEqip::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    auto find = [root](const char* name) { return SceneObjectUtil::FindChildSceneObjectByName(root, name); };
    if (engine::SceneObject* tab = find("BTN_01"))
        if (engine::SceneObject* bg = SceneObjectUtil::FindChildSceneObjectByName(tab, "Background"))
            mSprite_SkillBtn = bg->GetComponent<engine::Sprite>();
    if (engine::SceneObject* tab = find("BTN_02"))
        if (engine::SceneObject* bg = SceneObjectUtil::FindChildSceneObjectByName(tab, "Background"))
            mSprite_EquipBtn = bg->GetComponent<engine::Sprite>();
    mLbl_PageNum = Part<engine::Label>(root, "Label_page");
    mLbl_Diamond = Part<engine::Label>(root, "Label_dimond");
    if (engine::Label* diamonds = mLbl_Diamond.Get()) mLayoutSizes[diamonds] = diamonds->FontSize();
    mObj_SkillPage = find("skill");
    mObj_EquipmentPage = find("equipment");
    // k counts from 1 to match the child names "01" to "03"; the arrays count from 0.
    for (int k = 1; k <= COUNT_PAGE_SKILLS; ++k) {
        BindEntry(mObj_SkillPage.Get(), k, mObj_Skills[k - 1]);
        TEquipmentObj& suit = mObj_Equipments[k - 1];
        BindEntry(mObj_EquipmentPage.Get(), k, suit);
        engine::SceneObject* obj = suit.Obj.Get();
        // BindEntry has already logged the missing entry.
        if (!obj) continue;
        suit.Sprite_IsMax = Part<engine::Sprite>(obj, "Max");
        engine::SceneObject* use = SceneObjectUtil::FindChildSceneObjectByName(obj, "BTN_use");
        if (!use) {
            engine::Log::Warning("UI002_SkillAndEqip: no BTN_use in suit entry ", k);
            continue;
        }
        // The wear handler reads the entry number from the button's name.
        use->SetName(std::to_string(k));
        suit.Btn_Use = use->GetComponent<engine::Button>();
        suit.Effect_Use = Part<engine::ParticleEffect>(use, "Effect_use");
        suit.Sprite_Use = Part<engine::Sprite>(use, "use");
    }
}

void UI002_SkillAndEqip::OnShow(bool isShow) {
    if (!isShow) return;
    SwapBoldFonts(Owner());
    // ChangePage_Skill returns early when the skills page is already current. Without this reset,
    // a screen closed on that page would open again with its old page number and old contents.
    pagekind = PageKind::None;
    // Opening is not a page change: the guard of the last visit does not hold it up.
    time_PageChange = -TIME_INTERVAL_CHANGEPAGE;
    ChangePage_Skill(nullptr);
}

// ---- closing ----

void UI002_SkillAndEqip::DoEscape() { CloseUI(nullptr); }

void UI002_SkillAndEqip::CloseUI(engine::SceneObject*) {
    menu::PlaySound(kSoundClose);
    Show(false);
}

// ---- pages ----

void UI002_SkillAndEqip::initData() {
    // The page number has to be set before the fill, which computes its record indexes from it.
    nowPage = 1;
    time_PageChange = 0;
    // The fill sets totalPageCount, so the page label can only be written afterwards.
    FillPage();
    SetPageLabel();
}

void UI002_SkillAndEqip::FillPage() {
    // The language may have changed while the screen was up: tabs and texts follow on every fill.
    SetTabSprites();
    if (pagekind == PageKind::Equipment) SetEquipmentSkills();
    else SetSkills();
}

bool UI002_SkillAndEqip::PageChangeBlocked() const {
    return engine::Time::FrameTime() - time_PageChange < TIME_INTERVAL_CHANGEPAGE;
}

void UI002_SkillAndEqip::StampPageChange() {
    time_PageChange = static_cast<float>(engine::Time::FrameTime());
    menu::PlaySound(kSoundPage);
}

// pagekind has to change before initData, because both the tab sprites and the choice of fill read
// it.
void UI002_SkillAndEqip::ShowPage(PageKind kind) {
    StampPageChange();
    pagekind = kind;
    const bool skills = kind == PageKind::Skill;
    SceneObjectUtil::SetGobjActive(mObj_SkillPage.Get(), skills);
    SceneObjectUtil::SetGobjActive(mObj_EquipmentPage.Get(), !skills);
    initData();
}

void UI002_SkillAndEqip::SetTabSprites() {
    // None counts as the skills page here, just as it does in FillPage.
    const bool skills = pagekind != PageKind::Equipment;
    const ELanguage language = GPrefs::Language();
    if (engine::Sprite* tab = mSprite_SkillBtn.Get()) tab->SetSpriteName(TabSpriteOf(1, skills, language));
    if (engine::Sprite* tab = mSprite_EquipBtn.Get()) tab->SetSpriteName(TabSpriteOf(2, !skills, language));
}

void UI002_SkillAndEqip::ChangePage_Skill(engine::SceneObject*) {
    // A tap on the tab already open is ignored, so it neither makes a sound nor throws the player
    // back to page 1.
    if (pagekind == PageKind::Skill || PageChangeBlocked()) return;
    ShowPage(PageKind::Skill);
}

void UI002_SkillAndEqip::ChangePage_Equip(engine::SceneObject*) {
    if (pagekind == PageKind::Equipment || PageChangeBlocked()) return;
    ShowPage(PageKind::Equipment);
}

void UI002_SkillAndEqip::PageLeft(engine::SceneObject*) {
    if (PageChangeBlocked()) return;
    StampPageChange();
    // Wraps around: left from suit page 1 goes to page 6, and right from page 6 goes to page 1.
    // totalPageCount still holds the count from the last fill, which was for the same kind of
    // page.
    nowPage = nowPage <= 1 ? totalPageCount : nowPage - 1;
    FillPage();
    SetPageLabel();
}

void UI002_SkillAndEqip::PageRight(engine::SceneObject*) {
    if (PageChangeBlocked()) return;
    StampPageChange();
    nowPage = nowPage >= totalPageCount ? 1 : nowPage + 1;
    FillPage();
    SetPageLabel();
}

void UI002_SkillAndEqip::SetPageLabel() {
    if (engine::Label* page = mLbl_PageNum.Get())
        page->SetText(std::to_string(nowPage) + " / " + std::to_string(totalPageCount));
    if (engine::Label* diamonds = mLbl_Diamond.Get()) {
        diamonds->SetText(FormatGeneral(GData::PlayerData.Diamond));
        // The text length changes with the amount, so it is fitted on each update, starting from
        // the size recorded at load.
        FitLabel(*diamonds, mLayoutSizes[diamonds], kDiamondRoom);
    }
}

// ---- filling a page ----

void UI002_SkillAndEqip::SetSkills() {
    totalPageCount = kSkillPages;
    for (int objidx = 1; objidx <= COUNT_PAGE_SKILLS; ++objidx) {
        // Page 1 gives indexes 1, 2, 3 and page 2 gives 4, 5, 6. As 6 is past the last skill, the
        // third entry is hidden on page 2.
        const int index = objidx + 3 * nowPage - 3;
        const bool shown = index <= kLastSkill;
        SceneObjectUtil::SetGobjActive(mObj_Skills[objidx - 1].Obj.Get(), shown);
        if (shown) SetSkillData(objidx, index);
    }
}

void UI002_SkillAndEqip::SetEquipmentSkills() {
    totalPageCount = kSuitPages;
    for (int objidx = 1; objidx <= COUNT_PAGE_SKILLS; ++objidx) {
        // The +2 skips the five skills: page 1 gives 6, 7, 8 and page 6 gives 21, 22, 23, so the
        // last suit fills the last slot.
        const int index = objidx + 3 * nowPage + 2;
        const bool shown = index <= kLastSuit;
        SceneObjectUtil::SetGobjActive(mObj_Equipments[objidx - 1].Obj.Get(), shown);
        if (shown) SetEquipmentSkillData(objidx, index);
    }
}

// Runs after the texts are set, since the fit depends on their content. Each label is given its
// own layout size from mLayoutSizes.
void UI002_SkillAndEqip::FitTexts(const TSkillObj& entry) {
    if (engine::Label* l = entry.Lbl_Title.Get()) FitLabel(*l, mLayoutSizes[l], kTitleRoom);
    if (engine::Label* l = entry.Lbl_Instruction.Get()) FitLabel(*l, mLayoutSizes[l], kInstructionRoom);
    if (engine::Label* l = entry.Lbl_NeedMoney.Get()) FitLabel(*l, mLayoutSizes[l], kPriceRoom);
}

// objidx is the slot on the page, counted from 1, and skillidx is the record it shows; a slot out
// of range is ignored.
void UI002_SkillAndEqip::SetSkillData(int objidx, int skillidx) {
    if (objidx < 1 || objidx > COUNT_PAGE_SKILLS) return;
    TSkillObj& entry = mObj_Skills[objidx - 1];
    const TSkillData cur = GFunction::GetSkillDataBySkillIdx(skillidx);
    const bool owned = cur.DisplayLv != 0;
    // A record at display level 0 means not owned yet, so the instruction comes from the next
    // level's record and tells the player what a purchase brings. Level, price and icon still come
    // from the current record.
    const TSkillData shown = owned ? cur : GData::GetSkillData(cur.NextLvId);
    // Click_LevelUp reads this number back from the parent of the tapped button.
    if (engine::SceneObject* obj = entry.Obj.Get()) obj->SetName(std::to_string(cur.Idx));
    if (engine::Label* l = entry.Lbl_Title.Get()) l->SetText(GFunction::GetSkill_Name_Str(skillidx));
    if (engine::Label* l = entry.Lbl_Instruction.Get()) l->SetText(GFunction::GetSkill_Instruction_Str(shown.Idx));
    SceneObjectUtil::SetGobjActive(ObjOf(entry.Btn_LevelUp.Get()), owned);
    SceneObjectUtil::SetGobjActive(ObjOf(entry.Btn_Buy.Get()), !owned);
    // The price held by the current record is the cost of the step to the next level, paid in
    // coins.
    const bool affordable = cur.HowMuchToUpdate <= GData::PlayerData.Money;
    SceneObjectUtil::SetGobjActive(entry.Effect_LevelUpHint.Get(), affordable);
    // Only the button on view is coloured: level-up for an owned skill, buy for one at level 0.
    menu::SetPriceColours(owned ? entry.Btn_LevelUp.Get() : entry.Btn_Buy.Get(), affordable, false);
    if (engine::Label* l = entry.Lbl_Level.Get()) l->SetText(std::to_string(cur.DisplayLv));
    if (engine::Label* l = entry.Lbl_NeedMoney.Get()) l->SetText(GFunction::ShowDoubleInShortString(cur.HowMuchToUpdate));
    if (engine::TextureWidget* icon = entry.Texture_SkillIcon.Get()) GTextureSys::SetTexture(icon, cur.IconName);
    FitTexts(entry);
}

// Works like SetSkillData, but prices are in diamonds, a last level exists that has no further
// price, and the wear button has to show its own state.
void UI002_SkillAndEqip::SetEquipmentSkillData(int objidx, int skillidx) {
    if (objidx < 1 || objidx > COUNT_PAGE_SKILLS) return;
    TEquipmentObj& entry = mObj_Equipments[objidx - 1];
    const TSkillData cur = GFunction::GetSkillDataBySkillIdx(skillidx);
    const bool owned = cur.DisplayLv != 0;
    const TSkillData shown = owned ? cur : GData::GetSkillData(cur.NextLvId);
    const bool hasNext = cur.NextLvId != 0;
    if (engine::SceneObject* obj = entry.Obj.Get()) obj->SetName(std::to_string(cur.Idx));
    if (engine::Label* l = entry.Lbl_Title.Get()) l->SetText(GFunction::GetSkill_Name_Str(shown.Idx));
    if (engine::Label* l = entry.Lbl_Instruction.Get()) l->SetText(GFunction::GetSkill_Instruction_Str(shown.Idx));
    if (engine::Sprite* use = entry.Sprite_Use.Get()) {
        // The sprite tells whether this suit is worn, the colour whether it is owned. A suit at
        // level 0 shows the wear sprite in the colour for things out of reach.
        use->SetSpriteName(skillidx == GData::PlayerData.EquipSuitSkillIdx ? kSpriteWorn : kSpriteWear);
        use->SetColor(owned ? menu::kAffordable : menu::kUnaffordable);
    }
    // Both buttons are switched off first, and the chosen one comes back only if there is a next
    // level. At the last level neither is left on, and the Max sprite appears in their place.
    engine::Button* visible = owned ? entry.Btn_LevelUp.Get() : entry.Btn_Buy.Get();
    SceneObjectUtil::SetGobjActive(ObjOf(entry.Btn_LevelUp.Get()), false);
    SceneObjectUtil::SetGobjActive(ObjOf(entry.Btn_Buy.Get()), false);
    const bool affordable = cur.HowMuchToUpdate <= GData::PlayerData.Diamond;
    // NextLvId is 0 at the last level, where the hint has to stay off however many diamonds the
    // player has.
    SceneObjectUtil::SetGobjActive(entry.Effect_LevelUpHint.Get(), affordable && hasNext);
    menu::SetPriceColours(visible, affordable, false);
    // A last level has nothing to buy, paid for or not.
    SceneObjectUtil::SetGobjActive(ObjOf(visible), hasNext);
    if (engine::Sprite* max = entry.Sprite_IsMax.Get()) SceneObjectUtil::SetGobjActive(max->Owner(), !hasNext);
    if (engine::Label* l = entry.Lbl_Level.Get()) l->SetText(std::to_string(cur.DisplayLv));
    if (engine::Label* l = entry.Lbl_NeedMoney.Get())
        l->SetText(hasNext ? GFunction::ShowDoubleInShortString(cur.HowMuchToUpdate) : std::string("--"));
    if (engine::TextureWidget* icon = entry.Texture_SkillIcon.Get()) GTextureSys::SetTexture(icon, cur.IconName);
    FitTexts(entry);
}

// ---- actions ----

void UI002_SkillAndEqip::Click_LevelUp(engine::SceneObject* go) {
    // The tapped button must sit directly under the entry object, because the skill index is taken
    // from its parent's name.
    DoSkillLevelUpBySkillIdx(menu::NameNumber(go ? go->Parent() : nullptr));
}

void UI002_SkillAndEqip::Click_UseEquipment(engine::SceneObject* go) {
    // Two numbers are needed: the parent's name is the suit's record index, and the button's own
    // name is its slot. On suit page 2 the middle button is "2" under an entry named "10", from 2
    // + 3 * 2 + 2.
    DoUseEquipmentBySkillIdx(menu::NameNumber(go ? go->Parent() : nullptr), menu::NameNumber(go));
}

void UI002_SkillAndEqip::DoSkillLevelUpBySkillIdx(int skillidx) {
    // This call decides the level-up; only Success goes on to effects, refill and saving. The
    // other answers leave the screen as it is.
    const EUpdateSkillState result = GFunction::SetSkillToUpdate(skillidx);
    switch (result) {
        case EUpdateSkillState::Success: break;
        case EUpdateSkillState::NotEnoughMoney: DebugGUI::Inst().Log("not enough money to update"); return;
        case EUpdateSkillState::NotEnoughDiamond: DebugGUI::Inst().Log("not enough diamond to update"); return;
        case EUpdateSkillState::LevelIsMax: DebugGUI::Inst().Log("Click_LevelUp : LevelIsMax"); return;
        default: return;
    }
    if (pagekind == PageKind::Equipment) {
        GFunction::ChangeCountOfAchievement(EAchievementKind::SumOfSuitLevel, -1);
        // Inverts the index formula of SetEquipmentSkills and counts from 0: index 7 on page 1
        // gives slot 1.
        const int slot = skillidx - 3 * nowPage - 3;
        // The tutorial passes a fixed index whatever page is open, so the slot can fall outside
        // the page: index 7 on page 3 gives -5. The level-up still counts; just the effect is left
        // out.
        if (slot >= 0 && slot < COUNT_PAGE_SKILLS)
            if (engine::ParticleEffect* fx = mObj_Equipments[slot].Effect_LevelUp.Get()) fx->Play();
        SetEquipmentSkills();
    } else {
        GFunction::ChangeCountOfAchievement(EAchievementKind::SumOfSkillLevel, -1);
        // Inverts the formula of SetSkills: index 4 on page 2 gives slot 0.
        const int slot = skillidx - 3 * nowPage + 2;
        if (slot >= 0 && slot < COUNT_PAGE_SKILLS)
            if (engine::ParticleEffect* fx = mObj_Skills[slot].Effect_LevelUp.Get()) fx->Play();
        // All three entries are filled again, not only the one raised, because the spent coins can
        // change which of the others are affordable.
        SetSkills();
        // Indexes up to 4 are passed on to the main screen; skill 5 is not. The visibility test
        // comes first because Inst() is dereferenced straight away.
        if (skillidx <= 4 && MainScreenVisible()) UI001_Main::Inst()->SetSkillButton(skillidx);
    }
    menu::PlaySound(kSoundLevelUp);
    // A suit level-up spends diamonds, so the counter is written again after the change.
    SetPageLabel();
    if (GSaveDataManager* saves = GSaveDataManager::Inst()) saves->SaveGameData();
}

void UI002_SkillAndEqip::DoUseEquipmentBySkillIdx(int skillidx, int objidx) {
    // Wearing the suit already worn does nothing, and a suit at level 0 cannot be worn, so a tap
    // on its greyed button ends here.
    if (skillidx == GData::PlayerData.EquipSuitSkillIdx) return;
    if (GFunction::GetSkillDataBySkillIdx(skillidx).DisplayLv == 0) return;
    if (objidx >= 1 && objidx <= COUNT_PAGE_SKILLS)
        if (engine::ParticleEffect* fx = mObj_Equipments[objidx - 1].Effect_Use.Get()) fx->Play();
    // The sprites are switched directly without a refill, so objidx has to be the slot that shows
    // skillidx. The tutorial's pair of 7 and 2 agrees on suit page 1, where 2 + 3 + 2 = 7.
    for (int k = 1; k <= COUNT_PAGE_SKILLS; ++k)
        if (engine::Sprite* use = mObj_Equipments[k - 1].Sprite_Use.Get())
            use->SetSpriteName(k == objidx ? kSpriteWorn : kSpriteWear);
    menu::PlaySound(kSoundLevelUp);
    // Stored before the main screen is told, so that the new suit is already in the player data
    // when it reacts.
    GData::PlayerData.EquipSuitSkillIdx = skillidx;
    if (MainScreenVisible()) UI001_Main::Inst()->SetCurrentPhiz();
}

}  // namespace brindlex
