#pragma once
// The widget tweens: position, rotation, scale (of the object's local
// transform), alpha (of the panel or widget on the object) and colour (of
// the widget). Begin() starts one from the current value on any object.

#include "engine/Math3D.h"
#include "engine/render/Color.h"
#include "engine/ui/Tweener.h"

namespace engine {

class SceneObject;

class TweenPosition : public Tweener {
public:
    Vec3 from;
    Vec3 to;
    static TweenPosition* Begin(SceneObject* object, float duration, const Vec3& localPosition);

protected:
    void Apply(float t, bool finished) override;
};

// Euler angles in degrees.
class TweenRotation : public Tweener {
public:
    Vec3 from;
    Vec3 to;
    static TweenRotation* Begin(SceneObject* object, float duration, const Vec3& localEuler);

protected:
    void Apply(float t, bool finished) override;
};

class TweenScale : public Tweener {
public:
    Vec3 from = Vec3::One();
    Vec3 to = Vec3::One();
    static TweenScale* Begin(SceneObject* object, float duration, const Vec3& localScale);

protected:
    void Apply(float t, bool finished) override;
};

class TweenAlpha : public Tweener {
public:
    float from = 1.0f;
    float to = 1.0f;
    static TweenAlpha* Begin(SceneObject* object, float duration, float alpha);
    // The panel's alpha if the object has a panel, else its widget's.
    static float CurrentAlpha(const SceneObject& object);
    static void SetAlphaOn(SceneObject& object, float alpha);

protected:
    void Apply(float t, bool finished) override;
};

class TweenColor : public Tweener {
public:
    Color from;
    Color to;
    static TweenColor* Begin(SceneObject* object, float duration, const Color& color);

protected:
    void Apply(float t, bool finished) override;
};

}  // namespace engine
