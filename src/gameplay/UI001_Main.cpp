/*
 * Runs the main play screen: it binds the layout's objects to fields, routes touches and keys to
 * handlers, and drives the stage each frame. The constructor registers handlers by name,
 * OnLoadComplete binds the loaded layout and hooks the screen up to the rest of the game, and
 * OnShow(true) resets the state of play through initData. Update then checks for a finished stage,
 * advances the skill buttons and the boss countdown, and reads the keys. A layout reload swaps the
 * widget tree and repaints it from the fields, so what has to outlast a reload must be kept in a
 * field and not only in a widget.
 */
#include "gameplay/AnimationState.h"
#include "gameplay/UI001_Main.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "app/PlayPause.h"
#include "app/ScreenDirectory.h"
#include "engine/InputEvent.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TypeName.h"
#include "engine/World.h"
#include "engine/input/UiEventSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Label.h"
#include "engine/assets/LayoutPrefab.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweens.h"
#include "present/ComponentUtil.h"
#include "present/SceneObjectUtil.h"
#include "resources/GChangeBGSys.h"
#include "resources/GTextureSys.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/RulesHost.h"

namespace brindlex {

namespace {
// Screens that, when up, own the keyboard instead of the main screen.
constexpr const char* kCoveringScreens[] = {
    "UI009_Teaching", "UI007_ED",          "UI000_OP", "UI011_Shop",      "UI002_SkillAndEqip",
    "UI005_Achievement", "UI010_Option",   "UI004_AD", "UI008_Msg",       "UI006_RankClear", "UI003_Title",
};

// The screens are asked for by name, and the first visible one settles the answer.
bool AnotherScreenCovers() {
    for (const char* name : kCoveringScreens)
        if (ScreenDirectory::ExistAndVisible(name)) return true;
    return false;
}
}  // namespace

UI001_Main::UI001_Main() {
    // Handlers the layout and the other screens reach by name.
    auto withObj = [this](const char* name, void (UI001_Main::*fn)(engine::SceneObject*)) {
        RegisterMethod(name, [this, fn](engine::SceneObject* go) { (this->*fn)(go); });
    };
    // The string is the key that WireClicks hands to CallMethod, so the two spellings have to
    // agree letter for letter, odd ones such as "DoAutoClcik" included.
    withObj("ClickScreen", static_cast<void (UI001_Main::*)(engine::SceneObject*)>(&UI001_Main::ClickScreen));
    withObj("ClickWall", &UI001_Main::ClickWall);
    withObj("ShowBackAnimalTalk", &UI001_Main::ShowBackAnimalTalk);
    withObj("ShowBackBossTalk", &UI001_Main::ShowBackBossTalk);
    withObj("ShowBossTalk", &UI001_Main::ShowBossTalk);
    withObj("ClickToCloseBossFailEffect", &UI001_Main::ClickToCloseBossFailEffect);
    withObj("ClickToShowADByContinue", &UI001_Main::ClickToShowADByContinue);
    withObj("ClickToCloseBossClearEffect", &UI001_Main::ClickToCloseBossClearEffect);
    withObj("ClickToShowBossClearDoubleDiamondAD", &UI001_Main::ClickToShowBossClearDoubleDiamondAD);
    withObj("Btn_Click_ChallengeBoss", &UI001_Main::Btn_Click_ChallengeBoss);
    withObj("Btn_Click_Skill01", &UI001_Main::Btn_Click_Skill01);
    withObj("Btn_Click_Skill02", &UI001_Main::Btn_Click_Skill02);
    withObj("Btn_Click_Skill03", &UI001_Main::Btn_Click_Skill03);
    withObj("Btn_Click_Skill04", &UI001_Main::Btn_Click_Skill04);
    withObj("ClickManualShowAD", &UI001_Main::ClickManualShowAD);
    withObj("ClickBird", &UI001_Main::ClickBird);
    RegisterMethod("DropBonusBagOK", [this] { DropBonusBagOK(); });
    RegisterMethod("CloseBird", [this] { CloseBird(); });
    withObj("Btn_Click_Shop", &UI001_Main::Btn_Click_Shop);
    withObj("Btn_Click_Achievement", &UI001_Main::Btn_Click_Achievement);
    withObj("Btn_Click_Record", &UI001_Main::Btn_Click_Record);
    withObj("Btn_Click_Option", &UI001_Main::Btn_Click_Option);
    RegisterMethod("DoAutoClcik", [this] { DoAutoClcik(); });
    RegisterMethod("CloseAutoClick", [this] { CloseAutoClick(); });
    RegisterMethod("CloseLoading", [this] { CloseLoading(); });
    RegisterMethod("ClearStage", [this] { ClearStage(); });
}

// ---- binding the layout ----

void UI001_Main::OnLoadComplete() {
    // Set before BindLayout, which passes it on to mCopies as the source of the template texts.
    mLayoutTemplate = LayoutTemplate();
    BindLayout(LayoutRoot());
    // Comes after the binding, so the fields are filled when the rules get their outlet.
    RulesHost::SetScreens(&mRulesOutlet);
    // Covering screens pause the skills and the countdown through this.
    engine::Handle<UI001_Main> self(this);
    // The function keeps a handle instead of `this`, so a call made after the screen has gone
    // finds null and does nothing.
    PlayPause::MainScreenSkills() = [self](bool pause) {
        if (UI001_Main* screen = self.Get()) screen->PauseSkills(pause);
    };
    // A spark wherever a touch is let go while the screen is up.
    if (engine::UiEventSystem* events = engine::UiEventSystem::Current(); events && mReleaseHook == 0) {
        // The id is kept for OnDestroy. Zero means that no hook is set, which also keeps a second
        // load from adding another and drawing two sparks per touch.
        mReleaseHook = events->AddReleaseHook([self](engine::Point2 p, engine::SceneObject*) {
            UI001_Main* screen = self.Get();
            if (screen && screen->Visible()) screen->ShowHitParticle({p.x, p.y, 0});
        });
    }
}

namespace {

// Finds layout children by a path of names, each searched among all
// descendants of the one before ("fail/BTN_AD": the BTN_AD inside "fail").
// A missing child is logged with its path and left unbound.
class Finder {
public:
    explicit Finder(engine::SceneObject* root) : mRoot(root) {}

    // For "fail/BTN_AD" the first round cuts at index 4 and finds "fail", and the second starts at
    // 5, finds BTN_AD inside it and stops, as no slash is left. A step that finds nothing ends the
    // loop with null.
    engine::SceneObject* Obj(std::string_view path, bool logMissing = true) const {
        engine::SceneObject* at = mRoot;
        std::size_t start = 0;
        while (at && start <= path.size()) {
            const std::size_t slash = path.find('/', start);
            const std::string name(path.substr(start, slash == std::string_view::npos ? path.npos : slash - start));
            at = SceneObjectUtil::FindChildSceneObjectByName(at, name);
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        // The warning names the whole path, not the step at which the search failed.
        if (!at && logMissing) engine::Log::Warning("UI001_Main: the layout has no ", path);
        return at;
    }
    template <class T>
    T* Get(std::string_view path) const {
        // A missing object has been logged by Obj already and a missing component is logged below,
        // so a failed lookup gives one warning.
        engine::SceneObject* obj = Obj(path);
        if (!obj) return nullptr;
        T* c = obj->GetComponent<T>();
        if (!c) engine::Log::Warning("UI001_Main: ", path, " lacks its ", engine::ShortTypeName<T>());
        return c;
    }
    // The first of two paths that exists (the second is logged when neither does).
    template <class T>
    T* GetEither(std::string_view path, std::string_view fallback) const {
        // The first path is tried silently. An object that is there but lacks the component also
        // leads to the fallback.
        if (engine::SceneObject* obj = Obj(path, false))
            if (T* c = obj->GetComponent<T>()) return c;
        return Get<T>(fallback);
    }

private:
    engine::SceneObject* mRoot;
};

}  // namespace

// Runs for the first layout and again after each reload, so every field is looked up afresh and no
// state of play is touched except isInit on the skill buttons.
void UI001_Main::BindLayout(engine::SceneObject* root) {
    mLayoutCopy = root;
    // Done before the lookups: copies kept from a previous layout belong to templates that are
    // about to be replaced.
    mCopies.SetLayout(mLayoutTemplate, root);
    const Finder f(root);
    using namespace engine;
    mSprite_BossMask = f.Get<Sprite>("Sprite_Mask");
    mParticleSystemCoin = f.Get<ParticleEffect>("Effect_coin");
    mAnimator_BossEffect = f.Get<Animator>("Boss coming");
    mParticleSystemBossComing = f.Get<ParticleEffect>("Effect_boss come");
    mParticleSystemHit = f.Get<ParticleEffect>("Effect_hit");
    mParticleSystemClear = f.Get<ParticleEffect>("Effect_clear up");
    mObj_AnimatorBossFail = f.Obj("fail");
    mObj_BossFailedContinue = f.Obj("fail/BTN_AD");
    // Layouts may put this label inside the button or beside it under "fail"; the one inside is
    // preferred.
    mLabel_BossFailedContinue = f.GetEither<Label>("fail/BTN_AD/Label", "fail/Label");
    mObj_AnimatorBossSuccess = f.Obj("Clear");
    mLabel_CountOfDiamond_WhenClear = f.Get<Label>("Clear/Label_dimond");
    mObj_BossClearGetBonusDiamond = f.Obj("Clear/BTN_AD");
    mLabel_BossClearGetBonusDiamond = f.GetEither<Label>("Clear/BTN_AD/Label", "Clear/Label");
    mObj_BackAnimal_Base = f.Obj("Obj_BackAnimals");
    mAnimator_BackAnimal = f.Get<Animator>("Obj_BackAnimals/Animals");
    mSprite_Animal_1 = f.Get<Sprite>("Obj_BackAnimals/Animals/Sprite_Animals");
    mObj_BackAnimal_Text = f.Obj("Obj_BackAnimals/Animals/obj_text");
    mAnimator_BackAnimal2 = f.Get<Animator>("Obj_BackAnimals/up_Animals");
    mObj_BackAnimal2_Text = f.Obj("Obj_BackAnimals/up_Animals/obj_text");
    mAnimator_Hint = f.Get<Animator>("Obj_Mode hint");
    mlbl_Hint = f.Get<Label>("Obj_Mode hint/Label_mode");
    mSprite_HintBold = f.Get<Sprite>("Obj_Mode hint/bold");
    // The collider is searched for in the whole Obj_Mobile subtree, so it has no fixed path, and
    // its absence is not logged.
    if (SceneObject* phone = f.Obj("Obj_Mobile")) mCollider_ManualShowAD = phone->GetComponentInChildren<BoxCollider>(true);
    mParticleSystem_ManualShowAD = f.Get<ParticleEffect>("Obj_Mobile/Particle System");
    mSprite_ManualShowAD = f.Get<Sprite>("Obj_Mobile/Background");
    mAnimator_Po = f.Get<Animator>("Obj_Po");
    mObj_Po_RightHand = f.Obj("Obj_Po/Sprite_PoHand_R");
    mObj_Po_LefttHand = f.Obj("Obj_Po/Sprite_PoHand_L");
    mTweenRotation_RightHand = f.Get<TweenRotation>("Obj_Po/Sprite_PoHand_R");
    mTweenRotation_LeftHand = f.Get<TweenRotation>("Obj_Po/Sprite_PoHand_L");
    mSprte_Hand_R = f.Get<Sprite>("Obj_Po/Sprite_PoHand_R");
    mSprte_Hand_L = f.Get<Sprite>("Obj_Po/Sprite_PoHand_L");
    mTexture_Hat = f.Get<TextureWidget>("Obj_Po/Sprite_Popart_p01");
    mSprite_Hat = f.Get<Sprite>("Obj_Po/Sprite_Popart_p02");
    mAnimator_Eye = f.Get<Animator>("Obj_Po/Animator_Po_eye");
    mSprite_Eyebrow = f.Get<Sprite>("Obj_Po/Sprite_Po_eyebow");
    mSprite_Eye = f.Get<Sprite>("Obj_Po/Sprite_Po_eye");
    mSprite_Eye01 = f.Get<Sprite>("Obj_Po/Sprite_Po_eye01");
    mSprite_Mouth = f.Get<Sprite>("Obj_Po/Sprite_Po_mouth");
    mSprte_Mark = f.Get<Sprite>("Obj_Po/Sprite_Po_makeup");
    mSprte_Body = f.Get<Sprite>("Obj_Po/Sprite_Po_body");
    mParticleSystemAttack = f.Get<ParticleEffect>("Obj_Po/Effect_type");
    mSlider_HpBar = f.Get<ProgressBar>("Obj_WorkHpBar/Bar");
    mSprite_HPBar = f.Get<Sprite>("Obj_WorkHpBar/Bar/Foreground");
    mSprite_WorkType = f.Get<Sprite>("Obj_WorkHpBar/icon_work");
    mlbl_Stage = f.Get<Label>("Obj_WorkHpBar/Label_level");
    mlbl_NextStage = f.Get<Label>("Obj_WorkHpBar/Label_Nextlevel");
    mlbl_Money = f.Get<Label>("Obj_WorkHpBar/Label_money");
    mParticleSystemBossEff = f.Get<ParticleEffect>("Obj_WorkHpBar/Effect_boss");
    mObj_BossTime = f.Obj("Obj_WorkHpBar/time");
    mlbl_BossTime = f.Get<Label>("Obj_WorkHpBar/Label_time");
    mlbl_HP = f.Get<Label>("Obj_WorkHpBar/Label_hp");
    mBtn_ChallengeBoss = f.Obj("Obj_WorkHpBar/Button_boss");
    mAnimator_PaperAnimator1 = f.Get<Animator>("Obj_Wall/WorkParent/Obj_work01");
    mParticleSystemSmoke = f.Get<ParticleEffect>("Obj_Wall/WorkParent/Obj_work01/smoke01");
    mAnimator_PaperAnimator2 = f.Get<Animator>("Obj_Wall/WorkParent/Obj_work02");
    const char* piles[2] = {"Obj_Wall/WorkParent/Obj_work01/", "Obj_Wall/WorkParent/Obj_work02/"};
    for (int row = 0; row < 2; ++row) {
        for (int p = 0; p < 9; ++p) {
            // Row 0 and p 0 give "Obj_Wall/WorkParent/Obj_work01/01", and p 8 gives ".../09". The
            // fixed "0" in front works only because there are no more than nine sheets in a pile.
            const std::string sheet = std::string(piles[row]) + "0" + std::to_string(p + 1);
            mSprite_Papers[row][p] = f.Get<Sprite>(sheet);
            mTweenRotation_Papers[row][p] = f.Get<TweenRotation>(sheet);
            mParticleSystem_PapersDispear[row][p] = f.Get<ParticleEffect>(sheet + "/Effect_star");
        }
    }
    // Array places run from 0 to 3 while layout names and skill indices run from 1 to 4, hence the
    // k + 1 here and in the other skill loops.
    for (int k = 0; k < 4; ++k) mBtn_SkillObjs[k] = f.Obj("Obj_ButtonList/BTN_skill0" + std::to_string(k + 1));
    // Field and layout names cross here: mObj_Note holds BTN_achievement and mObj_Achievement
    // holds Button_record. Clicks are wired by the layout name.
    mObj_Note = f.Obj("Obj_ButtonList/BTN_achievement");
    mObj_Achievement = f.Obj("Obj_ButtonList/Button_record");
    mObj_AchievementGotNew = f.Obj("Obj_ButtonList/Button_record/Sprite_New");
    mObj_Option = f.Obj("Obj_ButtonList/BTN_option");
    mObj_Shop = f.Obj("Obj_ButtonList/BTN_buy");
    mObj_Hint_Damage = f.Obj("Panel_Layer_Top/obj_damage");
    mObj_Hint_Money = f.Obj("Panel_Layer_Top/obj_money");
    mObj_Hint_Diamond = f.Obj("Panel_Layer_Top/obj_diamond");
    mObj_Hint_Text = f.Obj("Panel_Layer_Top/obj_text");
    mObj_Hint_HeavyAttackDamage = f.Obj("Panel_Layer_Top/obj_Heavydamage");
    mLoading = f.Obj("Panel_Layer_Top/Loading");
    mTweenRotation_Table = f.Get<TweenRotation>("Sprite_Table");
    // The two spaces are part of the name and have to match the layout.
    mParticleSystemBreakKeyboard = f.Get<ParticleEffect>("Effect_power  hit");
    mParticleSystemIncreaseDamage = f.Get<ParticleEffect>("Effect_power");
    mParticleSystemAutoAttack = f.Get<ParticleEffect>("Effect_hurry");
    mParticleSystemIncreaseMoney = f.Get<ParticleEffect>("Effect_wealth");
    mObj_Bird = f.Obj("Obj_Bird");
    mObj_Bird_Base = f.Obj("Obj_Bird/Obj_Bird_Base");
    mTweenPosition_Bird_X = f.Get<TweenPosition>("Obj_Bird/Obj_Bird_X");
    mTweenPosition_Bird_Y = f.Get<TweenPosition>("Obj_Bird/Obj_Bird_Y");
    mObj_AD_Bonus = f.Obj("Obj_Bird/bonus");
    mSprite_AD_Bonus = f.Get<Sprite>("Obj_Bird/bonus");
    mTweenPos_AD_Bonus = f.Get<TweenPosition>("Obj_Bird/bonus");
    mTweenRotation_AD_Bonus = f.Get<TweenRotation>("Obj_Bird/bonus");
    mParticleSys_AD_Bonus_Light = f.Get<ParticleEffect>("Obj_Bird/bonus/light");
    mObj_AD_Bonus_Got = f.Obj("Obj_Bird/bonus/obj_diamond");
    mObj_Boss = f.Obj("Obj_Boss");
    mObj_Boss_Text = f.Obj("Obj_Boss/obj_text");
    mTexture_BG = f.Get<TextureWidget>("Panel_layer_Back/Texture_floor");
    mTexture_BG1 = f.Get<TextureWidget>("Panel_layer_Back/Texture_floor_1");
    // Templates are copied, never shown themselves.
    for (SceneObject* tmpl : {mObj_Hint_Damage.Get(), mObj_Hint_Money.Get(), mObj_Hint_Diamond.Get(),
                              mObj_Hint_Text.Get(), mObj_Hint_HeavyAttackDamage.Get(), mObj_BackAnimal_Text.Get(),
                              mObj_BackAnimal2_Text.Get(), mObj_Boss_Text.Get()})
        SceneObjectUtil::SetGobjActive(tmpl, false);
    for (int k = 0; k < 4; ++k) {
        mBtn_Skills[k].Bind(mBtn_SkillObjs[k].Get());
        // Bind leaves isInit alone when it gets null. Clearing it makes Click and UpdateCoolDown
        // ignore a button that was bound before a reload and is absent from the new layout.
        if (!mBtn_Skills[k].Obj.Get()) mBtn_Skills[k].isInit = false;
    }
    WireClicks(root);
}

// Each touch area calls exactly one handler, whatever the layout named.
void UI001_Main::WireClicks(engine::SceneObject* root) {
    const Finder f(root);
    // Each second name has to be registered in the constructor. Both boss shapes share one
    // handler, and a button inside a popup has its own entry beside the popup's.
    static constexpr std::pair<const char*, const char*> kClicks[] = {
        {"fail", "ClickToCloseBossFailEffect"},
        {"fail/BTN_AD", "ClickToShowADByContinue"},
        {"Clear", "ClickToCloseBossClearEffect"},
        {"Clear/BTN_AD", "ClickToShowBossClearDoubleDiamondAD"},
        {"Obj_BackAnimals/Animals/Sprite_Animals", "ShowBackAnimalTalk"},
        {"Obj_BackAnimals/up_Animals", "ShowBackBossTalk"},
        {"Btn_ClickMask", "ClickScreen"},
        {"Obj_WorkHpBar/Button_boss", "Btn_Click_ChallengeBoss"},
        {"Obj_Wall/Sprite_Wall", "ClickWall"},
        {"Obj_ButtonList/BTN_skill01", "Btn_Click_Skill01"},
        {"Obj_ButtonList/BTN_skill02", "Btn_Click_Skill02"},
        {"Obj_ButtonList/BTN_skill03", "Btn_Click_Skill03"},
        {"Obj_ButtonList/BTN_skill04", "Btn_Click_Skill04"},
        {"Obj_ButtonList/BTN_achievement", "Btn_Click_Achievement"},
        {"Obj_ButtonList/Button_record", "Btn_Click_Record"},
        {"Obj_ButtonList/BTN_option", "Btn_Click_Option"},
        {"Obj_ButtonList/BTN_buy", "Btn_Click_Shop"},
        {"Obj_Boss/boss02a", "ShowBossTalk"},
        {"Obj_Boss/boss02b", "ShowBossTalk"},
        {"Obj_Mobile", "ClickManualShowAD"},
        {"Obj_Bird/Obj_Bird_Base", "ClickBird"},
    };
    engine::Handle<engine::Component> self(this);
    for (const auto& [path, method] : kClicks) {
        engine::SceneObject* obj = f.Obj(path);
        if (!obj) continue;
        // An area laid out without a collider gets one, so that a touch has something to hit.
        if (!obj->GetComponent<engine::BoxCollider>()) obj->AddComponent<engine::BoxCollider>();
        // Click actions that the layout placed on the trigger would run next to the button's
        // handler, so they are removed; the trigger's lists for other events stay.
        if (auto* trigger = obj->GetComponent<engine::EventTrigger>())
            trigger->ListFor(engine::PointerEventType::Click).clear();
        engine::Button* button = ComponentUtil::AddMissingComponent<engine::Button>(obj);
        // Drops whatever the layout attached, and keeps a repeated wiring from calling the handler
        // twice.
        button->onClick.clear();
        engine::Handle<engine::SceneObject> source(obj);
        const std::string name = method;
        // Screen and touched object are both held by handle. If the screen is gone the click is
        // ignored; otherwise the handler is given the touched object.
        button->onClick.emplace_back([self, source, name](engine::SceneObject*) {
            if (engine::Component* c = self.Get()) c->CallMethod(name, source.Get());
        });
    }
}

void UI001_Main::OnDestroy() {
    // Takes back what OnLoadComplete gave out, so nothing outside keeps calling into this screen.
    if (mReleaseHook != 0) {
        if (engine::UiEventSystem* events = engine::UiEventSystem::Current()) events->RemoveReleaseHook(mReleaseHook);
        mReleaseHook = 0;
    }
    PlayPause::MainScreenSkills() = nullptr;
    // The outlet was handed over only when the layout loaded, so a screen that never got that far
    // leaves the rules' current outlet alone.
    if (IsLoaded()) RulesHost::SetScreens(nullptr);
    UISingleton<UI001_Main>::OnDestroy();
}

// ---- showing ----

void UI001_Main::OnShow(bool isShow) {
    // Every show starts from a fresh state, so showing the screen again resets play; hiding
    // changes nothing here.
    if (isShow) initData();
}

void UI001_Main::initData() {
    // The hands' swing time comes from this constant and replaces the duration in the layout.
    // initData writes it on each show, but a reload does not pass through here.
    if (engine::TweenRotation* r = mTweenRotation_RightHand.Get()) r->duration = TIME_ACTION_INTERVAL;
    if (engine::TweenRotation* l = mTweenRotation_LeftHand.Get()) l->duration = TIME_ACTION_INTERVAL;
    InitSkill();
    isWaitToResetData = false;
    isBossFailed = false;
    current_BackAnimatorIdx = 0;
    current_PaperAnimatorIdx = engine::Random::Range(0, 2);
    SetCoin();
    SetStageData();
    ResetPaperObjs();
    SetHpBar();
    SetStageValue();
    ShowChallengeButton(false);
    SetActiveOf(mAnimator_BossEffect.Get(), false);
    SetActiveOf(mParticleSystemBossEff.Get(), false);
    SetActiveOf(mSprite_BossMask.Get(), false);
    ShowBossTime(false);
    SceneObjectUtil::SetGobjActive(mObj_Boss.Get(), false);
    isWaitToDoBackAnimalCoroutine = false;
    isWaitToClearData = false;
    isAutoClickByAD = false;
    proportionOfAutoClickByAD = 0;
    co_IncreaseDamage = engine::TaskHandle();
    isIncreaseDamageByAD = false;
    co_IncreaseMoney = engine::TaskHandle();
    isIncreaseMoneyByAD = false;
    if (GChangeBGSys* bg = GChangeBGSys::Inst()) {
        bg->InitTexture(mTexture_BG.Get(), mTexture_BG1.Get());
        bg->ChangeBG();
    }
    CheckAchievementGotNew();
    SetCurrentPhiz();
    SceneObjectUtil::SetGobjActive(mObj_Bird.Get(), false);
    mTime_Pause = 0;
    mIdx_Back_animal = 1;
    mLoadingShown = false;
    SceneObjectUtil::SetGobjActive(mLoading.Get(), false);
    // On the very first play the figure enters with "Po_in". The flag stays set for now, because
    // CheckToEnablePOAnimator uses it to wait for the end of that animation.
    if (GData::PlayerData.IsFirstTimePlay) {
        if (engine::Animator* po = mAnimator_Po.Get()) {
            po->SetEnabled(true);
            po->Rebind();
            po->Play("Po_in");
        }
    }
    // The answer is not used: the screen goes on in the same way whether a tutorial starts or not.
    GFunction::CheckTeaching(1);
    ShowButtonList();
    // Set last, because Update takes nowHp == 0 for a finished stage once this is true, and before
    // the first setup that value says nothing.
    isInitDataOK = true;
}

// ---- pause test and escape ----

bool UI001_Main::IsUIPause() const {
    // The test reads flags instead of the widgets' visibility, so the answer stays the same across
    // a layout reload. Loading counts only while the fail popup is bound.
    return mBossClearShown || mBossFailShown || (mObj_AnimatorBossFail.Get() && mLoadingShown);
}

void UI001_Main::DoEscape() {
    // Escape closes the popup that is up, as a touch on it would, and the clear popup goes first.
    // No object was touched, so the handlers get null. Only without a popup does it lead to
    // quitting.
    if (mBossClearShown) ClickToCloseBossClearEffect(nullptr);
    else if (mBossFailShown) ClickToCloseBossFailEffect(nullptr);
    else GFunction::CheckToQuitGame();
}

// ---- the per-frame driver ----

void UI001_Main::Update() {
    if (!IsLoaded()) return;
    CheckToEnablePOAnimator();
    UpdateToShowBackAnimal();
    UpdateHint();
    // Health stays at 0 while the stage waits for its reset, so without the isWaitToResetData test
    // the same stage would be finished and counted again on the next frame.
    if (nowHp == 0 && !isWaitToResetData && isInitDataOK) {
        GFunction::ChangeCountOfAchievement(EAchievementKind::ClearStageTimes, -1);
        StageKO();
    }
    // Called for all buttons alike; unbound, idle and paused ones return at once.
    for (Skill_Button& button : mBtn_Skills) button.UpdateCoolDown();
    if (engine::World* world = GetWorld();
        world && world->Input().KeyHeld(engine::InputKind::DebugKey) && !isWaitToResetData && !isWaitToClearData) {
        // The key reads as held on every frame, so the flag is raised before the call and lets one
        // press clear the stage once. initData lowers it again.
        isWaitToClearData = true;
        UserSkill_Clear();
    }
    // The countdown runs only in a boss stage that is not waiting for its reset; a non-zero
    // mTime_Pause means that it is paused.
    if (isBoss && !isWaitToResetData && mTime_Pause == 0) UpdateBossCountdown();
    HandleDesktopKeys();
}

void UI001_Main::CheckToEnablePOAnimator() {
    // After the first play this returns at once, so the per-frame call costs next to nothing.
    if (!GData::PlayerData.IsFirstTimePlay || !isInitDataOK) return;
    engine::Animator* po = mAnimator_Po.Get();
    // Waits only while "Po_in" is still playing. With no animator, or one in another state, the
    // first-play flag is cleared straight away, so a missing figure cannot hold it up.
    if (po && po->IsInState("Po_in") && !AnimationOver(*po)) return;
    if (po) po->SetEnabled(false);
    GData::PlayerData.IsFirstTimePlay = false;
}

void UI001_Main::UpdateHint() {
    engine::Animator* hint = mAnimator_Hint.Get();
    // isShowHint is a request that waits here: while a hint is still playing, or its object is
    // inactive, the flag stays up and is served on a later frame.
    if (!hint || !hint->IsActiveAndEnabled() || !AnimationOver(*hint)) return;
    hint->Rebind();
    if (!isShowHint) return;
    // The new texts are written between the end of the old animation and the start of the next, so
    // a hint never changes its wording while it plays.
    SetWorkTypeObj();
    SetRankTypeObj();
    hint->Play("Mode hint");
    isShowHint = false;
}

// Desktop play: space taps the work, 1-4 press the skill buttons, F5 reloads
// the layout. Nothing happens while another screen or a boss popup is up.
void UI001_Main::HandleDesktopKeys() {
    engine::World* world = GetWorld();
    if (!world || !Visible()) return;
    const engine::InputQueue& input = world->Input();
    if (input.KeyDown(engine::InputKind::ReloadKey)) ReloadLayout();
    // F5 is read above this test, so a reload also works under a popup or a covering screen, as
    // long as this screen itself is visible. The keys below it do not.
    if (AnotherScreenCovers() || IsUIPause()) return;
    if (input.KeyDown(engine::InputKind::SpaceKey)) ClickScreen(nullptr);
    constexpr engine::InputKind kSkillKeys[] = {engine::InputKind::Digit1Key, engine::InputKind::Digit2Key,
                                                engine::InputKind::Digit3Key, engine::InputKind::Digit4Key};
    for (int k = 0; k < 4; ++k)
        if (input.KeyDown(kSkillKeys[k])) PressSkillKey(k + 1);
}

// ---- layout reload (F5) ----

void UI001_Main::ReloadLayout() {
    if (!IsLoaded()) return;
    // The task gets a handle, since it can wait over several frames and the screen may be
    // destroyed in that time.
    StartTask(ReloadTask(engine::Handle<UI001_Main>(this)));
}

engine::FrameTask UI001_Main::ReloadTask(engine::Handle<UI001_Main> self) {
    UI001_Main* screen = self.Get();
    if (!screen) co_return;
    const std::string name = screen->ResName();
    std::shared_ptr<engine::Prefab> prefab;
    // A designer may point the game at the layout sources to skip the content build.
    if (const char* dir = std::getenv("BRINDLEX_LAYOUT_DIR"); dir && *dir) {
        const std::string path = std::string(dir) + "/" + name + ".json";
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The text is read through the buffer, which leaves `in` as opening it did, so this is
        // false only when the file could not be opened. An empty file still makes a prefab, and
        // Instantiate then decides.
        if (in) prefab = std::make_shared<engine::LayoutPrefab>(text.str(), name + ".json");
        else engine::Log::Error(name, ": no layout file ", path);
    } else {
        auto holder = std::make_shared<ResObj>();
        co_yield ScreenHooks::LoadLayout(name, holder);
        // The plain pointer may be stale after the wait, so it is fetched from the handle again
        // before any use.
        if (!(screen = self.Get())) co_return;
        // An asset that failed to load or is not a prefab gives null here and ends in the error
        // below. `prefab` holds its own share, so letting go of the holder does not take the
        // layout away.
        prefab = std::dynamic_pointer_cast<engine::Prefab>(holder->loadedObj);
        holder->DelObj();
    }
    // A broken file leaves the layout on screen as it was.
    engine::SceneObject* copy = prefab ? prefab->Instantiate(screen->Owner()) : nullptr;
    if (!copy) {
        engine::Log::Error(name, ": reload found no usable layout; the old one stays");
        co_return;
    }
    // Has to change before RebindAfterReload, because BindLayout gives it to mCopies. Otherwise
    // the new templates would be looked up in the old layout's text.
    screen->mLayoutTemplate = prefab;
    copy->SetLocalPosition(engine::Vec3::Zero());
    copy->SetLocalScale(engine::Vec3::One());
    copy->SetName(name);
    UIUtil::CorrectCamera(copy);
    UIUtil::AutoTranslate(copy);
    // mLayoutCopy still points at the old tree here and BindLayout overwrites it, so the old tree
    // has to be destroyed first or nothing would lead to it any more.
    if (engine::SceneObject* old = screen->mLayoutCopy.Get()) screen->GetWorld()->Destroy(old);
    screen->RebindAfterReload(copy);
    engine::Log::Info(name, ": layout reloaded");
}

// The new widgets show what the fields hold: nothing of play is reset.
void UI001_Main::RebindAfterReload(engine::SceneObject* copy) {
    // Comes first, because every call below writes to the widgets that the fields now point to.
    BindLayout(copy);
    const float now = static_cast<float>(engine::Time::FrameTime());
    for (int k = 0; k < 4; ++k) {
        Skill_Button& button = mBtn_Skills[k];
        const TSkillData skill = GFunction::GetSkillDataBySkillIdx(k + 1);
        // InitData lowers isCoolDown, so a busy button is left out and keeps its end times; the
        // next UpdateCoolDown fills its new bars from them.
        if (!button.isCoolDown) button.InitData();
        // Follows InitData, which sets isCanUse to true for any skill. A DisplayLv of 0 means not
        // learned, so the button is locked and gets its mask.
        button.isCanUse = skill.DisplayLv != 0;
        button.ShowUselessMask(!button.isCanUse);
        // Being busy covers both running and cooling, so the time decides: with Time_DurationOver
        // at 120, the running bar shows at 110 and stays hidden at 130.
        button.ShowRunning(button.isCoolDown && now < button.Time_DurationOver);
        if (engine::TextureWidget* icon = button.SkillTexture.Get()) GTextureSys::SetTexture(icon, skill.IconName);
    }
    SetCoin();
    SetHpBar();
    SetStageValue();
    SetWorkTypeObj();
    SetRankTypeObj();
    SetCurrentPhiz();
    // Paper type and pile index come from the fields, so the same sheets appear as before the
    // reload instead of a newly drawn pile as in initData.
    SetSpriteOfPaperObjs(nowShowPaperType, current_PaperAnimatorIdx);
    SetPaper();
    CheckAchievementGotNew();
    ShowButtonList();
    // A new tree shows what its designer left switched on, so from here on visibility is put back
    // from the flags.
    SceneObjectUtil::SetGobjActive(mBtn_ChallengeBoss.Get(), mChallengeShown);
    // Boss, boss effect and countdown go together: visible during a boss stage, hidden once it
    // waits for its reset.
    SceneObjectUtil::SetGobjActive(mObj_Boss.Get(), isBoss && !isWaitToResetData);
    SetActiveOf(mParticleSystemBossEff.Get(), isBoss && !isWaitToResetData);
    ShowBossTime(isBoss && !isWaitToResetData);
    // The boss entrance, its mask and the bird are short shows whose progress is not restored, so
    // they are hidden instead of starting again in the middle of play.
    SetActiveOf(mAnimator_BossEffect.Get(), false);
    SetActiveOf(mSprite_BossMask.Get(), false);
    SceneObjectUtil::SetGobjActive(mObj_Bird.Get(), false);
    SceneObjectUtil::SetGobjActive(mLoading.Get(), mLoadingShown);
    SceneObjectUtil::SetGobjActive(mObj_AnimatorBossFail.Get(), mBossFailShown);
    SceneObjectUtil::SetGobjActive(mObj_AnimatorBossSuccess.Get(), mBossClearShown);
    // These effects last as long as their boost, so they follow the flags that say whether it is
    // still running.
    ShowEffect(mParticleSystemAutoAttack, mAutoClicking);
    ShowEffect(mParticleSystemIncreaseDamage, isIncreaseDamage);
    ShowEffect(mParticleSystemIncreaseMoney, isIncreaseMoney);
}

// ---- small widget helpers ----

void UI001_Main::SetActiveOf(engine::Component* c, bool active) {
    // Takes the plain pointer from a handle, so callers can pass a widget that the layout lacks
    // and nothing happens.
    if (c) SceneObjectUtil::SetGobjActive(c->Owner(), active);
}

void UI001_Main::ShowBossTime(bool show) {
    // The group is preferred; without one in the layout, the label is switched on its own.
    if (engine::SceneObject* group = mObj_BossTime.Get()) SceneObjectUtil::SetGobjActive(group, show);
    else SetActiveOf(mlbl_BossTime.Get(), show);
}

}  // namespace brindlex
