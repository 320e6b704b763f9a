/*
 * Fills the screen directory with the game's screen classes, each under a string equal to its
 * class name. Code elsewhere can then show a screen by that string without including its header.
 */
#include "screens/GameScreens.h"

#include "ads/UI004_AD.h"
#include "app/ScreenDirectory.h"
#include "gameplay/UI001_Main.h"
#include "gameplay/UI006_RankClear.h"
#include "gameplay/UI009_Teaching.h"
#include "screens/UI000_OP.h"
#include "screens/UI002_SkillAndEqip.h"
#include "screens/UI003_Title.h"
#include "screens/UI005_Achievement.h"
#include "screens/UI007_ED.h"
#include "screens/UI008_Msg.h"
#include "screens/UI010_Option.h"
#include "screens/UI011_Shop.h"

namespace brindlex {

void RegisterGameScreens() {
    ScreenDirectory::Register<UI000_OP>("UI000_OP");
    // BackToPlay in the story playback code asks the directory for this exact string, so a rename
    // has to be made in both places.
    ScreenDirectory::Register<UI001_Main>("UI001_Main");
    ScreenDirectory::Register<UI002_SkillAndEqip>("UI002_SkillAndEqip");
    ScreenDirectory::Register<UI003_Title>("UI003_Title");
    ScreenDirectory::Register<UI004_AD>("UI004_AD");
    ScreenDirectory::Register<UI005_Achievement>("UI005_Achievement");
    ScreenDirectory::Register<UI006_RankClear>("UI006_RankClear");
    ScreenDirectory::Register<UI007_ED>("UI007_ED");
    ScreenDirectory::Register<UI008_Msg>("UI008_Msg");
    ScreenDirectory::Register<UI009_Teaching>("UI009_Teaching");
    ScreenDirectory::Register<UI010_Option>("UI010_Option");
    ScreenDirectory::Register<UI011_Shop>("UI011_Shop");
}

}  // namespace brindlex
