/*
 * Forwards requests from the rules to the screens. Each update first checks that its screen exists
 * and is visible; otherwise the request is dropped, not queued, so a screen opened later has to
 * read the current data itself.
 */
#include "gameplay/MainScreenRulesOutlet.h"

#include "app/ScreenDirectory.h"
#include "engine/Log.h"
#include "gameplay/UI001_Main.h"
#include "screens/UI005_Achievement.h"

namespace brindlex {

bool MainScreenRulesOutlet::IsMainScreenVisible() { return UI001_Main::ExistAndVisible(); }

void MainScreenRulesOutlet::MainScreenSetCoin() {
    if (UI001_Main::ExistAndVisible()) UI001_Main::Inst()->SetCoin();
}

void MainScreenRulesOutlet::MainScreenCheckAchievementGotNew() {
    if (UI001_Main::ExistAndVisible()) UI001_Main::Inst()->CheckAchievementGotNew();
}

// These three queries go by screen name, so they need no screen class.
bool MainScreenRulesOutlet::IsOpeningVisible() { return ScreenDirectory::ExistAndVisible("UI000_OP"); }
bool MainScreenRulesOutlet::IsEndingVisible() { return ScreenDirectory::ExistAndVisible("UI007_ED"); }
bool MainScreenRulesOutlet::IsAlbumVisible() { return ScreenDirectory::ExistAndVisible("UI005_Achievement"); }

void MainScreenRulesOutlet::AlbumSetPageData() {
    if (UI005_Achievement::ExistAndVisible()) UI005_Achievement::Inst()->SetPageData();
}

}  // namespace brindlex
