/*
 * Scans a folder tree, sorts the relative file paths and turns each into a map entry, checking for
 * clashes on the way. Problems are collected rather than stopping at the first, and a map is
 * returned only when there are none.
 */
#include "resources/ResMapBuilder.h"
#include "engine/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

namespace brindlex {

namespace {
std::string Lower(std::string s) { return engine::AsciiLower(std::move(s)); }
}  // namespace

std::optional<RMSData::Map> ResMapBuilder::Build(const std::string& resourcesDir,
                                                 const std::set<std::string>& ownFileFolders,
                                                 std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(resourcesDir, ec)) {
        errors.push_back("no folder " + resourcesDir);
        return std::nullopt;
    }
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(resourcesDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string rel = fs::relative(it->path(), resourcesDir, ec).generic_string();
        if (ec || rel.empty() || it->path().filename().string().front() == '.') continue;
        files.push_back(rel);
    }
    if (ec) errors.push_back("cannot scan " + resourcesDir + ": " + ec.message());
    // Directory iteration has no fixed order; sorting makes the messages and the file named first
    // in a clash the same on each run.
    std::sort(files.begin(), files.end());

    RMSData::Map map;
    std::map<std::string, std::string> fileOfName;     // resource name -> file
    std::map<std::string, std::string> fileOfLowered;  // lower-cased path without extension -> file
    for (const std::string& rel : files) {
        const fs::path p(rel);
        const std::string name = p.stem().string();
        const std::string folder = p.parent_path().generic_string();
        const std::string top = folder.substr(0, folder.find('/'));
        // "UI/Icon.png" and "ui/icon.jpg" both become "ui/icon" and clash. The name check below is
        // case-sensitive but spans all folders.
        const std::string lowered = Lower(folder.empty() ? name : folder + "/" + name);
        if (auto [it, fresh] = fileOfLowered.emplace(lowered, rel); !fresh) {
            errors.push_back(rel + " and " + it->second + " differ only in case or extension");
            continue;
        }
        if (auto [it, fresh] = fileOfName.emplace(name, rel); !fresh) {
            errors.push_back("resource name " + name + " used by " + it->second + " and " + rel);
            continue;
        }
        ResData entry;
        // "data/skill.txt" gets its own file as entry, name "skill" in folder "data";
        // "ui/icons/ok.png" gets its package, name "icons" in folder "ui". The top folder is
        // lowered before the lookup, so the set must hold lower-case names.
        if (folder.empty() || ownFileFolders.count(Lower(top)) != 0) {
            entry = ResData::FromPath(rel);
        } else {
            entry = ResData::FromPath(folder);
            // An entry named like its resource stands for an own file, so "ui/icons/icons.png"
            // could not be told apart from one.
            if (entry.AstbdlName == Lower(name)) {
                errors.push_back(rel + ": a resource named like its folder would be read as its own file");
                continue;
            }
        }
        map.emplace(name, entry);
    }
    // Messages already in the vector on entry count too, so callers need to pass it empty.
    if (!errors.empty()) return std::nullopt;
    return map;
}

}  // namespace brindlex
