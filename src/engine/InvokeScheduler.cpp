/*
 * Stores timed calls in a flat list and runs the due ones by method name. Cancelling clears an
 * entry's live flag, and Compact erases dead entries once no Fire is running, so indexes stay
 * valid while callbacks change the list.
 */
#include "engine/InvokeScheduler.h"

#include <algorithm>

#include "engine/Component.h"

namespace engine {

void InvokeScheduler::Add(Component* target, const std::string& name, double due, double rate) {
    mEntries.push_back({target, name, due, rate, true});
}

void InvokeScheduler::Cancel(const Component* target) {
    for (auto& e : mEntries)
        if (e.target == target) e.live = false;
    Compact();
}

void InvokeScheduler::Cancel(const Component* target, const std::string& name) {
    for (auto& e : mEntries)
        if (e.target == target && e.name == name) e.live = false;
    Compact();
}

bool InvokeScheduler::Has(const Component* target) const {
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [&](const Entry& e) { return e.live && e.target == target; });
}

bool InvokeScheduler::Has(const Component* target, const std::string& name) const {
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [&](const Entry& e) { return e.live && e.target == target && e.name == name; });
}

void InvokeScheduler::Fire(double now) {
    ++mFiring;
    // Calls added while firing wait for the next frame.
    const std::size_t count = mEntries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!mEntries[i].live || mEntries[i].due > now) continue;
        Component* target = mEntries[i].target;
        // Copied, because the call may add entries and reallocate the vector.
        const std::string name = mEntries[i].name;
        if (mEntries[i].rate > 0.0) {
            // Steps from the due time, not from now, so the rhythm does not drift: due 1.0 at rate
            // 0.5, fired at 1.2, gives 1.5. After a long frame the entry stays overdue and catches
            // up one call per frame.
            mEntries[i].due += mEntries[i].rate;
        } else {
            mEntries[i].live = false;
        }
        // The call may cancel, add or destroy; entries are only flagged meanwhile.
        target->CallMethod(name);
    }
    --mFiring;
    Compact();
}

std::size_t InvokeScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return e.live; }));
}

void InvokeScheduler::Compact() {
    // mFiring counts nested Fire calls; erasing in an inner one would shift the indexes the outer
    // loop still uses.
    if (mFiring > 0) return;
    std::erase_if(mEntries, [](const Entry& e) { return !e.live; });
}

}  // namespace engine
