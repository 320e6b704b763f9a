#pragma once
// Keeps the content packages up to date from the data server: checks the
// content version, compares the server's file list with the local one,
// downloads every package whose version is newer, unpacks and verifies it on
// a writer thread, records what was installed in the local file list and
// fetches a new resource map. One download at a time; the caller runs the
// operations as frame tasks one after another and reads DownloadStep after
// each.
//
// Everything the server sends is outside input: downloaded files land only in
// the content folder (RMSGlobal::GetContentSavePath), apart from the game's own
// files; a list path (or texture-pack record name) that could leave it is
// refused and logged, and so is one that would pass through a symbolic link
// already below the content folder; the resource map is stored only once it decodes;
// responses are size-capped, requests time out and a batch has a time limit.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/FrameTask.h"
#include "engine/net/WebRequest.h"
#include "resources/FileItem.h"

namespace brindlex {

class RMSDownLoad {
public:
    // Largest response taken from the data server: a package whose unpacked
    // content fills the 11 MiB buffer, plus deflate's worst-case growth.
    static constexpr std::size_t kMaxResponseBytes = 12u * 1024u * 1024u;

    // Each operation first waits for a writer left running by a stopped one.
    static engine::FrameTask LoadVersion();
    static engine::FrameTask LoadDataList(bool chkIgnoreSound);
    static engine::FrameTask DownloadFstPack();
    static engine::FrameTask DownloadFiles();
    // Stores the server's map only when it decodes and names a resource;
    // otherwise the previous map stays and the step is SomeError.
    static engine::FrameTask DownloadResMagData();
    static void SaveLocalDataList();
    static bool ChkSoundDownloaded(const std::string& pathName);

    static EDownLoadStep DownloadStep() { return mDownloadStep.load(); }
    static void DownloadStep(EDownLoadStep step) { mDownloadStep.store(step); }
    static bool IsNeedDownload() { return !mDownloadABDataDic.Empty(); }

    // Timeouts and the size cap of every request to the server (tests shorten them).
    static engine::WebRequestLimits RequestLimits();
    static void SetRequestLimits(const engine::WebRequestLimits& limits);
    // Longest time one download batch may take, all files together; a batch
    // that passes it ends as SomeError with what arrived recorded. Each
    // request's own limits only bound one file, and a server trickling just
    // fast enough could otherwise hold every file of a long list.
    static constexpr std::chrono::milliseconds kDefaultBatchTimeLimit = std::chrono::minutes(30);
    static std::chrono::milliseconds BatchTimeLimit() { return mBatchTimeLimit; }
    static void SetBatchTimeLimit(std::chrono::milliseconds limit) { mBatchTimeLimit = limit; }

    // --- state, for the debug console and tests ---
    static const FileItemDic& LocalDataDic() { return mLocalABDataDic; }
    static const FileItemDic& DownloadDataDic() { return mDownloadABDataDic; }
    static std::size_t LightListSize() { return mDownloadLightDic.size(); }
    // True while a downloaded file waits for or is in the writer thread.
    static bool IsWriting() { return mWriterBusy.load(std::memory_order_acquire); }
    // Times the local list file was written this run.
    static int LocalListSaves() { return mLocalListSaves; }
    // Waits for the writer and forgets every list and result (a fresh run).
    static void Reset();

private:
    // False when a name repeats (the list load ends there).
    static bool GetDownloadLightList(const std::string& lightList);
    static bool GetDownloadDataList(const std::string& localList, const std::string& latestList,
                                    bool chkIgnoreSound);
    static engine::FrameTask DownloadFiles(std::vector<FileItem> dlList, bool downloadUI);
    using Deadline = std::chrono::steady_clock::time_point;
    // The request ends by `deadline` at the latest.
    static engine::FrameTask DownloadFile(std::string filePath, std::int64_t fileVer, std::string fileMD5,
                                          Deadline deadline);
    static void WriteProc();
    static void UpdateLocalDataList(const std::string& dataName, std::int64_t fileVer, const std::string& fileMD5);
    static engine::FrameTask WaitForWriter();
    static void JoinWriter();
    static bool IgnoreSound();

    static inline std::atomic<EDownLoadStep> mDownloadStep{EDownLoadStep::SomeError};
    static inline FileItemDic mLocalABDataDic;
    static inline FileItemDic mDownloadABDataDic;
    static inline std::unordered_set<std::string> mDownloadLightDic;

    // The hand-over to the writer: the main thread fills these, sets
    // mWriterBusy and starts the thread; the thread sets its result, empties
    // path and bytes and clears mWriterBusy last. The main thread touches
    // them again only after it has seen mWriterBusy clear.
    static inline std::string mNowDownloadPath;
    static inline std::vector<std::uint8_t> mNowDownloadBytes;
    static inline std::string mChkMD5;
    static inline std::atomic<bool> mDownloadOk{false};
    static inline bool mIsPNG = false;
    static inline bool mIsDecompress = false;
    static inline std::string mWriteError;  // set by the writer, logged by the main thread
    static inline std::atomic<bool> mWriterBusy{false};
    // Joined before the next file and at exit, so no writer outlives the run.
    struct WriterThread {
        std::thread thread;
        void Join() {
            if (thread.joinable()) thread.join();
        }
        ~WriterThread() { Join(); }
    };
    static inline WriterThread mWriter;

    static inline int mLocalListSaves = 0;
    static inline std::chrono::milliseconds mBatchTimeLimit = kDefaultBatchTimeLimit;
};

}  // namespace brindlex
