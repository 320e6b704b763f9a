#pragma once
// One progress file kept so that a crash or a damaged file never costs the
// player their progress:
// - a save writes "<name>.tmp", flushes it to the device and renames it over
//   the file; the file it replaces becomes "<name>.bak" when it is readable;
// - a load that finds the file damaged sets it aside as
//   "<name>.bad-<UTC time>" (logged) and falls back to the backup, so a later
//   save can never overwrite the damaged file with a new-player record;
// - a load that finds a complete temporary file (the app died between the
//   flush and the rename) finishes that save first.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace brindlex {

class SafeSaveFile {
public:
    // Decides whether the bytes are a good file; when not, says why. Load
    // passes the decoder that applies the bytes; Write passes a check only.
    using Reader = std::function<bool(std::span<const std::uint8_t> bytes, std::string& why)>;

    enum class LoadSource { Main, Backup, None };

    explicit SafeSaveFile(std::string path);

    const std::string& Path() const { return mPath; }
    std::string BackupPath() const { return mPath + ".bak"; }
    std::string TempPath() const;

    bool Exists() const;
    // Writes the bytes crash-safely; `check` tells whether the file being
    // replaced is worth keeping as the backup. False (logged) on failure,
    // with the old file untouched.
    bool Write(std::span<const std::uint8_t> bytes, const Reader& check);
    // Tries the file, then the backup, with `reader` (which applies what it
    // reads); a damaged one is set aside. `check` only validates; with it a
    // complete left-over temporary file is put in place first.
    LoadSource Load(const Reader& reader, const Reader& check = nullptr);
    // Deletes the file, its backup and a left-over temporary file.
    bool Remove();

    // Moves a damaged file out of the way under a unique ".bad-" name;
    // returns that name ("" when it could not be moved).
    static std::string SetAside(const std::string& path, const std::string& why);

private:
    // Puts the flushed temporary file in place of the file.
    bool Promote(const Reader& check);

    std::string mPath;
};

}  // namespace brindlex
