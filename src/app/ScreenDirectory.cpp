/*
 * Maps screen names to callbacks, so a caller needs only the name to query, escape or show a
 * screen. Lookups share one helper that gives null for an unknown name, and an empty callback is
 * treated like a missing entry.
 */
#include "app/ScreenDirectory.h"

#include <map>

#include "engine/Log.h"

namespace brindlex {

namespace {
std::map<std::string, ScreenDirectory::Entry>& Entries() {
    static std::map<std::string, ScreenDirectory::Entry> entries;
    return entries;
}

// The pointer leads into the map's own node: adding other names leaves it valid, unregistering
// this name does not.
const ScreenDirectory::Entry* Find(const std::string& name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : &it->second;
}
}  // namespace

void ScreenDirectory::Register(const std::string& name, Entry entry) { Entries()[name] = std::move(entry); }

void ScreenDirectory::Unregister(const std::string& name) { Entries().erase(name); }

bool ScreenDirectory::IsRegistered(const std::string& name) { return Find(name) != nullptr; }

bool ScreenDirectory::ExistAndVisible(const std::string& name) {
    const Entry* e = Find(name);
    return e && e->existAndVisible && e->existAndVisible();
}

bool ScreenDirectory::DoEscape(const std::string& name) {
    const Entry* e = Find(name);
    if (!e || !e->doEscape) return false;
    e->doEscape();
    // True means the callback ran; the one built by the templated Register does nothing when
    // Inst() gives null.
    return true;
}

bool ScreenDirectory::Show(const std::string& name, bool isShow) {
    const Entry* e = Find(name);
    if (!e || !e->show) {
        engine::Log::Warning("Screen ", name, " is not part of this build; not ", isShow ? "shown" : "hidden");
        return false;
    }
    e->show(isShow);
    return true;
}

}  // namespace brindlex
