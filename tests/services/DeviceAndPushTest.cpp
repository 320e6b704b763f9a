// The device id and the push token are made once and kept; the token is
// delivered later, never logged, and a failing registration delivers none.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ServiceFixture.h"
#include "engine/Log.h"
#include "services/DeviceId.h"
#include "services/PushMessageHandlers.h"

namespace brindlex {
namespace {

class DeviceAndPush : public test::ServiceFixture {};

TEST_F(DeviceAndPush, TheDeviceIdIsMadeOnceAndKept) {
    const std::string id = DeviceId::Get(prefs);
    EXPECT_TRUE(DeviceId::IsValid(id)) << id;
    EXPECT_EQ(DeviceId::Get(prefs), id);
    // A second store on the same file finds the id only if Get has already written it to disk, not
    // just kept it in memory.
    engine::PrefStore reopened;
    reopened.Open(dir.File("prefs.json"));
    EXPECT_EQ(DeviceId::Get(reopened), id);
    MakeHub();
    EXPECT_EQ(hub->deviceId, id);
}

TEST_F(DeviceAndPush, AMalformedStoredIdIsReplaced) {
    // The stored text fails the form check, so Get must make a new id, save it over the old one
    // and log that it did.
    prefs.SetString(DeviceId::kPrefKey, "../not-an-id");
    engine::LogCapture log;
    const std::string id = DeviceId::Get(prefs);
    EXPECT_TRUE(DeviceId::IsValid(id));
    EXPECT_TRUE(log.Contains("malformed"));
    EXPECT_EQ(prefs.GetString(DeviceId::kPrefKey), id);
}

TEST_F(DeviceAndPush, TwoDevicesGetDifferentIds) {
    // A separate preference file stands for another device; the ids differ because each is made
    // anew for its store.
    engine::PrefStore other;
    other.Open(dir.File("other.json"));
    EXPECT_NE(DeviceId::Get(prefs), DeviceId::Get(other));
}

TEST_F(DeviceAndPush, TheTokenArrivesLaterAndIsTheSameNextRun) {
    ServiceSettings s;
    // Two default frames fall short of 0.25 s and the third reaches it, which is why the token is
    // checked after two frames and again after one more.
    s.push.tokenDelay = 0.25;
    MakeHub(s);
    std::optional<std::string> token;
    Push().SetTokenReceived([&](const std::string& t) { token = t; });
    Push().Start();
    EXPECT_FALSE(token.has_value());
    Frames(2);
    EXPECT_FALSE(token.has_value());
    Frames(1);
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->size(), 64u);

    // A new hub on the same preferences acts as the next run; the token can be equal only if it
    // was stored the first time.
    MakeHub(s);
    std::optional<std::string> again;
    Push().SetTokenReceived([&](const std::string& t) { again = t; });
    Push().Start();
    Settle();
    EXPECT_EQ(again, token);
}

TEST_F(DeviceAndPush, AStoredTokenOfTheWrongFormIsReplaced) {
    // 64 characters, but not lowercase hexadecimal digits
    prefs.SetString(LocalPushMessaging::kTokenKey, std::string(32, '\n') + std::string(32, 'Z'));
    MakeHub();
    std::optional<std::string> token;
    Push().SetTokenReceived([&](const std::string& t) { token = t; });
    engine::LogCapture log;
    Push().Start();
    Settle();
    ASSERT_TRUE(token.has_value());
    // Being 64 characters long is not enough, since the stored text was too; the replacement must
    // also be hexadecimal.
    EXPECT_TRUE(DeviceId::IsHex(*token, 64)) << *token;
    EXPECT_EQ(prefs.GetString(LocalPushMessaging::kTokenKey), *token);
    EXPECT_TRUE(log.Contains("malformed"));
}

TEST_F(DeviceAndPush, TheGameLogsTheTokenArrivalButNeverTheToken) {
    MakeHub();
    PushMessageHandlers::Register(*hub->push);
    engine::LogCapture log;
    Push().Start();
    Settle();
    const std::string token = prefs.GetString(LocalPushMessaging::kTokenKey);
    // Checked before the searches below, because looking for an empty token in the logs would
    // prove nothing.
    ASSERT_EQ(token.size(), 64u);
    EXPECT_TRUE(Logged("Received a push registration token"));
    EXPECT_FALSE(Logged(token));
    EXPECT_FALSE(log.Contains(token));
}

TEST_F(DeviceAndPush, AFailingRegistrationDeliversNoToken) {
    ServiceSettings s;
    s.push.tokenSucceeds = false;
    MakeHub(s);
    bool received = false;
    Push().SetTokenReceived([&](const std::string&) { received = true; });
    Push().Start();
    // Lets the delayed registration finish, so that the missing token is a result and not just a
    // matter of time.
    Settle();
    EXPECT_FALSE(received);
    EXPECT_TRUE(Logged("[Push] registration failed; no token"));
}

TEST_F(DeviceAndPush, MessagesComeOnlyWhenInjectedAndAreLoggedWithTheirSender) {
    // The handlers are registered before Start, so a message arriving at any point after it would
    // be logged.
    MakeHub();
    PushMessageHandlers::Register(*hub->push);
    Push().Start();
    Settle();
    EXPECT_FALSE(Logged("Received a new message from:"));
    // Injecting only queues the message; the handler runs in the next frame, as the two checks
    // around Frames show.
    Push().InjectMessage({"studio-news", {{"title", "Hello"}}});
    EXPECT_FALSE(Logged("Received a new message from:")) << "not from inside the call";
    Frames(1);
    EXPECT_EQ(LoggedCount("Received a new message from: studio-news"), 1);
}

}  // namespace
}  // namespace brindlex
