/*
 * Reduces one simulation result to its longest farming stops, boost share and milestone times by
 * plain scans.
 */
#include "balance/Figures.h"

namespace brindlex::balance {

CurveFigures ComputeFigures(const SimResult& result) {
    CurveFigures f;
    for (const BossStay& b : result.lostBosses) {
        // Strictly greater, so the earlier of equal stops stays and zero seconds does not count.
        if (b.stuckSeconds > f.longest.seconds) f.longest = {b.stage, b.stuckSeconds};
        if (b.stage < 500 && b.stuckSeconds > f.longestBefore500.seconds) f.longestBefore500 = {b.stage, b.stuckSeconds};
    }
    const double all = result.coinsFromStages + result.coinsFromBoost;
    // 300 from stages and 100 from the boost give 0.25.
    f.boostShare = all > 0 ? result.coinsFromBoost / all : 0;
    f.firstBossSeconds = result.firstBossSeconds;
    return f;
}

double SecondsToStage(const SimResult& result, int stage) {
    for (const Milestone& m : result.milestones) {
        if (m.stage == stage) return m.seconds;
    }
    return -1;
}

}  // namespace brindlex::balance
