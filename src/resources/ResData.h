#pragma once
// One entry of the resource map: the package (or own file) that holds a
// resource and the folder of that package below the data root. Lower case.

#include <string>

namespace brindlex {

class ResData {
public:
    std::string AstbdlName;
    std::string FolderPath;

    ResData() = default;
    ResData(std::string astbdlName, std::string folderPath)
        : AstbdlName(std::move(astbdlName)), FolderPath(std::move(folderPath)) {}
    // From a file path below the data root: the lower-cased file name without
    // extension and the lower-cased folder ("" for the root).
    static ResData FromPath(const std::string& fullPath);

    // AstbdlName, or FolderPath + "/" + AstbdlName.
    std::string GetBundlePath() const;

    bool operator==(const ResData&) const = default;
};

}  // namespace brindlex
