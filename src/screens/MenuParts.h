#pragma once
// Small pieces the menu screens share: finding a widget of the layout by
// name (a missing one is logged), the number an entry is named, sounds, and
// the white or gray of a price the player can or cannot pay.

#include <string>

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Color.h"
#include "present/SceneObjectUtil.h"

namespace engine {
class Button;
}

namespace brindlex::menu {

inline const engine::Color kAffordable{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color kUnaffordable{0.5f, 0.5f, 0.5f, 1.0f};

// The component T of the descendant `name` of `from`; logged for `screen` when missing.
template <class T>
engine::Handle<T> Part(const char* screen, const engine::SceneObject* from, const char* name) {
    engine::SceneObject* o = SceneObjectUtil::FindChildSceneObjectByName(from, name);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) engine::Log::Warning(screen, ": no ", name, " under ", from ? from->Name() : "(nothing)");
    return engine::Handle<T>(c);
}

// The decimal number an object is named ("7"), or 0.
int NameNumber(const engine::SceneObject* obj);
void PlaySound(int id);
// Default, hover and pressed colours (and disabled, when asked) white or gray, shown at once.
void SetPriceColours(engine::Button* button, bool affordable, bool disabledToo);

}  // namespace brindlex::menu
