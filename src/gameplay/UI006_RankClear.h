#pragma once
// The memory picture of a cleared memory stage: an animated frame with the
// picture and the stage number over the paused game. A tap (once the frame has
// come in) unlocks the picture and moves on; on the last memory stage it starts
// the ending instead, which moves on when it ends.

#include "app/UISingleton.h"
#include "engine/FrameTask.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class Label;
class TextureWidget;
}  // namespace engine

namespace brindlex {

class UI006_RankClear : public UISingleton<UI006_RankClear> {
public:
    static constexpr int SOUND_SHOW = 20;

    UI006_RankClear();

    void ClickToClose(engine::SceneObject* go);
    void DoEscape() { ClickToClose(nullptr); }

    // Whether the frame's entrance has finished (taps count from then on).
    bool EntranceDone() const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void initData();
    void SetPaused(bool isPause);
    static engine::FrameTask WaitToCloseUI(engine::Handle<UI006_RankClear> self, float waittime);

    engine::Handle<engine::Animator> mAnimator_CG;
    engine::Handle<engine::TextureWidget> mTexture_CG;
    engine::Handle<engine::Label> mLbl_Stage;
    bool mPaused = false;  // the pause we asked for, so show and hide stay paired
    bool mClosing = false;
};

}  // namespace brindlex
