#pragma once
// A clickable widget: tints its target widget with the default, hover,
// pressed or disabled colour (a short blend) and runs its click list.
// Disabling it also disables the collider on its object, as touches should
// then reach what lies behind.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Widget;

class Button : public Component, public PointerHandler {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    Button();

    EventDelegateList onClick;

    // The object whose widget is tinted (default: this object).
    void SetTweenTarget(SceneObject* target) { mTarget = target; }
    const Color& DefaultColor() const { return mDefault; }
    void SetDefaultColor(const Color& c);
    Color hover{0.88f, 0.88f, 0.88f, 1.0f};
    Color pressed{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    float duration = 0.2f;  // seconds of a colour change

    bool IsEnabled() const { return mIsEnabled; }
    void SetIsEnabled(bool enabled);
    State CurrentState() const { return mState; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnPointerPress(bool down) override;
    void OnPointerClick() override;
    void OnPointerHover(bool over) override;

private:
    Widget* TargetWidget() const;
    void SetState(State state, bool instant);
    Color ColorFor(State state) const;

    Handle<SceneObject> mTarget;
    Color mDefault;
    bool mDefaultKnown = false;
    bool mIsEnabled = true;
    bool mHovered = false;
    State mState = State::Normal;
    Color mFrom;
    float mBlend = 1.0f;  // 1 = arrived at the state's colour
};

}  // namespace engine
