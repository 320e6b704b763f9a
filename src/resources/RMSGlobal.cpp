/*
 * Turns content file names into places to read, store or fetch them. Save and built-in paths pass
 * through one relative-path check, and a refused name comes back as an empty string, which callers
 * must test for. Reads prefer the persistent copy and fall back to the built-in one, and the file
 * URL builder works on that result. Server URLs are put together separately from the service
 * settings or the page address, with a time stamp taken from a replaceable clock.
 */
#include "resources/RMSGlobal.h"

#include <cctype>
#include <ctime>
#include <filesystem>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/assets/UrlFetcher.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GDefine.h"
#include "services/ServiceSettings.h"

namespace brindlex {

namespace {

// Holds the clock override in a function-local static, so it is constructed on first use. An empty
// function means the system clock is used.
RMSGlobal::NowSource& Now() {
    static RMSGlobal::NowSource source;
    return source;
}

std::string DataFolderPath(const std::string& root, const std::string& fileName) {
    if (!RMSGlobal::IsSafeRelativePath(fileName)) {
        engine::Log::Error("RMSGlobal refuses data file name '", fileName, "'");
        return {};
    }
    return root + "/" + RMSGlobal::DATA_PATH + fileName;
}

}  // namespace

std::string RMSGlobal::SAVE_UNCOMPRESS_BUNDLE_PATH() {
    return engine::PlatformPaths::BuiltInDataPath() + "/data/";
}

// Checks whole components between slashes, so "a..b" passes while "a/.." is refused: its second
// pass compares the two characters from index 2. The cap at size() turns a missing slash into the
// end of the last component, after which start exceeds the size and the loop ends.
bool RMSGlobal::IsSafeRelativePath(const std::string& fileName) {
    if (fileName.empty() || fileName.front() == '/') return false;
    if (fileName.find('\\') != std::string::npos || fileName.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= fileName.size()) {
        const std::size_t end = std::min(fileName.find('/', start), fileName.size());
        if (fileName.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string RMSGlobal::GetDLFileSavePath(const std::string& fileName, bool /*iosTemporary*/) {
    return DataFolderPath(engine::PlatformPaths::PersistentDataPath(), fileName);
}

std::string RMSGlobal::GetRawDataPath(const std::string& fileName) {
    return DataFolderPath(engine::PlatformPaths::BuiltInDataPath(), fileName);
}

std::string RMSGlobal::GetContentSavePath(const std::string& filePath) {
    if (!IsSafeRelativePath(filePath)) {
        engine::Log::Error("RMSGlobal refuses content file name '", filePath, "'");
        return {};
    }
    return GetContentFolder() + filePath;
}

std::string RMSGlobal::GetContentFolder() {
    return engine::PlatformPaths::PersistentDataPath() + "/" + DATA_PATH + CONTENT_PATH;
}

bool RMSGlobal::IsDownloadRecordFile(const std::string& fileName) {
    return fileName == ASSET_DATA_FILE_LIST || fileName == RESMAGDATA_FILE;
}

std::string RMSGlobal::GetPersistentCopyPath(const std::string& fileName) {
    return IsDownloadRecordFile(fileName) ? GetDLFileSavePath(fileName, false) : GetContentSavePath(fileName);
}

// Once the tables are loaded this answers true without looking at the disk, so GetDataPath then
// gives the persistent path even if no file is there. Before that, a refused name yields an empty
// path and counts as absent.
bool RMSGlobal::ChkCacheDataHaveFile(const std::string& fileName) {
    if (GData::mIsLoaded) return true;
    const std::string path = GetPersistentCopyPath(fileName);
    return !path.empty() && engine::fs_util::FileExists(path);
}

std::string RMSGlobal::GetDataPath(const std::string& fileName) {
    return ChkCacheDataHaveFile(fileName) ? GetPersistentCopyPath(fileName) : GetRawDataPath(fileName);
}

std::string RMSGlobal::EncodeUrlPath(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // isalnum needs a non-negative value, and the shifts below need the plain byte; a signed
        // char above 0x7F would break both. A space (0x20) becomes "%20", and "%" itself is
        // encoded, so encoding twice changes the text.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/' || c == ':') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string RMSGlobal::GetDataUrl(const std::string& fileName) {
    std::string path = GetDataPath(fileName);
    if (path.empty()) return {};
    // Already a URL (the built-in folder of the phone is a "jar:file:" URL);
    // decided by the scheme, not by what the folder names contain.
    if (!engine::UrlScheme(path).empty()) return path;
    // A file URL needs an absolute path.
    if (path.front() != '/') {
        // The error_code overload reports failure without throwing; the path then stays as it was.
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(path, ec);
        if (!ec) path = absolute.lexically_normal().string();
    }
    return "file://" + EncodeUrlPath(path);
}

// The extension is added before the lookup, so the choice between persistent and built-in copy is
// made for the package file itself.
std::string RMSGlobal::GetPkgDataUrl(const std::string& fileName) { return GetDataUrl(fileName + PACKAGE_DATA_EXT); }

std::string RMSGlobal::GetDataServerUrl() {
    const std::string& page = engine::PlatformPaths::PageUrl();
    if (!page.empty()) {
        // Keeps everything up to and including the last slash: "a/b/index.html" gives "a/b/".
        const auto slash = page.rfind('/');
        return slash == std::string::npos ? page : page.substr(0, slash + 1);
    }
    return DATA_SERVER_URL();
}

const std::string& RMSGlobal::DATA_SERVER_URL() { return ServiceSettings::Current().web.dataServer; }

std::uint8_t RMSGlobal::PNG_XOR_BYTE() { return ServiceSettings::Current().scramble.texture; }

std::string RMSGlobal::GetDataServerUrl(const std::string& fileName, std::int64_t /*fileVer*/) {
    const auto now = Now() ? Now()() : std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Twelve digits and the terminator fit in 16 bytes. The stamp changes once a second, so
    // requests for one file within the same second share a URL.
    char stamp[16] = {};
    std::strftime(stamp, sizeof stamp, "%y%m%d%H%M%S", &local);
    return GetDataServerUrl() + RESOURCES_DIR + "_TW" + PACKAGE_PLATFORM_PATH + GConst::BUNDLE_VERSION + "/" +
           fileName + "?v=" + stamp;
}

// Matches anywhere in the path, folder names included, but only all upper or all lower case; "Png"
// does not match.
bool RMSGlobal::ChkIsPNGData(const std::string& pathStr) {
    return pathStr.find("PNG") != std::string::npos || pathStr.find("png") != std::string::npos;
}

// A prefix test that lowercases only the path, so the constant must stay lower case. "Character/a"
// matches, and so does "characters/a".
bool RMSGlobal::ChkIsCardPicFolder(const std::string& pathStr) {
    if (pathStr.size() < CHARACTERPIC_CHK_FOLDER.size()) return false;
    for (std::size_t i = 0; i < CHARACTERPIC_CHK_FOLDER.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(pathStr[i])) != CHARACTERPIC_CHK_FOLDER[i]) return false;
    return true;
}

// Fragments match as substrings; an empty list passes nothing, while an empty fragment would match
// every path.
bool RMSGlobal::ChkPassFile(const std::string& pathStr) {
    for (const auto& fragment : BUILD_PASS_FILE_AY)
        if (pathStr.find(fragment) != std::string::npos) return true;
    return false;
}

std::string RMSGlobal::ResourcesPath() {
    return GDefine::_LoadType == EDataLoadType::Resource ? RESOURCES_DIR : RESOURCES_DIR + "_t";
}

void RMSGlobal::SetNowSource(NowSource source) { Now() = std::move(source); }

}  // namespace brindlex
