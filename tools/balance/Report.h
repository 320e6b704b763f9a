#pragma once
// Human-readable summary of balance runs.

#include <ostream>
#include <string>
#include <vector>

#include "balance/Simulation.h"

namespace brindlex::balance {

std::string FormatDuration(double seconds);
void PrintReport(std::ostream& out, const SimConfig& config, const std::vector<SimResult>& results);

}  // namespace brindlex::balance
