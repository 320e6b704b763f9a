/*
 * Lists pointers to entries that Registration objects own: constructing one adds its entry and
 * destroying it removes that entry.
 */
#include "app/ScreenRegistry.h"

#include <algorithm>

namespace brindlex {

std::vector<const ScreenRegistry::Entry*>& ScreenRegistry::Entries() {
    static std::vector<const Entry*> entries;
    return entries;
}

// The list stores the address of mEntry, so the Registration must stay where it was built.
ScreenRegistry::Registration::Registration(Entry entry) : mEntry(std::move(entry)) { Entries().push_back(&mEntry); }

ScreenRegistry::Registration::~Registration() {
    auto& entries = Entries();
    entries.erase(std::remove(entries.begin(), entries.end(), &mEntry), entries.end());
}

const ScreenRegistry::Entry* ScreenRegistry::Find(const std::string& name) {
    // Names are asked for at lookup time; among duplicates the earliest registered wins.
    for (const Entry* entry : Entries())
        if (entry->name() == name) return entry;
    return nullptr;
}

std::vector<std::string> ScreenRegistry::Names() {
    std::vector<std::string> names;
    for (const Entry* entry : Entries()) names.push_back(entry->name());
    return names;
}

}  // namespace brindlex
