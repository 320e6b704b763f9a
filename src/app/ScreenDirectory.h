#pragma once
// Screens reached by name. Code that routes to many screens (the back key,
// start from the title) asks here instead of naming every screen class, so a
// screen that is not part of the build yet is simply "not there": never
// visible, and showing it is a logged no-op. Each screen is registered once
// at start-up (see screens/GameScreens.h). Unlike ScreenRegistry, which lists
// the screen objects alive now for tools, this one knows screen classes and
// can make and show a screen that does not exist yet.

#include <functional>
#include <string>

namespace brindlex {

class ScreenDirectory {
public:
    struct Entry {
        std::function<bool()> existAndVisible;  // never creates the screen
        std::function<void()> doEscape;
        std::function<void(bool)> show;
    };

    // A screen class with ExistAndVisible(), Inst()->DoEscape() and Inst()->Show(bool).
    template <class T>
    static void Register(const std::string& name) {
        Register(name, Entry{[] { return T::ExistAndVisible(); },
                             [] {
                                 if (T* s = T::Inst()) s->DoEscape();
                             },
                             [](bool isShow) {
                                 if (T* s = T::Inst()) s->Show(isShow);
                             }});
    }
    static void Register(const std::string& name, Entry entry);
    static void Unregister(const std::string& name);
    static bool IsRegistered(const std::string& name);

    // False for a screen that is not registered.
    static bool ExistAndVisible(const std::string& name);
    // False (nothing done) for a screen that is not registered.
    static bool DoEscape(const std::string& name);
    // False, with a log line, for a screen that is not registered.
    static bool Show(const std::string& name, bool isShow);
};

}  // namespace brindlex
