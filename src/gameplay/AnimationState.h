#pragma once
// Whether an animator has played its current state to the end; one that plays
// nothing counts as done.

#include "engine/ui/Animator.h"

namespace brindlex {

inline bool AnimationOver(const engine::Animator& animator) {
    return !animator.HasState(animator.CurrentState()) || animator.NormalizedTime() >= 1.0f;
}

}  // namespace brindlex
