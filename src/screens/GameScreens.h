#pragma once
// Every screen of the game, registered by name with the screen directory.
// A screen that joins the game adds its line to GameScreens.cpp.

namespace brindlex {

void RegisterGameScreens();

}  // namespace brindlex
