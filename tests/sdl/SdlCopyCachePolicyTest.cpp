// The rules the copy caches share: which second ask makes a copy, what the
// budget and the per-frame limit refuse, and when an unused copy is freed.

#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "platform/sdl/SdlCopyCachePolicy.h"

using namespace engine;

namespace {

using Again = SdlCopyCachePolicy::Again;

struct Entry {
    SdlCopyUse use;
};

SdlCopyCachePolicy Policy(Again again) {
    return SdlCopyCachePolicy({.keepFrames = 30, .maxPixels = 1000, .again = again, .maxMadePerFrame = 2});
}

struct AgainCase {
    Again again;
    int framesBetween;  // frames ended between the first ask and the second
    bool made;
};

std::ostream& operator<<(std::ostream& os, const AgainCase& c) {
    return os << (c.again == Again::SameOrNextFrame ? "same-or-next" : "any-later") << " after " << c.framesBetween;
}

class SdlCopyCachePolicyAgainTest : public testing::TestWithParam<AgainCase> {};

TEST_P(SdlCopyCachePolicyAgainTest, TheSecondAskMakesACopyAsTheRuleSays) {
    const AgainCase& c = GetParam();
    SdlCopyCachePolicy policy = Policy(c.again);
    std::map<int, Entry> entries;
    EXPECT_FALSE(policy.AskedAgain(entries[1].use)) << "a first ask never makes a copy";
    for (int i = 0; i < c.framesBetween; ++i) policy.EndFrame(entries, [](Entry&) {});
    EXPECT_EQ(policy.AskedAgain(entries[1].use), c.made);
}

INSTANTIATE_TEST_SUITE_P(Rules, SdlCopyCachePolicyAgainTest,
                         testing::Values(
                             // A picture held still: asked for twice in one frame or in two frames running.
                             AgainCase{Again::SameOrNextFrame, 0, true}, AgainCase{Again::SameOrNextFrame, 1, true},
                             AgainCase{Again::SameOrNextFrame, 2, false},
                             // A motion that comes back: any later frame, never the same one.
                             AgainCase{Again::AnyLaterFrame, 0, false}, AgainCase{Again::AnyLaterFrame, 1, true},
                             AgainCase{Again::AnyLaterFrame, 30, true}));

TEST(SdlCopyCachePolicyTest, TheBudgetAndTheFrameLimitRefuseACopy) {
    SdlCopyCachePolicy policy = Policy(Again::SameOrNextFrame);
    std::map<int, Entry> entries;
    EXPECT_TRUE(policy.CanMake(1000));
    EXPECT_FALSE(policy.CanMake(1001)) << "larger than the whole budget";
    policy.Made(entries[1].use, 600);
    EXPECT_FALSE(policy.CanMake(401)) << "does not fit beside the first copy";
    policy.Made(entries[2].use, 100);
    EXPECT_FALSE(policy.CanMake(1)) << "two made this frame";
    policy.EndFrame(entries, [](Entry&) {});
    EXPECT_TRUE(policy.CanMake(300));
    EXPECT_FALSE(policy.CanMake(301));
}

TEST(SdlCopyCachePolicyTest, ACopyUnusedForMoreThanTheKeptFramesIsFreedAndGivesBackItsPixels) {
    SdlCopyCachePolicy policy = Policy(Again::AnyLaterFrame);
    std::map<int, Entry> entries;
    policy.AskedAgain(entries[1].use);
    policy.Made(entries[1].use, 500);
    policy.Charge(entries[1].use, 200);  // a second copy of the same entry
    policy.AskedAgain(entries[2].use);
    policy.Made(entries[2].use, 300);
    int freed = 0;
    const auto free = [&](Entry&) { ++freed; };
    for (int frame = 1; frame <= 30; ++frame) {
        policy.AskedAgain(entries[2].use);  // entry 2 stays in use
        policy.EndFrame(entries, free);
    }
    EXPECT_EQ(entries.count(1), 1u) << "unused for just the kept frames: still there";
    EXPECT_EQ(freed, 0);
    EXPECT_FALSE(policy.Fits(1));
    policy.EndFrame(entries, free);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(entries.count(1), 0u);
    EXPECT_EQ(entries.count(2), 1u);
    EXPECT_TRUE(policy.Fits(700));
    EXPECT_FALSE(policy.Fits(701));
}

TEST(SdlCopyCachePolicyTest, EraseIfDropsOnlyWhatItIsAskedToAndFreesItOnce) {
    SdlCopyCachePolicy policy = Policy(Again::SameOrNextFrame);
    std::map<int, Entry> entries;
    for (int key : {1, 2, 3}) policy.Charge(entries[key].use, 100);
    int freed = 0;
    policy.EraseIf(entries, [](int key, const Entry&) { return key != 2; }, [&](Entry&) { ++freed; });
    EXPECT_EQ(freed, 2);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.begin()->first, 2);
    EXPECT_TRUE(policy.Fits(900));
    EXPECT_FALSE(policy.Fits(901));
}

}  // namespace
