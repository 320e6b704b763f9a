/*
 * Puts a reward picture over the paused game and, once its entrance has played, lets a tap carry
 * the game on. Showing runs initData, which fills in the picture and the stage number, or skips
 * ahead when there is none to show. ClickToClose then checks the picture in, tells the main screen
 * to go on and hides this one; at the last picture stage it opens the ending and closes after a
 * short delay. Two flags keep the pause requests paired and further taps out while closing.
 */
#include "gameplay/UI006_RankClear.h"

#include <string>

#include "app/PlayPause.h"
#include "app/ScreenDirectory.h"
#include "audio/AudioSys.h"
#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "gameplay/UI001_Main.h"
#include "present/SceneObjectUtil.h"
#include "resources/GTextureSys.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"

namespace brindlex {

namespace {
constexpr const char* kEnding = "UI007_ED";
constexpr float kCloseAfterEnding = 0.1f;

void GoToNextStage() {
    if (UI001_Main::IsExist()) UI001_Main::Inst()->DoGoToNextStage();
    else engine::Log::Warning("UI006_RankClear: no main screen to move on");
}
}  // namespace

UI006_RankClear::UI006_RankClear() {
    RegisterMethod("ClickToClose", [this](engine::SceneObject* go) { ClickToClose(go); });
}

void UI006_RankClear::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    auto find = [root](const char* name) { return SceneObjectUtil::FindChildSceneObjectByName(root, name); };
    if (engine::SceneObject* frame = find("UI006_RankClear")) mAnimator_CG = frame->GetComponent<engine::Animator>();
    if (engine::SceneObject* texture = find("Texture")) mTexture_CG = texture->GetComponent<engine::TextureWidget>();
    if (engine::SceneObject* stage = find("Label_rank")) mLbl_Stage = stage->GetComponent<engine::Label>();
    if (!mAnimator_CG.Get() || !mTexture_CG.Get() || !mLbl_Stage.Get())
        engine::Log::Warning("UI006_RankClear: the layout lacks its frame, picture or stage label");
}

void UI006_RankClear::OnShow(bool isShow) {
    if (isShow) initData();
    else GTextureSys::RemoveTexture(mTexture_CG.Get());  // the memory picture is large; shown once
    // initData may have closed the screen again (nothing to show): no pause then.
    SetPaused(isShow && Visible());
}

void UI006_RankClear::SetPaused(bool isPause) {
    if (mPaused == isPause) return;
    mPaused = isPause;
    PlayPause::PauseAD(isPause);
    PlayPause::PauseMainSkills(isPause);
}

void UI006_RankClear::initData() {
    mClosing = false;
    const std::string name = GFunction::GetNameOfCG();
    if (name.empty()) {
        // With no picture the game still has to move on here, because no tap will come on a screen
        // that closes at once.
        GoToNextStage();
        Show(false);
        return;
    }
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(SOUND_SHOW);
    GTextureSys::SetTexture(mTexture_CG.Get(), name);
    if (engine::Label* stage = mLbl_Stage.Get()) stage->SetText(std::to_string(GData::PlayerData.CurrentStageId));
    if (engine::Animator* animator = mAnimator_CG.Get()) {
        // The entrance is restarted on each show, because EntranceDone reads this animator's time
        // and an old finished one would let a tap through at once.
        animator->Rebind();
        animator->Play(animator->DefaultState());
    }
}

bool UI006_RankClear::EntranceDone() const {
    const engine::Animator* animator = mAnimator_CG.Get();
    return animator && animator->NormalizedTime() >= 1.0f;
}

void UI006_RankClear::ClickToClose(engine::SceneObject*) {
    if (!Visible() || mClosing || !EntranceDone()) return;
    const int last = GConst::STAGE_GETCG[GConst::STAGE_GETCG.size() - 1];
    if (GData::PlayerData.CurrentStageId == last && ScreenDirectory::Show(kEnding, true)) {
        // The ending moves the game on when it ends.
        mClosing = true;
        // mClosing blocks further taps during the delay. If the task can't start, the screen
        // closes at once instead of staying up with taps blocked.
        if (!StartTask(WaitToCloseUI(engine::Handle<UI006_RankClear>(this), kCloseAfterEnding))) Show(false);
        return;
    }
    // (Without an ending in the build the last picture closes like the others.)
    GFunction::CheckToGetCG();
    GoToNextStage();
    Show(false);
}

engine::FrameTask UI006_RankClear::WaitToCloseUI(engine::Handle<UI006_RankClear> self, float waittime) {
    co_yield engine::WaitForSeconds{waittime};
    // The screen may be gone after the wait; the handle then gives null and nothing is closed.
    if (UI006_RankClear* screen = self.Get()) {
        screen->mClosing = false;
        screen->Show(false);
    }
}

}  // namespace brindlex
