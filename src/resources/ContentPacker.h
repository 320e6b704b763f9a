#pragma once
// Turns the built resources and their map into a data-server content root:
//   <root>/<package path>.pkg   zlib stream of one package archive per package path
//   <root>/FileListData.txt     "<package path>.pkg||<version>||<MD5 of the archive>\n" per package
//   <root>/LightFileData.txt    one package path per line
//   <root>/ResMagData.txt       the resource map
//   <root>/Version.txt          the content version ("1.0.1", no line break)
// With `unpackedRoot` set, the archives are also written there unpacked, as
// a finished download leaves them in the persistent data folder.

#include <cstdint>
#include <string>
#include <vector>

namespace brindlex {

struct PackOptions {
    std::string resourcesDir;
    std::string mapFile;
    std::string outRoot;
    std::string unpackedRoot;  // optional
    std::int64_t version = 1;
    std::string contentVersion = "1.0.1";
};

// False with the reasons in `errors`; nothing half-written is left as a success.
bool PackContent(const PackOptions& options, std::vector<std::string>& errors, int* packageCount = nullptr);

}  // namespace brindlex
