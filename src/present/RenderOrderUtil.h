#pragma once
// Sorting orders for pictures placed on a ground plane: lower on the screen draws
// in front; the layer separates pictures within 1/40 of a unit of each other.

#include "engine/SceneObject.h"

namespace engine {
class Panel;
}

namespace brindlex {

enum class ERenderLayer : int {
    Fly = -1, Shadow = 0, Char = 1, Treasure = 2, StarDust = 3, AtkEff = 4, HitEff = 5, HitNum = 6, UIEft = 7,
};

class RenderOrderUtil {
public:
    static int SortOrderFor(ERenderLayer rLayer, float targetY);
    // Sets the order on the widgets of the object, its children and grandchildren.
    static void ModifyRenderOrder(engine::SceneObject* gObj, ERenderLayer rLayer, float targetY);
    static void ModifyRenderOrder(engine::SceneObject* gObj, int sOrder);
    static void ModifyRenderOrder(engine::Panel* tPanel, ERenderLayer rLayer, float targetY);
};

}  // namespace brindlex
