#include "balance/Report.h"

#include <cstdio>

#include "balance/RulesBridge.h"

namespace brindlex::balance {

std::string FormatDuration(double seconds) {
    const long total = static_cast<long>(seconds + 0.5);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", total / 3600, (total / 60) % 60, total % 60);
    return buf;
}

void PrintReport(std::ostream& out, const SimConfig& config, const std::vector<SimResult>& results) {
    out << "player: " << config.tapsPerSecond << " taps/s, active skills when ready, cheapest upgrade first, no ads\n";
    for (std::size_t r = 0; r < results.size(); ++r) {
        const SimResult& res = results[r];
        out << "\nrun " << r + 1 << " (seed " << config.seed + r << ")\n";
        out << "stage   play time   coins       diamonds  skill lv 1/2/3/4/5   suit lv\n";
        for (const Milestone& m : res.milestones) {
            char line[160];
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
                out << (n++ % 6 == 0 ? "\n  " : "   ") << b.stage << ": " << FormatDuration(b.stuckSeconds) << " / "
                    << b.attempts;
            }
            out << '\n';
        }
        out << "coins from stages " << ShortString(res.coinsFromStages) << ", from the money boost "
            << ShortString(res.coinsFromBoost) << '\n';
        out << "tutorial purchases: skill 1 " << (res.firstSkillBought ? "paid" : "NOT PAID") << ", suit 7 "
            << (res.firstSuitBought ? "paid" : "NOT PAID") << '\n';
    }
}

}  // namespace brindlex::balance
