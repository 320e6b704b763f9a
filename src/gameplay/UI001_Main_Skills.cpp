// The four active skills: binding their buttons, automatic clicking, the
// power boost, the heavy attack and the money boost; firing them for an ad
// reward or the tutorial; pausing them under popups; their cool-down ends in
// the cool-down file, on the wall clock, so that they survive a restart.

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/TextureWidget.h"
#include "gameplay/GADSysLink.h"
#include "gameplay/MainScreenSound.h"
#include "gameplay/SkillClock.h"
#include "gameplay/UI001_Main.h"
#include "persist/GSaveDataManager.h"
#include "present/SceneObjectUtil.h"
#include "resources/GTextureSys.h"
#include "rules/GConst.h"
#include "rules/GFunction.h"

namespace brindlex {

namespace {
// Frame-clock seconds, for button timers and pauses within one run. Saved cool-down ends use
// SkillClock, and the two must not be compared directly.
float Now() { return static_cast<float>(engine::Time::FrameTime()); }

void SaveCoolDownFile() {
    // Without a save manager the call does nothing; the change then lives only in memory.
    if (GSaveDataManager* saves = GSaveDataManager::Inst()) saves->SaveSkillCDData();
}

// An ad-granted skill: the reward's three percentages scale its running
// time, cool-down and effect.
void ScaleByAdReward(double& duration, double& cooldown, double& effect) {
    // The reward is read at the moment of the click, so it must still be stored in GADSysLink when
    // the skill is fired. All three values are changed in place.
    const TADRewardData r = GADSysLink::Get().ADReward();
    duration = GFunction::GetValueAfterProportionCalculate(duration, r.Para1);
    cooldown = GFunction::GetValueAfterProportionCalculate(cooldown, r.Para2);
    effect = GFunction::GetValueAfterProportionCalculate(effect, r.Para3);
}

// Sets the button's times and starts it; a use that starts counts for the achievement.
bool StartButton(Skill_Button& button, double duration, double cooldown, bool showRing) {
    // Both times are written before Click, so the button starts with the values of this use and
    // not those of the last one.
    button.Cooldown = static_cast<float>(cooldown);
    button.Duration = static_cast<float>(duration);
    // A refused click returns before the achievement is counted. The callers return as well, so no
    // boost starts and no cool-down is saved.
    if (!button.Click(showRing)) return false;
    GFunction::ChangeCountOfAchievement(EAchievementKind::UseSkillTimes, -1);
    return true;
}
}  // namespace

// ---- binding the buttons ----

void UI001_Main::InitSkill() {
    // Skill numbers run from 1 to 4, while mBtn_Skills is indexed from 0 to 3.
    for (int idx = 1; idx <= 4; ++idx) SetSkillButton(idx);
}

void UI001_Main::SetSkillButton(int skillidx) {
    const TSkillData skill = GFunction::GetSkillDataBySkillIdx(skillidx);
    // An Id of 0 is treated as no skill data, and the button is then left as it is.
    if (skillidx < 1 || skillidx > 4 || skill.Id == 0) return;
    Skill_Button& button = mBtn_Skills[static_cast<std::size_t>(skillidx - 1)];
    if (!button.Obj.Get()) return;
    const DateTime now = SkillClock::Now();
    // Only an end still in the future restores the wait; a past one, or the minimum date written
    // by ClearSkillCoolDownEnd, leaves the button's cool-down state untouched.
    if (skill.CoolDownOver > now) {
        button.Cooldown = skill.CoolDown;
        // A clock set back since the save would stretch the wait past the whole cool-down.
        const double left = std::min(SkillClock::SecondsBetween(now, skill.CoolDownOver),
                                     static_cast<double>(std::max(skill.CoolDown, 0.0f)));
        // Carries the wall-clock end over to the frame clock. With 40 of 60 seconds left and a
        // frame time of 5 the wait ends at 45; a clock set back so that 4000 seconds seem to be
        // left is capped at 60 and gives 65.
        button.Time_CooldownOver = Now() + static_cast<float>(left);
        button.isCoolDown = true;
    }
    // A display level of 0 means locked: the button cannot be used and wears the mask, whatever
    // its cool-down.
    button.isCanUse = skill.DisplayLv != 0;
    if (engine::TextureWidget* icon = button.SkillTexture.Get()) GTextureSys::SetTexture(icon, skill.IconName);
    button.ShowUselessMask(!button.isCanUse);
}

bool UI001_Main::PressSkillKey(int skillidx) {
    if (skillidx < 1 || skillidx > 4) return false;
    const Skill_Button& button = mBtn_Skills[static_cast<std::size_t>(skillidx - 1)];
    const engine::SceneObject* obj = button.Obj.Get();
    // A key press does not come through the widget, so the button's presence on screen has to be
    // tested here along with its state.
    if (!obj || !obj->ActiveInHierarchy() || !button.isInit || !button.isCanUse || button.isCoolDown) return false;
    switch (skillidx) {
        case 1: Btn_Click_Skill01(nullptr); break;
        case 2: Btn_Click_Skill02(nullptr); break;
        case 3: Btn_Click_Skill03(nullptr); break;
        default: Btn_Click_Skill04(nullptr); break;
    }
    // True means that the key was passed on to a handler; the button itself may still have refused
    // to start.
    return true;
}

// ---- the cool-down file ----

void UI001_Main::SaveSkillCoolDown(int skillidx, float cooldown) {
    // This is a local copy, so the changes take effect only through SetSkillDataBySkillIdx, which
    // has to come before the file is written.
    TSkillData skill = GFunction::GetSkillDataBySkillIdx(skillidx);
    skill.CoolDown = cooldown;
    // The end counts from the start of the use, not from the end of the running time: 90 seconds
    // from 12:00:00 gives 12:01:30. CoolDown is stored beside it because SetSkillButton uses it as
    // the upper limit of the wait.
    skill.CoolDownOver = SkillClock::AddSeconds(SkillClock::Now(), cooldown);
    GFunction::SetSkillDataBySkillIdx(skillidx, skill);
    SaveCoolDownFile();
}

// The running time is over: a restart finds the skill ready.
void UI001_Main::ClearSkillCoolDownEnd(int skillidx) {
    TSkillData skill = GFunction::GetSkillDataBySkillIdx(skillidx);
    // The earliest date can't lie after the present, so the test in SetSkillButton fails and no
    // wait is restored. The button's own cool-down in the current run is not touched.
    skill.CoolDownOver = SkillClock::MinDate();
    GFunction::SetSkillDataBySkillIdx(skillidx, skill);
    SaveCoolDownFile();
}

// ---- skill 1: automatic clicking ----

void UI001_Main::Btn_Click_Skill01(engine::SceneObject*) {
    Skill_Button& button = mBtn_Skills[0];
    if (!button.isCanUse || button.isCoolDown) return;
    double duration = 0, cooldown = 0, timespersec = 0;
    GFunction::SetAutoAttackSkillData(duration, cooldown, timespersec);
    // DoAutoClickByAD raises the flag before it calls this handler. Unlike in the two boosts,
    // Para3 does not scale the click rate; it is kept apart in proportionOfAutoClickByAD.
    if (isAutoClickByAD) {
        const TADRewardData r = GADSysLink::Get().ADReward();
        duration = GFunction::GetValueAfterProportionCalculate(duration, r.Para1);
        cooldown = GFunction::GetValueAfterProportionCalculate(cooldown, r.Para2);
        proportionOfAutoClickByAD = r.Para3;
    }
    if (!StartButton(button, duration, cooldown, !isAutoClickByAD)) return;
    // Turns clicks per second into seconds between clicks. A rate of 0 or less falls back to the
    // shortest interval instead of dividing by it.
    float interval = timespersec > 0 ? 1.0f / static_cast<float>(timespersec) : TIME_ACTION_INTERVAL;
    // Clicks never come closer together than TIME_ACTION_INTERVAL; a faster rate is made up by a
    // stronger click. If that limit were 0.1, 20 clicks per second would ask for 0.05, so the
    // interval becomes 0.1 and the bonus 2.
    if (interval < TIME_ACTION_INTERVAL) {
        attackBonus_AutoClick = TIME_ACTION_INTERVAL / interval;
        interval = TIME_ACTION_INTERVAL;
    } else {
        attackBonus_AutoClick = 1.0;
    }
    SaveSkillCoolDown(GConst::SKILL_IDX_AUTOATTACK, static_cast<float>(cooldown));
    ReadyToDoAutoClick(static_cast<float>(duration), interval);
}

void UI001_Main::ReadyToDoAutoClick(float duration, float timespersec) {
    main_sound::Play(main_sound::kAutoClickStarts);
    ShowEffect(mParticleSystemAutoAttack, true);
    // Despite the name, this holds the seconds between two clicks, as worked out by
    // Btn_Click_Skill01, and serves as the repeat period below.
    autoClick_TimesPerSec = timespersec;
    StartAutoClickTimers(0.0f, duration);
}

void UI001_Main::StartAutoClickTimers(float firstDelay, float remaining) {
    // The first click comes at once and the repeats follow one interval later: with a delay of 0
    // and an interval of 0.1, at 0, 0.1, 0.2 and so on.
    mAutoClicking = true;
    DoAutoClcik();
    // Timers are found by name, so this spelling must match the method and the strings used to
    // cancel it. Renaming one alone breaks the link without a compile error.
    InvokeRepeating("DoAutoClcik", firstDelay + autoClick_TimesPerSec, autoClick_TimesPerSec);
    Invoke("CloseAutoClick", remaining);
}

void UI001_Main::StopAutoClickTimers() {
    // mAutoClicking is left as it is, so that PauseSkills can tell a halted run from one that has
    // ended.
    CancelInvoke("DoAutoClcik");
    CancelInvoke("CloseAutoClick");
}

void UI001_Main::DoAutoClcik() { ClickScreen(nullptr, true); }

void UI001_Main::CloseAutoClick() {
    mAutoClicking = false;
    ClearSkillCoolDownEnd(GConst::SKILL_IDX_AUTOATTACK);
    CancelInvoke("DoAutoClcik");
    ShowEffect(mParticleSystemAutoAttack, false);
    // Cleared at the end of the run, so the next ordinary tap uses the unscaled values and shows
    // its ring.
    isAutoClickByAD = false;
    proportionOfAutoClickByAD = 0;
}

// ---- skill 2: power boost ----

void UI001_Main::Btn_Click_Skill02(engine::SceneObject*) {
    Skill_Button& button = mBtn_Skills[1];
    if (!button.isCanUse || button.isCoolDown) return;
    double duration = 0, cooldown = 0, proportion = 0;
    GFunction::SetIncreasePowerSkillData(duration, cooldown, proportion);
    // Scaled before the button starts, so the button, the boost and the saved cool-down all work
    // with the same figures.
    if (isIncreaseDamageByAD) ScaleByAdReward(duration, cooldown, proportion);
    if (!StartButton(button, duration, cooldown, !isIncreaseDamageByAD)) return;
    IncreaseDamage(static_cast<float>(duration), proportion);
    SaveSkillCoolDown(GConst::SKILL_IDX_INCREASE_POWER, static_cast<float>(cooldown));
}

void UI001_Main::IncreaseDamage(float duration_time, double rate) {
    // Also called by PauseSkills with the time left and the current rate, so the sound and the
    // effect start again on resuming.
    isIncreaseDamage = true;
    rate_IncreaseDamage = rate;
    main_sound::Play(main_sound::kPowerBoostStarts);
    ShowEffect(mParticleSystemIncreaseDamage, true);
    // The handle is kept so that a pause can stop the wait. It must not replace that of a task
    // still running, or the older task would end the new boost early; hence the checks in
    // PauseSkills and the stop in DoIncreaseDamageByAD.
    co_IncreaseDamage = StartTask(IncreaseDamageTask(engine::Handle<UI001_Main>(this), duration_time));
}

engine::FrameTask UI001_Main::IncreaseDamageTask(engine::Handle<UI001_Main> self, float duration) {
    co_yield engine::WaitForSeconds{duration};
    if (UI001_Main* s = self.Get()) s->EndIncreaseDamage();
}

void UI001_Main::EndIncreaseDamage() {
    ShowEffect(mParticleSystemIncreaseDamage, false);
    isIncreaseDamage = false;
    // Emptied and not stopped, because normally this runs inside the very task the handle refers
    // to.
    co_IncreaseDamage = engine::TaskHandle();
    isIncreaseDamageByAD = false;
    rate_IncreaseDamage = 0;
    ClearSkillCoolDownEnd(GConst::SKILL_IDX_INCREASE_POWER);
}

// ---- skill 3: heavy attack ----

void UI001_Main::Btn_Click_Skill03(engine::SceneObject*) {
    Skill_Button& button = mBtn_Skills[2];
    if (!button.isCanUse || button.isCoolDown) return;
    double proportion = 0, cooldown = 0;
    GFunction::SetHeavyAttackSkillData(proportion, cooldown);
    // A running time of 0 marks a single blow: there is no boost to end later, and PauseSkills has
    // no timer to stop or restart for it.
    if (!StartButton(button, 0, cooldown, true)) return;
    UserSkill_HeavyAttack(proportion);
    SaveSkillCoolDown(GConst::SKILL_IDX_HEAVYATTACK, static_cast<float>(cooldown));
}

void UI001_Main::UserSkill_HeavyAttack(double proportion) {
    StartTask(HeavyAttackTask(engine::Handle<UI001_Main>(this), proportion));
}

engine::FrameTask UI001_Main::HeavyAttackTask(engine::Handle<UI001_Main> self, double proportion) {
    // The particles start at once and the blow lands after the delay, so the HP drops in step with
    // the effect.
    if (UI001_Main* s = self.Get()) s->ShowClearParticle();
    co_yield engine::WaitForSeconds{TIME_CLEAR_PARTICLE_DELAY_TO_CLEAR_DATA};
    // Looked up again after the wait, since the screen may have been destroyed meanwhile; the
    // damage is then dropped.
    UI001_Main* s = self.Get();
    if (!s) co_return;
    bool isCriticle = true;  // always a critical hit
    // Worked out when the blow lands, so it uses the attack value of that moment and not that of
    // the button press.
    const double damage =
        GFunction::GetValueAfterProportionCalculate(s->GetAttackValue(true, isCriticle, true), proportion);
    // HP stops at 0: with 300 left, a damage of 450 gives 0 and one of 120 gives 180.
    s->nowHp = damage >= s->nowHp ? 0.0 : s->nowHp - damage;
    s->SetHpBar();
    s->SetPaper();
    // Called last, when the HP, the bar and the pile already show the blow. It receives the full
    // damage, including any part beyond the HP that was left.
    s->DoAllThingAfterDoAttack(damage, isCriticle, false, true);
}

// ---- skill 4: money boost ----

void UI001_Main::Btn_Click_Skill04(engine::SceneObject*) {
    Skill_Button& button = mBtn_Skills[3];
    if (!button.isCanUse || button.isCoolDown) return;
    double duration = 0, cooldown = 0, effect = 0, proportion = 0;
    GFunction::SetIncreaseMoneySkillData(duration, cooldown, effect, proportion);
    if (isIncreaseMoneyByAD) ScaleByAdReward(duration, cooldown, proportion);
    if (!StartButton(button, duration, cooldown, !isIncreaseMoneyByAD)) return;
    // The proportion becomes the boost's rate, already scaled if an ad granted the skill.
    IncreaseMoney(static_cast<float>(duration), proportion);
    SaveSkillCoolDown(GConst::SKILL_IDX_INCREASE_MONEY, static_cast<float>(cooldown));
}

void UI001_Main::IncreaseMoney(float duration_time, double rate) {
    isIncreaseMoney = true;
    rate_IncreaseMoney = rate;
    main_sound::Play(main_sound::kMoneyBoostStarts);
    ShowEffect(mParticleSystemIncreaseMoney, true);
    // Stored for the same reasons as the power boost's handle: a pause has to stop this wait, and
    // two waits must not overlap.
    co_IncreaseMoney = StartTask(IncreaseMoneyTask(engine::Handle<UI001_Main>(this), duration_time));
}

engine::FrameTask UI001_Main::IncreaseMoneyTask(engine::Handle<UI001_Main> self, float duration) {
    co_yield engine::WaitForSeconds{duration};
    if (UI001_Main* s = self.Get()) s->EndIncreaseMoney();
}

// rate_IncreaseMoney keeps its value.
void UI001_Main::EndIncreaseMoney() {
    ShowEffect(mParticleSystemIncreaseMoney, false);
    // Tells whether the boost is on; the rate cannot, as it outlives the boost.
    isIncreaseMoney = false;
    co_IncreaseMoney = engine::TaskHandle();
    isIncreaseMoneyByAD = false;
    ClearSkillCoolDownEnd(GConst::SKILL_IDX_INCREASE_MONEY);
}

// ---- debug clear ----

void UI001_Main::UserSkill_Clear() { StartTask(ClearTask(engine::Handle<UI001_Main>(this))); }

// Same course as the heavy attack, particles first and the effect after the delay, but it empties
// the HP directly without computing damage or calling DoAllThingAfterDoAttack.
engine::FrameTask UI001_Main::ClearTask(engine::Handle<UI001_Main> self) {
    if (UI001_Main* s = self.Get()) s->ShowClearParticle();
    co_yield engine::WaitForSeconds{TIME_CLEAR_PARTICLE_DELAY_TO_CLEAR_DATA};
    UI001_Main* s = self.Get();
    if (!s) co_return;
    s->nowHp = 0;
    s->SetHpBar();
    s->SetPaper();
    s->isWaitToClearData = false;
}

// ---- pausing ----

void UI001_Main::StopTaskHandle(engine::TaskHandle& handle) {
    // The handle is emptied even when there was nothing to stop, so the caller's member never
    // keeps pointing at a stopped task.
    if (handle) StopTask(handle);
    handle = engine::TaskHandle();
}

void UI001_Main::PauseSkills(bool pause) {
    // Pauses do not nest: a second one keeps the first start time, and a single resume ends them
    // all. A resume without a pause is ignored, so callers may resume without checking first.
    if (pause && mTime_Pause > 0) return;
    if (!pause && mTime_Pause == 0) return;
    const float now = Now();
    for (int k = 0; k < 4; ++k) {
        Skill_Button& button = mBtn_Skills[static_cast<std::size_t>(k)];
        if (!button.isCanUse || !button.isCoolDown) continue;
        // Comes before the checks below, which read the button's Time_DurationOver on resuming.
        button.PauseSkill(pause);
        if (pause) {
            // Only the timers stop here. The flags and rates of the boosts stay, and the resume
            // uses them to see what was running and to start it again.
            if (k == 0) StopAutoClickTimers();
            if (k == 1) StopTaskHandle(co_IncreaseDamage);
            if (k == 3) StopTaskHandle(co_IncreaseMoney);
            continue;
        }
        if (now > button.Time_DurationOver) {
            // The running time is over and no timer is left to end it: end it
            // now rather than leave the boost on for good.
            if (k == 1 && isIncreaseDamage && !co_IncreaseDamage.IsRunning()) EndIncreaseDamage();
            if (k == 3 && isIncreaseMoney && !co_IncreaseMoney.IsRunning()) EndIncreaseMoney();
            // The same rescue for automatic clicking: the run is marked as active but no closing
            // timer is pending.
            if (k == 0 && IsInvoking("CloseAutoClick") == false && mAutoClicking) CloseAutoClick();
            continue;
        }
        const float remaining = button.Time_DurationOver - now;
        // Restarted with the time left and the rate already in force. The running check prevents a
        // second task beside a live one.
        if (k == 3 && !co_IncreaseMoney.IsRunning()) IncreaseMoney(remaining, rate_IncreaseMoney);
        if (k == 1 && !co_IncreaseDamage.IsRunning()) IncreaseDamage(remaining, rate_IncreaseDamage);
        if (k == 0) {
            // Clears any timer left over before new ones are set, so clicks aren't doubled.
            // StartAutoClickTimers clicks at once, so each resume inside the running time brings
            // an immediate click.
            StopAutoClickTimers();
            StartAutoClickTimers(0.0f, remaining);
        }
    }
    if (pause) {
        // 0 means "not paused": a pause in the very first frame still counts.
        mTime_Pause = now > 0 ? now : 1e-6f;
        return;
    }
    // The boss countdown stands still during a pause. With a limit of 130, a pause at 110 and a
    // resume at 150, the limit becomes 170, and 20 seconds are left before and after. A limit of 0
    // means no countdown and must stay 0.
    if (boss_LimitTime != 0) boss_LimitTime += now - mTime_Pause;
    mTime_Pause = 0;
}

void UI001_Main::ClearSkillsCoolDown() {
    // Ends the pause first, so that the boss limit is shifted and no later resume acts on the
    // reset buttons. Boosts this restarts are stopped again in the loop.
    PauseSkills(false);
    for (int idx = 1; idx <= 4; ++idx) {
        // Locked skills are skipped and keep their button state.
        if (GFunction::GetSkillDataBySkillIdx(idx).DisplayLv == 0) continue;
        Skill_Button& button = mBtn_Skills[static_cast<std::size_t>(idx - 1)];
        button.InitData();
        switch (idx) {
            case 1:
                ShowEffect(mParticleSystemAutoAttack, false);
                isAutoClickByAD = false;
                proportionOfAutoClickByAD = 0;
                StopAutoClickTimers();
                // Must be lowered along with the timers, or a later resume could take this for a
                // run that still has to be closed.
                mAutoClicking = false;
                break;
            case 2:
                // The wait is stopped before the flags are reset, so it can't fire later and end a
                // boost started after this.
                StopTaskHandle(co_IncreaseDamage);
                ShowEffect(mParticleSystemIncreaseDamage, false);
                isIncreaseDamage = false;
                isIncreaseDamageByAD = false;
                rate_IncreaseDamage = 0;
                break;
            case 4:
                StopTaskHandle(co_IncreaseMoney);
                ShowEffect(mParticleSystemIncreaseMoney, false);
                isIncreaseMoney = false;
                isIncreaseMoneyByAD = false;
                break;
            // The heavy attack has no timer or effect of its own to stop; resetting its button is
            // enough.
            default: break;
        }
    }
}

// ---- firing for an ad reward or the tutorial ----

void UI001_Main::MakeButtonFireable(Skill_Button& button) {
    // Lets a locked or cooling button pass the guards at the top of the click handlers, so a
    // granted skill fires whatever the button's state was.
    button.isCanUse = true;
    button.isCoolDown = false;
    button.pauseTime = 0;
    button.SetIconReady(true);
    button.ShowCooldownMask(false);
}

void UI001_Main::DoAutoClickByAD() {
    MakeButtonFireable(mBtn_Skills[0]);
    // Without this an older run's closing timer would cut the new one short, and two repeating
    // timers would click side by side.
    StopAutoClickTimers();
    // Set before the handler runs, since the handler picks the reward's scaling by it.
    isAutoClickByAD = true;
    Btn_Click_Skill01(nullptr);
}

void UI001_Main::DoAutoClickByTeaching() {
    MakeButtonFireable(mBtn_Skills[0]);
    StopAutoClickTimers();
    // The tutorial run uses the normal values and shows the ring, even if an ad run was active
    // before.
    isAutoClickByAD = false;
    Btn_Click_Skill01(nullptr);
}

void UI001_Main::DoIncreaseDamageByAD() {
    MakeButtonFireable(mBtn_Skills[1]);
    isIncreaseDamageByAD = true;
    // An older boost's wait would otherwise go on and end the granted one too early.
    StopTaskHandle(co_IncreaseDamage);
    Btn_Click_Skill02(nullptr);
}

void UI001_Main::DoIncreaseMoneyByAD() {
    MakeButtonFireable(mBtn_Skills[3]);
    isIncreaseMoneyByAD = true;
    // As for the power boost, the old wait must be gone before the handler stores a new handle.
    StopTaskHandle(co_IncreaseMoney);
    Btn_Click_Skill04(nullptr);
}

// ---- effects ----

void UI001_Main::ShowEffect(const engine::Handle<engine::ParticleEffect>& fx, bool show) {
    engine::ParticleEffect* effect = fx.Get();
    // A missing effect is passed over, so the skills work without their particles.
    if (!effect) return;
    SceneObjectUtil::SetGobjActive(effect->Owner(), show);
    if (show) effect->Play();
    else effect->Stop();
}

}  // namespace brindlex
