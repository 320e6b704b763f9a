#pragma once
// The few figures that tell whether a curve plays well: where the longest
// farming stop is, how much of the income the money boost makes, and when the
// milestones come.

#include "balance/Simulation.h"

namespace brindlex::balance {

struct FarmingStop {
    int stage = 0;          // the boss that held the player up; 0 when none did
    double seconds = 0;
};

struct CurveFigures {
    FarmingStop longest;             // over the whole run
    FarmingStop longestBefore500;    // bosses below stage 500
    double boostShare = 0;           // coins of the money boost / all coins earned
    double firstBossSeconds = -1;
};

CurveFigures ComputeFigures(const SimResult& result);

// Play time at which the run reached a stage, or -1 when it never did or the
// stage was not asked for as a milestone.
double SecondsToStage(const SimResult& result, int stage);

}  // namespace brindlex::balance
