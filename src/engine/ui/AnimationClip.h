#pragma once
// Keyframe tracks over properties of an object and its children. Numbers
// blend linearly between keys; "active" and "sprite" jump at each key.

#include <string>
#include <vector>

#include "engine/Math3D.h"

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale, Alpha, Active, Sprite };

struct AnimationKey {
    float time = 0.0f;
    Vec3 vector;          // position, rotation (euler degrees), scale
    float number = 0.0f;  // alpha
    bool flag = false;    // active
    std::string name;     // sprite
};

struct AnimationTrack {
    std::string path;  // child path below the animated object; empty = the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // sorted by time
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

bool ParseAnimatedProperty(const std::string& name, AnimatedProperty& out);

}  // namespace engine
