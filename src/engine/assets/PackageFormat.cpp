/*
 * Returns the first reason to refuse a name; reader and writer both call it, so under equal limits
 * they accept the same names.
 */
#include "engine/assets/PackageFormat.h"

#include "engine/assets/ResourceFolder.h"

namespace engine {

std::string PackageNameProblem(const std::string& name, const PackageLimits& limits) {
    if (name.empty()) return "empty name";
    if (name.size() > limits.maxNameBytes) return "name longer than " + std::to_string(limits.maxNameBytes) + " bytes";
    if (name.find('\0') != std::string::npos) return "name contains NUL";
    if (name.find('\\') != std::string::npos) return "name contains a backslash";
    if (name.front() == '/') return "absolute name";
    // This also covers empty, absolute, backslash and NUL names, which are tested earlier to get
    // their own messages.
    if (!IsSafeAssetPath(name)) return "name leaves the package (\"..\" or empty part)";
    return "";
}

}  // namespace engine
