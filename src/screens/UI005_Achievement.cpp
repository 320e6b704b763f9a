/*
 * Runs the album screen, which shows one of three paged lists (memory pictures, achievements,
 * backgrounds) by refilling a fixed set of entry widgets. OnLoadComplete binds the layout into
 * handles once; after that each tab or arrow press changes the page kind or page number and goes
 * through SetPageData, which redraws markers, entries and page label. The entries are drawn from
 * the shared player data, and drawing one also clears its "new" flag there, so the tab markers
 * have to be worked out before the page is filled. Clicks find their item by combining the entry's
 * object name with the current page number. Hiding the screen releases the large pictures and lets
 * the main screen recheck its achievement marker.
 */
#include "screens/UI005_Achievement.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/ScreenDirectory.h"
#include "audio/AudioSys.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "gameplay/UI001_Main.h"
#include "persist/GPrefs.h"
#include "present/SceneObjectUtil.h"
#include "resources/GChangeBGSys.h"
#include "resources/GTextureSys.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "screens/LabelFit.h"

namespace brindlex {

namespace {
constexpr int kSoundPage = 26;
constexpr int kSoundClose = 27;
// Also bounds the text, sprite and flag indexes built from a kind, so each kind below this number
// needs its goal text, icon and "new" flag.
constexpr int kAchievementKinds = 9;
// Goal texts follow the order of the kinds: kind 0 reads 11001 and kind 8 reads 11009.
constexpr int kTextGoalFirst = 11001;
// Added to a stage id to get the text id of its background title, so stage 12 would read 50012.
constexpr int kBGTitleBase = 50000;
constexpr const char* kAnimGot = "get CG";
constexpr const char* kOpening = "UI000_OP";
constexpr const char* kEnding = "UI007_ED";
// Room for an entry's title (memory and background entries) and an achievement's texts.
constexpr float kEntryTitleWidth = 236.0f;
constexpr float kAchievementTitleWidth = 330.0f;
constexpr float kAchievementGoalWidth = 440.0f;
constexpr float kAchievementValueWidth = 200.0f;

// Rounds up so a partly filled last page still counts: 12 pictures at 4 a page give (12 + 3) / 4 =
// 3, and a thirteenth would give 4.
int MemoryPages() { return (GConst::COUNT_MEMORY_CG + UI005_Achievement::COUNT_PAGE_MEMORY - 1) / UI005_Achievement::COUNT_PAGE_MEMORY; }
int AchievementPages() {
    return (kAchievementKinds + UI005_Achievement::COUNT_PAGE_ACHIEVEMENT - 1) / UI005_Achievement::COUNT_PAGE_ACHIEVEMENT;
}
// Taken from the stage list itself, so adding a stage there lengthens the background pages without
// a change here.
int BGCount() { return static_cast<int>(GConst::STAGEID_CHANGEBG.size()); }
int BGPages() { return (BGCount() + UI005_Achievement::COUNT_PAGE_BG - 1) / UI005_Achievement::COUNT_PAGE_BG; }

// Stays silent when no audio system exists, so callers need no check of their own.
void PlaySound(int id) {
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(id);
}

// Hands out a reference into the player data, so assigning to the result changes the stored flag.
// The index is not checked against the list here; callers must pass one that is in range.
bool& IsNew(int idx) { return GData::PlayerData.IsNewList[static_cast<std::size_t>(idx)]; }

// The language is read on each call, so a changed language reaches the tabs the next time SetTabs
// runs.
const char* LanguageSuffix() {
    switch (GPrefs::Language()) {
        case ELanguage::China: return "_ch";
        case ELanguage::Japan: return "_jp";
        case ELanguage::English: return "_en";
        default: return "";  // Taiwan, and None, which reads the Taiwan texts too
    }
}

void SetActive(const engine::Handle<engine::SceneObject>& obj, bool on) { SceneObjectUtil::SetGobjActive(obj.Get(), on); }
template <class W>
void SetActiveOf(const engine::Handle<W>& widget, bool on) {
    if (W* w = widget.Get()) SceneObjectUtil::SetGobjActive(w->Owner(), on);
}
void SetSprite(const engine::Handle<engine::Sprite>& sprite, const std::string& name) {
    if (engine::Sprite* s = sprite.Get()) s->SetSpriteName(name);
}
// Does nothing for an entry without an animator or without this state, so a layout may leave the
// animation out.
void PlayGot(const engine::Handle<engine::Animator>& animator) {
    engine::Animator* a = animator.Get();
    if (!a || !a->HasState(kAnimGot)) return;
    a->Rebind();
    a->Play(kAnimGot);
}
}  // namespace

// Binds handler names to methods. The lambdas capture this, so the registrations must not be
// called after the screen is destroyed.
UI005_Achievement::UI005_Achievement() {
    RegisterMethod("ClickClose", [this](engine::SceneObject* go) { ClickClose(go); });
    RegisterMethod("PageRight", [this](engine::SceneObject* go) { PageRight(go); });
    RegisterMethod("PageLeft", [this](engine::SceneObject* go) { PageLeft(go); });
    RegisterMethod("ClickMemory", [this](engine::SceneObject* go) { ClickMemory(go); });
    RegisterMethod("ClickAchievement", [this](engine::SceneObject* go) { ClickAchievement(go); });
    RegisterMethod("ClickBG", [this](engine::SceneObject* go) { ClickBG(go); });
    RegisterMethod("ClickMemoryTexture", [this](engine::SceneObject* go) { ClickMemoryTexture(go); });
    RegisterMethod("ClickBGTexture", [this](engine::SceneObject* go) { ClickBGTexture(go); });
    RegisterMethod("ClickCloseCG", [this](engine::SceneObject* go) { ClickCloseCG(go); });
}

// Resolves the widgets by name under their parents. A missing parent or child leaves an empty
// handle instead of stopping the load, and the drawing code tests widget handles before using
// them.
void UI005_Achievement::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    auto find = [](const engine::SceneObject* from, const char* name) -> engine::SceneObject* {
        return from ? SceneObjectUtil::FindChildSceneObjectByName(from, name) : nullptr;
    };
    // Reports a missing widget by name but carries on. It also covers a null parent, because find
    // then returns null and the message simply omits the parent's name.
    auto get = [&find]<class T>(const engine::SceneObject* from, const char* name, engine::Handle<T>& out) {
        engine::SceneObject* o = find(from, name);
        out = o ? o->GetComponent<T>() : nullptr;
        if (!out.Get()) engine::Log::Warning("UI005_Achievement: no ", name, from ? " under " + from->Name() : "");
    };
    // These object names double as entry numbers: EntryNumber turns "03" back into 3 when a
    // picture is clicked, so renaming them breaks the click handlers.
    static constexpr const char* kEntries[4] = {"01", "02", "03", "04"};
    auto bindPictures = [&](engine::SceneObject* page, std::array<TMemoryObj, 4>& entries) {
        for (std::size_t e = 0; e < entries.size(); ++e) {
            TMemoryObj& m = entries[e];
            engine::SceneObject* obj = find(page, kEntries[e]);
            m.Obj = obj;
            if (!obj) continue;
            // Fetched without the warning, since PlayGot accepts an entry that has no animator.
            m.Animator_CG = obj->GetComponent<engine::Animator>();
            get(obj, "Label_title", m.Lbl_Title);
            get(obj, "Texture", m.Texture_CG);
            get(obj, "Sprite_New", m.Sprite_IsNew);
        }
    };
    mMemory = find(root, "memory");
    mAchievement = find(root, "achievement");
    mBG = find(root, "background");
    bindPictures(mMemory.Get(), mMemoryObj);
    bindPictures(mBG.Get(), mBGObj);
    // Only three achievement entries exist, so the loop uses "01" to "03" and leaves the fourth
    // name alone.
    for (std::size_t e = 0; e < mAchievementObj.size(); ++e) {
        TAchievementObj& a = mAchievementObj[e];
        engine::SceneObject* obj = find(mAchievement.Get(), kEntries[e]);
        a.Obj = obj;
        if (!obj) continue;
        get(obj, "Label_title", a.Lbl_Title);
        get(obj, "Label", a.Lbl_Instruction);
        get(obj, "Progress Bar", a.Slider_CompleteBar);
        get(obj, "Label_%", a.Lbl_CompleteText);
        get(obj, "Label_Value", a.Lbl_NextValue);
        get(obj, "star01", a.Sprite_Star1);
        get(obj, "star02", a.Sprite_Star2);
        get(obj, "star03", a.Sprite_Star3);
        get(obj, "Sprite_New", a.Sprite_IsNew);
        get(obj, "Effect_get", a.Particle_Got);
        // The icon is optional: without it the handle stays empty and SetSprite skips it, with no
        // warning logged.
        if (engine::SceneObject* icon = find(obj, "icon")) a.Sprite_Icon = icon->GetComponent<engine::Sprite>();
    }
    engine::SceneObject* show = find(root, "show");
    mObj_ShowCG = show;
    get(show, "Texture", mTexture_CG);
    engine::SceneObject* tabs[3] = {find(root, "BTN_03"), find(root, "BTN_04"), find(root, "BTN_05")};
    get(tabs[0], "Background", mSprite_Memory);
    get(tabs[1], "Background", mSprite_Achievement);
    get(tabs[2], "Background", mSprite_BG);
    get(tabs[0], "Sprite_New", mSprite_MemoryIsNew);
    get(tabs[1], "Sprite_New", mSprite_AchievementIsNew);
    get(tabs[2], "Sprite_New", mSprite_BGIsNew);
    mObj_TabBG = tabs[2];
    get(root, "Label_page", mLbl_PageNum);
    // The original sizes must be recorded before the first SetText, which can shrink a font; taken
    // later, a shrunken size would pass for the layout's own.
    if (root)
        for (engine::Label* label : root->GetComponentsInChildren<engine::Label>(true))
            mLayoutFontSize[label] = label->FontSize();
}

// Starts each fit from the recorded layout size, so a label shrunk for a long text returns to full
// size for a short one. A label that was not recorded starts from its present size. Without a
// positive fit only the text changes.
void UI005_Achievement::SetText(const engine::Handle<engine::Label>& label, const std::string& text, float fit,
                                bool wrap) {
    engine::Label* l = label.Get();
    if (!l) return;
    l->SetText(text);
    if (fit <= 0.0f) return;
    auto base = mLayoutFontSize.find(l);
    // Drops the width limit an earlier wrapped text may have left; otherwise the fit would measure
    // text that is already wrapped.
    l->SetMaxWidth(0.0f);
    FitLabelWidth(*l, base == mLayoutFontSize.end() ? l->FontSize() : base->second, fit);
    // Still too long at the smallest size: two lines in the same room.
    if (wrap && l->DrawnSize().x > fit) l->SetMaxWidth(fit);
}

// Opening starts the album afresh. Closing releases the pictures and, if the main screen is up,
// has it check again, because looking through the pages may have cleared achievement flags.
void UI005_Achievement::OnShow(bool isShow) {
    if (isShow) {
        initData();
        return;
    }
    LetPicturesGo();
    if (UI001_Main::ExistAndVisible()) UI001_Main::Inst()->CheckAchievementGotNew();
}

void UI005_Achievement::LetPicturesGo() {
    // Memory pictures and backgrounds are large; the pages load them again when shown.
    for (TMemoryObj& m : mMemoryObj) GTextureSys::RemoveTexture(m.Texture_CG.Get());
    // Backgrounds share the entry type of the memory pictures, so both arrays and the full-screen
    // picture are released in the same way.
    for (TMemoryObj& m : mBGObj) GTextureSys::RemoveTexture(m.Texture_CG.Get());
    GTextureSys::RemoveTexture(mTexture_CG.Get());
}

// Reopening returns to page 1 of the memory pictures with no full-screen picture up, whatever was
// shown last. Kind and page number must be set before SetPageData, which reads both.
void UI005_Achievement::initData() {
    mCount_Page = 1;
    SetActive(mObj_ShowCG, false);
    mPageKind = PageKind::Memory;
    SetPageData();
}

// The one redraw path for opening, paging and changing tabs. The page total is set before the
// label that prints it.
void UI005_Achievement::SetPageData() {
    // Must come before the page is filled, because filling clears the flags of the entries it
    // draws. The tab marker therefore stays lit while its last new entry is first on view and goes
    // out at the next redraw.
    SetSpriteIsNew();
    switch (mPageKind) {
        case PageKind::Memory:
            mCount_TotalPage = MemoryPages();
            SetMemoryPageData();
            break;
        case PageKind::Achievement:
            mCount_TotalPage = AchievementPages();
            SetAchievementPageData();
            break;
        case PageKind::BG:
            mCount_TotalPage = BGPages();
            SetBGData();
            break;
    }
    SetPageLabel();
}

void UI005_Achievement::SetPageLabel() {
    if (engine::Label* page = mLbl_PageNum.Get())
        page->SetText(std::to_string(mCount_Page) + " / " + std::to_string(mCount_TotalPage));
}

void UI005_Achievement::SetSpriteIsNew() {
    // Both ends of the range are tested.
    auto any = [](int first, int last) {
        for (int i = first; i <= last; ++i)
            if (IsNew(i)) return true;
        return false;
    };
    SetActiveOf(mSprite_AchievementIsNew, any(GConst::IDX_ISNEW_ACHIEVEMENT_STORY, GConst::IDX_ISNEW_ACHIEVEMENT_MAXOFSTAGE));
    SetActiveOf(mSprite_MemoryIsNew, any(GConst::IDX_ISNEW_CG_1, GConst::IDX_ISNEW_CG_12));
    // New backgrounds raise no marker while background selection is still closed.
    SetActiveOf(mSprite_BGIsNew, GFunction::IsShowSelectBG() &&
                                     any(GConst::IDX_ISNEW_BG_STAGE_FIRST, GConst::IDX_ISNEW_BG_STAGE_LAST - 1));
}

// Builds base, state and language suffix. With selection open and the background page shown, tab 0
// gives "btn_03_N2" and tab 2 gives "btn_05_D", each followed by the suffix. With selection
// closed, the achievement page leaves tab 0 at "_N".
std::string UI005_Achievement::TabSpriteOf(int tab, PageKind shown, bool selectOpen) {
    static constexpr const char* kBase[3] = {"btn_03", "btn_04", "btn_05"};
    if (tab < 0 || tab > 2) return "";
    if (tab == 2 && !selectOpen) return "";
    // Compares a tab number with a PageKind value, so the enum values and the order of kBase must
    // stay in step.
    const int shownTab = static_cast<int>(shown);
    std::string state;
    if (tab == shownTab) state = "_D";
    // Beside the background page, and on the achievement page of a three-tab
    // row, the other tabs take the cooler grey; the background tab has one grey.
    else if (tab != 2 && (shown == PageKind::BG || (shown == PageKind::Achievement && selectOpen))) state = "_N2";
    else state = "_N";
    return kBase[tab] + state + LanguageSuffix();
}

// Reads the selection state once so that the sprites and the visibility of the background tab
// agree.
void UI005_Achievement::SetTabs() {
    const bool selectOpen = GFunction::IsShowSelectBG();
    SetSprite(mSprite_Memory, TabSpriteOf(0, mPageKind, selectOpen));
    SetSprite(mSprite_Achievement, TabSpriteOf(1, mPageKind, selectOpen));
    SetSprite(mSprite_BG, TabSpriteOf(2, mPageKind, selectOpen));
    SetActive(mObj_TabBG, selectOpen);
}

void UI005_Achievement::SetMemoryPageData() {
    SetTabs();
    SetActive(mMemory, true);
    SetActive(mAchievement, false);
    SetActive(mBG, false);
    for (int e = 0; e < COUNT_PAGE_MEMORY; ++e) {
        TMemoryObj& m = mMemoryObj[static_cast<std::size_t>(e)];
        // Page numbers start at 1 and entries at 0: the second entry of page 2 is 4 * (2 - 1) + 1
        // = 5.
        const int i = COUNT_PAGE_MEMORY * (mCount_Page - 1) + e;
        // Entries past the end of the list are hidden, and must be switched on again below when
        // another page needs them.
        if (i >= GConst::COUNT_MEMORY_CG) {
            SetActive(m.Obj, false);
            continue;
        }
        SetActive(m.Obj, true);
        if (GData::PlayerData.GotCGList[static_cast<std::size_t>(i)]) {
            SetText(m.Lbl_Title, GFunction::GetCommStr(GFunction::GetStrIdOfCGTitle(i)), kEntryTitleWidth);
            GTextureSys::SetTexture(m.Texture_CG.Get(), GFunction::GetNameOfCG(GConst::STAGE_GETCG[static_cast<std::size_t>(i)]));
            PlayGot(m.Animator_CG);
            // The marker takes the old value before the flag is cleared, so it shows for this one
            // drawing. A locked picture does not reach this step and keeps its flag.
            bool& isNew = IsNew(GConst::IDX_ISNEW_CG_1 + i);
            SetActiveOf(m.Sprite_IsNew, isNew);
            isNew = false;
        } else {
            SetText(m.Lbl_Title, "????", kEntryTitleWidth);
            GTextureSys::SetTexture(m.Texture_CG.Get(), "unknow");
            SetActiveOf(m.Sprite_IsNew, false);
        }
    }
}

// Whole numbers are floored first because "%.0f" alone rounds: 12.7 reads "12", not "13", so a
// count never looks reached too early.
std::string UI005_Achievement::ValueText(int kind, double value) {
    // Coins grow past what a plate can hold digit by digit: they read short, as everywhere.
    if (kind == static_cast<int>(EAchievementKind::GotMoney)) return GFunction::ShowDoubleInShortString(value);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", std::floor(value));
    return buf;
}

void UI005_Achievement::SetAchievementPageData() {
    SetTabs();
    SetActive(mMemory, false);
    SetActive(mAchievement, true);
    SetActive(mBG, false);
    for (int e = 0; e < COUNT_PAGE_ACHIEVEMENT; ++e) {
        TAchievementObj& a = mAchievementObj[static_cast<std::size_t>(e)];
        // Same scheme as the memory pages with three to a page: the last entry of page 3 is 3 * (3
        // - 1) + 2 = 8, the final kind.
        const int k = COUNT_PAGE_ACHIEVEMENT * (mCount_Page - 1) + e;
        if (k >= kAchievementKinds) {
            SetActive(a.Obj, false);
            continue;
        }
        SetActive(a.Obj, true);
        const auto kind = static_cast<EAchievementKind>(k);
        const int stars = GFunction::GetAchievementStarValue(kind);
        SetText(a.Lbl_Title, GFunction::GetCommStr(GFunction::GetStrIdxOfArchievement(kind)), kAchievementTitleWidth);
        // Both start at zero and are filled by the call below; the zero start keeps the ratio
        // defined if it leaves them alone.
        double now = 0.0, next = 0.0;
        GFunction::GetAchievementToGetNextStarValue(kind, now, next);
        const std::string goal = GFunction::GetCommStr(kTextGoalFirst + k);
        // Kind 0 shows its goal text as it stands; the others have the next target formatted into
        // theirs.
        SetText(a.Lbl_Instruction, k == 0 ? goal : GFunction::FormatText(goal, {ValueText(k, next)}),
                kAchievementGoalWidth, true);
        // A count of 2 lights the first two stars and leaves the third on the other sprite. A
        // value outside 0 to 3 leaves the previous sprites in place.
        if (stars >= 0 && stars <= 3) {
            SetSprite(a.Sprite_Star1, stars >= 1 ? "icon_star01" : "icon_star02");
            SetSprite(a.Sprite_Star2, stars >= 2 ? "icon_star01" : "icon_star02");
            SetSprite(a.Sprite_Star3, stars >= 3 ? "icon_star01" : "icon_star02");
        }
        // Guards the division when there is no next target, giving 0. With 30 of 40 the bar gets
        // 0.75 and the text is built from 75.
        const float ratio = next > 0.0 ? static_cast<float>(now) / static_cast<float>(next) : 0.0f;
        SetText(a.Lbl_CompleteText, GFunction::GetDisplayStrOfValue(ratio * 100.0f, 2) + " %", 0.0f);
        if (engine::ProgressBar* bar = a.Slider_CompleteBar.Get()) bar->SetValue(ratio);
        SetText(a.Lbl_NextValue, ValueText(k, now) + "/" + ValueText(k, next), kAchievementValueWidth);
        SetSprite(a.Sprite_Icon, "icon_achieve_" + std::to_string(k));
        bool& isNew = IsNew(GConst::IDX_ISNEW_ACHIEVEMENT_STORY + k);
        SetActiveOf(a.Sprite_IsNew, isNew);
        // The effect's object is switched off for entries that are not new, since the same widget
        // may have played for another kind on the page before.
        if (engine::ParticleEffect* got = a.Particle_Got.Get()) {
            SceneObjectUtil::SetGobjActive(got->Owner(), isNew);
            if (isNew) got->Play();
        }
        // Cleared only after the marker and the effect have both read it; isNew refers to the
        // stored flag itself.
        isNew = false;
    }
}

// Refuses to draw while selection is closed: it hides the tab, logs an error and leaves the page
// objects as they were.
void UI005_Achievement::SetBGData() {
    if (!GFunction::IsShowSelectBG()) {
        SetActive(mObj_TabBG, false);
        engine::Log::Error("SetBGData error");
        return;
    }
    SetTabs();
    SetActive(mMemory, false);
    SetActive(mAchievement, false);
    SetActive(mBG, true);
    for (int e = 0; e < COUNT_PAGE_BG; ++e) {
        TMemoryObj& m = mBGObj[static_cast<std::size_t>(e)];
        const int b = COUNT_PAGE_BG * (mCount_Page - 1) + e;
        if (b >= BGCount()) {
            SetActive(m.Obj, false);
            continue;
        }
        SetActive(m.Obj, true);
        // b is a position in the stage list, while the picture and title go by the stage id stored
        // there; the two must not be swapped.
        const int stage = GConst::STAGEID_CHANGEBG[static_cast<std::size_t>(b)];
        GTextureSys::SetTexture(m.Texture_CG.Get(), GFunction::GetNameOfSmallBG(stage));
        SetText(m.Lbl_Title, GFunction::GetCommStr(stage + kBGTitleBase), kEntryTitleWidth);
        PlayGot(m.Animator_CG);
        // Flags are indexed by list position, so they must run in the same order as the stage
        // list.
        bool& isNew = IsNew(GConst::IDX_ISNEW_BG_STAGE_FIRST + b);
        SetActiveOf(m.Sprite_IsNew, isNew);
        isNew = false;
    }
}

// Arrows and tabs share this one limiter, which also plays the page sound for accepted presses.
// After a press at 10.0 s, one at 10.2 is refused and one at 10.4 passes. A refused press does not
// restart the interval, and the field's start value of -1000 lets the first press through.
bool UI005_Achievement::PageGuard() {
    const float now = static_cast<float>(engine::Time::FrameTime());
    if (now - time_PageChange < TIME_INTERVAL_CHANGEPAGE) return false;
    time_PageChange = now;
    PlaySound(kSoundPage);
    return true;
}

// Wraps around: from page 3 of 3 it goes to page 1.
void UI005_Achievement::PageRight(engine::SceneObject*) {
    if (!PageGuard()) return;
    mCount_Page = mCount_Page >= mCount_TotalPage ? 1 : mCount_Page + 1;
    SetPageData();
}

// Wraps the other way, from page 1 to the last page, so mCount_TotalPage must already belong to
// the current kind.
void UI005_Achievement::PageLeft(engine::SceneObject*) {
    if (!PageGuard()) return;
    mCount_Page = mCount_Page <= 1 ? mCount_TotalPage : mCount_Page - 1;
    SetPageData();
}

void UI005_Achievement::ChangeKind(PageKind kind) {
    // Checked before the guard, so pressing the open tab makes no sound and does not hold up the
    // next press.
    if (mPageKind == kind) return;
    if (!PageGuard()) return;
    mPageKind = kind;
    // Kinds can differ in page count, so the old page number may not exist in the new list.
    mCount_Page = 1;
    SetPageData();
}

void UI005_Achievement::ClickMemory(engine::SceneObject*) { ChangeKind(PageKind::Memory); }
void UI005_Achievement::ClickAchievement(engine::SceneObject*) { ChangeKind(PageKind::Achievement); }
void UI005_Achievement::ClickBG(engine::SceneObject*) {
    // The tab is hidden until selection opens; a stray call changes nothing.
    if (!GFunction::IsShowSelectBG()) return;
    ChangeKind(PageKind::BG);
}

// Accepts a name only if the whole of it is a number: "03" gives 3, while "3a", an empty name, an
// overflowing number or a null object gives -1. Callers still check the range.
int UI005_Achievement::EntryNumber(const engine::SceneObject* go) {
    if (!go) return -1;
    const std::string& name = go->Name();
    int n = 0;
    auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (err != std::errc() || end != name.data() + name.size() || name.empty()) return -1;
    return n;
}

void UI005_Achievement::ClickMemoryTexture(engine::SceneObject* go) {
    const int n = EntryNumber(go);
    if (n < 1 || n > COUNT_PAGE_MEMORY) return;
    // Reverses the drawing index: entry "02" on page 3 is 2 - 1 + 4 * (3 - 1) = 9.
    const int i = n - 1 + COUNT_PAGE_MEMORY * (mCount_Page - 1);
    // A locked picture is refused before the sound, so tapping a placeholder has no effect.
    if (i < 0 || i >= GConst::COUNT_MEMORY_CG || !GData::PlayerData.GotCGList[static_cast<std::size_t>(i)]) return;
    PlaySound(SOUND_PICK);
    const std::string picture = GFunction::GetNameOfCG(GConst::STAGE_GETCG[static_cast<std::size_t>(i)]);
    // Only the first and last pictures have a sequence to replay; those between go straight to the
    // full-screen view.
    const char* sequence = i == 0 ? kOpening : i == GConst::COUNT_MEMORY_CG - 1 ? kEnding : nullptr;
    if (sequence) {
        // A build without the sequence shows its picture instead.
        if (ScreenDirectory::Show(sequence, true)) return;
    }
    ShowCG(picture);
}

// The picture is set before its object is switched on, so the view does not come up still empty
// after ClickCloseCG released the last one.
void UI005_Achievement::ShowCG(const std::string& cgname) {
    GTextureSys::SetTexture(mTexture_CG.Get(), cgname);
    SetActive(mObj_ShowCG, true);
}

void UI005_Achievement::ClickCloseCG(engine::SceneObject*) {
    SetActive(mObj_ShowCG, false);
    // A full-screen picture is large: it loads again when shown again.
    GTextureSys::RemoveTexture(mTexture_CG.Get());
}

// Reads the object's own active flag rather than keeping a separate one, and answers false when
// the layout lacks the object.
bool UI005_Achievement::IsShowingCG() const {
    const engine::SceneObject* show = mObj_ShowCG.Get();
    return show && show->ActiveSelf();
}

void UI005_Achievement::ClickBGTexture(engine::SceneObject* go) {
    const int n = EntryNumber(go);
    if (n < 1 || n > COUNT_PAGE_BG) return;
    const int b = n - 1 + COUNT_PAGE_BG * (mCount_Page - 1);
    if (b < 0 || b >= BGCount()) return;
    PlaySound(SOUND_PICK);
    // Stores the list position, not the stage id, and does so before ChangeBG, which receives no
    // argument. The choice is kept even when no background system exists.
    GData::PlayerData.CurrentBGIdx = b;
    if (GChangeBGSys* bg = GChangeBGSys::Inst()) bg->ChangeBG();
}

void UI005_Achievement::ClickClose(engine::SceneObject*) {
    PlaySound(kSoundClose);
    Show(false);
}

// Steps back one level at a time: with a memory picture open it closes just that picture,
// otherwise the whole album. The handlers ignore their argument, so null is fine here.
void UI005_Achievement::DoEscape() {
    if (mPageKind == PageKind::Memory && IsShowingCG()) {
        ClickCloseCG(nullptr);
        return;
    }
    ClickClose(nullptr);
}

}  // namespace brindlex
