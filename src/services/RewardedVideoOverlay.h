#pragma once
// The local rewarded video on screen: a short animated advert with a
// countdown of the video's length, a close button that is always there (an
// early close earns nothing), and "Reward earned" once the countdown has run
// out. It only shows what its service tells it; clicks and the back key go
// back to the service through onClose and onLearnMore.

#include <functional>

#include "services/ServiceOverlay.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace brindlex {

class RewardedVideoOverlay : public ServiceOverlay {
public:
    std::function<void()> onClose;      // close button
    std::function<void()> onLearnMore;  // the advert's own button

    void Open(double videoSeconds);
    void SetProgress(double watchedSeconds, double videoSeconds);
    void ShowRewardEarned();
    void Close();

    bool RewardEarnedShown() const;
    engine::SceneObject* CloseButton() const { return mClose; }
    engine::SceneObject* LearnMoreButton() const { return mLearnMore; }
    const engine::Label* Countdown() const { return mCountdown; }

protected:
    void Build() override;

private:
    engine::SceneObject* mClose = nullptr;
    engine::SceneObject* mLearnMore = nullptr;
    engine::Label* mCountdown = nullptr;
    engine::Label* mEarnedHint = nullptr;
    engine::Sprite* mBarFill = nullptr;
};

}  // namespace brindlex
