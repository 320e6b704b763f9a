#pragma once
// The game rules' Play Games outlet (achievement stars mirrored to the
// service) served by PlayUtil. Start-up installs it with RulesHost.

#include "rules/RulesHost.h"

namespace brindlex {

class PlayGamesRules final : public IRulesPlayGames {
public:
    void UnlockAchievement(const std::string& achievementId) override;

    // Installs this object with RulesHost (and takes it out again).
    void Install();
    void Uninstall();
};

}  // namespace brindlex
