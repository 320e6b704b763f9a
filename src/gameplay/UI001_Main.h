#pragma once
// The play screen: the stage being worn down, the pile of work the player
// taps, the character, the skill buttons, the coin and stage labels, the boss
// fights. It stays loaded for the whole run; the other screens open over it.
// Play state lives in fields, never in widgets, so a layout reload (F5) only
// binds the new widgets again.
//
// The screen's parts live in their own files, in the order of play:
//   UI001_Main.cpp         fields, binding the layout, showing, the per-frame driver
//   UI001_Main_Stage.cpp   stage set-up, the pile of work, labels, the character's look
//   UI001_Main_Attack.cpp  taps, damage, floating texts, stage end, coins, background figures
//   UI001_Main_Boss.cpp    the boss entrance, countdown, clear and fail popups
//   UI001_Main_Skills.cpp  the four skills, automatic clicking, pausing, cool-downs

#include <array>
#include <memory>
#include <string>

#include "app/UISingleton.h"
#include "engine/Handle.h"
#include "engine/Math3D.h"
#include "engine/TaskRunner.h"
#include "gameplay/MainScreenRulesOutlet.h"
#include "gameplay/Skill_Button.h"
#include "gameplay/TemplateCopies.h"
#include "rules/GEnums.h"

namespace engine {
class Animator;
class BoxCollider;
class Label;
class ParticleEffect;
class ProgressBar;
class Sprite;
class TextureWidget;
class TweenPosition;
class TweenRotation;
}  // namespace engine

namespace brindlex {

class UI001_Main : public UISingleton<UI001_Main> {
public:
    // ---- constants (seconds) ----
    static constexpr float TIME_ACTION_INTERVAL = 0.075f;
    static constexpr float TIME_ACTION_INTERVAL_MANUAL = 0.05f;
    static constexpr float TIME_WAIT_TO_RESET = 3.0f;
    static constexpr float TIME_BUTTON_USE_ICON_SHOW = 0.1f;
    static constexpr float TIME_WAIT_TO_SHOW_BACKANIMAL = 0.1f;
    static constexpr float TIME_DESTORY_HIT_PARTICLE = 0.5f;
    static constexpr float TIME_DESTORY_CLEAR_PARTICLE = 1.5f;
    static constexpr float TIME_CLEAR_PARTICLE_DELAY_TO_CLEAR_DATA = 0.5f;

    enum class ShowPaperType : int { Normal_Six = 0, Heavy_Nine = 1 };

    const std::array<std::string, 4> STR_ANIMATOR_BACKANIMAL{"Default State", "Animal_move_01", "Animal_move_03",
                                                              "Animal_up"};
    const std::array<std::string, 8> STR_PAPER_SPRITE_NAME{"work01",  "work02",  "work03",  "work04",
                                                            "work01a", "work02a", "work03a", "work04a"};
    // Disappearance rank of each sheet position per pile shape (0: position unused).
    const int SpriteIdxOfShowPaperType[2][9] = {{3, 2, 1, 4, 5, 6, 0, 0, 0}, {3, 2, 1, 4, 5, 7, 6, 8, 9}};

    UI001_Main();

    // ---- play state ----
    bool isBoss = false;
    double fullHp = 0;
    double nowHp = 0;
    double continueBossFullHp = 0;
    double continueBossNowHp = 0;
    bool isWaitToResetData = false;
    bool isWaitToClearData = false;
    bool isIncreaseDamage = false;
    bool isIncreaseMoney = false;
    bool isInitDataOK = false;
    bool isWaitToDoBackAnimalCoroutine = false;
    ShowPaperType nowShowPaperType = ShowPaperType::Normal_Six;
    int current_BackAnimatorIdx = 0;   // 0: the walking figure, 1: the peeking one
    int current_PaperAnimatorIdx = 0;  // pile 1 or 2, as row 0 or 1
    float boss_LimitTime = 0;
    double rate_IncreaseMoney = 0;
    double rate_IncreaseDamage = 0;
    float autoClick_TimesPerSec = 0;  // seconds between automatic clicks
    bool isBossFailed = false;
    EWorkType workType = EWorkType::Planning;
    ERankType rankType = ERankType::Normal;
    bool isShowHint = false;
    bool isAutoClickByAD = false;
    bool isIncreaseDamageByAD = false;
    bool isIncreaseMoneyByAD = false;
    double proportionOfAutoClickByAD = 0;
    engine::TaskHandle co_IncreaseDamage;
    engine::TaskHandle co_IncreaseMoney;
    engine::TaskHandle mTask_AcceptTaps;  // the new pile's 0.5 s wait
    float time_Manual_lastClick = 0;
    float time_lastShowClickHint = 0;
    double attackBonus_AutoClick = 1.0;
    float mTime_Pause = 0;
    int mIdx_Back_animal = 1;
    bool mIsShowAnimalhint = false;
    std::array<Skill_Button, 4> mBtn_Skills{};

    // ---- showing and the frame (UI001_Main.cpp) ----
    void initData();
    bool IsUIPause() const;
    void DoEscape();
    // Binds the widgets of a freshly loaded layout copy again (F5 reload); play goes on.
    void ReloadLayout();

    // ---- stage set-up (UI001_Main_Stage.cpp) ----
    void SetStageData();
    void SetStageRandonParameter();
    void SetStageValue();
    void SetWorkTypeObj();
    void SetRankTypeObj();
    void ResetPaperObjs();
    void SetSpriteOfPaperObjs(ShowPaperType type, int kind_idx);
    void SetPaper();
    void SetCoin();
    void SetHpBar();
    void SetCurrentPhiz();
    void ShowButtonList();
    void ShowButtonList(int step);
    void CheckAchievementGotNew();

    // ---- attacks and stage clearing (UI001_Main_Attack.cpp) ----
    void ClickScreen(engine::SceneObject* go);
    void ClickScreen(engine::SceneObject* go, bool isAuto);
    void ClickWall(engine::SceneObject* go);
    void DoAttack(bool isAuto);
    double GetAttackValue(bool isAuto, bool& isCriticle, bool isHeavyAttack);
    void DoAllThingAfterDoAttack(double damage, bool isCriticle, bool isAuto, bool isHeavyAttack);
    void ShowHint(const std::string& str, int kind, bool iscriticle);
    void ShowHitParticle(engine::Vec3 pos);
    void ShowClearParticle();
    void StageKO();
    void DoGoToNextStage();
    void CheckCG();
    void ShowLoading(bool isShow, bool isInvoke);
    void CloseLoading();
    void ClearStage();
    void SetAndGoToStage(int stage);
    void ShowBackAnimalTalk(engine::SceneObject* go);
    void ShowBackBossTalk(engine::SceneObject* go);
    // The bird that crosses the screen with a bag: sent by the ad scheduler.
    bool ShowBird();
    void ClickBird(engine::SceneObject* go);
    void DropBonusBag();
    void DropBonusBagOK();
    void CloseBird();
    // The desk phone: lit by the ad scheduler when the player-requested ad is due.
    void OpenObjsOfManualShowAD();
    void ClickManualShowAD(engine::SceneObject* go);
    void ManualShowAD();
    void Btn_Click_Shop(engine::SceneObject* go);
    void Btn_Click_Achievement(engine::SceneObject* go);
    void Btn_Click_Record(engine::SceneObject* go);
    void Btn_Click_Option(engine::SceneObject* go);

    // ---- boss stages (UI001_Main_Boss.cpp) ----
    void ShowBossEffect();
    void ShowBossKOEffect();
    void ClickToCloseBossClearEffect(engine::SceneObject* go);
    void ClickToShowBossClearDoubleDiamondAD(engine::SceneObject* go);
    void CloseBossClearEffect();
    void ClearBossToGetBonusReward();
    void ClearBossToAddDiamond();
    void BossFightFail();
    void ShowBossFailEffect();
    void ClickToCloseBossFailEffect(engine::SceneObject* go);
    void ClickToShowADByContinue(engine::SceneObject* go);
    void CloseBossFailEffect();
    void CancelContinueBossStage();
    void ContinueBossStage();
    void Btn_Click_ChallengeBoss(engine::SceneObject* go);
    void DoGoToLastStage();
    void ShowBossTalk(engine::SceneObject* go);

    // ---- skills (UI001_Main_Skills.cpp) ----
    void InitSkill();
    void SetSkillButton(int skillidx);
    void Btn_Click_Skill01(engine::SceneObject* go);
    void Btn_Click_Skill02(engine::SceneObject* go);
    void Btn_Click_Skill03(engine::SceneObject* go);
    void Btn_Click_Skill04(engine::SceneObject* go);
    void ReadyToDoAutoClick(float duration, float timespersec);
    void DoAutoClcik();
    void CloseAutoClick();
    void IncreaseDamage(float duration_time, double rate);
    void IncreaseMoney(float duration_time, double rate);
    void UserSkill_HeavyAttack(double proportion);
    void UserSkill_Clear();
    void PauseSkills(bool pause);
    void ClearSkillsCoolDown();
    void DoAutoClickByAD();
    void DoIncreaseDamageByAD();
    void DoIncreaseMoneyByAD();
    void DoAutoClickByTeaching();
    // Key 1-4 on the desktop: presses a skill button only when it is shown and usable.
    bool PressSkillKey(int skillidx);

    // The challenge button is on screen (the player farms before a lost boss).
    bool IsChallengeBossShown() const { return mChallengeShown; }
    // Template copies built so far (floating texts, sparks, bubbles).
    int CopiesBuilt() const { return mCopies.Built(); }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void Update() override;
    void OnDestroy() override;

private:
    // ---- driver steps ----
    void CheckToEnablePOAnimator();
    void UpdateToShowBackAnimal();
    void UpdateHint();
    void UpdateBossCountdown();
    void HandleDesktopKeys();
    void BindLayout(engine::SceneObject* root);
    void WireClicks(engine::SceneObject* root);
    void RebindAfterReload(engine::SceneObject* copy);
    static engine::FrameTask ReloadTask(engine::Handle<UI001_Main> self);
    static void SetActiveOf(engine::Component* c, bool active);
    void ShowBossTime(bool show);
    void ShowChallengeButton(bool show);
    void ShowBossClearPopup(bool show);
    void ShowBossFailPopup(bool show);

    // ---- attack helpers ----
    void DoAllAction();
    void ModelDoAction();
    void ShakeTable();
    void ShowIncreaseDamageHitEffect();
    void ShowAttackHint(double damage, bool isCriticle, bool isHeavyAttack);
    void ShowAttackParticle();
    void GotoNextStage();
    void ShowBirdItself(bool show);
    void PrepareToDoResetData();
    void PlayCoinEff();
    void ClearStageToAddCoin();
    float CoinEffectSeconds() const;
    void ShowTalkBubble(engine::SceneObject* tmpl, engine::SceneObject* parent, int textId, engine::Vec3 from,
                        engine::Vec3 to, float labelX);
    void ResetAndShowBackAnimal();
    engine::Animator* CurrentBackAnimator() const;
    engine::Animator* CurrentPaperAnimator() const;
    // A copy of a layout template under `parent`, put away after `lifetime` seconds.
    engine::SceneObject* CopyUnder(engine::SceneObject* tmpl, engine::SceneObject* parent, float lifetime);

    // ---- skill helpers ----
    void StartAutoClickTimers(float firstDelay, float remaining);
    void StopAutoClickTimers();
    void StopTaskHandle(engine::TaskHandle& handle);
    void EndIncreaseDamage();
    void EndIncreaseMoney();
    void SaveSkillCoolDown(int skillidx, float cooldown);
    void ClearSkillCoolDownEnd(int skillidx);
    void MakeButtonFireable(Skill_Button& button);
    void ShowEffect(const engine::Handle<engine::ParticleEffect>& fx, bool show);

    // ---- frame tasks ----
    static engine::FrameTask WaitThenAcceptTaps(engine::Handle<UI001_Main> self);
    static engine::FrameTask WaitCoinThenResetPile(engine::Handle<UI001_Main> self, float seconds);
    static engine::FrameTask CloseBossEffectTask(engine::Handle<UI001_Main> self, float seconds);
    static engine::FrameTask ShowBackAnimalTask(engine::Handle<UI001_Main> self);
    static engine::FrameTask IncreaseDamageTask(engine::Handle<UI001_Main> self, float duration);
    static engine::FrameTask IncreaseMoneyTask(engine::Handle<UI001_Main> self, float duration);
    static engine::FrameTask HeavyAttackTask(engine::Handle<UI001_Main> self, double proportion);
    static engine::FrameTask ClearTask(engine::Handle<UI001_Main> self);
    static engine::FrameTask ReleaseAfter(engine::Handle<UI001_Main> self, engine::Handle<engine::SceneObject> obj,
                                          float seconds);
    void CloseBossEffect();

    // ---- widgets of the layout (rebound on every load) ----
    template <class T>
    using H = engine::Handle<T>;
    H<engine::Sprite> mSprite_BossMask;
    H<engine::ParticleEffect> mParticleSystemCoin;
    H<engine::Animator> mAnimator_BossEffect;
    H<engine::ParticleEffect> mParticleSystemBossComing;
    H<engine::ParticleEffect> mParticleSystemHit;
    H<engine::ParticleEffect> mParticleSystemClear;
    H<engine::SceneObject> mObj_AnimatorBossFail;
    H<engine::SceneObject> mObj_BossFailedContinue;
    H<engine::Label> mLabel_BossFailedContinue;
    H<engine::SceneObject> mObj_AnimatorBossSuccess;
    H<engine::Label> mLabel_CountOfDiamond_WhenClear;
    H<engine::SceneObject> mObj_BossClearGetBonusDiamond;
    H<engine::Label> mLabel_BossClearGetBonusDiamond;
    H<engine::SceneObject> mObj_BackAnimal_Base;
    H<engine::Animator> mAnimator_BackAnimal;
    H<engine::Sprite> mSprite_Animal_1;
    H<engine::SceneObject> mObj_BackAnimal_Text;
    H<engine::Animator> mAnimator_BackAnimal2;
    H<engine::SceneObject> mObj_BackAnimal2_Text;
    H<engine::Animator> mAnimator_Hint;
    H<engine::Label> mlbl_Hint;
    H<engine::Sprite> mSprite_HintBold;
    H<engine::BoxCollider> mCollider_ManualShowAD;
    H<engine::ParticleEffect> mParticleSystem_ManualShowAD;
    H<engine::Sprite> mSprite_ManualShowAD;
    H<engine::Animator> mAnimator_Po;
    H<engine::SceneObject> mObj_Po_RightHand;
    H<engine::SceneObject> mObj_Po_LefttHand;
    H<engine::TweenRotation> mTweenRotation_RightHand;
    H<engine::TweenRotation> mTweenRotation_LeftHand;
    H<engine::Sprite> mSprte_Hand_R;
    H<engine::Sprite> mSprte_Hand_L;
    H<engine::TextureWidget> mTexture_Hat;
    H<engine::Sprite> mSprite_Hat;
    H<engine::Animator> mAnimator_Eye;
    H<engine::Sprite> mSprite_Eyebrow;
    H<engine::Sprite> mSprite_Eye;
    H<engine::Sprite> mSprite_Eye01;
    H<engine::Sprite> mSprite_Mouth;
    H<engine::Sprite> mSprte_Mark;
    H<engine::Sprite> mSprte_Body;
    H<engine::ParticleEffect> mParticleSystemAttack;
    H<engine::ProgressBar> mSlider_HpBar;
    H<engine::Sprite> mSprite_HPBar;
    H<engine::Sprite> mSprite_WorkType;
    H<engine::Label> mlbl_Stage;
    H<engine::Label> mlbl_NextStage;
    H<engine::Label> mlbl_Money;
    H<engine::ParticleEffect> mParticleSystemBossEff;
    H<engine::Label> mlbl_BossTime;
    H<engine::SceneObject> mObj_BossTime;
    H<engine::Label> mlbl_HP;
    H<engine::SceneObject> mBtn_ChallengeBoss;
    H<engine::Animator> mAnimator_PaperAnimator1;
    H<engine::Animator> mAnimator_PaperAnimator2;
    H<engine::ParticleEffect> mParticleSystemSmoke;
    std::array<std::array<H<engine::Sprite>, 9>, 2> mSprite_Papers;
    std::array<std::array<H<engine::ParticleEffect>, 9>, 2> mParticleSystem_PapersDispear;
    std::array<std::array<H<engine::TweenRotation>, 9>, 2> mTweenRotation_Papers;
    H<engine::SceneObject> mObj_Note;
    H<engine::SceneObject> mObj_Achievement;
    H<engine::SceneObject> mObj_AchievementGotNew;
    H<engine::SceneObject> mObj_Option;
    H<engine::SceneObject> mObj_Shop;
    H<engine::SceneObject> mObj_Hint_Damage;
    H<engine::SceneObject> mObj_Hint_Money;
    H<engine::SceneObject> mObj_Hint_Diamond;
    H<engine::SceneObject> mObj_Hint_Text;
    H<engine::SceneObject> mObj_Hint_HeavyAttackDamage;
    H<engine::SceneObject> mLoading;
    H<engine::TweenRotation> mTweenRotation_Table;
    H<engine::ParticleEffect> mParticleSystemBreakKeyboard;
    H<engine::ParticleEffect> mParticleSystemIncreaseDamage;
    H<engine::ParticleEffect> mParticleSystemAutoAttack;
    H<engine::ParticleEffect> mParticleSystemIncreaseMoney;
    H<engine::SceneObject> mObj_Bird;
    H<engine::SceneObject> mObj_Bird_Base;
    H<engine::TweenPosition> mTweenPosition_Bird_X;
    H<engine::TweenPosition> mTweenPosition_Bird_Y;
    H<engine::SceneObject> mObj_AD_Bonus;
    H<engine::Sprite> mSprite_AD_Bonus;
    H<engine::TweenPosition> mTweenPos_AD_Bonus;
    H<engine::TweenRotation> mTweenRotation_AD_Bonus;
    H<engine::ParticleEffect> mParticleSys_AD_Bonus_Light;
    H<engine::SceneObject> mObj_AD_Bonus_Got;
    H<engine::SceneObject> mObj_Boss;
    H<engine::SceneObject> mObj_Boss_Text;
    H<engine::TextureWidget> mTexture_BG;
    H<engine::TextureWidget> mTexture_BG1;

    engine::Handle<engine::SceneObject> mLayoutCopy;
    std::shared_ptr<engine::Prefab> mLayoutTemplate;
    TemplateCopies mCopies;
    MainScreenRulesOutlet mRulesOutlet;
    std::array<H<engine::SceneObject>, 4> mBtn_SkillObjs;
    // What the widgets show, kept here so that a reloaded layout shows it again.
    bool mChallengeShown = false;
    bool mLoadingShown = false;
    bool mBossClearShown = false;
    bool mBossFailShown = false;
    bool mAutoClicking = false;  // automatic clicking runs (its timers may be paused)
    bool mBirdRefused = false;   // the last bird asked for was refused
    int mReleaseHook = 0;
};

}  // namespace brindlex
