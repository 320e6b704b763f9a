// The game's analytics events as both services receive them, read back from
// the event file.

#include <gtest/gtest.h>

#include "ServiceTestKit.h"
#include "engine/Log.h"
#include "rules/GData.h"
#include "services/AnalyticsGameEvents.h"
#include "services/AnalyticsStandIns.h"
#include "services/EventAnalysis.h"
#include "services/PlayUtil.h"
#include "services/ServiceHub.h"

namespace brindlex {
namespace {

// Writes events through both services into one event file and reads them back. Game state and the
// current hub are global, so each test starts from a reset state and leaves none behind.
class GameAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetAll();
        GData::PlayerData = TPlayerData(true);
        // The sink comes first because both services are built on it; it takes its time from the
        // test's clock.
        hub.analytics = std::make_unique<AnalyticsSink>(dir.Path(), AnalyticsSettings{}, &game.clock);
        hub.firebaseAnalytics = std::make_unique<LocalFirebaseAnalytics>(*hub.analytics);
        hub.customAnalytics = std::make_unique<LocalCustomEventAnalytics>(*hub.analytics);
        // The game code finds its services through this pointer, so it must be set before a test
        // sends anything.
        ServiceHub::SetCurrent(&hub);
        PlayUtil::SetUserId("device-42");
    }
    void TearDown() override {
        // The hub is a member of the fixture and dies with it, so the global pointer is cleared
        // first.
        ServiceHub::SetCurrent(nullptr);
        GData::ResetAll();
    }

    // Every event written so far, in order.
    std::vector<AnalyticsEvent> Events() {
        // Without the flush, events still waiting to be written would be missing from the file.
        hub.analytics->Store().Flush();
        const auto read = AnalyticsStore::ReadEvents(hub.analytics->Store().Path());
        // A skipped line would mean that a service wrote an event the reader cannot parse.
        EXPECT_EQ(read.skipped, 0);
        return read.events;
    }

    // Skill numbers start at 1 while slots start at 0: {2, 1} gives slot 0 Idx 1 at level 2 and
    // slot 1 Idx 2 at level 1. Slots beyond the list keep their values.
    static void SetLevels(std::initializer_list<int> levels) {
        int idx = 1;
        for (int lv : levels) {
            auto& s = GData::PlayerData.SkillList[static_cast<std::size_t>(idx - 1)];
            s.Idx = static_cast<std::uint16_t>(idx);
            s.DisplayLv = static_cast<std::uint16_t>(lv);
            ++idx;
        }
    }

    test::ServiceWorld game;
    test::DataFolder dir;
    // Declared last and so destroyed first, while the clock and the folder its sink was given
    // still exist.
    ServiceHub hub;
};

TEST_F(GameAnalyticsTest, EnteringABossStageSendsTheSameValuesToBothServices) {
    // The first five levels become SkillLevel, and the sixth opens SuitLevel, so the 3 appears
    // there in front of the zeros.
    SetLevels({2, 1, 0, 0, 0, 3});
    GData::PlayerData.CurrentStageId = 10;
    GData::PlayerData.TotalDiamond = 25;
    GData::PlayerData.TotalMoney = 1234.5;
    // Slot 4 is the one reported as Count_ClearStage.
    GData::PlayerData.CountOfAchievements[4] = 9;

    EventAnalysis::FirebaseEnterBossStageEvent();
    PlayUtil::SendEnterBossStageAnalyticst();

    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].service, AnalyticsService::Firebase);
    EXPECT_EQ(events[1].service, AnalyticsService::Custom);
    // The value types count as well as the numbers: diamonds and cleared stages are sent as
    // doubles, while the stage stays a 64-bit integer.
    const AnalyticsParameters expected = {
        {"TotalDiamond", 25.0},
        {"TotalMoney", 1234.5},
        {"Count_ClearStage", 9.0},
        {"CurrentStage", std::int64_t{10}},
        {"SkillLevel", std::string("2;1;0;0;0")},
        {"SuitLevel", std::string("3;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0")},
    };
    for (const auto& e : events) {
        EXPECT_EQ(e.name, "NewEnterBossStage");
        EXPECT_EQ(e.parameters, expected);
        EXPECT_EQ(e.userId, "device-42");
    }
}

TEST_F(GameAnalyticsTest, PurchasesSendTheirAmountOnlyForAValidPack) {
    GData::PlayerData.CurrentStageId = 37;
    GData::PlayerData.TotalGameTime = 812.25f;
    struct Case {
        const char* name;
        std::function<void()> firebase;
        std::function<void()> custom;
        const char* amountKey;
        // Empty when the pack is out of range: the event is still sent, but without its amount.
        std::optional<std::int64_t> amount;
    };
    // The amounts follow from the pack index, for example diamond pack 2 sends 1999 and pack 0
    // sends 99. Indexes on both sides of the valid range are tried, 3 and -1.
    const std::vector<Case> cases = {
        {"diamond pack 2", [] { EventAnalysis::FirebaseDiamondPurchaseEvent(2); },
         [] { PlayUtil::SendDiamondPurchaseAnalytics(2); }, "BuyDiamond", 1999},
        {"diamond pack 0", [] { EventAnalysis::FirebaseDiamondPurchaseEvent(0); },
         [] { PlayUtil::SendDiamondPurchaseAnalytics(0); }, "BuyDiamond", 99},
        {"diamond pack 3", [] { EventAnalysis::FirebaseDiamondPurchaseEvent(3); },
         [] { PlayUtil::SendDiamondPurchaseAnalytics(3); }, "BuyDiamond", std::nullopt},
        {"diamond pack -1", [] { EventAnalysis::FirebaseDiamondPurchaseEvent(-1); },
         [] { PlayUtil::SendDiamondPurchaseAnalytics(-1); }, "BuyDiamond", std::nullopt},
        {"coin pack 1", [] { EventAnalysis::FirebaseGoldPurchaseEvent(1); },
         [] { PlayUtil::SendGoldPurchaseAnalytics(1); }, "BuyGold", 1250},
        {"coin pack 7", [] { EventAnalysis::FirebaseGoldPurchaseEvent(7); },
         [] { PlayUtil::SendGoldPurchaseAnalytics(7); }, "BuyGold", std::nullopt},
    };
    std::size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.firebase();
        c.custom();
        const auto events = Events();
        // The file keeps the events of earlier cases, so each case looks only at the two newest:
        // `seen` is 0 for the first case, which expects 2 events, and 2 for the next, which
        // expects 4.
        ASSERT_EQ(events.size(), seen + 2);
        const auto& firebase = events[seen];
        const auto& custom = events[seen + 1];
        seen += 2;
        const std::string name = std::string(c.amountKey) == "BuyGold" ? "NewGoldPurchase" : "NewDiamondPurchase";
        EXPECT_EQ(firebase.name, name);
        EXPECT_EQ(custom.name, name);
        for (const auto* e : {&firebase, &custom}) {
            const AnalyticsValue* amount = FindAnalyticsValue(e->parameters, c.amountKey);
            if (c.amount) {
                // Asserted so that the test stops here instead of reading through a null pointer
                // below.
                ASSERT_NE(amount, nullptr);
                EXPECT_EQ(*amount, AnalyticsValue(*c.amount));
            } else {
                EXPECT_EQ(amount, nullptr);
            }
            // Stage and game time are sent each time, making two; a valid amount is the third.
            EXPECT_EQ(e->parameters.size(), c.amount ? 3u : 2u);
            EXPECT_EQ(*FindAnalyticsValue(e->parameters, "CurrentStage"), AnalyticsValue(std::int64_t{37}));
        }
        // The custom service keeps the float; Firebase takes it as a double.
        EXPECT_EQ(*FindAnalyticsValue(custom.parameters, "TotalGameTime"), AnalyticsValue(812.25f));
        // 812.25 has an exact float form, so widening it to double gives the same number and an
        // exact comparison holds.
        EXPECT_EQ(*FindAnalyticsValue(firebase.parameters, "TotalGameTime"), AnalyticsValue(812.25));
    }
}

TEST_F(GameAnalyticsTest, QuittingSendsTheRealTimeNotSpentPaused) {
    game.clock.Advance(100.0);
    game.world.Step();
    // 100 s have passed and 30 of them were paused, so both services report 70: Firebase as a
    // double, the custom service as a float.
    GData::GameTotalPauseTime = 30.0f;

    EventAnalysis::FirebaseQuitGameEvent();
    PlayUtil::SendQuitGameAnalytics();

    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "NewQuitGame");
    EXPECT_EQ(events[0].parameters, (AnalyticsParameters{{"GameTime", 70.0}}));
    EXPECT_EQ(events[1].name, "NewQuitGame");
    EXPECT_EQ(events[1].parameters, (AnalyticsParameters{{"GameTime", 70.0f}}));
}

TEST_F(GameAnalyticsTest, SendAnalyticsNamesTheEventAfterItsKindAndKeysItsValue) {
    struct Case {
        EAnalyticsType type;
        std::string parameter;
        const char* name;
        AnalyticsParameters values;
    };
    // The kind decides both the event name and the key of its single value; Activate uses an empty
    // key. An empty parameter sends no value at all, even for Achievement, which has a key.
    const std::vector<Case> cases = {
        {EAnalyticsType::Achievement, "CgkI0abcdefEAIQAQ", "Achievement", {{"Achievement ID", std::string("CgkI0abcdefEAIQAQ")}}},
        {EAnalyticsType::Pause, "true", "Pause", {{"Game Pause", std::string("true")}}},
        {EAnalyticsType::Activate, "first", "Activate", {{"", std::string("first")}}},
        {EAnalyticsType::Quit, "", "Quit", {}},
        {EAnalyticsType::Achievement, "", "Achievement", {}},
    };
    for (const auto& c : cases) PlayUtil::SendAnalytics(c.type, c.parameter);
    const auto events = Events();
    // One event per case in the order sent, which is what lets the loop below pair them by index.
    ASSERT_EQ(events.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(events[i].service, AnalyticsService::Custom);
        EXPECT_EQ(events[i].name, cases[i].name);
        EXPECT_EQ(events[i].parameters, cases[i].values);
    }
}

TEST_F(GameAnalyticsTest, WithoutServicesOrWithAnUnknownKindNothingIsSentAndItIsLogged) {
    engine::LogCapture log;
    // Both casts give values without an enumerator; the calls must log the number and send
    // nothing.
    PlayUtil::SendAnalytics(static_cast<EAnalyticsType>(9), "x");
    EventAnalysis::LogEvent(static_cast<EAnalysisEventType>(-1), {});
    EXPECT_TRUE(log.Contains("unknown analytics type 9"));
    EXPECT_TRUE(log.Contains("unknown event type -1"));

    // With no current hub the senders find no service; they must log that and return, not crash.
    ServiceHub::SetCurrent(nullptr);
    EventAnalysis::FirebaseQuitGameEvent();
    PlayUtil::SendQuitGameAnalytics();
    EXPECT_TRUE(log.Contains("no Firebase Analytics service"));
    EXPECT_TRUE(log.Contains("no custom-event analytics service"));
    ServiceHub::SetCurrent(&hub);
    // Reads the fixture's own sink, so it covers all four calls above, including those made while
    // no hub was current.
    EXPECT_TRUE(Events().empty());
}

// These strings become the names and keys in the event file, so a changed spelling would split the
// collected data.
TEST(GameAnalyticsNames, AreTheEnumeratorsAsSpelled) {
    EXPECT_STREQ(AnalysisEventName(EAnalysisEventType::NewEnterBossStage), "NewEnterBossStage");
    EXPECT_STREQ(AnalysisEventName(EAnalysisEventType::NewQuitGame), "NewQuitGame");
    EXPECT_STREQ(AnalysisParameterName(EAnalysisParameter::Count_ClearStage), "Count_ClearStage");
    EXPECT_STREQ(AnalysisParameterName(EAnalysisParameter::Count_ShowADByStage), "Count_ShowADByStage");
    EXPECT_STREQ(AnalysisParameterName(EAnalysisParameter::BuyGold), "BuyGold");
    EXPECT_STREQ(AnalyticsTypeName(EAnalyticsType::Achievement), "Achievement");
    // A value past the last kind gives an empty string and not null; EXPECT_STREQ tells the two
    // apart.
    EXPECT_STREQ(AnalyticsTypeName(static_cast<EAnalyticsType>(4)), "");
}

}  // namespace
}  // namespace brindlex
