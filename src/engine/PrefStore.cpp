/*
 * Keeps preferences in a map of typed values and stores them in one JSON file. Getters, setters
 * and Save go through EnsureOpen, which loads the default file at first use. Setters change memory
 * and mark the store dirty; Save writes the whole map. The file has one section per type, so an
 * int 1 and a float 1 stay distinct after a reload.
 */
#include "engine/PrefStore.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr std::size_t kMaxPrefFileBytes = 1024 * 1024;

// Moves an unusable file out of the way, with the time in seconds in its new name, so the next
// Save does not overwrite it. If the rename fails the file stays where it is, and the log line
// names no copy.
void KeepAside(const std::string& path, const std::string& why) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::string target = path + ".bad-" + std::to_string(stamp);
    if (fs_util::RenameFile(path, target))
        Log::Error("preference file ", path, " is damaged (", why, "); kept as ", target);
    else
        Log::Error("preference file ", path, " is damaged (", why, ")");
}

}  // namespace

PrefStore& PrefStore::Instance() {
    static PrefStore store;
    return store;
}

// Discards whatever is in memory: unsaved changes to a file opened earlier are lost unless Save
// ran first.
void PrefStore::Open(const std::string& path) {
    mPath = path;
    mOpen = true;
    mDirty = false;
    mValues.clear();
    Load();
}

const std::string& PrefStore::Path() {
    EnsureOpen();
    return mPath;
}

void PrefStore::EnsureOpen() {
    if (!mOpen) Open(PlatformPaths::PersistentDataPath() + "/" + kDefaultFileName);
}

void PrefStore::Load() {
    if (!fs_util::FileExists(mPath)) return;
    auto bytes = fs_util::ReadWholeFile(mPath, kMaxPrefFileBytes);
    if (!bytes) {
        KeepAside(mPath, "unreadable");
        return;
    }
    // The last argument turns exceptions off; a syntax error gives a discarded document instead.
    const auto doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        KeepAside(mPath, "not a JSON object");
        return;
    }
    // A section that is missing or not an object gives null and is skipped; the others still load.
    auto section = [&](const char* name) -> const nlohmann::json* {
        const auto it = doc.find(name);
        return it != doc.end() && it->is_object() ? &*it : nullptr;
    };
    // A value such as 3000000000 is dropped rather than narrowed, and GetInt then returns its
    // default. If a key stands in several sections, the one loaded last wins: strings over floats
    // over ints.
    if (const auto* ints = section("ints"))
        for (const auto& [key, v] : ints->items())
            if (v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX)
                mValues[key] = static_cast<int>(v.get<long long>());
    // is_number also accepts integers, so a 2 in this section loads as 2.0f.
    if (const auto* floats = section("floats"))
        for (const auto& [key, v] : floats->items())
            if (v.is_number() && std::isfinite(v.get<float>())) mValues[key] = v.get<float>();
    if (const auto* strings = section("strings"))
        for (const auto& [key, v] : strings->items())
            if (v.is_string()) mValues[key] = v.get<std::string>();
}

bool PrefStore::HasKey(const std::string& key) {
    EnsureOpen();
    return mValues.count(key) != 0;
}

int PrefStore::GetInt(const std::string& key, int defaultValue) {
    EnsureOpen();
    const auto it = mValues.find(key);
    return it != mValues.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : defaultValue;
}

float PrefStore::GetFloat(const std::string& key, float defaultValue) {
    EnsureOpen();
    const auto it = mValues.find(key);
    return it != mValues.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                            : defaultValue;
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) {
    EnsureOpen();
    const auto it = mValues.find(key);
    return it != mValues.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : defaultValue;
}

void PrefStore::SetInt(const std::string& key, int value) {
    EnsureOpen();
    // Replaces a value of another type too: after this, GetString on the key returns its default.
    mValues[key] = value;
    mDirty = true;
}

void PrefStore::SetFloat(const std::string& key, float value) {
    EnsureOpen();
    // JSON has no NaN or infinity; such a value is stored as 0.
    mValues[key] = std::isfinite(value) ? value : 0.0f;
    mDirty = true;
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    EnsureOpen();
    mValues[key] = value;
    mDirty = true;
}

void PrefStore::DeleteKey(const std::string& key) {
    EnsureOpen();
    // Deleting an absent key must not clear the mark left by earlier unsaved changes.
    mDirty = mValues.erase(key) != 0 || mDirty;
}

void PrefStore::DeleteAll() {
    EnsureOpen();
    // Tested before the clear, which would make the map look empty.
    mDirty = mDirty || !mValues.empty();
    mValues.clear();
}

bool PrefStore::Save() {
    EnsureOpen();
    if (!mDirty) return true;
    nlohmann::json doc = {{"ints", nlohmann::json::object()},
                          {"floats", nlohmann::json::object()},
                          {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : mValues) {
        if (std::holds_alternative<int>(value)) doc["ints"][key] = std::get<int>(value);
        else if (std::holds_alternative<float>(value)) doc["floats"][key] = std::get<float>(value);
        else doc["strings"][key] = std::get<std::string>(value);
    }
    // Replace invalid UTF-8 instead of throwing on a bad string value.
    const std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    // On failure the store stays dirty, so a later Save tries again.
    if (!fs_util::WriteFileAtomic(mPath, {data, text.size()})) return false;
    mDirty = false;
    return true;
}

}  // namespace engine
