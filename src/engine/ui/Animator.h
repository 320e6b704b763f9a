#pragma once
// Plays named states, each an animation clip, on its object and children.
// NormalizedTime counts on past 1 (the integer part is the loops done), as
// screens wait for "normalized time >= 1" to know a clip has played.
// Becoming enabled again (object shown, component enabled) restarts the
// default state, so a popup's entrance plays each time it is shown.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

class Animator : public Component {
public:
    Animator();

    void AddState(const std::string& state, std::shared_ptr<const AnimationClip> clip);
    bool HasState(const std::string& state) const { return mStates.count(state) > 0; }
    // The state played on start and after Rebind (default: the first added).
    void SetDefaultState(const std::string& state) { mDefault = state; }
    const std::string& DefaultState() const { return mDefault; }

    // Starts a state at a normalized time; an unknown state is logged and ignored.
    void Play(const std::string& state, float normalizedTime = 0.0f);
    const std::string& CurrentState() const { return mCurrent; }
    bool IsInState(const std::string& state) const { return mCurrent == state; }
    float NormalizedTime() const;
    float speed = 1.0f;

    // Puts every animated property back to its value before animating and
    // restarts the default state.
    void Rebind();

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Bound {
        Handle<SceneObject> object;
        AnimationKey initial;
        bool captured = false;
    };
    SceneObject* Resolve(const AnimationTrack& track);
    void Capture(const AnimationTrack& track, SceneObject& object, Bound& bound);
    void Sample(const AnimationClip& clip, float time);
    void ApplyKey(SceneObject& object, AnimatedProperty property, const AnimationKey& key);

    std::map<std::string, std::shared_ptr<const AnimationClip>> mStates;
    std::string mDefault;
    std::string mCurrent;
    float mElapsed = 0.0f;
    bool mPlaying = false;
    bool mStartedOnce = false;
    // Keyed by "path|property" so every property is captured once.
    std::map<std::string, Bound> mBound;
};

}  // namespace engine
