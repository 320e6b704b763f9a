#pragma once
// Writes progress files on a background thread so that the flush to the
// device (milliseconds on phone storage) never stalls a frame. Jobs for the
// same file coalesce: only the newest bytes are written. Flush() waits until
// everything handed in is on disk; the destructor flushes too.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "persist/SafeSaveFile.h"

namespace brindlex {

class SaveFileWriter {
public:
    SaveFileWriter();
    ~SaveFileWriter();
    SaveFileWriter(const SaveFileWriter&) = delete;
    SaveFileWriter& operator=(const SaveFileWriter&) = delete;

    // Queues the bytes for SafeSaveFile(path).Write(bytes, check).
    void Write(const std::string& path, std::span<const std::uint8_t> bytes, SafeSaveFile::Reader check);
    // Waits until every queued write is done; false if any of them failed
    // since the last Flush.
    bool Flush();

private:
    struct Job {
        std::vector<std::uint8_t> bytes;
        SafeSaveFile::Reader check;
    };
    void Run();

    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::map<std::string, Job> mPending;
    bool mBusy = false;
    bool mStop = false;
    bool mFailed = false;
    std::thread mThread;
};

}  // namespace brindlex
