#pragma once
// Answers of the local stand-ins, due after a delay and run by the frame
// loop (ServiceHub::Tick), so that a service never answers from inside the
// call that asked it. Answers due at the same time run in the order queued.

#include <cstdint>
#include <functional>
#include <vector>

namespace brindlex {

class AnswerQueue {
public:
    // Runs `answer` at the first Advance that brings the clock to `delay`
    // seconds from now (a zero delay: the next Advance).
    void After(double delay, std::function<void()> answer);
    // Moves the clock on and runs what has come due. Answers queued while
    // answering wait for the next Advance, whatever their delay.
    void Advance(double seconds);
    std::size_t Pending() const { return mItems.size(); }
    double Now() const { return mNow; }

private:
    struct Item {
        double due;
        std::uint64_t order;
        std::uint64_t firstTick;
        std::function<void()> answer;
    };
    std::vector<Item> mItems;
    double mNow = 0.0;
    std::uint64_t mNext = 0;
    std::uint64_t mTick = 0;
};

}  // namespace brindlex
