/*
 * Appends event lines to a file on one writer thread and serves that file as the upload queue.
 * Callers leave work in mJob under mMutex and wake the writer; Run takes the whole job, writes its
 * lines, then stores a confirmed position, then reads a requested batch. The descriptor and the
 * held lines belong to that thread until it is joined, while mEnd and mSent are atomics that
 * callers read without the lock. The bytes from mSent to mEnd are what the collector has not
 * confirmed.
 */
#include "services/AnalyticsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace brindlex {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// How long the writer waits before trying held lines again.
constexpr auto kRetryWait = std::chrono::seconds(1);

bool IsEventLine(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    return nlohmann::json::accept(line.begin(), line.end());
}

}  // namespace

AnalyticsStore::AnalyticsStore(std::string directory, std::uint64_t compactAbove)
    : mDirectory(std::move(directory)), mPath(mDirectory + "/" + kFileName), mCompactAbove(compactAbove) {
    mThread = std::thread([this] { Run(); });
}

AnalyticsStore::~AnalyticsStore() {
    {
        std::lock_guard lock(mMutex);
        // Set under the mutex; otherwise the writer could test mStop, miss the wake-up and go to
        // sleep, and the join could hang.
        mStop = true;
    }
    mWake.notify_all();
    mThread.join();
    if (mFd >= 0) ::close(mFd);
}

std::string AnalyticsStore::SentPath() const { return mDirectory + "/" + kSentFileName; }

void AnalyticsStore::Append(std::string line) {
    {
        std::lock_guard lock(mMutex);
        mJob.lines.push_back(std::move(line));
        // Counted in the same locked step as the push, so the writer cannot subtract the line
        // before it was added and wrap the unsigned count.
        mQueued.fetch_add(1);
    }
    mWake.notify_one();
}

void AnalyticsStore::Flush() {
    std::unique_lock lock(mMutex);
    // An empty job is not enough: the writer empties mJob before it does the work, and mBusy
    // covers that time.
    mIdle.wait(lock, [&] { return mOpened && !mBusy && mJob.lines.empty() && !mJob.ack && !mJob.batch; });
}

// A line counts through mQueued until it is written and through mEnd afterwards; the writer raises
// mEnd before it lowers mQueued, so there is no gap. Lines held after a failed write count in
// neither until a later write succeeds.
bool AnalyticsStore::HasUnsent() const { return mQueued.load() > 0 || mEnd.load() > mSent.load(); }

void AnalyticsStore::RequestBatch(int maxEvents, std::size_t maxBytes) {
    {
        std::lock_guard lock(mMutex);
        mJob.batch = std::make_pair(std::max(1, maxEvents), std::max<std::size_t>(1, maxBytes));
        // A batch read for an earlier request must not pass for the answer to this one.
        mReady.reset();
    }
    mWake.notify_one();
}

std::optional<AnalyticsBatch> AnalyticsStore::TakeBatch() {
    std::lock_guard lock(mMutex);
    std::optional<AnalyticsBatch> batch = std::move(mReady);
    // Moving from an optional leaves it engaged; without the reset the next call would hand out an
    // emptied batch.
    mReady.reset();
    return batch;
}

void AnalyticsStore::Acknowledge(std::uint64_t end) {
    {
        std::lock_guard lock(mMutex);
        // A pending position gives way only to a larger one: with 300 waiting, 200 changes nothing
        // and 450 replaces it.
        if (!mJob.ack || *mJob.ack < end) mJob.ack = end;
    }
    mWake.notify_one();
}

void AnalyticsStore::Run() {
    Open();
    std::unique_lock lock(mMutex);
    mOpened = true;
    mIdle.notify_all();
    for (;;) {
        const auto hasWork = [&] { return mStop || !mJob.lines.empty() || mJob.ack || mJob.batch; };
        if (mHeld.empty()) {
            mWake.wait(lock, hasWork);
        } else {
            // On a time-out the job is empty and the pass serves only to try the held lines again.
            mWake.wait_for(lock, kRetryWait, hasWork);
        }
        Job job = std::move(mJob);
        // Moved-from optionals stay engaged, so without a fresh Job the same confirmation and
        // batch request would run again on the next pass.
        mJob = Job{};
        const bool stopping = mStop;
        mBusy = true;
        lock.unlock();

        for (auto& line : job.lines) mHeld.push_back(std::move(line));
        if (!mHeld.empty() && mFd < 0) Open();
        if (!WriteLines() && mHeld.size() > kMaxHeldLines) {
            const std::size_t drop = mHeld.size() - kMaxHeldLines;
            engine::Log::Error("Analytics: ", drop, " events could not be written and are dropped");
            mHeld.erase(mHeld.begin(), mHeld.begin() + static_cast<std::ptrdiff_t>(drop));
        }
        // Comes before the batch is read because ReadBatch starts at mSent; a request queued
        // together with a confirmation would otherwise get the delivered lines again.
        if (job.ack) WriteSentOffset(*job.ack);
        std::optional<AnalyticsBatch> batch;
        if (job.batch) batch = ReadBatch(job.batch->first, job.batch->second);

        lock.lock();
        // The strings were moved out but the vector keeps its size, so this takes off exactly the
        // lines counted for this job.
        mQueued.fetch_sub(job.lines.size());
        if (batch) mReady = std::move(batch);
        mBusy = false;
        mIdle.notify_all();
        // stopping was read before the work, so a stop that arrives during it leads to one more
        // pass, which also gives held lines a last try.
        if (stopping && mJob.lines.empty()) break;
    }
    lock.unlock();
    if (!mHeld.empty())
        engine::Log::Error("Analytics: ", mHeld.size(), " events could not be written to ", mPath, " and are lost");
}

void AnalyticsStore::Open() {
    if (!engine::fs_util::EnsureDirectory(mDirectory)) {
        engine::Log::Error("Analytics: cannot create the folder ", mDirectory);
        return;
    }
    mFd = ::open(mPath.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (mFd < 0) {
        engine::Log::Error("Analytics: cannot open ", mPath, ": ", std::strerror(errno));
        return;
    }
    struct stat st {};
    if (::fstat(mFd, &st) != 0) {
        engine::Log::Error("Analytics: cannot read the size of ", mPath, ": ", std::strerror(errno));
        ::close(mFd);
        mFd = -1;
        return;
    }
    mEnd = static_cast<std::uint64_t>(st.st_size);
    // The order matters: the torn tail is cut first because the sent position is checked against
    // mEnd, and compaction then compares the two.
    RepairTornTail();
    LoadSentOffset();
    CompactIfAllSent();
}

// The file goes first: a crash before the position is reset leaves a position
// past the end, which the next start reads as "send everything" of an empty file.
void AnalyticsStore::CompactIfAllSent() {
    if (mCompactAbove == 0 || mFd < 0 || mSent.load() != mEnd.load() || mEnd.load() <= mCompactAbove) return;
    if (::ftruncate(mFd, 0) != 0) {
        engine::Log::Warning("Analytics: cannot empty the delivered ", mPath, ": ", std::strerror(errno));
        return;
    }
    ::fdatasync(mFd);
    const std::string zero = "0\n";
    engine::fs_util::WriteFileAtomic(SentPath(), {reinterpret_cast<const std::uint8_t*>(zero.data()), zero.size()});
    engine::Log::Info("Analytics: every event of ", mPath, " was delivered; the file starts over");
    mEnd = 0;
    mSent = 0;
}

// A line cut short by a kill has no '\n'; appending after it would glue the
// next event onto it, so the fragment goes.
void AnalyticsStore::RepairTornTail() {
    std::uint64_t end = mEnd.load();
    if (end == 0) return;
    std::string last;
    if (!ReadAt(end - 1, 1, last) || last == "\n") return;
    // Searches backwards, chunk by chunk, for the last newline: if a 100-byte file has it at byte
    // 79, keep becomes 80 and 20 bytes go. With no newline at all keep stays 0 and the file is
    // emptied.
    std::uint64_t keep = 0;
    std::uint64_t pos = end;
    std::string chunk;
    while (pos > 0 && keep == 0) {
        const std::uint64_t from = pos > kReadChunk ? pos - kReadChunk : 0;
        if (!ReadAt(from, static_cast<std::size_t>(pos - from), chunk)) return;
        const std::size_t nl = chunk.rfind('\n');
        if (nl != std::string::npos) keep = from + nl + 1;
        pos = from;
    }
    if (::ftruncate(mFd, static_cast<off_t>(keep)) != 0) {
        engine::Log::Error("Analytics: cannot cut the torn last line of ", mPath, ": ", std::strerror(errno));
        ::close(mFd);
        // Without a descriptor nothing can be appended behind the fragment; Run opens the file
        // again, and so retries the repair, once lines are held.
        mFd = -1;
        return;
    }
    engine::Log::Warning("Analytics: ", mPath, " ended in a torn line (", end - keep, " bytes); it is dropped");
    mEnd = keep;
}

void AnalyticsStore::LoadSentOffset() {
    const std::string path = SentPath();
    if (!engine::fs_util::FileExists(path)) {
        mSent = 0;
        return;
    }
    const auto bytes = engine::fs_util::ReadWholeFile(path, 64);
    std::uint64_t offset = 0;
    bool ok = bytes.has_value() && !bytes->empty();
    if (ok) {
        const char* begin = reinterpret_cast<const char*>(bytes->data());
        const char* end = begin + bytes->size();
        const auto result = std::from_chars(begin, end, offset);
        // Digits may be followed by one final newline and nothing else: 80 passes with or without
        // it, 80x does not.
        ok = result.ec == std::errc() && (result.ptr == end || (*result.ptr == '\n' && result.ptr + 1 == end));
    }
    std::string before;
    // The offset must fall on a line start inside the file; anything else
    // means the file was replaced, so everything is sent again rather than lost.
    if (ok && offset > mEnd.load()) ok = false;
    // Offset 80 is a line start only if byte 79 is a newline; offset 0 needs no such check.
    if (ok && offset > 0) ok = ReadAt(offset - 1, 1, before) && before == "\n";
    if (!ok) {
        engine::Log::Warning("Analytics: ", path, " does not fit ", mPath, "; every event will be sent again");
        offset = 0;
    }
    mSent = offset;
}

bool AnalyticsStore::WriteLines() {
    if (mHeld.empty() || mFd < 0) return mHeld.empty();
    std::string data;
    for (const auto& line : mHeld) data += line;
    const std::uint64_t start = mEnd.load();
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(mFd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            engine::Log::Error("Analytics: cannot write ", mPath, ": ", std::strerror(errno), "; ", mHeld.size(),
                               " events are held for a retry");
            // No half line may stay behind for the next append to join.
            if (done > 0 && ::ftruncate(mFd, static_cast<off_t>(start)) != 0) {
                engine::Log::Error("Analytics: cannot take back a partial write to ", mPath);
                ::close(mFd);
                mFd = -1;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    ::fdatasync(mFd);
    // Moves only when all the held lines are written, so a failed attempt leaves the old end and
    // the full mHeld for the retry.
    mEnd = start + data.size();
    mHeld.clear();
    return true;
}

void AnalyticsStore::WriteSentOffset(std::uint64_t offset) {
    // Kept inside the file and moved only forward: with mSent at 80, a confirmation of 60 is
    // ignored.
    offset = std::min(offset, mEnd.load());
    if (offset <= mSent.load()) return;
    const std::string text = std::to_string(offset) + "\n";
    if (!engine::fs_util::WriteFileAtomic(SentPath(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})) {
        engine::Log::Error("Analytics: cannot store the upload position; confirmed events may be sent again");
    }
    mSent = offset;  // this run goes on from here either way
}

bool AnalyticsStore::ReadAt(std::uint64_t offset, std::size_t size, std::string& out) const {
    out.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(mFd, out.data() + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            engine::Log::Error("Analytics: cannot read ", mPath, " at ", offset + done);
            out.resize(done);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

AnalyticsBatch AnalyticsStore::ReadBatch(int maxEvents, std::size_t maxBytes) {
    AnalyticsBatch batch;
    batch.begin = batch.end = mSent.load();
    if (mFd < 0) return batch;
    const std::uint64_t fileEnd = mEnd.load();
    const std::size_t window = std::max(maxBytes, kReadChunk);
    std::string chunk;
    while (batch.end < fileEnd && batch.count < maxEvents) {
        // Each window starts at batch.end, so a line cut by the window's edge is read again from
        // its start in the next one.
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(window, fileEnd - batch.end));
        if (!ReadAt(batch.end, size, chunk)) break;
        std::size_t at = 0;
        bool full = false;
        while (batch.count < maxEvents) {
            const std::size_t nl = chunk.find('\n', at);
            if (nl == std::string::npos) break;
            const std::string_view line(chunk.data() + at, nl + 1 - at);
            // The first event passes this limit whatever its size, or it would block the queue.
            // With maxBytes 1000 and 900 bytes in the body, a line of 150 waits for the next
            // batch.
            if (batch.count > 0 && batch.body.size() + line.size() > maxBytes) {
                full = true;
                break;
            }
            if (IsEventLine(line)) {
                batch.body.append(line);
                ++batch.count;
            } else {
                engine::Log::Warning("Analytics: skipped a damaged line at ", batch.end, " of ", mPath);
            }
            // Damaged lines move the end too, though they add nothing to count or body, so
            // confirming batch.end steps over them as well.
            batch.end += line.size();
            at = nl + 1;
        }
        if (full) break;
        if (at == 0 && batch.count < maxEvents) {
            // No line end within the window: one line longer than any event.
            std::uint64_t pos = batch.end + size;
            std::string piece;
            while (pos < fileEnd && ReadAt(pos, static_cast<std::size_t>(std::min<std::uint64_t>(kReadChunk, fileEnd - pos)), piece)) {
                const std::size_t nl = piece.find('\n');
                if (nl != std::string::npos) {
                    pos += nl + 1;
                    break;
                }
                pos += piece.size();
            }
            engine::Log::Warning("Analytics: skipped an oversize line at ", batch.end, " of ", mPath);
            batch.end = std::min(pos, fileEnd);
        }
    }
    return batch;
}

// Decodes each line into an event, where ReadBatch checks only for valid JSON; an unreadable file
// gives an empty result with skipped at 0.
AnalyticsStore::ReadResult AnalyticsStore::ReadEvents(const std::string& path) {
    ReadResult result;
    const auto bytes = engine::fs_util::ReadWholeFile(path);
    if (!bytes) return result;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::size_t at = 0;
    int lineNumber = 0;
    while (at < text.size()) {
        ++lineNumber;
        const std::size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) {
            engine::Log::Warning("Analytics: ", path, " ends in a torn line (", text.size() - at, " bytes); skipped");
            ++result.skipped;
            break;
        }
        std::string why;
        if (auto event = AnalyticsEventFromJsonLine(text.substr(at, nl - at), why)) {
            result.events.push_back(std::move(*event));
        } else {
            engine::Log::Warning("Analytics: ", path, " line ", lineNumber, " skipped: ", why);
            ++result.skipped;
        }
        at = nl + 1;
    }
    return result;
}

}  // namespace brindlex
