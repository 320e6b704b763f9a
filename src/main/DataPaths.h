#pragma once
// Where the game reads its shipped data and keeps its saves and preferences.

namespace brindlex {

// Built-in data: the content build output (BRINDLEX_DATA_DIR overrides it).
// Persistent data: the platform's per-user folder for the game
// (BRINDLEX_SAVE_DIR overrides it, e.g. for a throwaway test run).
void SetUpDataPaths();

}  // namespace brindlex
