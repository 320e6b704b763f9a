/*
 * Prints balance runs as plain text: a line on the player, then for each run its milestone table,
 * boss delays, income and figures. PrintReport walks the results in order and hands each one to
 * PrintFigures, which gets its values from ComputeFigures and SecondsToStage. Times go through
 * FormatDuration, so tables and sentences share one notation.
 */
#include "balance/Report.h"

#include <cstdio>

#include "balance/Figures.h"
#include "balance/RulesBridge.h"

namespace brindlex::balance {

// Rounds to the nearest second: 3725.6 becomes 3726 and prints 1:02:06. Hours are not split into
// days, so 90000 gives 25:00:00. PrintFigures filters out its negative "never" values before
// calling.
std::string FormatDuration(double seconds) {
    const long total = static_cast<long>(seconds + 0.5);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", total / 3600, (total / 60) % 60, total % 60);
    return buf;
}

namespace {

std::string StopText(const FarmingStop& stop) {
    if (stop.stage == 0) return "none";
    return FormatDuration(stop.seconds) + " at boss " + std::to_string(stop.stage);
}

void PrintFigures(std::ostream& out, const SimResult& res) {
    const CurveFigures f = ComputeFigures(res);
    out << "figures:\n  longest farming stop " << StopText(f.longest) << " (before stage 500: "
        << StopText(f.longestBefore500) << ")\n";
    char share[64];
    std::snprintf(share, sizeof share, "%.0f %%", f.boostShare * 100.0);
    out << "  money boost share of all coins " << share << '\n';
    out << "  first boss down " << (f.firstBossSeconds < 0 ? std::string("never") : FormatDuration(f.firstBossSeconds));
    // A stage without a recorded time comes back as -1 and is left out, so the line may be
    // shorter.
    for (int stage : {10, 50, 100, 500, 1000}) {
        const double t = SecondsToStage(res, stage);
        if (t >= 0) out << ", stage " << stage << ' ' << FormatDuration(t);
    }
    out << '\n';
}

}  // namespace

void PrintReport(std::ostream& out, const SimConfig& config, const std::vector<SimResult>& results) {
    out << "player: " << config.tapsPerSecond << " taps/s, active skills when ready, cheapest upgrade first, no ads\n";
    for (std::size_t r = 0; r < results.size(); ++r) {
        const SimResult& res = results[r];
        // Runs count from 1 but seeds from config.seed: with seed 7, run 2 shows 8. The line is
        // true only if the caller seeded result r with seed + r.
        out << "\nrun " << r + 1 << " (seed " << config.seed + r << ")\n";
        out << "stage   play time   coins       diamonds  skill lv 1/2/3/4/5   suit lv\n";
        for (const Milestone& m : res.milestones) {
            char line[160];
            // The temporary strings behind c_str() live until the call ends, and snprintf cuts the
            // row at the buffer size.
            std::snprintf(line, sizeof line, "%5d  %10s  %-10s  %8.0f  %3d/%3d/%3d/%3d/%3d   %4d\n", m.stage,
                          FormatDuration(m.seconds).c_str(), ShortString(m.money).c_str(), m.diamond, m.levels[0],
                          m.levels[1], m.levels[2], m.levels[3], m.levels[4], m.suitLevels);
            out << line;
        }
        out << "reached stage " << res.reachedStage << " after " << FormatDuration(res.seconds)
            << (res.deadEnd ? "  DEAD END" : "") << '\n';
        out << "stuck at bosses " << FormatDuration(res.bossStuckSeconds) << " over " << res.lostBosses.size()
            << " bosses";
        const BossStay* worst = nullptr;
        for (const BossStay& b : res.lostBosses) {
            // Strictly greater, so the first of equal stays wins; worst remains null without lost
            // bosses.
            if (!worst || b.stuckSeconds > worst->stuckSeconds) worst = &b;
        }
        if (worst) {
            out << "; longest at stage " << worst->stage << ": " << FormatDuration(worst->stuckSeconds) << " ("
                << worst->attempts << " lost fights)";
        }
        out << '\n';
        if (!res.lostBosses.empty()) {
            out << "lost bosses (stage: stuck time / lost fights):";
            int n = 0;
            for (const BossStay& b : res.lostBosses) {
                // Entries 0, 6 and 12 open a new line, so six stand on each full line.
                out << (n++ % 6 == 0 ? "\n  " : "   ") << b.stage << ": " << FormatDuration(b.stuckSeconds) << " / "
                    << b.attempts;
            }
            out << '\n';
        }
        out << "coins from stages " << ShortString(res.coinsFromStages) << ", from the money boost "
            << ShortString(res.coinsFromBoost) << '\n';
        PrintFigures(out, res);
        out << "tutorial purchases: skill 1 " << (res.firstSkillBought ? "paid" : "NOT PAID") << ", suit 7 "
            << (res.firstSuitBought ? "paid" : "NOT PAID") << '\n';
    }
}

}  // namespace brindlex::balance
