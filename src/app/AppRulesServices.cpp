/*
 * Passes the game rules' requests on to the message box screen, the save manager and the browser.
 * Install registers this object and its mScreens with RulesHost as plain pointers, so the object
 * must live until Uninstall has cleared them. A message or save request is dropped when its
 * receiver does not exist.
 */
#include "app/AppRulesServices.h"

#include "engine/Device.h"
#include "persist/GSaveDataManager.h"
#include "screens/UI008_Msg.h"
#include "services/ServiceHub.h"

namespace brindlex {

void AppRulesServices::ShowMsg(const std::string& title, const std::string& body, EMsgKind kind) {
    if (UI008_Msg* msg = UI008_Msg::Inst()) msg->ShowMsg(title, body, kind);
}

void AppRulesServices::ShowTwoBtnMsg(const std::string& title, const std::string& body, EMsgKind kind,
                                     std::function<void()> onYes, std::function<void()> onNo) {
    UI008_Msg* msg = UI008_Msg::Inst();
    if (!msg) return;
    UI008_Msg::MsgBoxEvt yes, no;
    // Wrapped only when set: a wrapper around an empty function would look like a real handler and
    // throw when called.
    if (onYes) yes = [onYes](const std::vector<int>&) { onYes(); };
    if (onNo) no = [onNo](const std::vector<int>&) { onNo(); };
    msg->ShowTwoBtnMsg(title, body, kind, std::move(yes), std::move(no), std::vector<int>{});
}

void AppRulesServices::SaveGameData() {
    if (GSaveDataManager* saves = GSaveDataManager::Inst()) saves->SaveGameData();
}

void AppRulesServices::OpenURL(const std::string& url) {
    // The service hub's browser checks the address; without a hub the device does.
    ServiceHub* hub = ServiceHub::Current();
    if (hub && hub->browser) hub->browser->OpenURL(url);
    else engine::Device::Current().OpenURL(url);
}

void AppRulesServices::Install() {
    RulesHost::SetMessages(this);
    RulesHost::SetSaveGame(this);
    RulesHost::SetUrlOpener(this);
    RulesHost::SetScreens(&mScreens);
}

// Clears the outlets whoever set them, so a replacement must be installed after this call, not
// before.
void AppRulesServices::Uninstall() {
    RulesHost::SetMessages(nullptr);
    RulesHost::SetSaveGame(nullptr);
    RulesHost::SetScreens(nullptr);
    RulesHost::SetUrlOpener(nullptr);
}

}  // namespace brindlex
