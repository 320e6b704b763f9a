#pragma once
// What the opening and the ending share: playing a panel's animation from its
// start, asking whether it still runs, sounds, and the hand-over to play.

#include <string>

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace brindlex::story {

// False for a missing animator; true while its state has not played once through.
bool IsAnimatorPlaying(const engine::Animator* animator);
// Back to the animated values' starting point, then the state named like the animator's object.
void PlayFromStart(engine::Animator* animator);
void PlaySound(int id);
// The main screen shown (when it is not already) with the play music.
void BackToPlay();

}  // namespace brindlex::story
