#pragma once
// One frame's drawing: textured quads and text blocks, painted back to front
// by panel depth, then (for panels of equal depth) the panel's distance along
// the view axis (larger z is farther), then widget depth, then the order they
// were added.

#include <cstdint>
#include <variant>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Geometry.h"
#include "engine/render/Text.h"
#include "engine/render/TextureHandle.h"

namespace engine {

struct DrawOrder {
    int panelDepth = 0;
    int widgetDepth = 0;
    std::uint32_t sequence = 0;  // filled in by DrawList
    float panelZ = 0.0f;         // world z of the panel's object

    bool operator<(const DrawOrder& o) const {
        if (panelDepth != o.panelDepth) return panelDepth < o.panelDepth;
        if (panelZ != o.panelZ) return panelZ > o.panelZ;
        if (widgetDepth != o.widgetDepth) return widgetDepth < o.widgetDepth;
        return sequence < o.sequence;
    }
};

// Corners in canvas units, counter-clockwise from the lower left.
struct QuadCommand {
    TextureHandle texture;       // none: a flat colour
    TextureHandle alphaTexture;  // if set, transparency comes from this texture's alpha
    Point2 corners[4];
    Point2 uvs[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    Color color;

    // A w x h rectangle centred on the local origin, placed by `toCanvas`.
    static QuadCommand Rect(const Affine2& toCanvas, float w, float h, TextureHandle texture,
                            Color color);
    // Same, with only the part of the texture given by a UV rectangle (v down).
    static QuadCommand Rect(const Affine2& toCanvas, const Rect2& local, TextureHandle texture,
                            const Rect2& uv, Color color);
};

// The text block centred on the local origin, placed by `toCanvas`; `tint` multiplies the runs.
struct TextCommand {
    TextBlock block;
    Affine2 toCanvas;
    Color tint;
};

struct DrawItem {
    DrawOrder order;
    std::variant<QuadCommand, TextCommand> command;
};

class DrawList {
public:
    void AddQuad(DrawOrder order, QuadCommand quad);
    void AddText(DrawOrder order, TextCommand text);
    void Clear();

    // Stable back-to-front order.
    void Sort();
    const std::vector<DrawItem>& Items() const { return mItems; }
    std::size_t Size() const { return mItems.size(); }

    Color clearColor = Color::Black();

private:
    std::vector<DrawItem> mItems;
    std::uint32_t mNextSequence = 0;
};

}  // namespace engine
