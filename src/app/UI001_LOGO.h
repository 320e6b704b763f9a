#pragma once
// A still logo between two camera fades, then the main screen. Nothing in the
// start-up opens it; it stays part of the screen set. What "the main screen"
// is comes from the start-up (SetNormalStart), which owns that screen.

#include <functional>

#include "app/UISingleton.h"

namespace brindlex {

class UI001_LOGO : public UISingleton<UI001_LOGO> {
public:
    static constexpr float SHOW_SECONDS = 5.0f;

    UI001_LOGO();

    // What GoStart runs first: showing the main screen.
    static void SetNormalStart(std::function<void()> normalStart) { NormalStart() = std::move(normalStart); }

    void GoFadeOut();
    void GoStart();

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void OnLoadError() override;

private:
    static std::function<void()>& NormalStart() {
        static std::function<void()> normalStart;
        return normalStart;
    }
};

}  // namespace brindlex
