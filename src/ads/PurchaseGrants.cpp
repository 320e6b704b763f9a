/*
 * Keeps a JSON file of granted purchases, each with the diamond total expected after the grant, to
 * tell a repeated purchase from one whose save was lost. Load fills mEntries, IsGranted searches
 * them, and Record adds one and writes the whole list back. Decode serves both as the reader and
 * as the check handed to the file on loading and writing.
 */
#include "ads/PurchaseGrants.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace brindlex::IAPSys {

namespace {
constexpr int kFormat = 1;
constexpr std::size_t kMaxIdLength = 200;
}  // namespace

PurchaseGrants::PurchaseGrants(const std::string& folder) : mFile(folder + "/" + kFileName) {}

std::vector<std::uint8_t> PurchaseGrants::Encode() const {
    nlohmann::json granted = nlohmann::json::array();
    for (const Entry& e : mEntries) granted.push_back({{"transaction", e.transactionId}, {"totalDiamond", e.totalDiamondAfter}});
    const std::string text = nlohmann::json{{"format", kFormat}, {"granted", granted}}.dump(1);
    return {text.begin(), text.end()};
}

bool PurchaseGrants::Decode(std::span<const std::uint8_t> bytes, std::vector<Entry>* out, std::string& why) {
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    // is_object is tested before value, which throws on anything that is not an object.
    if (doc.is_discarded() || !doc.is_object() || doc.value("format", 0) != kFormat) {
        why = "not a grant record of a known format";
        return false;
    }
    const auto granted = doc.find("granted");
    if (granted == doc.end() || !granted->is_array()) {
        why = "no list of grants";
        return false;
    }
    // Filled apart from out, so one bad entry refuses the whole list and leaves the caller's
    // entries untouched.
    std::vector<Entry> entries;
    for (const nlohmann::json& g : *granted) {
        const auto id = g.find("transaction");
        const auto total = g.find("totalDiamond");
        if (!g.is_object() || id == g.end() || !id->is_string() || id->get_ref<const std::string&>().empty() ||
            id->get_ref<const std::string&>().size() > kMaxIdLength || total == g.end() || !total->is_number() ||
            !std::isfinite(total->get<double>())) {
            why = "a grant without a valid transaction id and diamond count";
            return false;
        }
        entries.push_back({id->get<std::string>(), total->get<double>()});
    }
    if (out) *out = std::move(entries);
    return true;
}

bool PurchaseGrants::Load() {
    mEntries.clear();
    // No file yet is the normal state before a first purchase, not a failure.
    if (!mFile.Exists()) return true;
    const auto reader = [this](std::span<const std::uint8_t> bytes, std::string& why) {
        return Decode(bytes, &mEntries, why);
    };
    const auto check = [](std::span<const std::uint8_t> bytes, std::string& why) {
        return Decode(bytes, nullptr, why);
    };
    if (mFile.Load(reader, check) == SafeSaveFile::LoadSource::None) {
        engine::Log::Error("purchases: the record of granted purchases could not be read: ", mFile.Path());
        return false;
    }
    return true;
}

// A total below the recorded one is taken to mean that the loaded save never got the grant, so the
// answer is no even for a known id.
bool PurchaseGrants::IsGranted(const std::string& transactionId, double totalDiamondNow) const {
    return std::any_of(mEntries.begin(), mEntries.end(), [&](const Entry& e) {
        return e.transactionId == transactionId && totalDiamondNow >= e.totalDiamondAfter;
    });
}

bool PurchaseGrants::Record(const std::string& transactionId, double totalDiamondAfter) {
    // Decode refuses a whole file for one empty or over-long id, so such an id must not be
    // written.
    if (transactionId.empty() || transactionId.size() > kMaxIdLength) {
        engine::Log::Warning("purchases: a grant without a usable transaction id is not recorded");
        return false;
    }
    // Kept to undo the change when the write fails, so memory does not claim a grant that could
    // not be recorded.
    std::vector<Entry> before = mEntries;
    // A grant made again (the save had not kept it) replaces its old entry.
    std::erase_if(mEntries, [&](const Entry& e) { return e.transactionId == transactionId; });
    mEntries.push_back({transactionId, totalDiamondAfter});
    // Drops the oldest entries from the front; a grant made again was just appended, so it counts
    // as the newest.
    if (mEntries.size() > kKept) mEntries.erase(mEntries.begin(), mEntries.end() - kKept);
    const auto check = [](std::span<const std::uint8_t> bytes, std::string& why) {
        return Decode(bytes, nullptr, why);
    };
    if (!mFile.Write(Encode(), check)) {
        mEntries = std::move(before);
        engine::Log::Error("purchases: the grant of ", transactionId, " could not be recorded");
        return false;
    }
    return true;
}

}  // namespace brindlex::IAPSys
