#pragma once
// The opening story: six animations over the story panels, each with its
// sounds, then the main screen with the play music. It gives the first memory
// picture when it ends; the skip button is there only once that picture is in.

#include <array>

#include "app/UISingleton.h"
#include "engine/FrameTask.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
}

namespace brindlex {

class UI000_OP : public UISingleton<UI000_OP> {
public:
    static constexpr int COUNT_ANIMATOR = 6;
    static constexpr float TIME_WAIT_TO_CLOSE = 5.0f;
    // The animator objects in the order they play; each has a state of its own name.
    static constexpr std::array<const char*, COUNT_ANIMATOR> ANIMATOR_NAMES = {"01", "02", "021", "03", "031", "04"};

    UI000_OP();

    void Update() override;

    void SetNextAnimator();
    void PlaySound();
    void ClickSkip(engine::SceneObject* go);
    void DoEscape() { ClickSkip(nullptr); }
    static bool IsAnimatorPlaying(const engine::Animator* animator);

    int CurrentIndex() const { return mIdx_CurrectAnimator; }
    bool SkipShown() const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void InitData();
    void SoundLater(int id_sound, float waittime);
    engine::FrameTask ReadyToPlaySound(int id_sound, float waittime);
    engine::FrameTask CloseOP(float waittime);
    void Close();

    std::array<engine::Handle<engine::Animator>, COUNT_ANIMATOR> mAnimatorList;
    engine::Handle<engine::Animator> mCurrectAnimator;
    engine::Handle<engine::SceneObject> mObj_Skip;
    engine::Handle<engine::SceneObject> mBG;
    int mIdx_CurrectAnimator = -1;
    bool mClosing = false;  // the closing wait has been started
};

}  // namespace brindlex
