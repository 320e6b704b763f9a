#include "screens/GameScreens.h"

#include "app/ScreenDirectory.h"
#include "gameplay/UI001_Main.h"
#include "screens/UI000_OP.h"
#include "screens/UI003_Title.h"
#include "screens/UI007_ED.h"
#include "screens/UI008_Msg.h"

namespace brindlex {

void RegisterGameScreens() {
    ScreenDirectory::Register<UI000_OP>("UI000_OP");
    ScreenDirectory::Register<UI001_Main>("UI001_Main");
    ScreenDirectory::Register<UI003_Title>("UI003_Title");
    ScreenDirectory::Register<UI007_ED>("UI007_ED");
    ScreenDirectory::Register<UI008_Msg>("UI008_Msg");
}

}  // namespace brindlex
