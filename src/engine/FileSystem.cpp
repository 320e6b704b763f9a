/*
 * Keeps the platform's directories and does whole-file reads and writes through POSIX calls. An
 * atomic write goes through the other helpers in a fixed order: make the parent directory, write
 * and flush a temporary file, rename it over the target, then flush the directory. Failures come
 * back as return values, with errno text in the log where there is some.
 */
#include "engine/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {

struct Paths {
    std::string persistent = ".";
    std::string builtIn = ".";
    std::string page;
};

// A function-local static is built on first use, so the paths can be set or read even during
// static initialisation elsewhere.
Paths& GetPaths() {
    static Paths paths;
    return paths;
}

// Stops at one character so that the root "/" survives; "/data//" becomes "/data".
std::string StripTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // write may accept fewer bytes than asked, so the loop moves on by n; a call interrupted
        // by a signal is simply repeated.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

const std::string& PlatformPaths::PersistentDataPath() { return GetPaths().persistent; }
void PlatformPaths::SetPersistentDataPath(std::string path) {
    GetPaths().persistent = StripTrailingSeparator(std::move(path));
}
const std::string& PlatformPaths::BuiltInDataPath() { return GetPaths().builtIn; }
void PlatformPaths::SetBuiltInDataPath(std::string path) {
    GetPaths().builtIn = StripTrailingSeparator(std::move(path));
}
const std::string& PlatformPaths::PageUrl() { return GetPaths().page; }
void PlatformPaths::SetPageUrl(std::string url) { GetPaths().page = std::move(url); }

namespace fs_util {

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EnsureDirectory(const std::string& path) {
    // An empty path means the current directory, which is what ParentDirectory yields for a bare
    // name such as "save.dat".
    if (path.empty() || DirectoryExists(path)) return true;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Looks at the result rather than at ec: if another process created the directory meanwhile,
    // that is still success.
    if (DirectoryExists(path)) return true;
    Log::Error("cannot create directory ", path, ": ", ec.message());
    return false;
}

std::string ParentDirectory(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    // "/a.txt" must give "/", since an empty result would mean the current directory.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string TempPathFor(const std::string& path) { return path + ".tmp"; }

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                        std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A file that does not exist is an ordinary outcome and is not logged.
        if (errno != ENOENT) Log::Warning("cannot open ", path, ": ", std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the checks and the read concern the same
    // file even if the path is replaced in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Log::Warning("not a regular file: ", path);
        return std::nullopt;
    }
    // Checked before the buffer is allocated; a file of exactly maxBytes is accepted.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        Log::Error("file too large (", st.st_size, " bytes, limit ", maxBytes, "): ", path);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A file that shrank while we read it is taken as it now is.
    bytes.resize(got);
    return bytes;
}

void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteFileDurable(const std::string& path, std::span<const std::uint8_t> bytes) {
    // A symbolic link left at the path (a stale temporary file name, say) is
    // replaced, never written through: it could point at any file.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) ::unlink(path.c_str());
    // O_NOFOLLOW makes the open fail if a link appears again after the unlink above.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        Log::Error("cannot create ", path, ": ", std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // errno is saved now because the close below may overwrite it.
    int error = ok ? 0 : errno;
    // close can report a late write error, so it counts as failure too, but an earlier error keeps
    // precedence.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        Log::Error("cannot write ", path, ": ", std::strerror(error));
        ::unlink(path.c_str());
    }
    return ok;
}

bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string dir = ParentDirectory(path);
    if (!EnsureDirectory(dir)) return false;
    const std::string temp = TempPathFor(path);
    // The data must be on the device before the rename; otherwise a crash could leave the final
    // name on incomplete contents. The temporary file shares the target's directory, which keeps
    // the rename within one directory.
    if (!WriteFileDurable(temp, bytes)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("cannot replace ", path, ": ", std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(dir);
    return true;
}

bool RenameFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    Log::Error("cannot rename ", from, " to ", to, ": ", std::strerror(errno));
    return false;
}

bool RemoveFile(const std::string& path) {
    // ENOENT counts as success, so deleting twice is harmless.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log::Error("cannot delete ", path, ": ", std::strerror(errno));
    return false;
}

}  // namespace fs_util

}  // namespace engine
