#pragma once
// Builds the resource map from a folder of built resources (used by the
// content build). Files in the own-file folders (layouts, data tables) and
// at the top get an entry naming their own file; every other file belongs to
// the package of its folder. The name of an entry is the file name without
// extension, exactly as callers ask for it.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "resources/RMSData.h"

namespace brindlex {

class ResMapBuilder {
public:
    static inline const std::set<std::string> kDefaultOwnFileFolders = {"data", "layouts"};

    // nullopt, with one line per problem in `errors`, when two files share a
    // name, two paths differ only in case, or a package name would be read as
    // the resource's own file.
    static std::optional<RMSData::Map> Build(const std::string& resourcesDir,
                                             const std::set<std::string>& ownFileFolders,
                                             std::vector<std::string>& errors);
};

}  // namespace brindlex
