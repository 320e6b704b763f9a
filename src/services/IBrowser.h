#pragma once
// Opens a web address in the device's browser or store app. Only http,
// https and the store's "market:" addresses are opened; anything else is
// refused and logged.

#include <string>

namespace brindlex {

class IBrowser {
public:
    virtual ~IBrowser() = default;
    // False when refused or when the system could not open it (logged).
    virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace brindlex
