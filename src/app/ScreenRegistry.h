#pragma once
// Every live screen by its name (its ResName), for tools that drive the game
// from outside: the scripted player, the debug console. A screen registers
// itself for its lifetime through the screen base.

#include <functional>
#include <string>
#include <vector>

#include "engine/SceneObject.h"

namespace brindlex {

class ScreenRegistry {
public:
    struct Entry {
        std::function<std::string()> name;
        std::function<bool()> visible;  // asked to show (its layout may still be loading)
        std::function<bool()> loaded;
        std::function<engine::SceneObject*()> object;  // the screen's own scene object
    };

    // Keeps an entry registered while it lives.
    class Registration {
    public:
        explicit Registration(Entry entry);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        Entry mEntry;
    };

    // The live screen named `name`; null when there is none.
    static const Entry* Find(const std::string& name);
    static std::vector<std::string> Names();

private:
    static std::vector<const Entry*>& Entries();
};

}  // namespace brindlex
