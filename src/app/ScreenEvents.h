#pragma once
// Widget events bound to a screen's methods by name, and the small button helpers
// every screen uses. `screen` is the screen component whose method table is called.

#include <string>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace engine {
class Button;
class EventTrigger;
class Label;
}  // namespace engine

namespace brindlex {

class ScreenEvents {
public:
    // Finds the object (scene-wide path or name), adds an event trigger if missing,
    // and makes `funcStr` the only handler of the `evtType` list.
    static void AddBtnEvent(engine::Component* screen, const std::string& pathStr, const std::string& funcStr,
                            int evtType);
    static void AddBtnEvent(engine::Component* screen, engine::SceneObject* gObj, const std::string& funcStr,
                            int evtType);
    // evtType: 0 click, 1 long touch, 2 press, 3 release; other values do nothing.
    static void AddBtnEvent(engine::Component* screen, engine::EventTrigger* uiEvt, const std::string& funcStr,
                            int evtType);
    // Appends a click handler calling `funcName` on `targetMono` to the button of
    // `targetObj` (or of its descendant `objName`), adding the button if missing.
    static void AddClickEvent(engine::SceneObject* targetObj, engine::Component* targetMono,
                              const std::string& funcName, const std::string& objName);
    // White label for an enabled button, grey for a disabled one.
    static void EnableBtn(engine::Button* aBtn, engine::Label* btnLbl, bool isEnable);
    // The screen back at (0, 0) keeping its depth.
    static void ResetUIPos(engine::SceneObject* screenObj);
};

}  // namespace brindlex
