/*
 * Writes the stage table from the rules alone, without playing a stage; a range with first above
 * last gives just the header.
 */
#include "balance/StageTable.h"

#include "balance/RulesBridge.h"

namespace brindlex::balance {

void WriteStageTable(std::ostream& out, int first, int last) {
    NewPlayer();
    out << "stage,boss,hp,hp_short,coins,coins_short\n";
    // Keeps large values out of scientific notation; the setting stays on the caller's stream.
    out.setf(std::ios::fixed);
    out.precision(0);
    for (int s = first; s <= last; ++s) {
        const double hp = RankBonus(HpOfStage(s), ERankType::Normal);
        const double coins = MoneyOfStage(s, false);
        out << s << ',' << (IsBossStage(s) ? 1 : 0) << ',' << hp << ',' << ShortString(hp) << ','
            << coins << ',' << ShortString(coins) << '\n';
    }
}

}  // namespace brindlex::balance
