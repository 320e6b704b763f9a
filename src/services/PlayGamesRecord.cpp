/*
 * Keeps the set of completed achievement ids in step with a small JSON file. Load replaces the set
 * with what the file or its backup holds, and Complete adds one id and rewrites the whole file.
 * Both go through SafeSaveFile and share Decode, which either fills a set or only checks the
 * bytes.
 */
#include "services/PlayGamesRecord.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace brindlex {

namespace {

bool Decode(std::span<const std::uint8_t> bytes, std::set<std::string>* out, std::string& why) {
    const auto root = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        why = "not a JSON object";
        return false;
    }
    const auto it = root.find("completed");
    if (it == root.end() || !it->is_array()) {
        why = "no \"completed\" list";
        return false;
    }
    // Ids are gathered aside and handed over at the end, so a bad entry halfway leaves the
    // caller's set untouched. A repeated id collapses into one.
    std::set<std::string> ids;
    for (const auto& id : *it) {
        if (!id.is_string() || id.get<std::string>().empty()) {
            why = "an entry of \"completed\" is not an id";
            return false;
        }
        ids.insert(id.get<std::string>());
    }
    if (out) *out = std::move(ids);
    return true;
}

}  // namespace

PlayGamesRecord::PlayGamesRecord(std::string path) : mFile(std::move(path)) {}

void PlayGamesRecord::Load() {
    // Cleared first, so when no copy can be read the record is empty and holds nothing from an
    // earlier Load.
    mCompleted.clear();
    const auto source = mFile.Load(
        [this](std::span<const std::uint8_t> bytes, std::string& why) { return Decode(bytes, &mCompleted, why); },
        [](std::span<const std::uint8_t> bytes, std::string& why) { return Decode(bytes, nullptr, why); });
    if (source == SafeSaveFile::LoadSource::Backup)
        engine::Log::Warning("Play Games record taken from its backup: ", mFile.BackupPath());
}

bool PlayGamesRecord::Complete(const std::string& id) {
    // An id already in the set counts as success and the file is not written again.
    if (!mCompleted.insert(id).second) return true;
    nlohmann::json root = {{"completed", nlohmann::json::array()}};
    for (const auto& done : mCompleted) root["completed"].push_back(done);
    const std::string text = root.dump(1);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (!mFile.Write(bytes, [](std::span<const std::uint8_t> old, std::string& why) {
            return Decode(old, nullptr, why);
        })) {
        engine::Log::Error("Play Games record not written: ", mFile.Path());
        // Undone so that the set does not claim more than was written, and a later call with this
        // id tries the write again.
        mCompleted.erase(id);
        return false;
    }
    return true;
}

}  // namespace brindlex
