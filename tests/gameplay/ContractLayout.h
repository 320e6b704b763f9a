#pragma once
// A plain layout of the main screen with every child the screen binds to and
// the animator states it plays; used while the game's own layout is not built.

#include <string>

namespace brindlex::test {

std::string MainScreenContractLayout();

}  // namespace brindlex::test
