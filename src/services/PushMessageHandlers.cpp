/*
 * Turns push events into debug log lines through static handlers without state; Register passes
 * their addresses to the service, so no object has to be kept alive for them.
 */
#include "services/PushMessageHandlers.h"

#include "debug/DebugGUI.h"

namespace brindlex {

void PushMessageHandlers::OnTokenReceived(const std::string& /*token*/) {
    DebugGUI::Inst().Log("Received a push registration token");
}

void PushMessageHandlers::OnMessageReceived(const PushMessage& message) {
    DebugGUI::Inst().Log("Received a new message from: " + message.from);
}

void PushMessageHandlers::Register(IPushMessaging& service) {
    service.SetTokenReceived(&OnTokenReceived);
    service.SetMessageReceived(&OnMessageReceived);
}

}  // namespace brindlex
