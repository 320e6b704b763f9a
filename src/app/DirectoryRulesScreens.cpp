/*
 * Answers each visibility question with a fresh ScreenDirectory lookup by fixed name, keeping no
 * state between calls.
 */
#include "app/DirectoryRulesScreens.h"

#include "app/ScreenDirectory.h"

namespace brindlex {

bool DirectoryRulesScreens::IsMainScreenVisible() { return ScreenDirectory::ExistAndVisible("UI001_Main"); }
bool DirectoryRulesScreens::IsOpeningVisible() { return ScreenDirectory::ExistAndVisible("UI000_OP"); }
bool DirectoryRulesScreens::IsEndingVisible() { return ScreenDirectory::ExistAndVisible("UI007_ED"); }
// The album's screen goes by the achievement name, the same string the back-key list in
// GFunction_App.cpp uses.
bool DirectoryRulesScreens::IsAlbumVisible() { return ScreenDirectory::ExistAndVisible("UI005_Achievement"); }

}  // namespace brindlex
