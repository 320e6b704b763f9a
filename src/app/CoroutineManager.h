#pragma once
// Runs frame tasks that outlive screens and scenes, on one persistent scene
// object of its own ("CoroutineManager"), each with a record (CoroutineEx)
// carrying a deadline, a stop flag, a tag for group stops, the error that
// ended it and a completion callback. Nested routines are stepped here, so
// deadline and stop apply inside them; entering and leaving a nested routine
// each take one frame. The first step runs inside StartCoroutineEx.
//
// An exception inside a routine never reaches the caller: the task ends with
// nkError and the message in error(); so does a WaitUntil condition that throws.
// A task ends exactly once, with its callback, whatever ends it: switching the
// manager's object off ends its tasks as nkBreak, and a start that cannot run
// (no world, manager switched off) ends at once as nkError. Only the manager's
// own destruction (the world going away) ends tasks without callbacks, since
// what they would call may already be gone.

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "app/CoroutineEx.h"
#include "app/CoroutineTypes.h"
#include "engine/Component.h"

namespace brindlex {

class CoroutineManager : public engine::Component {
public:
    using Task = std::shared_ptr<CoroutineEx>;

    // The instance; created with its scene object on first use. Null (logged)
    // when there is no world.
    static CoroutineManager* Singleton();

    template <std::same_as<bool> B>
    static Task StartCoroutineEx(engine::FrameTask enumtor, B notStop) {
        return StartCoroutineEx(std::move(enumtor), nullptr, nullptr, 0.0f, notStop);
    }
    static Task StartCoroutineEx(engine::FrameTask enumtor, float timeout);
    static Task StartCoroutineEx(engine::FrameTask enumtor, CoroutineResNotify notify);
    static Task StartCoroutineEx(engine::FrameTask enumtor, CoroutineResNotify notify, float timeout);
    static Task StartCoroutineEx(engine::FrameTask enumtor, CoroutineResNotify notify, const void* custom);
    static Task StartCoroutineEx(engine::FrameTask enumtor, CoroutineResNotify notify, const void* custom,
                                 float timeout, bool notStop);

    static int CoroutineCount();
    static bool IsExists(const Task& cex);
    // Stops every task not started with notStop, then clears the resource
    // manager's package-loading flag through PackageLoadingReset.
    static void StopAllCoroutineEx();
    // Stops the tasks tagged with `custom` (notStop ignored); null does nothing.
    static void StopAllCustomCoroutineEx(const void* custom);
    // Stops that task (notStop ignored); null does nothing.
    static void StopCustomCoroutineEx(const Task& inputCex);

    // Set by the resource manager: clears its package-loading flag.
    static std::function<void()> PackageLoadingReset;

    // Manager-wide callback for tasks started without one.
    CoroutineResNotify default_notify;

    const std::vector<Task>& crouts() const { return mCrouts; }

    void OnDestroy() override;

private:
    static engine::FrameTask Run(Task cex);
    // Ends the record once: marks it ended, calls its callback (or the
    // manager-wide one) and takes it off the list. Later calls do nothing.
    static void Finish(const Task& cex, CrNotifyKind kd);
    void Remove(const Task& cex);

    static CoroutineManager* s_CroutMgr;
    std::vector<Task> mCrouts;
};

}  // namespace brindlex
