#include "persist/SafeSaveFile.h"

#include <chrono>
#include <ctime>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace brindlex {

namespace fsu = engine::fs_util;

namespace {

// Save files are a few kilobytes; anything far larger is not ours.
constexpr std::size_t kMaxSaveFileBytes = 1024 * 1024;

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

SafeSaveFile::SafeSaveFile(std::string path) : mPath(std::move(path)) {}

std::string SafeSaveFile::TempPath() const { return fsu::TempPathFor(mPath); }

bool SafeSaveFile::Exists() const { return fsu::FileExists(mPath); }

std::string SafeSaveFile::SetAside(const std::string& path, const std::string& why) {
    const std::string base = path + ".bad-" + UtcStamp();
    std::string target = base;
    for (int n = 1; fsu::FileExists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    if (!fsu::RenameFile(path, target)) {
        engine::Log::Error("damaged file ", path, " (", why, ") could not be set aside");
        return {};
    }
    engine::Log::Error("damaged file ", path, " (", why, ") kept as ", target);
    return target;
}

bool SafeSaveFile::Write(std::span<const std::uint8_t> bytes, const Reader& check) {
    if (!fsu::EnsureDirectory(fsu::ParentDirectory(mPath))) return false;
    if (!fsu::WriteFileDurable(TempPath(), bytes)) return false;
    return Promote(check);
}

bool SafeSaveFile::Promote(const Reader& check) {
    // The file being replaced is the last good save: keep it as the backup,
    // unless it is damaged, in which case it goes aside and the backup stays.
    if (fsu::FileExists(mPath)) {
        bool keep = true;
        std::string why;
        if (check) {
            auto old = fsu::ReadWholeFile(mPath, kMaxSaveFileBytes);
            keep = old && check(*old, why);
            if (!old) why = "unreadable";
        }
        if (keep) {
            if (!fsu::RenameFile(mPath, BackupPath())) engine::Log::Warning("no backup kept for ", mPath);
        } else {
            SetAside(mPath, why);
        }
    }
    if (!fsu::RenameFile(TempPath(), mPath)) {
        fsu::RemoveFile(TempPath());
        return false;
    }
    // No directory flush: the data is already on the device, and a rename
    // lost to a power cut only leaves the previous good file in place.
    return true;
}

SafeSaveFile::LoadSource SafeSaveFile::Load(const Reader& reader, const Reader& check) {
    // A complete temporary file is a save that was flushed but not yet put in
    // place when the app died: it is the newest progress, so it is finished
    // first. A torn one is left for the next save to overwrite.
    if (check && fsu::FileExists(TempPath())) {
        auto bytes = fsu::ReadWholeFile(TempPath(), kMaxSaveFileBytes);
        std::string why;
        if (bytes && check(*bytes, why) && Promote(check))
            engine::Log::Warning("unfinished save completed as ", mPath);
    }
    const std::string candidates[2] = {mPath, BackupPath()};
    for (int i = 0; i < 2; ++i) {
        const std::string& path = candidates[i];
        if (!fsu::FileExists(path)) continue;
        std::string why;
        auto bytes = fsu::ReadWholeFile(path, kMaxSaveFileBytes);
        if (!bytes) why = "unreadable or too large";
        if (bytes && reader(*bytes, why)) {
            if (i == 1) engine::Log::Warning("progress restored from the backup ", path);
            return i == 0 ? LoadSource::Main : LoadSource::Backup;
        }
        SetAside(path, why);
    }
    return LoadSource::None;
}

bool SafeSaveFile::Remove() {
    const bool a = fsu::RemoveFile(mPath);
    const bool b = fsu::RemoveFile(BackupPath());
    const bool c = fsu::RemoveFile(TempPath());
    return a && b && c;
}

}  // namespace brindlex
