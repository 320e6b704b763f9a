/*
 * Runs frame tasks as shared records that report once how they ended. StartCoroutineEx lists a
 * record and starts Run, which steps it each time the engine resumes it until it completes, fails,
 * is stopped or passes its deadline. Finish then drops the routines, notifies and unlists the
 * record. Stop requests only set a flag that Run reads when next resumed.
 */
#include "app/CoroutineManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace brindlex {

CoroutineManager* CoroutineManager::s_CroutMgr = nullptr;
std::function<void()> CoroutineManager::PackageLoadingReset;

namespace {
float FrameNow() { return static_cast<float>(engine::Time::FrameTime()); }
}  // namespace

// Creates the manager on first use, on a persistent object. Without a world it returns null, and a
// later call tries again.
CoroutineManager* CoroutineManager::Singleton() {
    if (s_CroutMgr) return s_CroutMgr;
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Error("CoroutineManager: no world to live in");
        return nullptr;
    }
    engine::SceneObject* object = world->CreateObject("CoroutineManager");
    object->SetPersistent(true);
    s_CroutMgr = object->AddComponent<CoroutineManager>();
    return s_CroutMgr;
}

CoroutineManager::Task CoroutineManager::StartCoroutineEx(engine::FrameTask enumtor, float timeout) {
    return StartCoroutineEx(std::move(enumtor), nullptr, nullptr, timeout, false);
}

CoroutineManager::Task CoroutineManager::StartCoroutineEx(engine::FrameTask enumtor, CoroutineResNotify notify) {
    return StartCoroutineEx(std::move(enumtor), std::move(notify), nullptr, 0.0f, false);
}

CoroutineManager::Task CoroutineManager::StartCoroutineEx(engine::FrameTask enumtor, CoroutineResNotify notify,
                                                          float timeout) {
    return StartCoroutineEx(std::move(enumtor), std::move(notify), nullptr, timeout, false);
}

CoroutineManager::Task CoroutineManager::StartCoroutineEx(engine::FrameTask enumtor, CoroutineResNotify notify,
                                                          const void* custom) {
    return StartCoroutineEx(std::move(enumtor), std::move(notify), custom, 0.0f, false);
}

CoroutineManager::Task CoroutineManager::StartCoroutineEx(engine::FrameTask enumtor, CoroutineResNotify notify,
                                                          const void* custom, float timeout, bool notStop) {
    auto cex = std::make_shared<CoroutineEx>(std::move(enumtor), std::move(notify), custom, timeout, notStop);
    CoroutineManager* mgr = Singleton();
    if (!mgr) {
        cex->_error = "no task manager";
        // The callback runs before the caller receives the record, which comes back already ended.
        Finish(cex, CrNotifyKind::nkError);
        return cex;
    }
    // Listed before it is started: if the task ends within StartTask, Finish must find the record
    // in the list to remove it.
    mgr->mCrouts.push_back(cex);
    engine::TaskHandle handle = mgr->StartTask(Run(cex));
    cex->_crout = handle;
    // An empty handle is a failure only if the record has not ended. A Run whose body was never
    // entered has no EndOnDrop, so the record is ended here.
    if (!handle && !cex->_ended) {
        // The manager's object was switched off; report instead of hanging forever.
        cex->_error = "task manager inactive";
        engine::Log::Error("CoroutineManager: task not started, its object is inactive");
        Finish(cex, CrNotifyKind::nkError);
    }
    return cex;
}

namespace {
// Ends the record when the engine drops the stepping routine before it reaches
// its own ending (the manager's object switched off, a wait condition that
// threw in the engine's hands): the record must not stay "running" for ever.
struct EndOnDrop {
    std::shared_ptr<CoroutineEx> cex;
    void (*finish)(const std::shared_ptr<CoroutineEx>&, CrNotifyKind);
    // After a normal ending the record no longer counts as running, so this does nothing.
    ~EndOnDrop() {
        if (cex && cex->IsRunning()) finish(cex, CrNotifyKind::nkBreak);
    }
};
}  // namespace

engine::FrameTask CoroutineManager::Run(Task cex) {
    EndOnDrop endOnDrop{cex, &CoroutineManager::Finish};
    CrNotifyKind kd = CrNotifyKind::nkBreak;
    for (;;) {
        // Tested before the deadline, so a task that is both stopped and late reports nkBreak.
        if (cex->_stoped) {
            kd = CrNotifyKind::nkBreak;
            break;
        }
        // The deadline is an absolute frame time: a start at 12 with a timeout of 5 gives 17. It
        // is checked only on resuming, so a long wait can overrun it. Zero means no deadline.
        if (cex->_timeout > 0.0f && FrameNow() > cex->_timeout) {
            kd = CrNotifyKind::nkTimeOut;
            break;
        }
        CrExecRes res = cex->Step();
        // Step's resBreak means the routine ran to its end, hence nkOk and not nkBreak.
        if (res.kind == CrExecKind::resBreak) {
            kd = CrNotifyKind::nkOk;
            break;
        }
        if (res.kind == CrExecKind::resError) {
            kd = CrNotifyKind::nkError;
            break;
        }
        co_yield std::move(res.curr);
    }
    Finish(cex, kd);
}

void CoroutineManager::Finish(const Task& cex, CrNotifyKind kd) {
    if (cex->_ended) return;
    // Set before anything else runs, so a second call from a destructor or the callback returns at
    // once and the task is reported only once.
    cex->_ended = true;
    // Dropping the routines may run their destructors; keep the record alive meanwhile.
    const Task keep = cex;
    cex->_enmtor = engine::FrameTask{};
    while (!cex->_stack.empty()) cex->_stack.pop();
    CoroutineManager* mgr = s_CroutMgr;
    // The task's own callback replaces the default one. An error is logged here only when neither
    // would hear of it.
    const bool heard = cex->_notify || (mgr && mgr->default_notify);
    if (kd == CrNotifyKind::nkError && !heard)
        engine::Log::Warning("CoroutineManager: task ended with an error: ", cex->_error);
    // Finish can run inside EndOnDrop's destructor, where an escaping exception would end the
    // program.
    try {
        if (cex->_notify) {
            cex->DoNotify(kd);
        } else if (mgr && mgr->default_notify) {
            mgr->default_notify(cex, kd);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("CoroutineManager: completion callback failed: ", e.what());
    } catch (...) {
        engine::Log::Error("CoroutineManager: completion callback failed with an unknown exception");
    }
    // The static is read again because the callback may have destroyed the manager.
    if (s_CroutMgr) s_CroutMgr->Remove(cex);
}

void CoroutineManager::Remove(const Task& cex) { std::erase(mCrouts, cex); }

int CoroutineManager::CoroutineCount() { return s_CroutMgr ? static_cast<int>(s_CroutMgr->mCrouts.size()) : 0; }

bool CoroutineManager::IsExists(const Task& cex) {
    if (!s_CroutMgr || !cex) return false;
    const auto& list = s_CroutMgr->mCrouts;
    return std::find(list.begin(), list.end(), cex) != list.end();
}

void CoroutineManager::StopAllCoroutineEx() {
    if (s_CroutMgr) {
        const auto tasks = s_CroutMgr->mCrouts;
        for (const auto& t : tasks)
            if (!t->_notstop) t->Stop();
    }
    if (PackageLoadingReset) PackageLoadingReset();
}

void CoroutineManager::StopAllCustomCoroutineEx(const void* custom) {
    // Untagged tasks hold a null tag, so a null argument would match them all. Unlike
    // StopAllCoroutineEx, this also stops tasks marked notStop.
    if (!custom || !s_CroutMgr) return;
    const auto tasks = s_CroutMgr->mCrouts;
    for (const auto& t : tasks)
        if (t->_custom == custom) t->Stop();
}

void CoroutineManager::StopCustomCoroutineEx(const Task& inputCex) {
    if (inputCex) inputCex->Stop();
}

// Marking the records as ended makes a later Finish return at once, so no callbacks run for them
// during shutdown.
void CoroutineManager::OnDestroy() {
    // Only at shutdown: the records left say so instead of claiming to run.
    for (const auto& t : mCrouts) t->_ended = true;
    mCrouts.clear();
    if (s_CroutMgr == this) s_CroutMgr = nullptr;
}

}  // namespace brindlex
