#pragma once
// File helpers shared by everything that keeps data on disk: whole-file reads
// with a size bound, crash-safe whole-file writes, and the platform's data
// directories.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The platform's data locations. The platform backend sets them at start-up;
// tests point them at temporary folders. Values have no trailing separator.
class PlatformPaths {
public:
    // Writable per-install directory.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Read-only directory of the data shipped with the program.
    static const std::string& BuiltInDataPath();
    static void SetBuiltInDataPath(std::string path);
    // Address of the page the program was loaded from; empty outside a browser.
    static const std::string& PageUrl();
    static void SetPageUrl(std::string url);
};

namespace fs_util {

// Files above this size are refused by ReadWholeFile unless a bound is given.
inline constexpr std::size_t kDefaultMaxFileBytes = 64u * 1024u * 1024u;

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the directory and its missing parents; true when it exists afterwards.
bool EnsureDirectory(const std::string& path);
// The directory part of a path ("" when it has none).
std::string ParentDirectory(const std::string& path);

// Reads a whole regular file; nullopt (and a logged reason) when it is missing,
// unreadable or larger than maxBytes.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(
    const std::string& path, std::size_t maxBytes = kDefaultMaxFileBytes);

// Writes bytes to path so that a crash at any moment leaves either the old or
// the new file: write "<path>.tmp", flush it to the device, rename it over
// path and flush the directory. Creates missing parent directories. Returns
// false (and logs why) on failure; the old file is then untouched.
bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes);

// Writes bytes to path (create or truncate) and flushes them to the device
// before returning; no rename. A symbolic link at path is replaced by the
// file, not followed. False (logged) on failure.
bool WriteFileDurable(const std::string& path, std::span<const std::uint8_t> bytes);
// Flushes a directory's entries so that renames inside it survive power loss.
void SyncDirectory(const std::string& dir);

// Renames a file, replacing the target; false (logged) on failure.
bool RenameFile(const std::string& from, const std::string& to);
// Deletes a file if it exists; true when it is gone afterwards.
bool RemoveFile(const std::string& path);

// The temporary name WriteFileAtomic writes before the rename.
std::string TempPathFor(const std::string& path);

}  // namespace fs_util

}  // namespace engine
