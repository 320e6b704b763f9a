// Data file names from outside (file lists, resource map) turned into save
// paths, built-in paths and request URLs.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/FileSystem.h"
#include "engine/assets/UrlFetcher.h"
#include "resources/RMSGlobal.h"

using brindlex::RMSGlobal;

// The whole input serves as one file name for each path, URL and check call. Most results are
// dropped, and only the content save path is held to a rule.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    // The static initialiser runs once per process, so both roots point at the scratch folder
    // before the first path is built and stay there for later inputs.
    static const bool paths = [] {
        engine::PlatformPaths::SetPersistentDataPath(fuzzsupport::ScratchDir().string());
        engine::PlatformPaths::SetBuiltInDataPath(fuzzsupport::ScratchDir().string());
        return true;
    }();
    (void)paths;
    // The length also feeds the version argument below. It is cast to signed before 3 is taken
    // off, so an empty input gives -3 rather than a huge number.
    const std::string name = fuzzsupport::Text(data, size);
    (void)RMSGlobal::IsSafeRelativePath(name);
    (void)RMSGlobal::EncodeUrlPath(name);
    (void)RMSGlobal::GetDLFileSavePath(name, false);
    (void)RMSGlobal::GetRawDataPath(name);
    (void)RMSGlobal::ChkCacheDataHaveFile(name);
    (void)RMSGlobal::GetDataPath(name);
    (void)RMSGlobal::GetDataUrl(name);
    (void)RMSGlobal::GetPkgDataUrl(name);
    (void)RMSGlobal::GetDataServerUrl(name, static_cast<std::int64_t>(size) - 3);
    (void)RMSGlobal::GetPersistentCopyPath(name);
    (void)engine::UrlScheme(name);
    // A downloaded file stays below the content folder, whatever the list calls it.
    static const std::string contentRoot =
        std::filesystem::path(fuzzsupport::ScratchDir().string() + "/data/content/").lexically_normal().string();
    const std::string content = RMSGlobal::GetContentSavePath(name);
    // An empty path counts as a refusal and passes. Otherwise ".." parts are folded as text before
    // the prefix test, so "content/../x" becomes "data/x" and traps. The slash ending contentRoot
    // keeps a sibling such as "content2" from matching.
    if (!content.empty() &&
        std::filesystem::path(content).lexically_normal().string().compare(0, contentRoot.size(), contentRoot) != 0)
        __builtin_trap();
    (void)RMSGlobal::ChkIsPNGData(name);
    (void)RMSGlobal::ChkIsCardPicFolder(name);
    (void)RMSGlobal::ChkPassFile(name);
    return 0;
}
