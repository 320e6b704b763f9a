#pragma once
// The store's record of paid purchases that the game has not yet answered
// "complete" for, kept in a small file so that a purchase survives the game
// being quit (or crashing) between the payment and the game's answer. Every
// change is written crash-safely before it counts; the ids of consumed
// purchases are kept too, so that a late second answer is recognised.

#include <cstdint>
#include <string>
#include <vector>

#include "persist/SafeSaveFile.h"

namespace brindlex {

class PurchaseJournal {
public:
    static constexpr const char* kFileName = "purchases.journal";
    // The consumed ids kept for recognising repeats (oldest dropped first).
    static constexpr std::size_t kConsumedKept = 256;

    struct Entry {
        std::string transactionId;
        std::string productId;
        bool operator==(const Entry&) const = default;
    };
    enum class Consume { Done, AlreadyConsumed, Unknown, NotWritten };

    // The journal file in `folder`.
    explicit PurchaseJournal(const std::string& folder);

    // Reads the file (or its backup); a missing file is an empty journal.
    // False (logged) when neither copy could be read: the journal is then
    // empty and the damaged copies are kept aside.
    bool Load();

    const std::vector<Entry>& Pending() const { return mPending; }
    bool IsPending(const std::string& transactionId) const;
    bool IsConsumed(const std::string& transactionId) const;
    bool HasPendingFor(const std::string& productId) const;

    // Records a paid purchase and returns its new transaction id; "" (logged,
    // nothing recorded) when the file could not be written.
    std::string Record(const std::string& productId, std::int64_t unixSeconds);
    // Moves a pending purchase to the consumed ones.
    Consume MarkConsumed(const std::string& transactionId);

    const std::string& Path() const { return mFile.Path(); }

private:
    std::vector<std::uint8_t> Encode() const;
    bool Decode(std::span<const std::uint8_t> bytes, std::string& why, bool apply);
    bool Save();

    SafeSaveFile mFile;
    std::uint64_t mNextSerial = 1;
    std::vector<Entry> mPending;
    std::vector<std::string> mConsumed;
};

}  // namespace brindlex
