/*
 * Reads the scrambled map file into a name-to-entry map and writes the same format back. Both ways
 * of reading, the web request for URLs and the direct file read, end in LoadBytes, which replaces
 * the current map only when Decode accepts the bytes. Decode is also used on its own to test a
 * downloaded map before it is saved. It judges entries one by one, so a bad entry is lost without
 * costing the rest.
 */
#include "resources/RMSData.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/assets/UrlFetcher.h"
#include "resources/RMSGlobal.h"
#include "resources/StringUtil.h"
#include "services/ServiceSettings.h"

namespace brindlex {

namespace {
// A map entry may name only folders below the data root.
bool SafePart(const std::string& part) { return part.empty() || engine::IsSafeAssetPath(part); }
}  // namespace

// The modes read different files: Asset mode the one in the data path, Resource mode the one
// shipped with the build.
std::string RMSData::MapFilePath(EDataLoadType loadType) {
    if (loadType == EDataLoadType::Asset) return RMSGlobal::GetDataPath(RMSGlobal::RESMAGDATA_FILE);
    return engine::PlatformPaths::BuiltInDataPath() + "/" + RMSGlobal::DATA_PATH + RMSGlobal::RESMAGDATA_FILE;
}

engine::FrameTask RMSData::Load(std::shared_ptr<RMSData> data, EDataLoadType loadType) {
    if (!data) co_return;
    const std::string path = MapFilePath(loadType);
    // Counted before the read, so failed attempts count too; a direct call of the member Load does
    // not.
    ++mFileReads;
    if (!engine::UrlScheme(path).empty()) {
        // A URL (the built-in folder inside the app archive is a "jar:" URL):
        // only a web request can read it. A plain path is read directly,
        // whatever its folders are called.
        auto request = engine::UrlFetcher::Current().Fetch(path);
        co_yield request;
        if (!request->Error().empty()) {
            engine::Log::Error("Resource map not read: ", request->Error());
            co_return;
        }
        data->LoadBytes(request->Bytes(), path);
        co_return;
    }
    // The result is dropped because the member Load has logged a failure itself.
    data->Load(path);
}

bool RMSData::Load(const std::string& loadpath) {
    auto bytes = engine::fs_util::ReadWholeFile(loadpath, kMaxMapBytes);
    if (!bytes) {
        engine::Log::Error("Resource map not read: ", loadpath);
        return false;
    }
    return LoadBytes(*bytes, loadpath);
}

bool RMSData::LoadBytes(std::span<const std::uint8_t> bytes, const std::string& sourceName) {
    // Decoded into a separate map first. On success the old map is replaced as a whole, not
    // merged, so names absent from the new file are gone.
    auto decoded = Decode(bytes, sourceName);
    if (!decoded) return false;
    ResDataList = std::move(*decoded);
    return true;
}

void RMSData::AddData(const std::string& key, const ResData& data) {
    try {
        // Tested first because emplace would ignore a repeated key without a word.
        if (ResDataList.count(key) != 0) {
            engine::Log::Warning("Repeat to add : ", key);
            return;
        }
        ResDataList.emplace(key, data);
    } catch (const std::exception&) {
        engine::Log::Error("Add Data Error : ", key);
    }
}

// Read from the settings on each call, so a file can be decoded only under the same setting it was
// encoded with.
std::uint8_t RMSData::XOR_BYTE() { return ServiceSettings::Current().scramble.resourceMap; }

// The map is sorted by name and ordered_json keeps the order of insertion, so equal maps give
// equal bytes.
std::vector<std::uint8_t> RMSData::Encode(const Map& map) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [name, entry] : map)
        root[name] = {{"AstbdlName", entry.AstbdlName}, {"FolderPath", entry.FolderPath}};
    const std::string text = root.dump(1);
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // XOR with the same byte undoes itself, so Decode makes the same call. With a key of 0x10, "{"
    // (0x7B) would be stored as 0x6B and read back as 0x7B.
    StringUtil::XorBytes(&bytes, XOR_BYTE(), 0);
    return bytes;
}

std::optional<RMSData::Map> RMSData::Decode(std::span<const std::uint8_t> bytes, const std::string& sourceName) {
    // A copy, because the unscrambling works in place and the caller's bytes are read-only.
    std::vector<std::uint8_t> plain(bytes.begin(), bytes.end());
    StringUtil::XorBytes(&plain, XOR_BYTE(), 0);
    // The final false turns off parse exceptions; damaged text gives a discarded value, tested
    // next.
    const nlohmann::json root = nlohmann::json::parse(plain.begin(), plain.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("Resource map damaged (not a JSON object after unscrambling): ", sourceName);
        return std::nullopt;
    }
    Map map;
    for (const auto& [name, value] : root.items()) {
        if (!value.is_object()) {
            engine::Log::Warning("Resource map ", sourceName, ": entry ", name, " is not an object; dropped");
            continue;
        }
        ResData entry;
        // A missing field or one that is not a string stays empty. An empty FolderPath is
        // accepted, an empty AstbdlName drops the entry below.
        const auto a = value.find("AstbdlName");
        const auto f = value.find("FolderPath");
        if (a != value.end() && a->is_string()) entry.AstbdlName = a->get<std::string>();
        if (f != value.end() && f->is_string()) entry.FolderPath = f->get<std::string>();
        // AstbdlName must be a single step, so "a/b" is refused there, while the slash test does
        // not apply to FolderPath. The name is checked as well because FindResPath appends it to a
        // path.
        if (entry.AstbdlName.empty() || !SafePart(entry.AstbdlName) || !SafePart(entry.FolderPath) ||
            entry.AstbdlName.find('/') != std::string::npos || !engine::IsSafeAssetPath(name)) {
            engine::Log::Warning("Resource map ", sourceName, ": entry ", name,
                                 " names no package or a path outside the data; dropped");
            continue;
        }
        map.emplace(name, std::move(entry));
    }
    return map;
}

}  // namespace brindlex
