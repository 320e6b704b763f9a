/*
 * Appends length-prefixed strings to a byte vector and puts finished byte vectors on disk through
 * a temporary file and a rename.
 */
#include "rules/GDataWriter.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Log.h"

namespace brindlex {

bool GDataWriter::SaveString(std::vector<std::uint8_t>& out, std::string_view utf8) {
    // The limit is in bytes, not characters: 30000 characters of three bytes each make 90000 and
    // are refused, as a uint16 ends at 65535.
    if (utf8.size() > 0xFFFF) return false;
    SaveValue(out, static_cast<std::uint16_t>(utf8.size()));
    out.insert(out.end(), utf8.begin(), utf8.end());
    return true;
}

bool GDataWriter::SaveBytesToFile(const std::string& fPath, const std::vector<std::uint8_t>& dataBytes) {
    // Written beside the target and renamed over it, so a failed write never
    // leaves a half file that looks newer than its source.
    std::error_code ec;
    const std::filesystem::path path(fPath);
    // The result is not checked here, because opening the temporary file fails and is reported if
    // the folder is absent.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".part";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) {
            engine::Log::Error("GDataWriter: cannot open ", fPath, " for writing");
            return false;
        }
        file.write(reinterpret_cast<const char*>(dataBytes.data()), static_cast<std::streamsize>(dataBytes.size()));
        // Closing flushes the buffer, so a late write error shows in the stream state tested next.
        file.close();
        if (!file) {
            engine::Log::Error("GDataWriter: writing ", fPath, " failed");
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // Logged before the cleanup, since remove overwrites ec.
        engine::Log::Error("GDataWriter: cannot replace ", fPath, ": ", ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace brindlex
