#pragma once
// A value from 0 to 1 shown as the fill of a foreground sprite.

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

class Sprite;

class ProgressBar : public Component {
public:
    float Value() const { return mValue; }
    // Clamped to 0..1 (NaN counts as 0); the foreground follows at once.
    void SetValue(float value);

    Sprite* Foreground() const { return mForeground.Get(); }
    // A sprite without a fill mode gets a horizontal fill.
    void SetForeground(Sprite* sprite);

    std::function<void(float)> onChange;

    void Start() override;

private:
    void Apply();

    float mValue = 1.0f;
    Handle<Sprite> mForeground;
};

}  // namespace engine
