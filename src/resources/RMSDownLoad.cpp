/*
 * Brings the local content up to the server's state in separate tasks: compare the version,
 * compare the file lists, download what is newer, replace the resource map. LoadDataList must run
 * before the download tasks, since it fills the queue they draw from. Each file is fetched on the
 * main thread and then handed to a writer thread through shared static fields. While mWriterBusy
 * is set those fields belong to the writer, so tasks go through WaitForWriter before they touch
 * them. Results are passed on through DownloadStep and mDownloadOk rather than return values.
 */
#include "resources/RMSDownLoad.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "persist/GPrefs.h"
#include "resources/FileListText.h"
#include "resources/RMS.h"
#include "resources/RMSData.h"
#include "resources/RMSGlobal.h"
#include "resources/ZLibUtil.h"
#include "rules/GConst.h"

namespace brindlex {

namespace {

// Built on first use and returned by reference, so that SetRequestLimits changes what later
// requests are given.
engine::WebRequestLimits& Limits() {
    static engine::WebRequestLimits limits = [] {
        engine::WebRequestLimits l;
        l.connectTimeoutMs = 10'000;
        l.totalTimeoutMs = 300'000;
        l.lowSpeedBytesPerSecond = 512;
        l.lowSpeedSeconds = 20;
        l.maxResponseBytes = RMSDownLoad::kMaxResponseBytes;
        return l;
    }();
    return limits;
}

// The default argument is evaluated at each call, so it picks up limits changed since the last
// request.
std::shared_ptr<engine::WebRequest> GetFromServer(const std::string& filePath,
                                                  const engine::WebRequestLimits& limits = Limits()) {
    return engine::WebRequest::Get(RMSGlobal::GetDataServerUrl(RMSGlobal::EncodeUrlPath(filePath), 0), limits);
}

// The request limits, with the whole request cut at `msLeft`.
engine::WebRequestLimits LimitsWithin(long msLeft) {
    // A copy, so that the shared limits keep their values for the next batch.
    engine::WebRequestLimits limits = Limits();
    // At least 1 ms, because the next line treats a total of 0 as no limit.
    msLeft = std::max(1L, msLeft);
    // With 300,000 ms allowed and 4,500 left, the request gets 4,500 for the total and for
    // connecting; with 600,000 left it keeps 300,000 and 10,000.
    limits.totalTimeoutMs = limits.totalTimeoutMs > 0 ? std::min(limits.totalTimeoutMs, msLeft) : msLeft;
    limits.connectTimeoutMs = std::min(limits.connectTimeoutMs, msLeft);
    return limits;
}

// Never negative. The conversion cuts off fractions, so less than one millisecond left already
// gives 0, which DownloadFiles takes as time up.
long MsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<long>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

bool Failed(const std::shared_ptr<engine::WebRequest>& request) { return !request || !request->Error().empty(); }

bool Contains(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// "a/b/c.x" gives "a/b"; a bare file name gives an empty string, which callers must not join with
// a slash.
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The dot is looked for in the file name only, so a dot in a folder name does not count. The
// result keeps its dot: "a.b/c.d.e" gives ".e", and StemOf gives "c.d".
std::string ExtensionOf(const std::string& path) {
    const std::string name = FileNameOf(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string StemOf(const std::string& path) {
    const std::string name = FileNameOf(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// True when a step of `relative` below `root` already exists as a symbolic
// link. The download never makes one; one put there by other means could lead
// a write anywhere, the saves included, so no download goes through one.
bool RunsThroughLink(const std::filesystem::path& root, const std::filesystem::path& relative) {
    namespace fs = std::filesystem;
    // The walk starts here, but only the steps below the root are tested, not the root itself.
    fs::path at = root;
    for (const auto& part : relative) {
        if (part.empty()) continue;
        at /= part;
        std::error_code ec;
        // symlink_status looks at the link itself; plain status would follow it and report its
        // target.
        const fs::file_status status = fs::symlink_status(at, ec);
        if (ec || !fs::exists(status)) return false;  // nothing below it exists either
        if (fs::is_symlink(status)) {
            engine::Log::Error("Content download will not write through the link ", at.string());
            return true;
        }
    }
    return false;
}

// Unpacks a texture pack into a fresh folder beside the target and moves the
// files over only when every record was sound, so a pack with a bad record
// leaves the target as it was. 2 (skipped, as a wrong MD5) when a record
// would land behind a link inside the target.
std::int32_t SaveTexturePack(std::span<const std::uint8_t> bytes, const std::string& target, const std::string& md5) {
    namespace fs = std::filesystem;
    // Beside the target, so that the files can be moved over by renaming instead of copying.
    const fs::path staging = target + ".part";
    std::error_code ec;
    // An interrupted run may have left files here, which would otherwise be moved over with the
    // new ones.
    fs::remove_all(staging, ec);
    if (!engine::fs_util::EnsureDirectory(staging.string())) return 1;
    // 0 is success and 2 a wrong MD5. WriteProc takes any other value as a write failure, which
    // stops the batch.
    std::int32_t result = ZLibUtil::DeCompressPNGSave(bytes, staging.string(), md5);
    if (result == 0) {
        // Listed completely before the first move, since renaming files out of a folder while
        // walking it would disturb the walk.
        std::vector<fs::path> files;
        for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(it->path());
        // A walk that broke off has an incomplete list, so nothing is moved.
        if (ec) result = 1;
        for (const auto& file : files) {
            if (result != 0) break;
            // With target "ui/hero", the file "ui/hero.part/a/b.png" becomes "a/b.png" and lands
            // at "ui/hero/a/b.png".
            const fs::path relative = file.lexically_relative(staging);
            const fs::path dest = fs::path(target) / relative;
            if (RunsThroughLink(target, relative)) {
                result = 2;
                break;
            }
            if (!engine::fs_util::EnsureDirectory(dest.parent_path().string()) ||
                !engine::fs_util::RenameFile(file.string(), dest.string()))
                result = 1;
        }
    }
    // Runs after success and failure alike; the error code is ignored because the result is
    // already settled.
    fs::remove_all(staging, ec);
    return result;
}

}  // namespace

engine::WebRequestLimits RMSDownLoad::RequestLimits() { return Limits(); }
void RMSDownLoad::SetRequestLimits(const engine::WebRequestLimits& limits) { Limits() = limits; }

bool RMSDownLoad::IgnoreSound() { return GPrefs::IgnoreSoundDL() == 1; }

// Package paths come without an extension while the list stores file names with one, hence the
// addition. The answer comes from the list alone; the disk is not looked at.
bool RMSDownLoad::ChkSoundDownloaded(const std::string& pathName) {
    if (!Contains(pathName, RMSGlobal::SOUND_PATH)) return true;
    return mLocalABDataDic.Contains(pathName + RMSGlobal::PACKAGE_DATA_EXT);
}

// --- version and lists ---

engine::FrameTask RMSDownLoad::LoadVersion() {
    co_yield WaitForWriter();
    auto request = GetFromServer(RMSGlobal::VERSION_FILE);
    co_yield request;
    if (Failed(request)) {
        DownloadStep(EDownLoadStep::SomeError);
        // The request took several frames in which another task may have started a writer, and the
        // path belongs to that writer while it is busy.
        if (!IsWriting()) mNowDownloadPath.clear();
        co_return;
    }
    // Exact text: a trailing line break is another version.
    DownloadStep(request->Text() == GConst::BUNDLE_VERSION ? EDownLoadStep::VersionOk : EDownLoadStep::NeedNewVersion);
}

engine::FrameTask RMSDownLoad::LoadDataList(bool chkIgnoreSound) {
    co_yield WaitForWriter();
    // Set in advance so that an early exit below leaves an error behind. Only a complete pass
    // through GetDownloadDataList changes it to GetListOver.
    DownloadStep(EDownLoadStep::SomeError);
    mLocalABDataDic.Clear();
    mDownloadABDataDic.Clear();
    // From now on sound packages load once the local list names them.
    RMS::SoundDownloadedCheck() = &RMSDownLoad::ChkSoundDownloaded;

    // The light list is kept between calls and not requested again once it has entries.
    if (mDownloadLightDic.empty()) {
        auto request = GetFromServer(RMSGlobal::LIGHT_DATA_FILE_LIST);
        co_yield request;
        if (Failed(request)) {
            if (!IsWriting()) mNowDownloadPath.clear();
            co_return;
        }
        if (!GetDownloadLightList(request->Text())) co_return;
    }

    std::string latest;
    {
        // The inner block ends the request's life, so its answer is freed before the next one
        // starts.
        auto request = GetFromServer(RMSGlobal::ASSET_DATA_FILE_LIST);
        co_yield request;
        if (Failed(request)) {
            if (!IsWriting()) mNowDownloadPath.clear();
            co_return;
        }
        latest = request->Text();
    }

    // A failed read leaves this empty and is no error: the server's files then count as missing,
    // as on a first start.
    std::string local;
    {
        auto request = engine::WebRequest::Get(RMSGlobal::GetDataUrl(RMSGlobal::ASSET_DATA_FILE_LIST), Limits());
        co_yield request;
        if (Failed(request)) {
            if (!IsWriting()) mNowDownloadPath.clear();
        } else {
            local = request->Text();
        }
    }

    // The returned bool can be ignored, because on failure the step stays at SomeError.
    GetDownloadDataList(local, latest, chkIgnoreSound);
}

bool RMSDownLoad::GetDownloadLightList(const std::string& lightList) {
    for (const auto& line : FileListText::SplitLines(lightList)) {
        if (!mDownloadLightDic.insert(line).second) {
            engine::Log::Error("Content light list repeats '", line, "'");
            return false;
        }
    }
    return true;
}

bool RMSDownLoad::GetDownloadDataList(const std::string& localList, const std::string& latestList,
                                      bool chkIgnoreSound) {
    for (const auto& text : FileListText::SplitLines(localList)) {
        const auto line = FileListText::ParseLine(text);
        if (line.kind == FileListText::LineKind::Skipped) continue;
        if (line.kind == FileListText::LineKind::Malformed) {
            engine::Log::Error("Local file list has a malformed line '", text, "'");
            return false;
        }
        // A repeated path makes the local list unusable, whereas repeats in the server list are
        // resolved below.
        if (!mLocalABDataDic.Add(line.item)) {
            engine::Log::Error("Local file list repeats '", line.item.filePath, "'");
            return false;
        }
    }

    // Sound is left out only when the caller asks for it and the stored preference agrees.
    const bool skipSound = chkIgnoreSound && IgnoreSound();
    for (const auto& text : FileListText::SplitLines(latestList)) {
        const auto line = FileListText::ParseLine(text);
        if (skipSound && Contains(line.item.filePath, RMSGlobal::SOUND_PATH)) continue;
        if (line.kind == FileListText::LineKind::Skipped) continue;
        if (line.kind == FileListText::LineKind::Malformed) {
            engine::Log::Error("Server file list has a malformed line '", text, "'");
            return false;
        }
        const FileItem& item = line.item;
        if (!RMSGlobal::IsSafeRelativePath(item.filePath)) {
            engine::Log::Error("Server file list names a path outside the data folder: '", item.filePath, "'");
            // Only this entry is dropped; the rest of the list is still used.
            continue;
        }
        // Only versions are compared, not MD5 values. With version 5 on disk, a server version of
        // 5 or 4 is skipped and 6 is queued.
        if (const FileItem* have = mLocalABDataDic.Find(item.filePath); have && have->fileVer >= item.fileVer) continue;
        if (const FileItem* queued = mDownloadABDataDic.Find(item.filePath)) {
            // The highest version of a repeated path wins, the first on ties.
            if (queued->fileVer < item.fileVer) mDownloadABDataDic.Set(item);
            // Versions 3, 7 and 7 of one path queue the 3, replace it with the first 7 and ignore
            // the second.
            continue;
        }
        mDownloadABDataDic.Add(item);
    }
    DownloadStep(EDownLoadStep::GetListOver);
    return true;
}

// --- downloading ---

engine::FrameTask RMSDownLoad::DownloadFstPack() {
    co_yield WaitForWriter();
    // Holds copies in the order of the two name arrays, first pack before basics. Names that are
    // not queued need no update and are passed over.
    std::vector<FileItem> list;
    if (!mDownloadABDataDic.Empty()) {
        for (const auto* names : {&RMSGlobal::FIRSTPACK_ABNAME_AY, &RMSGlobal::BASIC_ABNAME_AY})
            for (const auto& name : *names)
                if (const FileItem* item = mDownloadABDataDic.Find(name)) list.push_back(*item);
    }
    if (list.empty()) {
        DownloadStep(EDownLoadStep::DownloadOver);
        co_return;
    }
    // This task does not release the buffer; DownloadFiles without arguments does so at both of
    // its exits.
    ZLibUtil::AllocateBuffer();
    co_yield DownloadFiles(std::move(list), false);
}

engine::FrameTask RMSDownLoad::DownloadFiles() {
    // A batch stopped while its writer was busy leaves that writer running
    // with the unpack buffer and the hand-over fields: let it finish before
    // this operation touches either.
    co_yield WaitForWriter();
    std::vector<FileItem> list;
    if (!mDownloadABDataDic.Empty()) {
        const bool ignoreSound = IgnoreSound();
        for (const auto& item : mDownloadABDataDic.Items())
            if (!(ignoreSound && Contains(item.filePath, RMSGlobal::SOUND_PATH))) list.push_back(item);
        // Emptied before the batch runs, so failed files are not queued again here. They are also
        // missing from the local list at that version, so the next LoadDataList queues them anew.
        mDownloadABDataDic.Clear();
    }
    if (list.empty()) {
        DownloadStep(EDownLoadStep::EnterGame);
        // Released even with nothing to fetch, since DownloadFstPack may have left it allocated.
        ZLibUtil::ReleaseBuffer();
        co_return;
    }
    ZLibUtil::AllocateBuffer();
    co_yield DownloadFiles(std::move(list), false);
    ZLibUtil::ReleaseBuffer();
}

engine::FrameTask RMSDownLoad::DownloadFiles(std::vector<FileItem> dlList, bool /*downloadUI*/) {
    if (dlList.empty()) co_return;
    // One deadline for the whole batch: it is tested before each file, and each request is cut to
    // the time that remains.
    const Deadline deadline = std::chrono::steady_clock::now() + mBatchTimeLimit;
    for (std::size_t i = 0; i < dlList.size(); ++i) {
        const FileItem& entry = dlList[i];
        if (MsUntil(deadline) == 0) {
            engine::Log::Error("Content download batch passed its time limit of ", mBatchTimeLimit.count(),
                               " ms; ", dlList.size() - i, " of ", dlList.size(), " files not fetched");
            DownloadStep(EDownLoadStep::SomeError);
            break;
        }
        co_yield DownloadFile(entry.filePath, entry.fileVer, entry.fileMD5, deadline);
        // DownloadFile ends once the writer has started, not when it is done. mDownloadOk is final
        // only after this wait, and the next file needs the same fields.
        co_yield WaitForWriter();
        if (mDownloadOk.load()) {
            UpdateLocalDataList(entry.filePath, entry.fileVer, entry.fileMD5);
            // The list is saved after the 10th, 20th and later tenth files, so a crash makes only
            // the last few downloads repeat without rewriting the list for each file.
            if ((i + 1) % 10 == 0) {
                SaveLocalDataList();
                if (auto& unload = RMS::UnloadUnusedAssets())
                    if (auto operation = unload()) co_yield operation;
            }
        } else {
            SaveLocalDataList();
            // A write failure (disk, damaged stream) stops the batch; a failed
            // request or a wrong MD5 only skips the file.
            if (DownloadStep() == EDownLoadStep::WriteProcError) co_return;
        }
    }
    // Nothing in the loop sets the step back to a success, so one skipped file leaves SomeError
    // standing and the batch is not reported as complete.
    if (DownloadStep() != EDownLoadStep::SomeError) DownloadStep(EDownLoadStep::DownloadOver);
    mNowDownloadBytes = std::vector<std::uint8_t>();  // frees the memory
    SaveLocalDataList();
    // No collection to run: what the batch held was freed as it was dropped.
}

engine::FrameTask RMSDownLoad::DownloadFile(std::string filePath, std::int64_t fileVer, std::string fileMD5,
                                            Deadline deadline) {
    (void)fileVer;
    // The fields below are handed to the next writer and must not change while an earlier one
    // runs.
    JoinWriter();
    mWriteError.clear();
    // The extension alone decides whether the writer unpacks the file or stores the bytes as they
    // came.
    mIsDecompress = ExtensionOf(filePath) == RMSGlobal::PACKAGE_DATA_EXT;
    // False from the start, so that each early exit below counts as a failed file in
    // DownloadFiles.
    mDownloadOk.store(false);
    mChkMD5 = fileMD5;
    mIsPNG = false;

    // Stays empty when the path is refused, be it as unsafe, as running through a link or by
    // GetContentSavePath; one test below handles all of these.
    std::string target;
    if (RMSGlobal::IsSafeRelativePath(filePath)) {
        const std::string name = StemOf(filePath);
        mIsPNG = RMSGlobal::ChkIsPNGData(name);
        // A texture pack unpacks into a folder named like the file without its extension.
        const std::string dir = DirectoryOf(filePath);
        // A pack "ui/hero" plus extension goes to the folder "ui/hero", and one without a
        // directory to "hero". Other files keep their full path.
        const std::string relative = !mIsPNG ? filePath : dir.empty() ? name : dir + "/" + name;
        if (!RunsThroughLink(RMSGlobal::GetContentFolder(), relative)) target = RMSGlobal::GetContentSavePath(relative);
        if (!target.empty())
            engine::fs_util::EnsureDirectory(mIsPNG ? target : engine::fs_util::ParentDirectory(target));
    }
    if (target.empty()) {
        engine::Log::Error("Content download refuses the path '", filePath, "'");
        DownloadStep(EDownLoadStep::SomeError);
        mNowDownloadPath.clear();
        co_return;
    }
    mNowDownloadPath = target;

    // The server is asked for the listed path with its extension, not for the local target. The
    // time left is measured only now, after the folder work.
    auto request = GetFromServer(filePath, LimitsWithin(MsUntil(deadline)));
    co_yield request;
    if (Failed(request)) {
        DownloadStep(EDownLoadStep::SomeError);
        mNowDownloadPath.clear();
        co_return;
    }
    mNowDownloadBytes = request->TakeBytes();
    // Dropped before the writer starts, so that the request does not take up memory during the
    // unpacking.
    request.reset();

    // Set before the thread exists: a short job could finish before the constructor returns, and
    // setting the flag afterwards would leave it up for good.
    mWriterBusy.store(true, std::memory_order_release);
    try {
        mWriter.thread = std::thread(&RMSDownLoad::WriteProc);
    } catch (const std::system_error& e) {
        // No thread runs in this case, so its closing duties are done here. mDownloadOk is still
        // false and the file is skipped.
        engine::Log::Error("Content download cannot start its writer: ", e.what());
        DownloadStep(EDownLoadStep::SomeError);
        mNowDownloadPath.clear();
        mNowDownloadBytes = std::vector<std::uint8_t>();  // frees the memory
        mWriterBusy.store(false, std::memory_order_release);
    }
}

// Body of the writer thread. It owns the hand-over fields until its last store and leaves messages
// in mWriteError for the main thread to log. The catch-all is needed because an exception leaving
// a thread ends the program.
void RMSDownLoad::WriteProc() {
    bool ok = false;
    try {
        // Starts as a failure, so a file that is too large or cannot be written ends as
        // WriteProcError without further code.
        std::int32_t result = 1;
        if (!mIsDecompress) {
            if (mNowDownloadBytes.size() > static_cast<std::size_t>(ZLibUtil::BUFFER_SIZE)) {
                mWriteError = engine::Log::Concat(mNowDownloadPath, " is larger than ", ZLibUtil::BUFFER_SIZE, " bytes");
            } else if (engine::fs_util::WriteFileAtomic(mNowDownloadPath, mNowDownloadBytes)) {
                result = 0;
            }
        } else if (mIsPNG) {
            result = SaveTexturePack(mNowDownloadBytes, mNowDownloadPath, mChkMD5);
        } else {
            result = ZLibUtil::DeCompressSave(mNowDownloadBytes, mNowDownloadPath, mChkMD5);
        }
        if (result == 0) {
            ok = true;
        } else if (result == 2) {
            // The bytes were wrong but the disk works, so this softer step lets the batch go on
            // with the next file.
            DownloadStep(EDownLoadStep::SomeError);
        } else {
            DownloadStep(EDownLoadStep::WriteProcError);
        }
    } catch (const std::exception& e) {
        mWriteError = engine::Log::Concat("cannot write ", mNowDownloadPath, ": ", e.what());
        DownloadStep(EDownLoadStep::WriteProcError);
    } catch (...) {
        DownloadStep(EDownLoadStep::WriteProcError);
    }
    mDownloadOk.store(ok);
    mNowDownloadPath.clear();
    mNowDownloadBytes = std::vector<std::uint8_t>();  // frees the memory
    // Last: the main thread reads the results once it sees this.
    mWriterBusy.store(false, std::memory_order_release);
}

engine::FrameTask RMSDownLoad::WaitForWriter() {
    while (IsWriting()) co_yield nullptr;
    // The flag goes down just before the thread function ends, so this join is short. The thread
    // still has to be joined before another takes its place.
    JoinWriter();
    // Logged here: the log's listeners live on the main thread.
    if (!mWriteError.empty()) engine::Log::Error("Content download: ", mWriteError);
    mWriteError.clear();
}

void RMSDownLoad::JoinWriter() {
    mWriter.Join();
}

// --- the local list ---

void RMSDownLoad::UpdateLocalDataList(const std::string& dataName, std::int64_t fileVer, const std::string& fileMD5) {
    // The list never goes back to a lower version, and an equal one keeps its existing entry.
    if (const FileItem* have = mLocalABDataDic.Find(dataName); have && have->fileVer >= fileVer) return;
    mLocalABDataDic.Set(FileItem{fileVer, fileMD5, dataName});
}

// Called after failures too, so that the files finished before them stay recorded.
void RMSDownLoad::SaveLocalDataList() {
    const std::string text = FileListText::Format(mLocalABDataDic);
    // An empty list is never written: an older file stays.
    if (text.empty()) return;
    const std::string path = RMSGlobal::GetDLFileSavePath(RMSGlobal::ASSET_DATA_FILE_LIST, false);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // Written beside the list and renamed over it: a crash leaves the old or the new list.
    if (engine::fs_util::WriteFileAtomic(path, std::span<const std::uint8_t>(bytes, text.size()))) ++mLocalListSaves;
}

// --- the resource map ---

engine::FrameTask RMSDownLoad::DownloadResMagData() {
    co_yield WaitForWriter();
    // Lowered first, so that a result left by an earlier file cannot pass for this one.
    mDownloadOk.store(false);
    const std::string target = RMSGlobal::GetDLFileSavePath(RMSGlobal::RESMAGDATA_FILE, false);
    engine::fs_util::EnsureDirectory(engine::fs_util::ParentDirectory(target));
    auto request = GetFromServer(RMSGlobal::RESMAGDATA_FILE);
    co_yield request;
    if (Failed(request)) {
        DownloadStep(EDownLoadStep::SomeError);
        co_return;
    }
    const std::vector<std::uint8_t> bytes = request->TakeBytes();
    request.reset();
    // The map replaces the one the next start relies on: an error page or a
    // cut answer must not, so it has to decode as a map first.
    const auto map = RMSData::Decode(bytes, "downloaded " + RMSGlobal::RESMAGDATA_FILE);
    // An intact map without entries is refused as well, since with it no resource would be found.
    if (!map || map->empty()) {
        engine::Log::Error("Downloaded resource map is damaged or names nothing; the previous map stays");
        DownloadStep(EDownLoadStep::SomeError);
        co_return;
    }
    // Written as received, still scrambled, because RMSData::Load unscrambles the file itself.
    if (!engine::fs_util::WriteFileAtomic(target, bytes)) {
        engine::Log::Error("Downloaded resource map cannot be written to ", target);
        DownloadStep(EDownLoadStep::WriteProcError);
        co_return;
    }
    mDownloadOk.store(true);
    // A running manager reads the new map before the step changes, so ResMagDLOver comes after the
    // reload has ended. Without a manager the file is just left in place.
    if (RMS* rms = RMS::Inst()) co_yield rms->ReLoadRD();
    DownloadStep(EDownLoadStep::ResMagDLOver);
}

// Blocks the calling thread until the writer is done, because clearing the fields under it would
// be a data race. The request limits and the batch time limit keep their values.
void RMSDownLoad::Reset() {
    while (IsWriting()) std::this_thread::yield();
    JoinWriter();
    mDownloadStep.store(EDownLoadStep::SomeError);
    mLocalABDataDic.Clear();
    mDownloadABDataDic.Clear();
    mDownloadLightDic.clear();
    mNowDownloadPath.clear();
    mNowDownloadBytes = std::vector<std::uint8_t>();  // frees the memory
    mChkMD5.clear();
    mWriteError.clear();
    mDownloadOk.store(false);
    mIsPNG = false;
    mIsDecompress = false;
    mLocalListSaves = 0;
}

}  // namespace brindlex
