// Sign-in and achievements through PlayUtil on the local Play Games service:
// each completed achievement is reported once, a signed-out unlock or list
// request signs in first, and every failure is only logged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "engine/Log.h"
#include "services/AnalyticsEvent.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "services/PlayGamesRules.h"
#include "services/PlayServicesStartup.h"
#include "services/PlayUtil.h"

namespace brindlex {
namespace {

// Keeps the custom-event service's events, to see each report's event.
class RecordingCustomEvents final : public ICustomEventAnalytics {
public:
    void SetUserId(const std::string& id) override { userId = id; }
    void SendEvent(const std::string& name, const AnalyticsParameters& values) override {
        // The lookup gives a pointer that may be null. With the id missing or not a string the
        // entry ends at the colon, so a malformed event is still recorded and fails the
        // comparison.
        const AnalyticsValue* id = FindAnalyticsValue(values, "Achievement ID");
        events.push_back(name + ":" + (id && std::holds_alternative<std::string>(*id) ? std::get<std::string>(*id) : ""));
    }
    std::string userId;
    std::vector<std::string> events;
};

// Puts a recorder in place of the hub's custom analytics and runs PlayUtil against the local
// service. Make stops before the sign-in; Start goes through it and waits for the answers.
class PlayUtilTest : public test::ServiceFixture {
protected:
    void Make(const ServiceSettings& s = ServiceSettings{}) {
        MakeHub(s);
        auto recorder = std::make_unique<RecordingCustomEvents>();
        // The pointer is taken before the move because the hub owns the recorder from then on. A
        // later Make replaces both the hub and this pointer.
        events = recorder.get();
        hub->customAnalytics = std::move(recorder);
    }
    // Start-up: initialise and sign in, as Main does.
    void Start(const ServiceSettings& s = ServiceSettings{}) {
        Make(s);
        // The recorder is already in place here, so an event sent during start-up would be seen as
        // well.
        PlayUtil::Initialize();
        Settle();
    }

    const std::vector<std::string> ids = ServiceSettings{}.playGames.achievementIds;
    RecordingCustomEvents* events = nullptr;
};

TEST_F(PlayUtilTest, StartUpSignsInAndLoadsTheRecord) {
    const std::string good = R"({"completed": [")" + ids[7] + R"("]})";
    // The file has to be there before Start, because the completed ids are taken over during
    // start-up.
    test::WriteBytes(dir.File("playgames.json"), {good.begin(), good.end()});
    Start();
    EXPECT_TRUE(PlayUtil::IsSignedIn());
    EXPECT_EQ(LoggedCount("[PlayUtil] Authenticate success"), 1);
    EXPECT_TRUE(PlayUtil::IsAchievementCompleted(ids[7]));
    EXPECT_FALSE(PlayUtil::IsAchievementCompleted(ids[6]));
    // The dictionary has an entry for each id of the service, open ones included. An id outside it
    // simply counts as not completed.
    EXPECT_EQ(PlayUtil::AchievementDic().size(), ids.size());
    EXPECT_FALSE(PlayUtil::IsAchievementCompleted("not-an-id"));
}

TEST_F(PlayUtilTest, WithDefaultSettingsAnAchievementIsReportedWithoutANetwork) {
    Start();
    PlayUtil::UnlockAchievement(ids[4]);
    EXPECT_FALSE(PlayUtil::IsAchievementCompleted(ids[4])) << "the answer comes later";
    Settle();
    EXPECT_TRUE(PlayUtil::IsAchievementCompleted(ids[4]));
    EXPECT_EQ(LoggedCount("[PlayUtil] Report progress success"), 1);
    // The list holds one entry, so one unlock sends one event, and the event carries the id.
    EXPECT_EQ(events->events, std::vector<std::string>{"Achievement:" + ids[4]});
    EXPECT_TRUE(Games().Record().IsCompleted(ids[4]));
}

TEST_F(PlayUtilTest, AnIdTheServiceListsAsCompletedSendsNothing) {
    const std::string good = R"({"completed": [")" + ids[2] + R"("]})";
    test::WriteBytes(dir.File("playgames.json"), {good.begin(), good.end()});
    Start();
    // The count is taken after start-up, so the comparison below measures this unlock alone.
    const int before = Games().ReportCalls();
    PlayUtil::UnlockAchievement(ids[2]);
    Settle();
    EXPECT_EQ(Games().ReportCalls(), before);
    // The unlock stops before the analytics event too, so an achievement completed in an earlier
    // run is not counted again.
    EXPECT_TRUE(events->events.empty());
}

TEST_F(PlayUtilTest, ASignedOutUnlockSignsInOnceThenReports) {
    ServiceSettings s;
    // Makes the sign-in at start-up fail, which leaves a hub that is running but signed out.
    s.playGames.signInSucceeds = false;
    Start(s);
    ASSERT_FALSE(PlayUtil::IsSignedIn());
    EXPECT_EQ(LoggedCount("[PlayUtil] Failed to authenticate"), 1);

    Games().Behaviour().signInSucceeds = true;
    // Start-up has already made its own attempt, so the test counts from here.
    const int signIns = Games().AuthenticateCalls();
    PlayUtil::UnlockAchievement(ids[1]);
    EXPECT_EQ(LoggedCount("[PlayUtil] No authenticated"), 1);
    Settle();
    EXPECT_EQ(Games().AuthenticateCalls(), signIns + 1);
    // The unlock was called once, while signed out. It is carried on after the sign-in by itself,
    // and the player does not have to earn it again.
    EXPECT_EQ(Games().ReportCalls(), 1);
    EXPECT_TRUE(PlayUtil::IsAchievementCompleted(ids[1]));
}

TEST_F(PlayUtilTest, ASignedOutUnlockWhoseSignInFailsReportsNothing) {
    ServiceSettings s;
    s.playGames.signInSucceeds = false;
    Start(s);
    PlayUtil::UnlockAchievement(ids[1]);
    Settle();
    EXPECT_EQ(Games().ReportCalls(), 0);
    EXPECT_TRUE(events->events.empty());
    // One failure comes from start-up and the other from the sign-in that the unlock started.
    EXPECT_EQ(LoggedCount("[PlayUtil] Failed to authenticate"), 2);
    EXPECT_FALSE(PlayUtil::IsAchievementCompleted(ids[1]));
}

TEST_F(PlayUtilTest, TwoUnlocksBeforeTheFirstAnswerSendTwoReports) {
    Start();
    PlayUtil::UnlockAchievement(ids[9]);
    // An id is marked completed when the answer arrives, not when the report is sent. Both calls
    // come before that, so both pass the check and both report.
    PlayUtil::UnlockAchievement(ids[9]);
    Settle();
    EXPECT_EQ(Games().ReportCalls(), 2);
    EXPECT_EQ(LoggedCount("[PlayUtil] Report progress success"), 2);
    EXPECT_TRUE(PlayUtil::IsAchievementCompleted(ids[9]));
    // Answered: a third unlock sends nothing.
    PlayUtil::UnlockAchievement(ids[9]);
    Settle();
    EXPECT_EQ(Games().ReportCalls(), 2);
}

TEST_F(PlayUtilTest, AFailedReportLeavesTheIdOpenSoTheNextUnlockReportsAgain) {
    ServiceSettings s;
    s.playGames.reportSucceeds = false;
    Start(s);
    PlayUtil::UnlockAchievement(ids[3]);
    Settle();
    EXPECT_EQ(LoggedCount("[PlayUtil] Failed to report progress"), 1);
    // A refused report must leave the id open: were it marked, the next unlock would be skipped
    // and the achievement lost for this run.
    EXPECT_FALSE(PlayUtil::IsAchievementCompleted(ids[3]));
    Games().Behaviour().reportSucceeds = true;
    PlayUtil::UnlockAchievement(ids[3]);
    Settle();
    // The count includes the refused report: one failed and one succeeded.
    EXPECT_EQ(Games().ReportCalls(), 2);
    EXPECT_TRUE(PlayUtil::IsAchievementCompleted(ids[3]));
}

TEST_F(PlayUtilTest, TheAchievementsButtonWhileSignedOutSignsInThenOpensTheList) {
    ServiceSettings s;
    s.playGames.signInSucceeds = false;
    Start(s);
    Games().Behaviour().signInSucceeds = true;
    PlayUtil::ShowAchievementsUI();
    EXPECT_EQ(LoggedCount("[PlayUtil] No authenticated"), 1);
    EXPECT_FALSE(Games().IsAchievementsUIOpen());
    // The list opens during this wait without a second press, because the request goes on once the
    // sign-in succeeds.
    Settle();
    EXPECT_TRUE(PlayUtil::IsSignedIn());
    EXPECT_TRUE(Games().IsAchievementsUIOpen());
}

TEST_F(PlayUtilTest, TheAchievementsButtonStaysShutWhenSignInFails) {
    ServiceSettings s;
    s.playGames.signInSucceeds = false;
    Start(s);
    PlayUtil::ShowAchievementsUI();
    Settle();
    EXPECT_FALSE(Games().IsAchievementsUIOpen());
}

TEST_F(PlayUtilTest, SignInWhileSignedInAnswersAtOnce) {
    Start();
    int called = 0;
    const int signIns = Games().AuthenticateCalls();
    PlayUtil::SignIn([&] { ++called; });
    // There is no Settle before this check, so the callback has to run inside SignIn itself. The
    // service is not asked again either.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(LoggedCount("Already authenticated"), 1);
    EXPECT_EQ(Games().AuthenticateCalls(), signIns);
}

TEST_F(PlayUtilTest, AnEmptyListLogsNoAchievements) {
    ServiceSettings s;
    s.playGames.achievementIds.clear();
    Start(s);
    // An empty list is not a failed sign-in: the player is signed in and there is merely nothing
    // to mark.
    EXPECT_TRUE(PlayUtil::IsSignedIn());
    EXPECT_EQ(LoggedCount("[PlayUtil] No achievements"), 1);
    EXPECT_TRUE(PlayUtil::AchievementDic().empty());
}

TEST_F(PlayUtilTest, ANewHubStartsWithAnEmptyRecord) {
    const std::string good = R"({"completed": [")" + ids[0] + R"("]})";
    test::WriteBytes(dir.File("playgames.json"), {good.begin(), good.end()});
    Start();
    // Makes sure there is something to lose, as the checks after the new hub would otherwise pass
    // for nothing.
    ASSERT_TRUE(PlayUtil::IsAchievementCompleted(ids[0]));
    // Make does not initialise PlayUtil. The file still holds the id, so a yes below could only be
    // carried over from the previous hub.
    Make();
    EXPECT_FALSE(PlayUtil::IsAchievementCompleted(ids[0]));
    EXPECT_FALSE(PlayUtil::IsSignedIn());
}

TEST_F(PlayUtilTest, WithoutAHubNothingHappensAndItSaysSo) {
    ServiceHub::SetCurrent(nullptr);
    engine::LogCapture log;
    // Both calls must return normally with no hub set; the log is the one trace they leave.
    PlayUtil::UnlockAchievement(ids[0]);
    PlayUtil::ShowAchievementsUI();
    EXPECT_FALSE(PlayUtil::IsSignedIn());
    EXPECT_TRUE(log.Contains("no Play Games service"));
}

}  // namespace
}  // namespace brindlex

namespace brindlex {
namespace {

TEST_F(PlayUtilTest, TheRulesReachPlayGamesThroughPlayUtil) {
    Start();
    PlayGamesRules rules;
    rules.Install();
    // The player data is global and is set before the unlock. With a Story count of 12 the rules
    // arrive at ids[0].
    GData::PlayerData.CountOfAchievements[static_cast<int>(EAchievementKind::Story)] = 12;
    GFunction::UnlockAchievement(EAchievementKind::Story);
    // The report is already on its way at this point, so its answer arrives although the rules are
    // no longer installed.
    rules.Uninstall();
    Settle();
    EXPECT_TRUE(PlayUtil::IsAchievementCompleted(ids[0]));
    // Puts the global player data back, so the count does not reach later tests. The checks above
    // do not end the test when they fail, so this line still runs.
    GData::PlayerData = TPlayerData{};
}

}  // namespace
}  // namespace brindlex

namespace brindlex {
namespace {

TEST_F(PlayUtilTest, StartUpRegistersPushSignsInAndNamesTheUser) {
    // Make is used and not Start, because the start-up code under test has to do the sign-in
    // itself.
    Make();
    PlayServicesStartup::InitPlugin();
    PlayServicesStartup::LibraryInit();
    EXPECT_FALSE(PlayUtil::IsSignedIn()) << "the sign-in answers later";
    Settle();
    EXPECT_TRUE(PlayUtil::IsSignedIn());
    EXPECT_TRUE(Logged("Received a push registration token"));
    // The analytics user is the hub's device id, not something taken from the Play Games account.
    EXPECT_EQ(events->userId, hub->deviceId);
    // The rules' achievement outlet now reaches the service.
    RulesHost::PlayGames().UnlockAchievement(ids[6]);
    Settle();
    EXPECT_TRUE(PlayUtil::IsAchievementCompleted(ids[6]));
    PlayServicesStartup::Shutdown();
}

}  // namespace
}  // namespace brindlex
