#pragma once
// The local event file "analytics.jsonl" in the persistent data folder: one
// JSON event per line, appended by a writer thread so that the main thread
// never waits for the disk. A kill mid-write can only tear the line being
// written; the writer cuts such a torn tail off when it opens the file, and a
// reader skips it. Lines are also the upload queue: "analytics.sent" holds
// the offset of the first line the collector has not confirmed, replaced
// whole (temporary file and rename), so a restart neither resends nor skips.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/AnalyticsEvent.h"

namespace brindlex {

// Consecutive lines of the file, from `begin` to `end`; lines that are not
// events are skipped (logged) but still lie inside the range.
struct AnalyticsBatch {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    int count = 0;     // events in body
    std::string body;  // the events' lines, each ending in '\n'
};

class AnalyticsStore {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kSentFileName = "analytics.sent";
    // Lines that could not be written yet (disk full, folder unwritable) are
    // kept up to this many and retried; older ones beyond it are dropped (logged).
    static constexpr std::size_t kMaxHeldLines = 4096;

    // Opens (or creates) the file in `directory` on the writer thread. When
    // the collector has confirmed every line of a file larger than
    // `compactAbove` bytes, the file starts over empty (0: never, for when
    // the file is the only record of the events).
    explicit AnalyticsStore(std::string directory, std::uint64_t compactAbove = 0);
    // Writes every line handed in so far, then stops the writer.
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    const std::string& Path() const { return mPath; }
    std::string SentPath() const;

    // Queues one line (ending in '\n'); returns at once.
    void Append(std::string line);
    // Waits until the file is open and every line and confirmation handed in
    // so far is on disk (or has failed and is held for a retry).
    void Flush();

    // --- the upload side (main thread) ---
    // True when lines wait that the collector has not confirmed.
    bool HasUnsent() const;
    // Asks the writer for the next unconfirmed lines, at most `maxEvents`
    // events and `maxBytes` bytes (one oversize event still goes alone).
    void RequestBatch(int maxEvents, std::size_t maxBytes);
    // The requested batch once the writer has read it; nullopt until then.
    std::optional<AnalyticsBatch> TakeBatch();
    // The collector has every line before `end`; stored crash-safely.
    void Acknowledge(std::uint64_t end);
    // As of the writer's last step.
    std::uint64_t SentOffset() const { return mSent.load(); }
    std::uint64_t FileSize() const { return mEnd.load(); }

    struct ReadResult {
        std::vector<AnalyticsEvent> events;
        int skipped = 0;  // torn or damaged lines, each logged
    };
    // Every event of a file; a torn last line and damaged lines are skipped.
    static ReadResult ReadEvents(const std::string& path);

private:
    struct Job {
        std::vector<std::string> lines;
        std::optional<std::uint64_t> ack;
        std::optional<std::pair<int, std::size_t>> batch;
    };

    void Run();
    void Open();
    void RepairTornTail();
    void LoadSentOffset();
    void CompactIfAllSent();
    bool WriteLines();
    void WriteSentOffset(std::uint64_t offset);
    AnalyticsBatch ReadBatch(int maxEvents, std::size_t maxBytes);
    bool ReadAt(std::uint64_t offset, std::size_t size, std::string& out) const;

    std::string mDirectory;
    std::string mPath;
    std::uint64_t mCompactAbove;

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    Job mJob;                 // guarded by mMutex
    bool mOpened = false;     // the writer has opened the file (or failed to)
    bool mBusy = false;       // the writer works on a taken job
    bool mStop = false;
    std::optional<AnalyticsBatch> mReady;  // guarded by mMutex
    std::atomic<std::size_t> mQueued{0};   // lines handed in, not yet written or held

    // Writer thread only.
    int mFd = -1;
    std::deque<std::string> mHeld;  // lines waiting to be written
    std::atomic<std::uint64_t> mEnd{0};
    std::atomic<std::uint64_t> mSent{0};
    std::thread mThread;
};

}  // namespace brindlex
