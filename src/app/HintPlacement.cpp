#include "app/HintPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/InputEvent.h"

namespace brindlex {

engine::Point2 PlaceHintNextToPointer(engine::Point2 pointer, engine::Point2 popupSize) {
    const float halfW = engine::kCanvasWidth / 2;
    const float halfH = engine::kCanvasHeight / 2;
    const float px = std::clamp(pointer.x, -halfW, halfW);
    const float py = std::clamp(pointer.y, -halfH, halfH);
    float x = px + popupSize.x / 2;
    if (px + popupSize.x > halfW) x = px - popupSize.x / 2;
    float y = py + popupSize.y / 2;
    if (py + popupSize.y > halfH) y = py - popupSize.y / 2;
    // nearbyint uses the default rounding mode: halves go to the even neighbour.
    return {std::nearbyint(x), std::nearbyint(y)};
}

}  // namespace brindlex
