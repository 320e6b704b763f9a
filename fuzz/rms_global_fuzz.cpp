// Data file names from outside (file lists, resource map) turned into save
// paths, built-in paths and request URLs.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/FileSystem.h"
#include "resources/RMSGlobal.h"

using brindlex::RMSGlobal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    static const bool paths = [] {
        engine::PlatformPaths::SetPersistentDataPath(fuzzsupport::ScratchDir().string());
        engine::PlatformPaths::SetBuiltInDataPath(fuzzsupport::ScratchDir().string());
        return true;
    }();
    (void)paths;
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
    (void)RMSGlobal::ChkIsPNGData(name);
    (void)RMSGlobal::ChkIsCardPicFolder(name);
    (void)RMSGlobal::ChkPassFile(name);
    return 0;
}
