// resmap <resources folder> <ResMagData.txt> [--own-file-folders data,layouts]
// Writes the resource map of every file below the resources folder.

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "resources/RMSData.h"
#include "resources/ResMapBuilder.h"
#include "services/ServiceSettings.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: resmap <resources folder> <ResMagData.txt> [--own-file-folders a,b]\n");
        return 2;
    }
    // The map is scrambled with the byte of the build's settings, which the
    // content build names through BRINDLEX_SETTINGS.
    if (std::getenv("BRINDLEX_SETTINGS"))
        brindlex::ServiceSettings::SetCurrent(brindlex::ServiceSettings::LoadForRun());
    std::set<std::string> ownFolders = brindlex::ResMapBuilder::kDefaultOwnFileFolders;
    if (argc == 5) {
        if (std::string(argv[3]) != "--own-file-folders") {
            std::fprintf(stderr, "resmap: unknown option %s\n", argv[3]);
            return 2;
        }
        ownFolders.clear();
        std::stringstream list(argv[4]);
        for (std::string item; std::getline(list, item, ',');)
            if (!item.empty()) ownFolders.insert(item);
    }
    std::vector<std::string> errors;
    const auto map = brindlex::ResMapBuilder::Build(argv[1], ownFolders, errors);
    if (!map) {
        for (const auto& e : errors) std::fprintf(stderr, "resmap: %s\n", e.c_str());
        return 1;
    }
    const auto bytes = brindlex::RMSData::Encode(*map);
    if (!engine::fs_util::WriteFileAtomic(argv[2], bytes)) {
        std::fprintf(stderr, "resmap: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("resmap: %zu resources -> %s\n", map->size(), argv[2]);
    return 0;
}
