// A package archive from disk or the data server: opened, listed, every entry
// read and taken as an asset by its name.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/PackageArchive.h"
#include "engine/assets/StandardLoaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    static engine::AssetLoaders& loaders = [] () -> engine::AssetLoaders& {
        static engine::AssetLoaders l;
        engine::RegisterBytesLoaders(l);
        engine::RegisterLayoutLoader(l);
        return l;
    }();
    std::string error;
    auto archive = engine::PackageArchive::Open(std::vector<std::uint8_t>(data, data + size), &error);
    if (!archive) return 0;
    for (const auto& name : archive->EntryNames()) {
        (void)archive->Contains(name);
        (void)archive->EntryBytes(name);
        const auto dot = name.rfind('.');
        (void)archive->TakeAsset(dot == std::string::npos ? name : name.substr(0, dot), loaders);
    }
    (void)archive->TakeAsset("missing", loaders);
    archive->Close();
    (void)archive->EntryNames();
    return 0;
}
