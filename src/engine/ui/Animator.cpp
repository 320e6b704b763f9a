/*
 * Plays clips by adding each frame's time to an elapsed counter and sampling every track of the
 * current clip at that time. Sampling resolves the track's path to an object, records the
 * property's value the first time, then writes the key or blend for the moment. Rebind() writes
 * the recorded values back, so they have to be taken before the first write; Sample() keeps that
 * order by resolving before it applies.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweens.h"

namespace engine {

// Exact, case-sensitive match; out keeps its old value when the name is unknown.
bool ParseAnimatedProperty(const std::string& name, AnimatedProperty& out) {
    static const std::pair<const char*, AnimatedProperty> kNames[] = {
        {"position", AnimatedProperty::Position}, {"rotation", AnimatedProperty::Rotation},
        {"scale", AnimatedProperty::Scale},       {"alpha", AnimatedProperty::Alpha},
        {"active", AnimatedProperty::Active},     {"sprite", AnimatedProperty::Sprite}};
    for (const auto& [n, p] : kNames)
        if (name == n) {
            out = p;
            return true;
        }
    return false;
}

Animator::Animator() {
    RegisterMethod("Rebind", [this] { Rebind(); });
}

void Animator::AddState(const std::string& state, std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    if (mDefault.empty()) mDefault = state;
    mStates[state] = std::move(clip);
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const auto it = mStates.find(state);
    if (it == mStates.end()) {
        Log::Error("Animator on ", Owner() ? Owner()->Name() : std::string("?"), " has no state ", state);
        return;
    }
    mCurrent = state;
    const float length = it->second->length > 0.0f ? it->second->length : 0.0f;
    // Negative and non-finite times start at 0; a 2 s clip played from 0.25 starts 0.5 s in.
    mElapsed = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) * length : 0.0f;
    mPlaying = true;
    // Sampled at once, so the first pose is set without waiting for the next Update().
    Sample(*it->second, mElapsed);
}

float Animator::NormalizedTime() const {
    const auto it = mStates.find(mCurrent);
    if (it == mStates.end()) return 0.0f;
    // With a 2 s clip, 5 s elapsed gives 2.5. A clip without length reports 1, so a wait for its
    // end finishes at once.
    return it->second->length > 0.0f ? mElapsed / it->second->length : 1.0f;
}

void Animator::Rebind() {
    for (auto& [key, bound] : mBound) {
        SceneObject* object = bound.object.Get();
        if (object == nullptr || !bound.captured) continue;
        // The property number follows the last bar, so a path that itself holds a bar still splits
        // correctly.
        const auto bar = key.rfind('|');
        ApplyKey(*object, static_cast<AnimatedProperty>(std::stoi(key.substr(bar + 1))), bound.initial);
    }
    mCurrent.clear();
    mElapsed = 0.0f;
    mPlaying = false;
    if (!mDefault.empty() && HasState(mDefault)) Play(mDefault);
}

void Animator::Start() {
    mStartedOnce = true;
    // A state played before Start() is kept, since mCurrent is then set.
    if (mCurrent.empty() && !mDefault.empty() && HasState(mDefault)) Play(mDefault);
}

void Animator::OnEnable() {
    // Until Start() has run this does nothing, so an earlier Play() is left alone.
    if (mStartedOnce && !mDefault.empty() && HasState(mDefault)) Play(mDefault);
}

void Animator::Update() {
    if (!mPlaying) return;
    const auto it = mStates.find(mCurrent);
    if (it == mStates.end()) return;
    mElapsed += static_cast<float>(Time::DeltaTime()) * speed;
    // A negative speed runs backwards but stops at the beginning.
    if (mElapsed < 0.0f) mElapsed = 0.0f;
    Sample(*it->second, mElapsed);
}

SceneObject* Animator::Resolve(const AnimationTrack& track) {
    const std::string key = track.path + '|' + std::to_string(static_cast<int>(track.property));
    Bound& bound = mBound[key];
    SceneObject* object = bound.object.Get();
    if (object == nullptr) {
        object = track.path.empty() ? Owner() : (Owner() ? Owner()->FindChild(track.path) : nullptr);
        bound.object = object;
    }
    // One entry serves all states that animate this property, so a second state does not record a
    // value the first has already changed.
    if (object && !bound.captured) Capture(track, *object, bound);
    return object;
}

void Animator::Capture(const AnimationTrack& track, SceneObject& object, Bound& bound) {
    switch (track.property) {
    case AnimatedProperty::Position: bound.initial.vector = object.LocalPosition(); break;
    case AnimatedProperty::Rotation: bound.initial.vector = object.LocalEulerAngles(); break;
    case AnimatedProperty::Scale: bound.initial.vector = object.LocalScale(); break;
    case AnimatedProperty::Alpha: bound.initial.number = TweenAlpha::CurrentAlpha(object); break;
    case AnimatedProperty::Active: bound.initial.flag = object.ActiveSelf(); break;
    case AnimatedProperty::Sprite:
        if (const Sprite* s = object.GetComponent<Sprite>()) bound.initial.name = s->SpriteName();
        break;
    }
    bound.captured = true;
}

void Animator::ApplyKey(SceneObject& object, AnimatedProperty property, const AnimationKey& key) {
    switch (property) {
    case AnimatedProperty::Position: object.SetLocalPosition(key.vector); break;
    case AnimatedProperty::Rotation: object.SetLocalEulerAngles(key.vector); break;
    case AnimatedProperty::Scale: object.SetLocalScale(key.vector); break;
    case AnimatedProperty::Alpha: TweenAlpha::SetAlphaOn(object, key.number); break;
    case AnimatedProperty::Active:
        if (object.ActiveSelf() != key.flag) object.SetActive(key.flag);
        break;
    case AnimatedProperty::Sprite:
        if (Sprite* s = object.GetComponent<Sprite>()) s->SetSpriteName(key.name);
        break;
    }
}

void Animator::Sample(const AnimationClip& clip, float time) {
    float t = time;
    // A looping 2 s clip at 5 s samples 1 s; a non-looping one holds at 2 s.
    if (clip.length > 0.0f) t = clip.loop ? std::fmod(time, clip.length) : std::min(time, clip.length);
    for (const AnimationTrack& track : clip.tracks) {
        if (track.keys.empty()) continue;
        SceneObject* object = Resolve(track);
        if (object == nullptr) continue;
        // Last key at or before t, and the one after it.
        std::size_t next = 0;
        while (next < track.keys.size() && track.keys[next].time <= t) ++next;
        // With keys at 0, 1 and 3 s and t = 1.5, next ends at 2, so this is the 1 s key. Ahead of
        // the first key, the first key itself is used.
        const AnimationKey& before = track.keys[next == 0 ? 0 : next - 1];
        const bool stepped = track.property == AnimatedProperty::Active || track.property == AnimatedProperty::Sprite;
        if (next == 0 || next == track.keys.size() || stepped) {
            ApplyKey(*object, track.property, before);
            continue;
        }
        const AnimationKey& after = track.keys[next];
        const float span = after.time - before.time;
        // In the same case, (1.5 - 1) / (3 - 1) = 0.25.
        const float f = span > 0.0f ? (t - before.time) / span : 1.0f;
        AnimationKey blended = before;
        // Euler angles blend per component: 350 to 10 degrees passes through 180, not through 0.
        blended.vector = before.vector + (after.vector - before.vector) * f;
        blended.number = before.number + (after.number - before.number) * f;
        ApplyKey(*object, track.property, blended);
    }
}

}  // namespace engine
