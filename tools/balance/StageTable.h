#pragma once
// One CSV row per stage for a new player: hit points at rank Normal and the
// coins of the stage with the boss factor, each also in the short form.

#include <ostream>

namespace brindlex::balance {

void WriteStageTable(std::ostream& out, int first, int last);

}  // namespace brindlex::balance
