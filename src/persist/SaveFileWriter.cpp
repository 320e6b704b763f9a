/*
 * Passes progress writes to one worker thread through a map keyed by path, with a single mutex
 * guarding the map and the flags. Write stores a job and wakes Run, which does the disk work
 * unlocked and signals mIdle once the map is empty.
 */
#include "persist/SaveFileWriter.h"

#include "engine/Log.h"

namespace brindlex {

// The thread may start here because mThread is declared last, after all the members Run uses.
SaveFileWriter::SaveFileWriter() : mThread([this] { Run(); }) {}

SaveFileWriter::~SaveFileWriter() {
    Flush();
    {
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    mThread.join();
}

void SaveFileWriter::Write(const std::string& path, std::span<const std::uint8_t> bytes,
                           SafeSaveFile::Reader check) {
    {
        std::lock_guard lock(mMutex);
        // Replaces a job still waiting for this path; one already taken by Run finishes first.
        mPending[path] = Job{{bytes.begin(), bytes.end()}, std::move(check)};
    }
    mWake.notify_one();
}

bool SaveFileWriter::Flush() {
    std::unique_lock lock(mMutex);
    // mBusy covers the job that has left the map but is still being written.
    mIdle.wait(lock, [this] { return mPending.empty() && !mBusy; });
    const bool ok = !mFailed;
    mFailed = false;
    return ok;
}

void SaveFileWriter::Run() {
    std::unique_lock lock(mMutex);
    while (true) {
        mWake.wait(lock, [this] { return mStop || !mPending.empty(); });
        if (mPending.empty()) {
            if (mStop) return;
            continue;
        }
        auto node = mPending.extract(mPending.begin());
        mBusy = true;
        lock.unlock();
        bool ok = false;
        try {
            ok = SafeSaveFile(node.key()).Write(node.mapped().bytes, node.mapped().check);
        } catch (const std::exception& e) {
            engine::Log::Error("progress file ", node.key(), " not written: ", e.what());
        }
        if (!ok) engine::Log::Error("progress not saved to ", node.key());
        lock.lock();
        mBusy = false;
        mFailed = mFailed || !ok;
        if (mPending.empty()) mIdle.notify_all();
    }
}

}  // namespace brindlex
