#pragma once
// Lower-casing of names and extensions. ASCII only on purpose: resource names,
// folders and file extensions compare this way on every platform, whatever the locale.

#include <string>

namespace engine {

inline std::string AsciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace engine
