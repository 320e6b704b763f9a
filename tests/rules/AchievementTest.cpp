/*
 * Checks the rules for achievement stars, memory pictures and stage backgrounds. A test sets
 * counters or the stage in the global player data, calls a GFunction rule, and reads back both
 * that data and what the host recorded, such as messages, unlocks and saves. The parts are linked:
 * a new picture raises the Story counter, which can in turn bring a star and a save. Texts used in
 * messages must be added before the rule runs, so the fixtures do it in SetUp, after the base
 * fixture's own.
 */
#include "RulesFixture.h"
#include "rules/GConst.h"

namespace brindlex::testing {
namespace {

class AchievementTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        AddText(30100, "New achievement");
        AddText(30101, "You earned {0}!");
        AddText(20104, "Clicker");
        AddText(20105, "Clicker II");
    }
    // Returns a reference into the global player data, so tests can set a counter by assignment.
    // The index is not checked; the kind must be a valid one.
    static double& Count(EAchievementKind k) {
        return GData::PlayerData.CountOfAchievements[static_cast<std::size_t>(k)];
    }
};

TEST_F(AchievementTest, StarsFollowTheThresholds) {
    struct Case { EAchievementKind kind; double count; int stars; };
    // Thresholds are inclusive: 332 clicks give no star and 333 give one. Story has a single step,
    // from none to three stars at 12. The top money value is the largest 32-bit signed integer,
    // which a double holds exactly, so a count one lower is still told apart.
    const std::vector<Case> cases = {
        {EAchievementKind::ClickTimes, 332, 0}, {EAchievementKind::ClickTimes, 333, 1},
        {EAchievementKind::ClickTimes, 2222, 2}, {EAchievementKind::ClickTimes, 11111, 3},
        {EAchievementKind::GotMoney, 2147483647.0, 3}, {EAchievementKind::GotMoney, 2147483646.0, 2},
        {EAchievementKind::Story, 11, 0}, {EAchievementKind::Story, 12, 3},
        {EAchievementKind::MaxOfStage, 997, 0}, {EAchievementKind::MaxOfStage, 1998, 2}};
    for (const Case& c : cases) {
        Count(c.kind) = c.count;
        EXPECT_EQ(GFunction::GetAchievementStarValue(c.kind), c.stars)
            << static_cast<int>(c.kind) << " at " << c.count;
    }
    EXPECT_EQ(GFunction::GetAchievementStarValue(static_cast<EAchievementKind>(9)), 0);
}

TEST_F(AchievementTest, NextStarProgress) {
    double now = 0, next = 0;
    Count(EAchievementKind::MaxOfStage) = 1500;
    GFunction::GetAchievementToGetNextStarValue(EAchievementKind::MaxOfStage, now, next);
    EXPECT_EQ(now, 1500);
    EXPECT_EQ(next, 1998);
    // Beyond the last threshold both values stop at 2998, so a progress display reads as full and
    // not as 3000 of 2998.
    Count(EAchievementKind::MaxOfStage) = 3000;
    GFunction::GetAchievementToGetNextStarValue(EAchievementKind::MaxOfStage, now, next);
    EXPECT_EQ(now, 2998);
    EXPECT_EQ(next, 2998);
    // Story's only threshold is 12, so that is the next goal from any lower count.
    Count(EAchievementKind::Story) = 4;
    GFunction::GetAchievementToGetNextStarValue(EAchievementKind::Story, now, next);
    EXPECT_EQ(now, 4);
    EXPECT_EQ(next, 12);
}

TEST_F(AchievementTest, NewStarIsAnnouncedUnlockedAndSaved) {
    Count(EAchievementKind::ClickTimes) = 332;
    host.mainVisible = true;
    // An amount of -1 means one more, not one less: 332 becomes 333, which is the first threshold.
    GFunction::ChangeCountOfAchievement(EAchievementKind::ClickTimes, -1);
    EXPECT_EQ(Count(EAchievementKind::ClickTimes), 333);
    EXPECT_TRUE(GData::PlayerData.IsNewList[2]);
    ASSERT_EQ(host.msgs.size(), 1u);
    EXPECT_EQ(host.msgs[0].title, "New achievement");
    EXPECT_EQ(host.msgs[0].body, "You earned Clicker!");
    EXPECT_EQ(host.msgs[0].kind, EMsgKind::Achievement);
    // Story has one id at index 0 and the other kinds have three each. Star s of kind k is at 3 *
    // (k - 1) + s, so the first star of kind 2 is at index 4.
    EXPECT_EQ(host.unlocked, std::vector<std::string>{GConst::ANDROID_ACHIEVEMENT_IDLIST()[4]});
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(host.badgeRefreshes, 1);

    // More taps within the same star announce nothing.
    GFunction::ChangeCountOfAchievement(EAchievementKind::ClickTimes, -1);
    EXPECT_EQ(host.msgs.size(), 1u);
    // The count is now 334, but without a new star the change alone does not cause a save.
    EXPECT_EQ(host.saves, 1);
}

TEST_F(AchievementTest, FallingCounterLowersStarsSilently) {
    Count(EAchievementKind::ClearStageTimes) = 6000;
    // An amount other than -1 is taken as the new count here, so the counter falls from 6000 to
    // 10. Stars follow the count down, but only a gain is announced.
    GFunction::ChangeCountOfAchievement(EAchievementKind::ClearStageTimes, 10);
    EXPECT_EQ(GFunction::GetAchievementStarValue(EAchievementKind::ClearStageTimes), 0);
    EXPECT_TRUE(host.msgs.empty());
    EXPECT_EQ(host.saves, 0);
}

TEST_F(AchievementTest, OutOfRangeKindChangesNothing) {
    // A full copy lets the comparison below notice a change in any compared field, not just in the
    // counters.
    const TPlayerData before = GData::PlayerData;
    GFunction::ChangeCountOfAchievement(static_cast<EAchievementKind>(9), 5);
    GFunction::ChangeCountOfAchievement(static_cast<EAchievementKind>(-1), 5);
    EXPECT_EQ(GData::PlayerData, before);
    EXPECT_TRUE(GFunction::Get_GotAchieveIDList(9).empty());
    EXPECT_TRUE(GFunction::Get_GotAchieveIDList(-1).empty());
    // An unknown kind gets the same name id as Story, not 0, so callers cannot use this result to
    // detect a bad kind.
    EXPECT_EQ(GFunction::GetStrIdxOfArchievement(42), 20100);
}

TEST_F(AchievementTest, PlayGamesIdsOfTheStarsReached) {
    const auto& ids = GConst::ANDROID_ACHIEVEMENT_IDLIST();
    Count(EAchievementKind::GotMoney) = 2147483647.0;
    // The list holds the ids of all stars reached so far, not only the newest.
    EXPECT_EQ(GFunction::Get_GotAchieveIDList(EAchievementKind::GotMoney),
              (std::vector<std::string>{ids[1], ids[2], ids[3]}));
    Count(EAchievementKind::Story) = 12;
    // Twelve pictures give three Story stars, but they share a single id.
    EXPECT_EQ(GFunction::Get_GotAchieveIDList(0), std::vector<std::string>{ids[0]});
    Count(EAchievementKind::MaxOfStage) = 2998;
    EXPECT_EQ(GFunction::Get_GotAchieveIDList(8).back(), ids[24]);
    Count(EAchievementKind::ClickTimes) = 0;
    EXPECT_TRUE(GFunction::Get_GotAchieveIDList(EAchievementKind::ClickTimes).empty());

    GFunction::CheckAchieveForPhone();
    // The check goes through the kinds in order and unlocks everything already reached. ClickTimes
    // was set back to 0, so its ids are missing between those of money and stage.
    EXPECT_EQ(host.unlocked, (std::vector<std::string>{ids[0], ids[1], ids[2], ids[3], ids[22], ids[23], ids[24]}));
}

TEST_F(AchievementTest, NameIdsByStarLevel) {
    struct Case { EAchievementKind kind; double count; int id; };
    // The id is 20100 + 3 * (k - 1) + s for kind k, with star 0 counted as star 1. Money is kind
    // 1, so 0 and 1 stars both give 20101 and three stars give 20103. Story has a single name,
    // 20100.
    const std::vector<Case> cases = {
        {EAchievementKind::Story, 12, 20100},       {EAchievementKind::GotMoney, 0, 20101},
        {EAchievementKind::GotMoney, 1000000, 20101}, {EAchievementKind::GotMoney, 123456789, 20102},
        {EAchievementKind::GotMoney, 2147483647.0, 20103}, {EAchievementKind::MaxOfStage, 2998, 20124},
        {EAchievementKind::SumOfSuitLevel, 1, 20119}};
    for (const Case& c : cases) {
        Count(c.kind) = c.count;
        EXPECT_EQ(GFunction::GetStrIdxOfArchievement(c.kind), c.id) << static_cast<int>(c.kind);
    }
}

class MemoryTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        AddText(35001, "New memory");
        // Picture i has its message text at 35002 + i, so these are ids 35003 to 35013. Picture 0
        // gets none, because it is unlocked without a message.
        for (int i = 1; i <= 11; ++i) AddText(35002 + i, "memory " + std::to_string(i));
        AddText(30114, "Rate us?");
        AddText(30115, "Would you rate the game?");
    }
};

TEST_F(MemoryTest, ReachingStage30UnlocksPictureOneAndAsksForARating) {
    GData::PlayerData.CurrentStageId = 30;
    host.albumVisible = true;
    GFunction::CheckToGetCG();
    EXPECT_TRUE(GData::PlayerData.GotCGList[1]);
    EXPECT_TRUE(GData::PlayerData.IsNewList[GConst::IDX_ISNEW_CG_2]);
    // Each unlocked picture raises counter 0, the one that Story stars are read from.
    EXPECT_EQ(GData::PlayerData.CountOfAchievements[0], 1);
    // The picture message comes first and the question second. The later lines index both, so the
    // count has to be asserted and not just expected.
    ASSERT_EQ(host.msgs.size(), 2u);
    EXPECT_EQ(host.msgs[0].body, "memory 1");
    EXPECT_EQ(host.msgs[0].kind, EMsgKind::Pic);
    EXPECT_TRUE(host.msgs[1].twoButtons);
    EXPECT_EQ(host.msgs[1].title, "Rate us?");
    EXPECT_EQ(host.albumRefreshes, 1);

    // The yes-button opens the store page and ends the requests.
    ASSERT_TRUE(host.msgs[1].onYes);
    // Runs the callback just as pressing the button would; the flag it sets is what keeps the
    // question away at stage 50 below.
    host.msgs[1].onYes();
    EXPECT_EQ(host.opened, std::vector<std::string>{GConst::URL_ANDROID_BRINDLEX()});
    EXPECT_TRUE(GData::PlayerData.IsGoToAppStore);
    EXPECT_TRUE(GData::mIsOpenAppStoreUrl);

    host.msgs.clear();
    // The stage is still 30, so the same picture matches again and must be passed over.
    GFunction::CheckToGetCG();
    EXPECT_TRUE(host.msgs.empty()) << "an unlocked picture is not announced again";
    GData::PlayerData.CurrentStageId = 50;
    GFunction::CheckToGetCG();
    ASSERT_EQ(host.msgs.size(), 1u) << "after a visit to the store only the picture message";
    EXPECT_EQ(host.msgs[0].body, "memory 2");
}

TEST_F(MemoryTest, OpeningPictureUnlocksSilentlyButCounts) {
    host.openingVisible = true;
    GData::PlayerData.CurrentStageId = 30;  // the opening wins over the stage
    GFunction::CheckToGetCG();
    EXPECT_TRUE(GData::PlayerData.GotCGList[0]);
    EXPECT_FALSE(GData::PlayerData.GotCGList[1]);
    EXPECT_TRUE(host.msgs.empty());
    // Silent applies to the message only; the picture still counts towards the Story star.
    EXPECT_EQ(GData::PlayerData.CountOfAchievements[0], 1);
}

TEST_F(MemoryTest, EndAndOpeningPicturesAreNeverChosenByStage) {
    // Stage 1000 belongs to picture 11, the ending's picture. Reaching the stage is not enough to
    // unlock it; the ending must be visible.
    GData::PlayerData.CurrentStageId = 1000;
    GFunction::CheckToGetCG();
    EXPECT_FALSE(GData::PlayerData.GotCGList[11]);
    // The resource name follows the stage alone, even though the picture is still locked.
    EXPECT_EQ(GFunction::GetNameOfCG(), "Lv1000");
    host.endingVisible = true;
    GFunction::CheckToGetCG();
    EXPECT_TRUE(GData::PlayerData.GotCGList[11]);
    EXPECT_EQ(GFunction::GetNameOfCG(), "");
}

// The pictures are tried 0 to 11 in order and the first that matches is the
// one: a memory stage's own picture comes before the ending's, and when that
// one is already unlocked nothing is.
TEST_F(MemoryTest, PicturesAreChosenInOrderFromZeroToEleven) {
    struct Case {
        bool opening;
        bool ending;
        int stage;
        std::vector<int> alreadyGot;
        int unlocks;  // -1: none
    };
    // Stage 30 shows the order: with the ending visible, picture 1 still wins over 11, and once
    // picture 1 is owned the call does not move on to 11. Stage 31 has no picture of its own, so
    // there the ending's picture is reached.
    const Case cases[] = {
        {false, true, 800, {}, 10},
        {false, true, 30, {}, 1},
        {false, true, 30, {1}, -1},
        {false, true, 31, {}, 11},
        {false, true, 1000, {}, 11},
        {true, true, 800, {}, 0},
        {true, false, 800, {0}, -1},
        {false, false, 800, {}, 10},
        {false, false, 31, {}, -1},
    };
    for (const auto& c : cases) {
        // Each case starts from new player data, otherwise pictures unlocked by earlier cases
        // would change the result.
        GData::PlayerData = TPlayerData(true);
        for (int i : c.alreadyGot) GData::PlayerData.GotCGList[static_cast<std::size_t>(i)] = true;
        const auto before = GData::PlayerData.GotCGList;
        host.openingVisible = c.opening;
        host.endingVisible = c.ending;
        GData::PlayerData.CurrentStageId = c.stage;
        GFunction::CheckToGetCG();
        auto expected = before;
        // The check keeps -1 from being converted to a huge unsigned index.
        if (c.unlocks >= 0) expected[static_cast<std::size_t>(c.unlocks)] = true;
        // The whole list is compared, so an extra picture unlocked by mistake fails the case too.
        EXPECT_EQ(GData::PlayerData.GotCGList, expected)
            << "opening " << c.opening << ", ending " << c.ending << ", stage " << c.stage;
    }
}

TEST_F(MemoryTest, TwelfthPictureGivesTheStoryStarAndSaves) {
    for (int i = 0; i < 11; ++i) GData::PlayerData.GotCGList[static_cast<std::size_t>(i)] = true;
    // The counter is stored apart from the picture list, so both have to be set to stand for
    // eleven pictures. The twelfth then takes it from 11 to 12, the Story threshold.
    GData::PlayerData.CountOfAchievements[0] = 11;
    // Counts the store visit as done, so that no rating question is mixed into this test.
    GData::PlayerData.IsGoToAppStore = true;
    host.endingVisible = true;
    GFunction::CheckToGetCG();
    EXPECT_EQ(GFunction::GetAchievementStarValue(EAchievementKind::Story), 3);
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(host.unlocked, std::vector<std::string>{GConst::ANDROID_ACHIEVEMENT_IDLIST()[0]});
}

TEST_F(MemoryTest, NextPictureStage) {
    // A stage that has a picture returns itself: 30 gives 30, while 31 gives 50. Past 1000 nothing
    // is left, and the result is 0, as it is for stage 0 and below.
    const std::vector<std::pair<int, int>> cases = {{1, 30}, {30, 30}, {31, 50}, {801, 1000}, {1000, 1000},
                                                     {1001, 0}, {0, 0}, {-4, 0}};
    for (auto [stage, next] : cases) {
        GData::PlayerData.CurrentStageId = stage;
        EXPECT_EQ(GFunction::GetNextStageToGetCG(), next) << stage;
    }
}

TEST_F(MemoryTest, ResourceNamesAndTitleIds) {
    EXPECT_EQ(GFunction::GetNameOfCG(30), "Lv30");
    EXPECT_EQ(GFunction::GetStrIdOfCGTitle(0), 40000);
    EXPECT_EQ(GFunction::GetStrIdOfCGTitle(11), 41000);
    // There are twelve pictures, 0 to 11, so 12 is the first index outside and gives 0.
    EXPECT_EQ(GFunction::GetStrIdOfCGTitle(12), 0);
    EXPECT_EQ(GFunction::GetNameOfBG(0, 0), "BG_1");
    // Background 10 starts at 10 * 50 = 500, and the second argument 2 makes it 502.
    EXPECT_EQ(GFunction::GetNameOfBG(10, 2), "BG_502");
    EXPECT_EQ(GFunction::GetNameOfBG(11, 0), "");
    EXPECT_EQ(GFunction::GetNameOfSmallBG(3), "FL3");
}

class BackgroundTest : public RulesTest {};

TEST_F(BackgroundTest, BackgroundFollowsTheStageEveryFiftyStages) {
    // The background index is the stage divided by 50, rounded down: 49 gives 0, while 50 and 51
    // give 1.
    GData::PlayerData.CurrentStageId = 50;
    EXPECT_TRUE(GFunction::SetBGIdx());
    EXPECT_EQ(GData::PlayerData.CurrentBGIdx, 1);
    // The flag for background 1 is at 21 + 1.
    EXPECT_TRUE(GData::PlayerData.IsNewList[22]);
    GData::PlayerData.CurrentStageId = 51;
    // The result tells whether the index changed, not whether the stage is valid; 51 keeps index
    // 1.
    EXPECT_FALSE(GFunction::SetBGIdx());
    GData::PlayerData.CurrentStageId = 49;
    // Going back below 50 also moves the background back, because the player cannot choose one
    // yet.
    EXPECT_TRUE(GFunction::SetBGIdx());
    EXPECT_EQ(GData::PlayerData.CurrentBGIdx, 0);
    EXPECT_FALSE(GFunction::IsShowSelectBG());
}

TEST_F(BackgroundTest, Stage500UnlocksEveryBackgroundOnce) {
    AddText(30102, "All backgrounds");
    GData::PlayerData.CurrentStageId = 500;
    EXPECT_TRUE(GFunction::SetBGIdx());
    // 500 / 50 = 10, the last background index.
    EXPECT_EQ(GData::PlayerData.CurrentBGIdx, 10);
    for (int k = 21; k <= 32; ++k) EXPECT_TRUE(GData::PlayerData.IsNewList[static_cast<std::size_t>(k)]) << k;
    ASSERT_EQ(host.msgs.size(), 1u);
    EXPECT_EQ(host.msgs[0].title, "All backgrounds");
    EXPECT_TRUE(GFunction::IsShowSelectBG());
    // Before the unlock this stage would have selected background 1. Now the index must stay where
    // it is, and the message must not come again.
    GData::PlayerData.CurrentStageId = 50;
    EXPECT_FALSE(GFunction::SetBGIdx()) << "the player chooses from now on";
    EXPECT_EQ(GData::PlayerData.CurrentBGIdx, 10);
    EXPECT_EQ(host.msgs.size(), 1u);
}

TEST_F(BackgroundTest, StageZeroIsInNoRange) {
    // Dividing 0 by 50 would give background 0, but stage 0 lies outside the ranges, so the
    // earlier index 3 has to survive.
    GData::PlayerData.CurrentStageId = 0;
    GData::PlayerData.CurrentBGIdx = 3;
    EXPECT_FALSE(GFunction::SetBGIdx());
    EXPECT_EQ(GData::PlayerData.CurrentBGIdx, 3);
}

}  // namespace
}  // namespace brindlex::testing
