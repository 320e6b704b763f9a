#pragma once
// The tutorial overlay over the main screen: a mask darkens the game except
// the marked control, a pointing hand marks it, a bubble explains, and each
// tap on the hand takes one step, sometimes working the main screen or the
// skill screen for the player. Five tutorials, each once per player
// (TPlayerData::IsTeachList). The back key does nothing while it is up.

#include <array>

#include "app/UISingleton.h"
#include "engine/Handle.h"
#include "engine/Math3D.h"

namespace engine {
class Label;
class Sprite;
class TweenPosition;
class TweenRotation;
}  // namespace engine

namespace brindlex {

class UI009_Teaching : public UISingleton<UI009_Teaching> {
public:
    static constexpr int COUNT_HANDS = 11;
    static constexpr float MASK_DARK = 0.7f;
    // Catches taps and paints nothing: a faint picture over the whole screen
    // would be blended on every frame for no visible change.
    static constexpr float MASK_CLEAR = 0.0f;

    UI009_Teaching();

    // Starts tutorial idx (1 to 5) from its first step.
    void ShowTeaching(int idx);
    void InitData();
    void NextStep();
    void CallNextStep(float waittime);
    // Only hand marker idx (-1: none).
    void ShowTeachingObj(int idx);
    void ShowHint(int strid);
    void HideHint();
    void ShowBird();
    void ShowAD();
    void ClickHand(engine::SceneObject* go);
    void DoEscape() {}

    int CurrentTeaching() const { return mIdx_CurrentTeachingIdx; }
    int CurrentStep() const { return mIdx_CurrentTeachingStep; }
    // The hand shown now (-1: none).
    int ActiveHand() const;
    engine::SceneObject* Hand(int idx) const;
    float MaskAlpha() const { return mMaskAlpha; }
    bool HintShown() const;
    int HintTextId() const { return mHintTextId; }

    // Installs the tutorial as GFunction::CheckTeaching's answer.
    static void InstallCheck();

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void SetMask(float alpha);
    void LayOutMask();
    void Finish();
    void StepFirstClick(int s);
    void StepUpdateSkill(int s);
    void StepBuyCloth(int s);
    void StepBossFailed(int s);
    void StepADBird(int s);

    std::array<engine::Handle<engine::SceneObject>, COUNT_HANDS> mObj_TeachingStepList{};
    engine::Handle<engine::SceneObject> mObj_Hint;
    engine::Handle<engine::Label> mLabel_Hint;
    engine::Handle<engine::TweenPosition> mTweenPos_Hint;
    engine::Handle<engine::Sprite> mSprite_Mask;
    std::array<engine::Handle<engine::Sprite>, 4> mSprite_MaskFrame{};
    engine::Handle<engine::SceneObject> mObj_Boss;
    engine::Handle<engine::SceneObject> mObj_ADCheck;
    engine::Handle<engine::Label> mLabel_ADTitle;
    engine::Handle<engine::Label> mLabel_ADInfo;
    engine::Handle<engine::TweenPosition> mTweenPos_Bird;
    engine::Handle<engine::SceneObject> mObj_BirdGroup;
    engine::Handle<engine::SceneObject> mObj_Bird;
    engine::Handle<engine::TweenPosition> mTweenPos_Bonus;
    engine::Handle<engine::TweenRotation> mTweenRotation_Bonus;
    engine::Handle<engine::Sprite> mSprite_Bonus;
    engine::Handle<engine::SceneObject> mObj_Light;
    engine::Handle<engine::TweenPosition> mTweenPos_Diamond;
    engine::Handle<engine::Label> mLabel_Diamond;
    int mIdx_CurrentTeachingIdx = 0;
    int mIdx_CurrentTeachingStep = 0;
    float mMaskAlpha = 0;
    int mHintTextId = 0;
    bool mPaused = false;
};

}  // namespace brindlex
