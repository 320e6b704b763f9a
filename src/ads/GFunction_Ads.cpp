// The ad scheduler's rules: when ads stand still, which reward an offer
// carries, and the reward for finishing the bird tutorial.

#include "app/ScreenDirectory.h"
#include "engine/Random.h"
#include "gameplay/UI001_Main.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"

namespace brindlex {

bool GFunction::IsADPause() {
    if (!UI001_Main::ExistAndVisible()) return true;
    if (UI001_Main::Inst()->IsUIPause()) return true;
    for (const char* screen : {"UI000_OP", "UI007_ED", "UI008_Msg", "UI004_AD"})
        if (ScreenDirectory::ExistAndVisible(screen)) return true;
    return false;
}

// The rows of one kind share the draws 1..99 in table order; rows that add up
// to less than 100 leave the high draws without a reward (all zero).
TADRewardData GFunction::GetRandomADRewardData(int kind) {
    const int draw = engine::Random::Range(1, 100);
    double sum = 0;
    double lower = 0;
    for (const auto& [id, row] : GData::mDic_ADRewardData) {
        if (row.Kind != kind) continue;
        lower = lower == 0 ? 1 : sum;
        sum += row.Probability;
        if (lower <= draw && draw < sum) return row;
    }
    return TADRewardData{};
}

void GFunction::GetRewardFromFirstBird(const std::vector<int>&) {
    AddPlayerMoney(GConst::GOLD_REWARD_FINISHTEACHING);
    if (!UI001_Main::ExistAndVisible()) return;
    UI001_Main* main = UI001_Main::Inst();
    main->SetCoin();
    main->ShowHint(ShowDoubleInShortString(GConst::GOLD_REWARD_FINISHTEACHING), 2, false);
}

}  // namespace brindlex
