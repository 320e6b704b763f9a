/*
 * Follows each purchase from pending to consumed and mirrors both lists, with the next serial
 * number, in one JSON file. Record adds a pending entry and MarkConsumed moves it on; each changes
 * memory first and then has Save write the whole state. Load replaces that state from the file or
 * its backup, so it belongs before the first Record. Decode is the one gate for bytes read back,
 * whether they are to be applied or only checked.
 */
#include "services/PurchaseJournal.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace brindlex {

namespace {

constexpr int kFormat = 1;
// Ids are made here, but the file is outside input when read back.
constexpr std::size_t kMaxIdLength = 200;
// Tested on the parsed list before its entries are copied.
constexpr std::size_t kMaxPending = 1024;

// The type is tested first, since get_ref throws on a value that is not a string.
bool IsId(const nlohmann::json& v) {
    return v.is_string() && !v.get_ref<const std::string&>().empty() &&
           v.get_ref<const std::string&>().size() <= kMaxIdLength;
}

}  // namespace

PurchaseJournal::PurchaseJournal(const std::string& folder) : mFile(folder + "/" + kFileName) {}

bool PurchaseJournal::IsPending(const std::string& transactionId) const {
    return std::any_of(mPending.begin(), mPending.end(),
                       [&](const Entry& e) { return e.transactionId == transactionId; });
}

bool PurchaseJournal::IsConsumed(const std::string& transactionId) const {
    return std::find(mConsumed.begin(), mConsumed.end(), transactionId) != mConsumed.end();
}

bool PurchaseJournal::HasPendingFor(const std::string& productId) const {
    return std::any_of(mPending.begin(), mPending.end(), [&](const Entry& e) { return e.productId == productId; });
}

std::vector<std::uint8_t> PurchaseJournal::Encode() const {
    nlohmann::json pending = nlohmann::json::array();
    for (const Entry& e : mPending) pending.push_back({{"transaction", e.transactionId}, {"product", e.productId}});
    const nlohmann::json doc = {
        {"format", kFormat}, {"nextSerial", mNextSerial}, {"pending", pending}, {"consumed", mConsumed}};
    const std::string text = doc.dump(1);
    return {text.begin(), text.end()};
}

// Everything is read into locals and checked before any member changes, so a rejected file leaves
// the journal as it was. With apply false the same checks run and nothing is stored, which lets
// Load and Save use it as a plain validity test.
bool PurchaseJournal::Decode(std::span<const std::uint8_t> bytes, std::string& why, bool apply) {
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer() || format->get<int>() != kFormat) {
        why = "unknown format";
        return false;
    }
    const auto serial = doc.find("nextSerial");
    const auto pending = doc.find("pending");
    const auto consumed = doc.find("consumed");
    // The serial must be stored as an unsigned number, so a negative or fractional one rejects the
    // file.
    if (serial == doc.end() || !serial->is_number_unsigned() || pending == doc.end() || !pending->is_array() ||
        pending->size() > kMaxPending || consumed == doc.end() || !consumed->is_array()) {
        why = "missing or malformed fields";
        return false;
    }
    std::vector<Entry> entries;
    for (const auto& item : *pending) {
        // The object test comes first because value() throws on anything else. A missing key
        // yields a null default, which IsId refuses.
        if (!item.is_object() || !IsId(item.value("transaction", nlohmann::json())) ||
            !IsId(item.value("product", nlohmann::json()))) {
            why = "malformed pending purchase";
            return false;
        }
        entries.push_back({item["transaction"].get<std::string>(), item["product"].get<std::string>()});
    }
    std::vector<std::string> ids;
    for (const auto& id : *consumed) {
        if (!IsId(id)) {
            why = "malformed consumed id";
            return false;
        }
        ids.push_back(id.get<std::string>());
    }
    // The oldest ids stand at the front, so the front is cut: of 300 ids the first 44 go and the
    // newest 256 stay.
    if (ids.size() > kConsumedKept) ids.erase(ids.begin(), ids.end() - kConsumedKept);
    if (apply) {
        mNextSerial = serial->get<std::uint64_t>();
        mPending = std::move(entries);
        mConsumed = std::move(ids);
    }
    return true;
}

bool PurchaseJournal::Load() {
    mNextSerial = 1;
    mPending.clear();
    mConsumed.clear();
    // Asked before loading, because damaged copies are set aside by the load and could no longer
    // be found afterwards. It separates a first run, where an empty journal is normal, from lost
    // data.
    const bool hadCopies = mFile.Exists() || engine::fs_util::FileExists(mFile.BackupPath());
    const auto read = [this](std::span<const std::uint8_t> b, std::string& why) { return Decode(b, why, true); };
    const auto check = [this](std::span<const std::uint8_t> b, std::string& why) { return Decode(b, why, false); };
    if (mFile.Load(read, check) != SafeSaveFile::LoadSource::None) return true;
    if (hadCopies) {
        // Both copies were damaged; SafeSaveFile kept them aside.
        engine::Log::Error("purchase journal unreadable; unfinished purchases in it are not handed over");
        return false;
    }
    return true;
}

bool PurchaseJournal::Save() {
    const std::vector<std::uint8_t> bytes = Encode();
    const auto check = [this](std::span<const std::uint8_t> b, std::string& why) { return Decode(b, why, false); };
    return mFile.Write(bytes, check);
}

std::string PurchaseJournal::Record(const std::string& productId, std::int64_t unixSeconds) {
    // The serial read back may lag the ids in the file (a restored or edited
    // copy, a clock set back): a new purchase never takes a known id.
    const std::uint64_t serialBefore = mNextSerial;
    std::string id;
    // With serial 5 at time 1000 the first try is "brx-1000-5". If that id is known, "brx-1000-6"
    // follows and the next serial becomes 7.
    do {
        id = "brx-" + std::to_string(unixSeconds) + "-" + std::to_string(mNextSerial++);
    } while (IsPending(id) || IsConsumed(id));
    mPending.push_back({id, productId});
    // The caller gets an id only after the entry is on file. On failure the entry just added is
    // still the last one, so pop_back removes exactly that, and the serial returns to its earlier
    // value.
    if (!Save()) {
        mPending.pop_back();
        mNextSerial = serialBefore;
        engine::Log::Error("purchase journal could not be written; purchase not started");
        return {};
    }
    return id;
}

PurchaseJournal::Consume PurchaseJournal::MarkConsumed(const std::string& transactionId) {
    const auto it = std::find_if(mPending.begin(), mPending.end(),
                                 [&](const Entry& e) { return e.transactionId == transactionId; });
    // A repeated answer is told apart from an id never seen, but only while the id is among the
    // 256 kept; an older one comes back as Unknown.
    if (it == mPending.end()) return IsConsumed(transactionId) ? Consume::AlreadyConsumed : Consume::Unknown;
    mPending.erase(it);
    mConsumed.push_back(transactionId);
    // One id is added per call, so dropping one is enough: 257 becomes 256.
    if (mConsumed.size() > kConsumedKept) mConsumed.erase(mConsumed.begin());
    // In memory the purchase is consumed either way, so this run never hands it over again.
    return Save() ? Consume::Done : Consume::NotWritten;
}

}  // namespace brindlex
