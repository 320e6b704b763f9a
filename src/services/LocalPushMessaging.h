#pragma once
// The push-message service played locally: a registration token made once
// and kept in the preference store, handed to the token handler at start
// (after the configured delay, unless registration is set to fail). No
// message arrives unless one is injected (tests, the debug console).

#include <functional>
#include <memory>
#include <string>

#include "services/AnswerQueue.h"
#include "services/IPushMessaging.h"
#include "services/ServiceSettings.h"

namespace engine {
class PrefStore;
}

namespace brindlex {

class LocalPushMessaging final : public IPushMessaging {
public:
    static constexpr const char* kTokenKey = "PushToken";

    LocalPushMessaging(PushSettings settings, engine::PrefStore& prefs, AnswerQueue& answers);

    PushSettings& Behaviour() { return mSettings; }

    void SetTokenReceived(TokenHandler handler) override { mOnToken = std::move(handler); }
    void SetMessageReceived(MessageHandler handler) override { mOnMessage = std::move(handler); }
    void Start() override;

    // A message "sent" to this device; delivered on the next tick.
    void InjectMessage(PushMessage message);

private:
    void Later(double delay, std::function<void()> answer);
    std::string Token();

    PushSettings mSettings;
    engine::PrefStore& mPrefs;
    AnswerQueue& mAnswers;
    TokenHandler mOnToken;
    MessageHandler mOnMessage;
    std::shared_ptr<char> mAlive = std::make_shared<char>(0);
};

}  // namespace brindlex
