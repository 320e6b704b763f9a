#pragma once
// What the rules ask of the screens before the main screen has loaded (the
// opening of a new player runs then): which screens are up, found by name.
// The main screen answers itself once it is loaded.

#include "rules/RulesHost.h"

namespace brindlex {

class DirectoryRulesScreens final : public IRulesScreens {
public:
    bool IsMainScreenVisible() override;
    // Nothing to refresh while the main screen is not loaded.
    void MainScreenSetCoin() override {}
    void MainScreenCheckAchievementGotNew() override {}
    bool IsOpeningVisible() override;
    bool IsEndingVisible() override;
    bool IsAlbumVisible() override;
    void AlbumSetPageData() override {}
};

}  // namespace brindlex
