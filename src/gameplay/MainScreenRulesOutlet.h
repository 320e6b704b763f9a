#pragma once
// What the game rules ask of the screens, answered while the main screen is
// loaded: its coin label and "new" marker, and whether the covering screens
// are up (found by name, so a screen not built yet is simply not up).

#include "rules/RulesHost.h"

namespace brindlex {

class MainScreenRulesOutlet final : public IRulesScreens {
public:
    bool IsMainScreenVisible() override;
    void MainScreenSetCoin() override;
    void MainScreenCheckAchievementGotNew() override;
    bool IsOpeningVisible() override;
    bool IsEndingVisible() override;
    bool IsAlbumVisible() override;
    // The album shows the picture just unlocked while it is open.
    void AlbumSetPageData() override;
};

}  // namespace brindlex
