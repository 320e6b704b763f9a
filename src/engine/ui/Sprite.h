#pragma once
// A picture found by sprite name, tinted by the widget colour, optionally
// filled only in part (bars, cool-down sweeps).

#include <string>

#include "engine/ui/SpriteSource.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite : public Widget {
public:
    enum class Fill { None, Horizontal, Vertical, Radial360 };

    const std::string& SpriteName() const { return mSpriteName; }
    void SetSpriteName(std::string name) { mSpriteName = std::move(name); }

    float FillAmount() const { return mFillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    Fill FillMode() const { return mFill; }
    void SetFillMode(Fill fill) { mFill = fill; }
    // Horizontal fills grow from the left (or right when inverted), vertical from the bottom.
    void SetInvertFill(bool invert) { mInvert = invert; }

    Point2 DrawnSize() const override;
    void Draw(WidgetDrawContext& ctx) override;

private:
    SpriteFrame Frame() const;
    void DrawRadial(WidgetDrawContext& ctx, const SpriteFrame& frame, float w, float h);

    std::string mSpriteName;
    float mFillAmount = 1.0f;
    Fill mFill = Fill::None;
    bool mInvert = false;
};

}  // namespace engine
