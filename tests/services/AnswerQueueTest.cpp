// Stand-in answers come later, in the order they fall due.

#include <gtest/gtest.h>

#include <string>

#include "services/AnswerQueue.h"

namespace brindlex {
namespace {

TEST(AnswerQueue, NothingAnswersInsideTheCallEvenWithoutDelay) {
    AnswerQueue q;
    std::string seen;
    // Even a delay of zero needs an Advance, so a caller can finish its own work before the answer
    // runs.
    q.After(0.0, [&] { seen += "a"; });
    EXPECT_EQ(seen, "");
    q.Advance(0.0);
    EXPECT_EQ(seen, "a");
}

TEST(AnswerQueue, AnswersRunWhenDueInDueThenQueuedOrder) {
    AnswerQueue q;
    std::string seen;
    q.After(0.3, [&] { seen += "c"; });
    q.After(0.1, [&] { seen += "a"; });
    q.After(0.1, [&] { seen += "b"; });
    // Time adds up over the calls: 0.05 runs nothing, 0.15 runs both answers due at 0.1, and 1.15
    // runs the one due at 0.3.
    q.Advance(0.05);
    EXPECT_EQ(seen, "");
    q.Advance(0.1);
    EXPECT_EQ(seen, "ab");
    q.Advance(1.0);
    EXPECT_EQ(seen, "abc");
    EXPECT_EQ(q.Pending(), 0u);
}

TEST(AnswerQueue, AnAnswerQueuedByAnAnswerWaitsForTheNextAdvance) {
    AnswerQueue q;
    int inner = 0;
    // The inner answer is due at once, yet it waits, so answers that queue answers cannot keep one
    // Advance running.
    q.After(0.0, [&] { q.After(0.0, [&] { ++inner; }); });
    q.Advance(1.0);
    EXPECT_EQ(inner, 0);
    q.Advance(0.0);
    EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace brindlex
