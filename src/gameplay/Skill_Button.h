#pragma once
// One of the four skill buttons of the main screen: its widgets and its
// timers. A button goes ready -> running -> cooling down -> ready; its times
// are frame times, so a pause (PauseSkill) shifts them instead of using them up.

#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace engine {
class ParticleEffect;
class ProgressBar;
class TextureWidget;
}  // namespace engine

namespace brindlex {

class Skill_Button {
public:
    // Finds the button's children; marks it initialised and hides its running bar.
    void Bind(engine::SceneObject* button);

    // Ready: not cooling down, learned, bars full, icon white, mask hidden.
    void InitData();
    // Starts running and cooling down (Cooldown and Duration set by the caller).
    // False when the button is not bound, not learned or busy.
    bool Click(bool isShowClickCircle);
    // Bars, masks and the end of the cool-down; once per frame.
    void UpdateCoolDown();
    void PauseSkill(bool pause);

    // Icon white (ready) or grey (cooling down).
    void SetIconReady(bool ready);
    void ShowCooldownMask(bool show);
    void ShowUselessMask(bool show);
    void ShowWorkingEffect(bool show);
    // The running bar and the working effect.
    void ShowRunning(bool show);

    engine::Handle<engine::SceneObject> Obj;
    engine::Handle<engine::ParticleEffect> Effect_CooldownOver;
    engine::Handle<engine::SceneObject> ClickCircle;
    engine::Handle<engine::ProgressBar> CooldownBar;
    engine::Handle<engine::ProgressBar> DurationBar;
    engine::Handle<engine::SceneObject> CooldownMask;
    engine::Handle<engine::TextureWidget> SkillTexture;
    engine::Handle<engine::SceneObject> UselessMask;
    engine::Handle<engine::SceneObject> Effect_Working;

    float Cooldown = 0;
    float Duration = 0;
    float Time_CooldownOver = 0;
    float Time_DurationOver = 0;
    bool isInit = false;
    bool isCoolDown = false;
    bool isCanUse = false;
    float pauseTime = 0;
};

}  // namespace brindlex
