// The device id and the push token as the preference file holds them: whatever
// is stored, the game hands out only ids of the right form.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/PrefStore.h"
#include "services/AnswerQueue.h"
#include "services/DeviceId.h"
#include "services/LocalPushMessaging.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    fuzzsupport::ClearScratch();
    const auto path = fuzzsupport::ScratchDir() / "prefs.json";
    fuzzsupport::WriteFile(path, fuzzsupport::Span(data, size));

    engine::PrefStore& prefs = engine::PrefStore::Instance();
    prefs.Open(path.string());
    const std::string id = brindlex::DeviceId::Get(prefs);
    fuzzsupport::Require(brindlex::DeviceId::IsValid(id), "device id of the wrong form");

    brindlex::AnswerQueue answers;
    brindlex::LocalPushMessaging push(brindlex::PushSettings{true, 0.0}, prefs, answers);
    std::string token;
    push.SetTokenReceived([&](const std::string& t) { token = t; });
    push.Start();
    answers.Advance(1.0);
    fuzzsupport::Require(brindlex::DeviceId::IsHex(token, 64), "push token of the wrong form");
    return 0;
}
