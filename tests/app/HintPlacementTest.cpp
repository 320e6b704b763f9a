#include <gtest/gtest.h>

#include "app/HintPlacement.h"

namespace brindlex {
namespace {

TEST(HintPlacement, GoesRightAndUpUnlessItWouldLeaveTheCanvas) {
    struct Case {
        engine::Point2 pointer, expected;
    };
    const engine::Point2 size{200, 100};
    const Case cases[] = {
        {{0, 0}, {100, 50}},          // room on both sides
        {{300, 0}, {200, 50}},        // would pass the right edge: to the left
        {{0, 600}, {100, 550}},       // would pass the top: below
        {{500, 900}, {260, 590}},     // off-canvas pointer is clamped first
        {{0.5f, 0.5f}, {100, 50}},    // 100.5 and 50.5 round to even
        {{1.5f, 1.5f}, {102, 52}},    // 101.5 and 51.5 round to even
    };
    for (const auto& c : cases) {
        engine::Point2 at = PlaceHintNextToPointer(c.pointer, size);
        EXPECT_EQ(at.x, c.expected.x) << c.pointer.x;
        EXPECT_EQ(at.y, c.expected.y) << c.pointer.y;
    }
}

}  // namespace
}  // namespace brindlex
