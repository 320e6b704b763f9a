#pragma once
// Readable class names for logs and for objects named after their class.

#include <string>
#include <typeinfo>

namespace engine {

// The demangled class name without namespaces ("app::TitleScreen" -> "TitleScreen").
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace engine
