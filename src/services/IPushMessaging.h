#pragma once
// The push-message service: a registration token once the app has
// registered, and messages sent to the device. Handlers run on the main
// thread through the frame loop.

#include <functional>
#include <map>
#include <string>

namespace brindlex {

struct PushMessage {
    std::string from;
    std::map<std::string, std::string> data;
};

class IPushMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    virtual ~IPushMessaging() = default;
    virtual void SetTokenReceived(TokenHandler handler) = 0;
    virtual void SetMessageReceived(MessageHandler handler) = 0;
    // Registers the device; the token arrives through the token handler.
    virtual void Start() = 0;
};

}  // namespace brindlex
