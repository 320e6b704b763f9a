/*
 * Runs six animator objects in turn by polling: Update notices that the current one has ended, and
 * SetNextAnimator hides it, shows the next and schedules its sounds from the table. Past the last
 * one, a delayed task ends in Close, the same exit the skip button takes. The index, the current
 * handle and the closing flag are the shared state, reset by InitData whenever the screen is
 * shown.
 */
#include "screens/UI000_OP.h"

#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "present/SceneObjectUtil.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "screens/StoryPlayback.h"

namespace brindlex {

namespace {
constexpr int kIdxNoBackdrop = 2;  // "021" plays over nothing

// The animator field is an index into ANIMATOR_NAMES. Index 5 has two rows, so sound 35 starts at
// 2.45 s and 36 at 4.65 s; index 1 has none.
struct TimedSound {
    int animator;
    int sound;
    float delay;
};
// Sounds of each animation, timed from its start.
constexpr TimedSound kSounds[] = {
    {0, 31, 0.5f}, {2, 32, 0.0f}, {3, 33, 0.6f}, {4, 34, 0.1f}, {5, 35, 2.45f}, {5, 36, 4.65f},
};
}  // namespace

UI000_OP::UI000_OP() {
    RegisterMethod("ClickSkip", [this](engine::SceneObject* go) { ClickSkip(go); });
}

void UI000_OP::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    for (int i = 0; i < COUNT_ANIMATOR; ++i) {
        const char* name = ANIMATOR_NAMES[static_cast<std::size_t>(i)];
        engine::SceneObject* o = SceneObjectUtil::FindChildSceneObjectByName(root, name);
        engine::Animator* a = o ? o->GetComponent<engine::Animator>() : nullptr;
        if (!a) engine::Log::Warning("UI000_OP: no animator ", name);
        mAnimatorList[static_cast<std::size_t>(i)] = a;
    }
    mObj_Skip = SceneObjectUtil::FindChildSceneObjectByName(root, "Skip");
    mBG = SceneObjectUtil::FindChildSceneObjectByName(root, "BG");
    if (!mObj_Skip) engine::Log::Warning("UI000_OP: no Skip");
    if (!mBG) engine::Log::Warning("UI000_OP: no BG");
}

void UI000_OP::OnShow(bool isShow) {
    if (isShow) InitData();
}

void UI000_OP::InitData() {
    // A finished run leaves its last picture active, so every animator object is hidden before
    // starting over.
    for (auto& a : mAnimatorList)
        if (engine::Animator* animator = a.Get()) SceneObjectUtil::SetGobjActive(animator->Owner(), false);
    mCurrectAnimator = nullptr;
    // SetNextAnimator increments before use, so -1 makes it begin at index 0.
    mIdx_CurrectAnimator = -1;
    mClosing = false;
    SceneObjectUtil::SetGobjActive(mObj_Skip.Get(), GData::PlayerData.GotCGList[0]);
    SetNextAnimator();
}

bool UI000_OP::SkipShown() const {
    engine::SceneObject* skip = mObj_Skip.Get();
    return skip && skip->ActiveSelf();
}

void UI000_OP::Update() {
    if (mCurrectAnimator && !IsAnimatorPlaying(mCurrectAnimator.Get())) SetNextAnimator();
}

void UI000_OP::SetNextAnimator() {
    ++mIdx_CurrectAnimator;
    if (mIdx_CurrectAnimator >= COUNT_ANIMATOR) {
        // The last picture stays up while the closing wait runs.
        mIdx_CurrectAnimator = COUNT_ANIMATOR;
        // With no current animator, Update stops asking for the next one during the wait.
        mCurrectAnimator = nullptr;
        if (!mClosing) {
            mClosing = true;
            StartTask(CloseOP(TIME_WAIT_TO_CLOSE));
        }
        return;
    }
    // The old object has to be hidden before the handle is overwritten below.
    if (engine::Animator* previous = mCurrectAnimator.Get())
        SceneObjectUtil::SetGobjActive(previous->Owner(), false);
    SceneObjectUtil::SetGobjActive(mBG.Get(), mIdx_CurrectAnimator != kIdxNoBackdrop);
    mCurrectAnimator = mAnimatorList[static_cast<std::size_t>(mIdx_CurrectAnimator)];
    if (engine::Animator* animator = mCurrectAnimator.Get()) {
        SceneObjectUtil::SetGobjActive(animator->Owner(), true);
        story::PlayFromStart(animator);
    }
    PlaySound();
}

void UI000_OP::PlaySound() {
    for (const TimedSound& s : kSounds)
        if (s.animator == mIdx_CurrectAnimator) SoundLater(s.sound, s.delay);
}

void UI000_OP::SoundLater(int id_sound, float waittime) {
    // A delay of zero or less plays within this call, without a task.
    if (waittime <= 0.0f) {
        story::PlaySound(id_sound);
        return;
    }
    StartTask(ReadyToPlaySound(id_sound, waittime));
}

engine::FrameTask UI000_OP::ReadyToPlaySound(int id_sound, float waittime) {
    co_yield engine::WaitForSeconds{waittime};
    story::PlaySound(id_sound);
}

engine::FrameTask UI000_OP::CloseOP(float waittime) {
    co_yield engine::WaitForSeconds{waittime};
    Close();
}

void UI000_OP::ClickSkip(engine::SceneObject*) { Close(); }

// Both ends show the main screen only when it is hidden: showing it again
// would set its stage up anew under the player.
void UI000_OP::Close() {
    // Skip and the closing wait can both lead here; whichever comes second finds the screen hidden
    // and must not repeat the steps below.
    if (!Visible()) return;
    GFunction::CheckToGetCG();
    story::BackToPlay();
    Show(false);
}

bool UI000_OP::IsAnimatorPlaying(const engine::Animator* animator) { return story::IsAnimatorPlaying(animator); }

}  // namespace brindlex
