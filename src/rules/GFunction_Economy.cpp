// The player's wallet and stage number.
#include <cstdint>
#include <limits>

#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/NumberFormat.h"

namespace brindlex {

// Changes the coins, diamonds and stage number held in the shared GData::PlayerData. Coin and
// stage changes also raise their achievement counter once the new value exceeds it. Both step
// methods go through SetPlayerStage, so that counter follows them too.
void GFunction::AddPlayerMoney(double money) {
    TPlayerData& p = GData::PlayerData;
    p.Money = RoundWhole(p.Money + money);
    p.TotalMoney = RoundWhole(p.TotalMoney + money);
    // The achievement counts the highest balance ever held.
    const auto gotMoney = static_cast<std::size_t>(EAchievementKind::GotMoney);
    if (p.Money > p.CountOfAchievements[gotMoney]) ChangeCountOfAchievement(EAchievementKind::GotMoney, p.Money);
}

void GFunction::GetDiamond(double diamond) {
    GData::PlayerData.Diamond += diamond;
    GData::PlayerData.TotalDiamond += diamond;
}

void GFunction::SetPlayerStage(int stage) {
    TPlayerData& p = GData::PlayerData;
    p.CurrentStageId = stage;
    const auto maxOfStage = static_cast<std::size_t>(EAchievementKind::MaxOfStage);
    // Moving back leaves the counter alone: with a counter of 40, setting stage 35 changes only
    // CurrentStageId.
    if (p.CountOfAchievements[maxOfStage] < stage) ChangeCountOfAchievement(EAchievementKind::MaxOfStage, stage);
}

void GFunction::AddPlayerStage() {
    // Adding 1 to the largest int32 would overflow, which is undefined for signed integers.
    if (GData::PlayerData.CurrentStageId == std::numeric_limits<std::int32_t>::max()) return;
    SetPlayerStage(GData::PlayerData.CurrentStageId + 1);
}

void GFunction::DeductPlayerStage() {
    if (GData::PlayerData.CurrentStageId == std::numeric_limits<std::int32_t>::min()) return;
    SetPlayerStage(GData::PlayerData.CurrentStageId - 1);
}

}  // namespace brindlex
