/*
 * Get returns the stored id if it has the right form, and otherwise makes one, stores it and saves
 * at once so that the next run finds the same id.
 */
#include "services/DeviceId.h"

#include <random>

#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace brindlex {

std::string DeviceId::RandomHex(std::size_t digits) {
    static const char kHex[] = "0123456789abcdef";
    std::random_device source;
    std::string out;
    out.reserve(digits);
    while (out.size() < digits) {
        // One draw supplies up to eight digits, lowest four bits first, so a 32-digit id takes
        // four draws.
        std::uint32_t bits = source();
        for (int i = 0; i < 8 && out.size() < digits; ++i, bits >>= 4) out += kHex[bits & 0xF];
    }
    return out;
}

bool DeviceId::IsHex(const std::string& text, std::size_t digits) {
    if (text.size() != digits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool DeviceId::IsValid(const std::string& id) { return IsHex(id, kDigits); }

std::string DeviceId::Get(engine::PrefStore& prefs) {
    std::string id = prefs.GetString(kPrefKey);
    if (IsValid(id)) return id;
    // A missing key is the normal first run and stays silent; only a present but malformed value
    // is logged.
    if (prefs.HasKey(kPrefKey)) engine::Log::Warning("device id in the preferences is malformed; a new one is made");
    id = RandomHex(kDigits);
    prefs.SetString(kPrefKey, id);
    prefs.Save();
    return id;
}

}  // namespace brindlex
