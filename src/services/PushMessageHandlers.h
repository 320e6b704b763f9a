#pragma once
// What the game does with push-message events: it writes them to the debug
// log. The token is a secret and is never written.

#include <string>

#include "services/IPushMessaging.h"

namespace brindlex {

class PushMessageHandlers {
public:
    static void OnTokenReceived(const std::string& token);
    static void OnMessageReceived(const PushMessage& message);
    // Subscribes both to the service.
    static void Register(IPushMessaging& service);
};

}  // namespace brindlex
