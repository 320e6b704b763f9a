/*
 * Holds a bar's value and copies it into the fill amount of its foreground sprite.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Sprite.h"

namespace engine {

void ProgressBar::SetValue(float value) {
    const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    const bool changed = v != mValue;
    mValue = v;
    Apply();
    // Called last, so a listener already reads the new value; setting an equal value refreshes the
    // sprite without a call.
    if (changed && onChange) onChange(mValue);
}

void ProgressBar::SetForeground(Sprite* sprite) {
    mForeground = sprite;
    if (sprite && sprite->FillMode() == Sprite::Fill::None) sprite->SetFillMode(Sprite::Fill::Horizontal);
    Apply();
}

void ProgressBar::Start() { Apply(); }

void ProgressBar::Apply() {
    if (Sprite* fg = mForeground.Get()) fg->SetFillAmount(mValue);
}

}  // namespace engine
