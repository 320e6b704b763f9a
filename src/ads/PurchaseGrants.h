#pragma once
// The game's own record of the diamond packs it has granted, by the store's
// transaction id, so that a purchase the store hands over again is not paid
// twice. Each entry keeps the player's lifetime diamond count the grant brings
// the save to: a grant counts as done only when the loaded save has reached
// it, so a crash between writing this file and saving the game grants again
// instead of losing the diamonds. Written crash-safely before the grant.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "persist/SafeSaveFile.h"

namespace brindlex::IAPSys {

class PurchaseGrants {
public:
    static constexpr const char* kFileName = "purchases.granted";
    // Oldest dropped first; far more than the purchases the store keeps unconsumed.
    static constexpr std::size_t kKept = 256;

    struct Entry {
        std::string transactionId;
        double totalDiamondAfter = 0;
    };

    // The file in `folder`; Load reads it.
    explicit PurchaseGrants(const std::string& folder);
    // A missing file is an empty record; false (logged) when no copy could be read.
    bool Load();

    // True when `transactionId` was granted and the save holds the grant
    // (the player's lifetime diamonds have reached what it brought them to).
    bool IsGranted(const std::string& transactionId, double totalDiamondNow) const;
    // Notes a grant about to be made; false (logged) when it could not be written.
    bool Record(const std::string& transactionId, double totalDiamondAfter);

    const std::vector<Entry>& Entries() const { return mEntries; }
    const std::string& Path() const { return mFile.Path(); }

private:
    std::vector<std::uint8_t> Encode() const;
    static bool Decode(std::span<const std::uint8_t> bytes, std::vector<Entry>* out, std::string& why);

    SafeSaveFile mFile;
    std::vector<Entry> mEntries;
};

}  // namespace brindlex::IAPSys
