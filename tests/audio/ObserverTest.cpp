/*
 * Checks how observables and observers stay linked: subscribing, delivering values, errors and
 * completion, and letting go from either side. A subscription yields a handle that removes the
 * observer, and the observer keeps its own handle and callbacks. The cases concentrate on the ends
 * of a link, where a second removal or a destroyed partner must do no harm.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "audio/Observable.h"

namespace brindlex {
namespace {

TEST(Observable, SameObserverTwiceKeepsOneEntryAndEitherHandleRemovesIt) {
    Observable<float> volume;
    Observer<float> player;
    std::vector<float> seen;
    player.Next = [&](const float& v) { seen.push_back(v); };

    auto first = volume.Subscribe(&player);
    // The repeat returns a handle that works too, but the value sent below must arrive only once.
    auto second = volume.Subscribe(&player);
    EXPECT_EQ(volume.ObserverCount(), 1u);
    volume.Notify(0.5f);
    EXPECT_EQ(seen, std::vector<float>{0.5f});

    second->Dispose();
    EXPECT_EQ(volume.ObserverCount(), 0u);
    first->Dispose();  // already gone: nothing happens
    volume.Notify(1.0f);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(Observer, SubscribingElsewhereLeavesTheFirstObservable) {
    Observable<float> music, effects;
    Observer<float> o;
    std::vector<float> seen;
    o.Subscribe(&music, [&](const float& v) { seen.push_back(v); });
    // The factor 10 tells the callbacks apart: 2.0 from effects is seen as 20.0, while the 1.0
    // from music must not be seen at all.
    o.Subscribe(&effects, [&](const float& v) { seen.push_back(v * 10); });
    music.Notify(1.0f);
    effects.Notify(2.0f);
    EXPECT_EQ(seen, std::vector<float>{20.0f});
    EXPECT_EQ(music.ObserverCount(), 0u);
}

TEST(Observer, CompletionRunsCallbacksThenClearsEverySubscription) {
    Observable<int> source;
    Observer<int> a, b;
    std::string order;
    a.Subscribe(&source, [](const int&) {}, [&] { order += "a"; });
    b.Subscribe(&source, [](const int&) {}, [&] { order += "b"; });
    source.NotifyComplete();
    // Both callbacks run, in the order of subscription, although completion also empties the list
    // and the callbacks stored in the observers.
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(source.ObserverCount(), 0u);
    EXPECT_FALSE(a.Next);
    EXPECT_FALSE(a.Completed);
    EXPECT_FALSE(b.Unsubscriber());
}

TEST(Observer, NullSourceOnlyDropsTheOldSubscriptionAndStoresCallbacks) {
    Observable<int> source;
    Observer<int> o;
    o.Subscribe(&source, [](const int&) {});
    int got = 0;
    o.Subscribe(nullptr, [&](const int& v) { got = v; });
    EXPECT_EQ(source.ObserverCount(), 0u);
    EXPECT_FALSE(o.Unsubscriber());
    // Called directly, because no observable is left to deliver the value; the new callback was
    // stored even without a source.
    o.OnNext(7);
    EXPECT_EQ(got, 7);
}

TEST(Observable, ErrorsReachObserversAndKeepTheSubscription) {
    Observable<int> source;
    Observer<int> o;
    int errors = 0;
    // The empty braces leave out the completion callback. Unlike completion, an error does not end
    // the subscription.
    o.Subscribe(&source, [](const int&) {}, {}, [&](std::exception_ptr) { ++errors; });
    source.NotifyError(std::make_exception_ptr(std::runtime_error("device lost")));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(source.ObserverCount(), 1u);
}

TEST(Observable, FailingCallbackStopsTheLoopAndReachesTheNotifier) {
    Observable<int> source;
    Observer<int> failing, later;
    int laterCalls = 0;
    failing.Subscribe(&source, [](const int&) { throw std::runtime_error("bad"); });
    later.Subscribe(&source, [&](const int&) { ++laterCalls; });
    // The failing observer subscribed first, so its exception leaves Notify before the later one
    // is reached.
    EXPECT_THROW(source.Notify(1), std::runtime_error);
    EXPECT_EQ(laterCalls, 0);
}

TEST(Observer, DestroyedObserverLeavesAndHandlesOutliveTheObservable) {
    std::shared_ptr<IDisposable> handle;
    // Declared outside the block so that it outlives the observable, while shortLived below covers
    // the opposite order.
    Observer<int> outlived;
    {
        Observable<int> source;
        {
            Observer<int> shortLived;
            shortLived.Subscribe(&source, [](const int&) {});
            EXPECT_EQ(source.ObserverCount(), 1u);
        }
        EXPECT_EQ(source.ObserverCount(), 0u);
        source.Notify(3);  // must not reach the destroyed observer
        outlived.Subscribe(&source, [](const int&) {});
    }
    outlived.Unsubscribe();  // the observable is gone: the handle is a no-op
    EXPECT_FALSE(outlived.Unsubscriber());
}

}  // namespace
}  // namespace brindlex
