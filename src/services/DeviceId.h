#pragma once
// The device's unique id: 32 lowercase hexadecimal digits, made once from the
// system's random source and kept in the preference store. It is the
// custom-event analytics service's user id.

#include <cstddef>
#include <string>

namespace engine {
class PrefStore;
}

namespace brindlex {

class DeviceId {
public:
    static constexpr const char* kPrefKey = "DeviceUniqueId";
    static constexpr std::size_t kDigits = 32;

    // The stored id; made and saved when there is none or the stored value
    // is not such an id (logged).
    static std::string Get(engine::PrefStore& prefs);
    static bool IsValid(const std::string& id);
    // Exactly `digits` lowercase hexadecimal digits.
    static bool IsHex(const std::string& text, std::size_t digits);
    // `digits` random lowercase hexadecimal digits.
    static std::string RandomHex(std::size_t digits);
};

}  // namespace brindlex
