#pragma once
// Base of everything the UI draws: colour (its alpha is the widget's alpha),
// depth inside its panel, and a size. The canvas drawer calls Draw for each
// enabled widget on an active object, with its panel's depth and alpha.

#include "engine/Component.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

struct WidgetDrawContext {
    DrawList& list;
    Affine2 toCanvas;   // the widget object's world transform on the canvas
    int panelDepth = 0;
    float panelAlpha = 1.0f;
    float panelZ = 0.0f;

    DrawOrder Order(int widgetDepth) const { return {panelDepth, widgetDepth, 0, panelZ}; }
};

class Widget : public Component {
public:
    const Color& GetColor() const { return mColor; }
    void SetColor(const Color& color) { mColor = color; }
    float Alpha() const { return mColor.a; }
    void SetAlpha(float alpha) { mColor.a = alpha; }

    int Depth() const { return mDepth; }
    void SetDepth(int depth) { mDepth = depth; }

    // Own size in canvas units; 0 means the natural size of the content.
    void SetSize(float width, float height) {
        mWidth = width;
        mHeight = height;
    }
    float Width() const { return mWidth; }
    float Height() const { return mHeight; }
    // The size actually drawn.
    virtual Point2 DrawnSize() const { return {mWidth, mHeight}; }

    virtual void Draw(WidgetDrawContext& ctx) = 0;

protected:
    Color FinalColor(const WidgetDrawContext& ctx) const { return mColor.WithAlpha(mColor.a * ctx.panelAlpha); }

private:
    Color mColor;
    int mDepth = 0;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
};

}  // namespace engine
