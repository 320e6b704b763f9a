#pragma once
// The game rules' outlets served by the application: message boxes through
// the message box screen, saves through the save manager, web addresses
// through the device.

#include "app/DirectoryRulesScreens.h"
#include "rules/RulesHost.h"

namespace brindlex {

class AppRulesServices final : public IRulesMessages, public IRulesSaveGame, public IRulesUrlOpener {
public:
    void ShowMsg(const std::string& title, const std::string& body, EMsgKind kind) override;
    void ShowTwoBtnMsg(const std::string& title, const std::string& body, EMsgKind kind, std::function<void()> onYes,
                       std::function<void()> onNo) override;
    void SaveGameData() override;
    void OpenURL(const std::string& url) override;

    // Installs this object with RulesHost (and takes it out again).
    // Also answers the screen questions until the main screen has loaded.
    void Install();
    void Uninstall();

private:
    DirectoryRulesScreens mScreens;
};

}  // namespace brindlex
