/*
 * Checks the bounds of the integer and float ranges and that a seed repeats its sequence. The
 * range tests draw many values from a fixed seed, so they can also ask that the ends are reached.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"

namespace {

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    engine::Random::Seed(7);
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 2}, Case{1, 4}, Case{-3, 3}, Case{100, 200}}) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int v = engine::Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // All drawn values lie in [min, max), so max - min distinct ones mean that none is
        // missing: {-3, 3} must give the six values -3 to 2.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
}

TEST(Random, EmptyIntegerRangeGivesItsLowerBound) {
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // A reversed range counts as empty too.
    EXPECT_EQ(engine::Random::Range(5, 2), 5);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    engine::Random::Seed(11);
    // Each starts at the far end, so the first draw replaces both.
    float lo = 10.0f, hi = -10.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, -0.99f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(engine::Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(engine::Random::Range(0, 1000));
        return out;
    };
    engine::Random::Seed(42);
    const auto first = draw();
    engine::Random::Seed(42);
    EXPECT_EQ(draw(), first);
}

}  // namespace
