/*
 * Groups the resources named in the map by package path, builds one archive per path, compresses
 * it and writes it with the lists that describe it. A damaged map or a failed scan stops the work
 * at once. Later failures are collected in `errors` and the loop goes on, so one run reports as
 * many problems as it can. The lists are written last, from the packages that got through.
 */
#include "resources/ContentPacker.h"

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "engine/FileSystem.h"
#include "engine/assets/PackageWriter.h"
#include "resources/RMSData.h"
#include "resources/StringUtil.h"
#include "resources/ZLibUtil.h"

namespace brindlex {

namespace fs = std::filesystem;

namespace {
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes, std::vector<std::string>& errors) {
    if (engine::fs_util::WriteFileAtomic(path, bytes)) return true;
    errors.push_back("cannot write " + path);
    return false;
}
}  // namespace

// `errors` should be empty on entry, since the result is simply whether it is empty at the end.
// The early returns leave packageCount untouched.
bool PackContent(const PackOptions& options, std::vector<std::string>& errors, int* packageCount) {
    auto mapBytes = engine::fs_util::ReadWholeFile(options.mapFile, RMSData::kMaxMapBytes);
    if (!mapBytes) {
        errors.push_back("cannot read the resource map " + options.mapFile);
        return false;
    }
    const auto map = RMSData::Decode(*mapBytes, options.mapFile);
    if (!map) {
        errors.push_back("the resource map is damaged: " + options.mapFile);
        return false;
    }

    // The file of each resource name (names are unique; the map writer checks it).
    std::map<std::string, fs::path> fileOfName;
    std::error_code ec;
    // increment(ec) reports a failed step through ec, where ++ would throw.
    for (auto it = fs::recursive_directory_iterator(options.resourcesDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) fileOfName[it->path().stem().string()] = it->path();
    if (ec) {
        errors.push_back("cannot scan " + options.resourcesDir + ": " + ec.message());
        return false;
    }

    // Package path -> resources in it.
    std::map<std::string, std::vector<std::string>> packages;
    // The sorted map gives the packages, and so the list lines, the same order on each run.
    for (const auto& [name, entry] : *map) packages[entry.GetBundlePath()].push_back(name);

    std::string fileList, lightList;
    int written = 0;
    for (const auto& [path, names] : packages) {
        engine::PackageWriter writer;
        for (const std::string& name : names) {
            auto file = fileOfName.find(name);
            if (file == fileOfName.end()) {
                errors.push_back("resource " + name + " of the map has no file");
                continue;
            }
            auto bytes = engine::fs_util::ReadWholeFile(file->second.string());
            // The entry name is the resource name plus the file's extension: "icon" from icon.png
            // is stored as "icon.png".
            if (!bytes || !writer.Add(name + file->second.extension().string(), *bytes))
                errors.push_back("cannot pack " + file->second.string());
        }
        auto archive = writer.Finish();
        if (!archive) {
            errors.push_back("package " + path + " is too large");
            continue;
        }
        // Hash and unpacked copy must be taken before the archive is moved from below; the hash
        // describes the unpacked content.
        const std::string md5 = StringUtil::ToMD5(*archive);
        if (!options.unpackedRoot.empty()) Write(options.unpackedRoot + "/" + path + ".pkg", *archive, errors);
        std::optional<std::vector<std::uint8_t>> packed = std::move(*archive);
        ZLibUtil::Compress(packed);
        // Compress reports failure by leaving the optional empty.
        if (!packed) {
            errors.push_back("cannot compress " + path);
            continue;
        }
        // A package gets its list lines only once its file is written.
        if (!Write(options.outRoot + "/" + path + ".pkg", *packed, errors)) continue;
        fileList += path + ".pkg||" + std::to_string(options.version) + "||" + md5 + "\n";
        lightList += path + ".pkg\n";
        ++written;
    }
    Write(options.outRoot + "/FileListData.txt", Bytes(fileList), errors);
    Write(options.outRoot + "/LightFileData.txt", Bytes(lightList), errors);
    // The map goes out byte for byte as it was read.
    Write(options.outRoot + "/ResMagData.txt", *mapBytes, errors);
    Write(options.outRoot + "/Version.txt", Bytes(options.contentVersion), errors);
    if (packageCount) *packageCount = written;
    return errors.empty();
}

}  // namespace brindlex
