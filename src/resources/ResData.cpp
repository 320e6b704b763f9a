/*
 * Splits a path below the data root into a lower-cased folder and extensionless name, and joins
 * such a pair again with a slash.
 */
#include "resources/ResData.h"
#include "engine/AsciiCase.h"

#include <algorithm>
#include <cctype>

namespace brindlex {

namespace {
std::string Lower(std::string s) { return engine::AsciiLower(std::move(s)); }
}  // namespace

// "Data\Skill.txt" gives the name "skill" and folder "data", so GetBundlePath returns
// "data/skill".
ResData ResData::FromPath(const std::string& fullPath) {
    std::string path = fullPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    while (!path.empty() && path.back() == '/') path.pop_back();
    const std::size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // Only the last extension goes, and a leading dot is no extension: ".cfg" stays whole.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return ResData(Lower(name), Lower(folder));
}

std::string ResData::GetBundlePath() const {
    if (FolderPath.empty()) return AstbdlName;
    return FolderPath + "/" + AstbdlName;
}

}  // namespace brindlex
