#include "screens/GameScreens.h"

#include "app/Main.h"
#include "app/ScreenDirectory.h"
#include "app/UI_Logo.h"
#include "screens/UI003_Title.h"
#include "screens/UI008_Msg.h"

namespace brindlex {

void RegisterGameScreens() {
    Main::StartupHooks().openLogo = [](std::function<void()> endAction) {
        if (UI_Logo* logo = UI_Logo::Inst()) logo->OpenUI(std::move(endAction));
    };
    ScreenDirectory::Register<UI003_Title>("UI003_Title");
    ScreenDirectory::Register<UI008_Msg>("UI008_Msg");
}

}  // namespace brindlex
