/*
 * Drives one button from two end times on the frame clock. Click writes Time_CooldownOver and
 * Time_DurationOver and raises isCoolDown; UpdateCoolDown then compares both with the current
 * frame time and sets bars, masks and effects to match. Bind has to come first, because Click and
 * UpdateCoolDown do nothing while isInit is false, and Cooldown and Duration have to be filled in
 * before Click reads them. Widgets are held by handle, and a bar or icon that is missing is
 * skipped while the timers go on.
 */
#include "gameplay/Skill_Button.h"

#include "engine/Time.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TextureWidget.h"
#include "present/SceneObjectUtil.h"

namespace brindlex {

namespace {
// How long the "use" ring stays after a use.
constexpr float TIME_BUTTON_USE_ICON_SHOW = 0.1f;
const engine::Color kIconReady{1, 1, 1, 1};
const engine::Color kIconCooling{0.5f, 0.5f, 0.5f, 1};

float Now() { return static_cast<float>(engine::Time::FrameTime()); }

template <class T>
T* ChildComponent(engine::SceneObject* parent, const char* name) {
    engine::SceneObject* child = SceneObjectUtil::FindChildSceneObjectByName(parent, name);
    return child ? child->GetComponent<T>() : nullptr;
}

void SetActive(const engine::Handle<engine::SceneObject>& obj, bool active) {
    SceneObjectUtil::SetGobjActive(obj.Get(), active);
}

void SetBar(const engine::Handle<engine::ProgressBar>& bar, float value) {
    if (engine::ProgressBar* b = bar.Get()) b->SetValue(value);
}

void ShowBar(const engine::Handle<engine::ProgressBar>& bar, bool show) {
    if (engine::ProgressBar* b = bar.Get()) SceneObjectUtil::SetGobjActive(b->Owner(), show);
}
}  // namespace

void Skill_Button::Bind(engine::SceneObject* button) {
    // Obj is written before the null test, so a null button leaves Obj empty and isInit as it was;
    // the caller has to clear isInit in that case.
    Obj = button;
    if (!button) return;
    auto find = [button](const char* name) { return SceneObjectUtil::FindChildSceneObjectByName(button, name); };
    Effect_CooldownOver = ChildComponent<engine::ParticleEffect>(button, "Effect");
    ClickCircle = find("USE");
    CooldownBar = ChildComponent<engine::ProgressBar>(button, "Progress Bar");
    DurationBar = ChildComponent<engine::ProgressBar>(button, "Bar");
    CooldownMask = find("mask");
    SkillTexture = ChildComponent<engine::TextureWidget>(button, "Texture");
    UselessMask = find("useless_mask");
    Effect_Working = find("Effect_ working");
    ShowBar(DurationBar, false);
    isInit = true;
}

void Skill_Button::InitData() {
    isCoolDown = false;
    isCanUse = true;
    SetBar(DurationBar, 0);
    SetBar(CooldownBar, 1);
    SetIconReady(true);
    ShowCooldownMask(false);
}

bool Skill_Button::Click(bool isShowClickCircle) {
    // isCoolDown stays true from the click to Time_CooldownOver, the running phase included, so a
    // second click cannot restart the timers.
    if (!isInit || !isCanUse || isCoolDown) return false;
    const float now = Now();
    // Both times count from the click, so Cooldown includes Duration. With Cooldown 60 and
    // Duration 20, a click at 100 runs until 120 and cools until 160.
    Time_CooldownOver = now + Cooldown;
    Time_DurationOver = now + Duration;
    if (isShowClickCircle) SetActive(ClickCircle, true);
    SetBar(CooldownBar, 0);
    SetBar(DurationBar, 0);
    ShowBar(DurationBar, true);
    isCoolDown = true;
    ShowWorkingEffect(true);
    return true;
}

void Skill_Button::UpdateCoolDown() {
    if (!isInit || !isCoolDown || pauseTime > 0) return;
    const float now = Now();
    // Tested before the duration, so a Cooldown no longer than Duration goes straight to ready and
    // never enters the cooling branch.
    if (now >= Time_CooldownOver) {
        if (engine::ParticleEffect* fx = Effect_CooldownOver.Get()) {
            SceneObjectUtil::SetGobjActive(fx->Owner(), true);
            fx->Play();
        }
        SetIconReady(true);
        SetBar(CooldownBar, 1);
        ShowCooldownMask(false);
        ShowBar(DurationBar, false);
        isCoolDown = false;
    } else if (now >= Time_DurationOver) {
        SetIconReady(false);
        ShowCooldownMask(true);
        SetActive(ClickCircle, false);
        const float cooling = Cooldown - Duration;
        // Only the part after the running phase fills this bar: with 60 and 20, cooling is 40, and
        // 30 seconds before the end the bar stands at (40 - 30) / 40 = 0.25.
        SetBar(CooldownBar, cooling > 0 ? (cooling - (Time_CooldownOver - now)) / cooling : 1.0f);
        ShowBar(DurationBar, false);
        ShowWorkingEffect(false);
    } else {
        // Time_CooldownOver - Cooldown gives back the moment of the click, moved along by any
        // pause, so the ring's 0.1 s does not run out during one.
        if (now >= Time_CooldownOver - Cooldown + TIME_BUTTON_USE_ICON_SHOW) SetActive(ClickCircle, false);
        SetBar(DurationBar, Duration > 0 ? (Duration - (Time_DurationOver - now)) / Duration : 1.0f);
    }
}

void Skill_Button::PauseSkill(bool pause) {
    const float now = Now();
    if (pause) {
        // 0 means "not paused": a pause in the very first frame still counts.
        pauseTime = now > 0 ? now : 1e-6f;
        return;
    }
    if (pauseTime > 0) {
        // Moving both ends by the same span keeps the time left unchanged: paused at 110 and
        // resumed at 115, ends of 120 and 160 become 125 and 165.
        const float span = now - pauseTime;
        Time_CooldownOver += span;
        Time_DurationOver += span;
        pauseTime = 0;
    }
}

void Skill_Button::SetIconReady(bool ready) {
    if (engine::TextureWidget* icon = SkillTexture.Get()) icon->SetColor(ready ? kIconReady : kIconCooling);
}

void Skill_Button::ShowCooldownMask(bool show) { SetActive(CooldownMask, show); }
void Skill_Button::ShowUselessMask(bool show) { SetActive(UselessMask, show); }
void Skill_Button::ShowWorkingEffect(bool show) { SetActive(Effect_Working, show); }

void Skill_Button::ShowRunning(bool show) {
    ShowBar(DurationBar, show);
    ShowWorkingEffect(show);
}

}  // namespace brindlex
