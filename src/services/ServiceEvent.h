#pragma once
// An event an outside service raises and any number of handlers subscribe to.
// Services raise their events from the frame loop on the main thread; a
// handler may subscribe or unsubscribe others (or itself) while being called:
// the change applies from the next raise.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace brindlex {

template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Unsubscribe; 0 for an empty handler (not kept).
    int Subscribe(Handler handler) {
        if (!handler) return 0;
        const int id = ++mLastId;
        mHandlers.push_back({id, std::move(handler)});
        return id;
    }
    // False when the id is not subscribed.
    bool Unsubscribe(int id) {
        const auto it = std::find_if(mHandlers.begin(), mHandlers.end(), [id](const Entry& e) { return e.id == id; });
        if (it == mHandlers.end()) return false;
        mHandlers.erase(it);
        return true;
    }
    void Clear() { mHandlers.clear(); }
    std::size_t Count() const { return mHandlers.size(); }

    // Calls every handler subscribed when the raise began, in subscription order.
    void Raise(Args... args) const {
        const std::vector<Entry> handlers = mHandlers;
        for (const Entry& e : handlers) e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> mHandlers;
    int mLastId = 0;
};

// Answers a service has decided on and hands over at its next frame tick,
// so that no answer is given from inside the call that asked for it.
class DeferredCalls {
public:
    void Post(std::function<void()> call) { mCalls.push_back(std::move(call)); }
    bool Empty() const { return mCalls.empty(); }
    void Clear() { mCalls.clear(); }
    // Runs the calls posted before now; calls they post wait for the next run.
    void Run() {
        std::vector<std::function<void()>> due;
        due.swap(mCalls);
        for (auto& call : due) call();
    }

private:
    std::vector<std::function<void()>> mCalls;
};

}  // namespace brindlex
