/*
 * Forwards achievements unlocked by the game rules to PlayUtil, from Install until Uninstall sets
 * RulesHost's outlet to null.
 */
#include "services/PlayGamesRules.h"

#include "services/PlayUtil.h"

namespace brindlex {

void PlayGamesRules::UnlockAchievement(const std::string& achievementId) { PlayUtil::UnlockAchievement(achievementId); }

void PlayGamesRules::Install() { RulesHost::SetPlayGames(this); }

void PlayGamesRules::Uninstall() { RulesHost::SetPlayGames(nullptr); }

}  // namespace brindlex
