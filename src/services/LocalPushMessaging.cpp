/*
 * Keeps one push token in the preferences and delivers it, like injected messages, through the
 * AnswerQueue. Handlers are looked up at delivery, so one set after Start but before the delay
 * ends still gets the token.
 */
#include "services/LocalPushMessaging.h"

#include "debug/DebugGUI.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "services/DeviceId.h"

namespace brindlex {

namespace {
// Used for both making and checking a token; a different value would make stored tokens count as
// malformed and be replaced.
constexpr std::size_t kTokenDigits = 64;
}

LocalPushMessaging::LocalPushMessaging(PushSettings settings, engine::PrefStore& prefs, AnswerQueue& answers)
    : mSettings(settings), mPrefs(prefs), mAnswers(answers) {}

void LocalPushMessaging::Later(double delay, std::function<void()> answer) {
    // Queued handlers capture this, so they are skipped once mAlive is gone.
    mAnswers.After(delay, [alive = std::weak_ptr<char>(mAlive), answer = std::move(answer)] {
        if (!alive.expired()) answer();
    });
}

std::string LocalPushMessaging::Token() {
    std::string token = mPrefs.GetString(kTokenKey);
    // The preference file is outside input: only a token of our own form is kept.
    if (DeviceId::IsHex(token, kTokenDigits)) return token;
    if (mPrefs.HasKey(kTokenKey)) engine::Log::Warning("push token in the preferences is malformed; a new one is made");
    token = DeviceId::RandomHex(kTokenDigits);
    mPrefs.SetString(kTokenKey, token);
    mPrefs.Save();
    return token;
}

void LocalPushMessaging::Start() {
    if (!mSettings.tokenSucceeds) {
        Later(mSettings.tokenDelay, [] { DebugGUI::Inst().Log("[Push] registration failed; no token"); });
        return;
    }
    // The token is made and saved before the delay; a failed registration returns earlier and
    // leaves the preferences untouched.
    const std::string token = Token();
    Later(mSettings.tokenDelay, [this, token] {
        if (mOnToken) mOnToken(token);
    });
}

void LocalPushMessaging::InjectMessage(PushMessage message) {
    Later(0.0, [this, message = std::move(message)] {
        if (mOnMessage) mOnMessage(message);
    });
}

}  // namespace brindlex
