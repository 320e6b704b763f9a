// Balance run: plays a new player through the stages with the real rules and
// the compiled tables and prints how long each milestone takes.
//   balance [--data DIR] [--seed N] [--taps N] [--until STAGE] [--runs N] [--every N]
//   balance --table FIRST-LAST      one CSV row per stage

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "balance/Report.h"
#include "balance/RulesBridge.h"
#include "balance/Simulation.h"
#include "balance/StageTable.h"

#ifndef BRX_DEFAULT_DATA_DIR
// Used when the build sets no folder; being relative, it depends on the working directory.
#define BRX_DEFAULT_DATA_DIR "data"
#endif

namespace {

void Usage() {
    std::cerr << "usage: balance [--data DIR] [--seed N] [--taps N] [--until STAGE] [--runs N] [--every N]\n"
                 "       balance [--data DIR] --table FIRST-LAST\n";
}

// Accepts two whole numbers around a dash, such as 5-20, or 7-7 for one row. The first must end
// exactly at the dash; 5- fails because its empty second half reads as 0. The outputs are written
// only on success.
bool ParseRange(const std::string& text, int& first, int& last) {
    const auto dash = text.find('-');
    if (dash == std::string::npos || dash == 0) return false;
    char* end = nullptr;
    const long a = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + dash) return false;
    const long b = std::strtol(text.c_str() + dash + 1, &end, 10);
    if (*end != '\0' || a < 1 || b < a || b > 100000) return false;
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

// The whole text must be a number above zero, so 5x and 0 are both refused.
bool ParseNumber(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value > 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace brindlex::balance;
    std::string dataDir = BRX_DEFAULT_DATA_DIR;
    std::string table;
    SimConfig config;
    int runs = 1;
    int every = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        double v = 0;
        // Each option takes a value, so a lone last argument is an error.
        if (i + 1 >= argc) {
            Usage();
            return 2;
        }
        const char* value = argv[++i];
        // The limits are part of the conditions, so a value out of range falls through to the
        // usage message.
        if (arg == "--data") {
            dataDir = value;
        } else if (arg == "--table") {
            table = value;
        } else if (arg == "--seed" && ParseNumber(value, v)) {
            config.seed = static_cast<std::uint32_t>(v);
        } else if (arg == "--taps" && ParseNumber(value, v) && v <= 20) {
            config.tapsPerSecond = v;
        } else if (arg == "--until" && ParseNumber(value, v) && v <= 100000) {
            config.targetStage = static_cast<int>(v);
        } else if (arg == "--runs" && ParseNumber(value, v) && v <= 100) {
            runs = static_cast<int>(v);
        } else if (arg == "--every" && ParseNumber(value, v) && v <= 1000) {
            every = static_cast<int>(v);
        } else {
            Usage();
            return 2;
        }
    }

    std::string error;
    if (!LoadTables(dataDir, error)) {
        std::cerr << "balance: " << error << '\n';
        return 1;
    }
    // A table request wins over the simulation options, which are then ignored.
    if (!table.empty()) {
        int first = 0, last = 0;
        if (!ParseRange(table, first, last)) {
            Usage();
            return 2;
        }
        WriteStageTable(std::cout, first, last);
        return 0;
    }

    std::vector<int> stages = {10, 30, 50, 100, 200, 500, 1000};
    // The test on every stops a step of 0 from looping for good. With 25 and a target of 100 this
    // adds 25 and 75, as 50 and 100 are already listed; a duplicate would be recorded twice. Order
    // does not matter, since Simulation sorts its copy.
    for (int s = every; every > 0 && s <= config.targetStage; s += every) {
        if (std::find(stages.begin(), stages.end(), s) == stages.end()) stages.push_back(s);
    }
    std::erase_if(stages, [&](int s) { return s > config.targetStage; });
    std::vector<SimResult> results;
    for (int r = 0; r < runs; ++r) {
        SimConfig c = config;
        // Seed 7 with three runs plays seeds 7, 8 and 9, so any run can be repeated alone by its
        // own seed.
        c.seed = config.seed + static_cast<std::uint32_t>(r);
        results.push_back(Simulation(c, stages).Run());
    }
    PrintReport(std::cout, config, results);
    for (const SimResult& r : results) {
        // One dead end in any run is enough for exit code 3, set after the full report is out; 1
        // means the tables did not load and 2 wrong usage.
        if (r.deadEnd) return 3;
    }
    return 0;
}
