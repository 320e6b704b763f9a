/*
 * Binds widget events to component methods that are called by name when the event fires. The path
 * and object overloads of AddBtnEvent get or add an event trigger and hand it to the trigger
 * overload, which does the binding. The delegates hold handles instead of raw pointers, so a
 * widget may outlive the screen it reports to.
 */
#include "app/ScreenEvents.h"

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Label.h"
#include "present/ComponentUtil.h"
#include "present/SceneObjectUtil.h"

namespace brindlex {

namespace {

// Calls the method by name on the component, if it still exists when the event fires.
engine::EventDelegate CallOn(engine::Component* target, const std::string& method) {
    engine::Handle<engine::Component> handle(target);
    return engine::EventDelegate([handle, method](engine::SceneObject* touched) {
        engine::Component* c = handle.Get();
        if (!c) {
            engine::Log::Warning("Handler ", method, " not called: its screen is gone");
            return;
        }
        c->CallMethod(method, touched);
    });
}

}  // namespace

void ScreenEvents::AddBtnEvent(engine::Component* screen, const std::string& pathStr, const std::string& funcStr,
                               int evtType) {
    AddBtnEvent(screen, ComponentUtil::AddMissingComponent<engine::EventTrigger>(pathStr), funcStr, evtType);
}

void ScreenEvents::AddBtnEvent(engine::Component* screen, engine::SceneObject* gObj, const std::string& funcStr,
                               int evtType) {
    if (!gObj) return;
    AddBtnEvent(screen, ComponentUtil::AddMissingComponent<engine::EventTrigger>(gObj), funcStr, evtType);
}

void ScreenEvents::AddBtnEvent(engine::Component* screen, engine::EventTrigger* uiEvt, const std::string& funcStr,
                               int evtType) {
    // The range check has to precede the cast to PointerEventType below: -1 or 4 must not reach
    // ListFor.
    if (!uiEvt || !screen || evtType < 0 || evtType > 3) return;
    // A missing method is only logged; the binding is still made.
    if (!screen->HasMethod(funcStr)) engine::Log::Error("No handler named ", funcStr, " on ", screen->TypeName());
    // The trigger's own object is what one-argument handlers receive.
    engine::Handle<engine::SceneObject> source(uiEvt->Owner());
    engine::Handle<engine::Component> target(screen);
    engine::EventDelegateList& list = uiEvt->ListFor(static_cast<engine::PointerEventType>(evtType));
    // Clearing first lets a screen bind again without its method running twice per event. It also
    // drops handlers that others put in this list.
    list.clear();
    list.emplace_back([source, target, funcStr](engine::SceneObject*) {
        // Unlike in CallOn, a vanished screen is passed over without a log line.
        if (engine::Component* c = target.Get()) c->CallMethod(funcStr, source.Get());
    });
}

void ScreenEvents::AddClickEvent(engine::SceneObject* targetObj, engine::Component* targetMono,
                                 const std::string& funcName, const std::string& objName) {
    if (!targetObj) return;
    // With an empty objName the button goes on targetObj itself. The search replaces targetObj,
    // hence the second null check.
    if (!objName.empty()) targetObj = SceneObjectUtil::FindChildSceneObjectByName(targetObj, objName);
    if (!targetObj) return;
    engine::Button* button = ComponentUtil::AddMissingComponent<engine::Button>(targetObj);
    // Appended without clearing, so binding the same method twice leaves two handlers on the
    // button.
    button->onClick.push_back(CallOn(targetMono, funcName));
}

void ScreenEvents::EnableBtn(engine::Button* aBtn, engine::Label* btnLbl, bool isEnable) {
    if (!aBtn) return;
    aBtn->SetIsEnabled(isEnable);
    if (btnLbl) btnLbl->SetColor(isEnable ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1});
}

void ScreenEvents::ResetUIPos(engine::SceneObject* screenObj) {
    if (!screenObj) return;
    // UILayer keeps a layer's depth in its object's local z, so zeroing z here could undo the
    // layer order.
    const float z = screenObj->LocalPosition().z;
    screenObj->SetLocalPosition({0, 0, z});
}

}  // namespace brindlex
