/*
 * Starts and checks panel animations for story scenes, plays their sounds and returns to the main
 * screen.
 */
#include "screens/StoryPlayback.h"

#include "app/ScreenDirectory.h"
#include "audio/AudioSys.h"
#include "engine/SceneObject.h"
#include "engine/ui/Animator.h"

namespace brindlex::story {

namespace {
constexpr int kMusicPlay = 1;
}

bool IsAnimatorPlaying(const engine::Animator* animator) {
    if (animator == nullptr) return false;
    // Time 1.0 is one full pass, so a looping state also counts as finished after its first round.
    return animator->NormalizedTime() < 1.0f;
}

void PlayFromStart(engine::Animator* animator) {
    if (!animator || !animator->Owner()) return;
    animator->SetEnabled(true);
    animator->Rebind();
    // The state is looked up by the object's name, so the two names must stay equal.
    animator->Play(animator->Owner()->Name());
}

void PlaySound(int id) {
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(id);
}

void BackToPlay() {
    if (!ScreenDirectory::ExistAndVisible("UI001_Main")) ScreenDirectory::Show("UI001_Main", true);
    if (AudioSys* audio = AudioSys::Inst()) audio->PlayMusic(kMusicPlay);
}

}  // namespace brindlex::story
