#pragma once
// Names, folders and separators of the content system, and the operations that
// turn a data file name into a location: the persistent copy, the built-in
// copy, a file URL for a web request, or a download URL on the data server.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/FrameTask.h"

namespace brindlex {

class RMSGlobal {
public:
    static inline const std::string RESMAGDATA_FILE = "ResMagData.txt";
    static inline const std::string ASSET_DATA_FILE_LIST = "FileListData.txt";
    static inline const std::string LIGHT_DATA_FILE_LIST = "LightFileData.txt";
    static inline const std::string VERSION_FILE = "Version.txt";
    static inline const std::string MAINTAIN_FILE = "Maintain.txt";
    static inline const std::string PACKAGE_DATA_EXT = ".pkg";
    static inline const std::string PNG_DATA_CHK_STR = "PNG";
    // Scrambles every byte of a packed texture file (a build setting); the
    // texture packer uses the same value.
    static std::uint8_t PNG_XOR_BYTE();
    static inline const std::string UI_FONT = "ui/ui_font.pkg";
    static inline const std::string UI_AT01 = "ui/ui_at01.pkg";
    static inline const std::string SOUND_PATH = "sound";
    static inline const std::string MUSIC_PATH = "Music";
    static inline const std::string CHARACTERPIC_CHK_FOLDER = "character";
    static inline const std::string RESOURCES_DIR = "Resources";
    static inline const std::string PACKAGE_PLATFORM_PATH = "/ANDROID/";
    static inline const std::string DATA_PATH = "data/";
    // Folder below the persistent data folder where downloaded content lands.
    // Downloads never share a folder with the game's own files (saves,
    // preferences, the local file list, the resource map, service records),
    // so a file list cannot name one of them, whatever they are called.
    static inline const std::string CONTENT_PATH = "content/";
    // Names shared with the content build; not read while the game runs.
    static inline const std::string BINARYDATA_PATH = "binarydata";
    static inline const std::string ASSETS_PATH = "Assets/";
    static inline const std::string DATA_MANIFEST_FILE = "bundle";
    static inline const std::string DATA_MANIFEST_BDNAME = "AssetBundleManifest";
    static inline const std::string SAVE_BUNDLE_PATH = "BuildData/bundle/";
    static inline const std::string SAVE_BUNDLEDATA_PATH = "BuildData/txt/";
    static inline const std::string SAVE_BUNDLETEMP_PATH = "BuildData/temp/";
    static std::string SAVE_UNCOMPRESS_BUNDLE_PATH();

    // The data server's base URL, ending in "/"; a build setting.
    static const std::string& DATA_SERVER_URL();
    static inline std::vector<std::string> FIRSTPACK_ABNAME_AY;
    static inline std::vector<std::string> BASIC_ABNAME_AY;
    static inline std::vector<std::string> BUILD_PASS_FILE_AY;
    static inline const std::vector<std::string> SPLIT_STR = {"||"};
    static inline const std::vector<std::string> SPLIT_STRENDL = {"\n"};

    // persistent data directory + "/data/" + fileName. A name that would leave
    // the data folder (absolute, "..", backslash or NUL) gives "" (logged).
    static std::string GetDLFileSavePath(const std::string& fileName, bool iosTemporary);
    // built-in data directory + "/data/" + fileName, same check.
    static std::string GetRawDataPath(const std::string& fileName);
    // Where a downloaded content file is stored: persistent data directory +
    // "/data/content/" + filePath, same check.
    static std::string GetContentSavePath(const std::string& filePath);
    // The content folder itself: persistent data directory + "/data/content/".
    static std::string GetContentFolder();
    // The local file list and the resource map are the download's own
    // records; they stay beside the content folder, not in it.
    static bool IsDownloadRecordFile(const std::string& fileName);
    // The persistent copy of a data file: a record file in the data folder,
    // anything else in the content folder.
    static std::string GetPersistentCopyPath(const std::string& fileName);
    static bool ChkCacheDataHaveFile(const std::string& fileName);
    // The persistent copy when it exists (or once the tables are loaded),
    // else the built-in one.
    static std::string GetDataPath(const std::string& fileName);
    static std::string GetDataUrl(const std::string& fileName);
    static std::string GetPkgDataUrl(const std::string& fileName);
    static std::string GetDataServerUrl();
    static std::string GetDataServerUrl(const std::string& fileName, std::int64_t fileVer);

    static bool ChkIsPNGData(const std::string& pathStr);
    static bool ChkIsCardPicFolder(const std::string& pathStr);
    static bool ChkPassFile(const std::string& pathStr);
    static bool ChkEditor() { return false; }
    static bool ChkWebPlayer() { return false; }
    static std::string ResourcesPath();

    // A relative path that stays below its folder: no leading "/", no ".."
    // component, no backslash or NUL. Downloaded file lists are checked with it.
    static bool IsSafeRelativePath(const std::string& fileName);
    // Percent-encodes what a URL may not carry (keeps "/" ":" and unreserved).
    static std::string EncodeUrlPath(const std::string& text);

    // Local date-time source for the cache-busting query (tests fix it).
    using NowSource = std::function<std::chrono::system_clock::time_point()>;
    static void SetNowSource(NowSource source);
};

}  // namespace brindlex
