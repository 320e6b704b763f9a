/*
 * Keeps a clock that moves only in Advance and runs due answers one at a time, earliest due time
 * first, with queue order settling ties.
 */
#include "services/AnswerQueue.h"

namespace brindlex {

void AnswerQueue::After(double delay, std::function<void()> answer) {
    if (!answer) return;
    if (!(delay > 0.0)) delay = 0.0;
    mItems.push_back({mNow + delay, mNext++, mTick + 1, std::move(answer)});
}

void AnswerQueue::Advance(double seconds) {
    if (seconds > 0.0) mNow += seconds;
    const std::uint64_t tick = ++mTick;
    for (;;) {
        auto best = mItems.end();
        for (auto it = mItems.begin(); it != mItems.end(); ++it) {
            if (it->due > mNow || it->firstTick > tick) continue;
            if (best == mItems.end() || it->due < best->due || (it->due == best->due && it->order < best->order))
                best = it;
        }
        if (best == mItems.end()) break;
        // Taken out and erased before the call, because the answer may itself call After, which
        // can reallocate mItems and invalidate the iterator.
        auto answer = std::move(best->answer);
        mItems.erase(best);
        answer();
    }
}

}  // namespace brindlex
