#pragma once
// A still logo between two camera fades, then the main screen (Main's
// NormalStart). Nothing in the start-up opens it; it stays part of the screen set.

#include "app/UISingleton.h"

namespace brindlex {

class UI001_LOGO : public UISingleton<UI001_LOGO> {
public:
    static constexpr float SHOW_SECONDS = 5.0f;

    UI001_LOGO();

    void GoFadeOut();
    void GoStart();

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void OnLoadError() override;
};

}  // namespace brindlex
