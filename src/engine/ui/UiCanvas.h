#pragma once
// Walks the active scene and asks every enabled widget to draw itself, with
// the depth and alpha of the panel above it.

#include "engine/render/DrawList.h"

namespace engine {

class World;
class SceneObject;
class Widget;

class UiCanvas {
public:
    static void Collect(const World& world, DrawList& list);
    static void Collect(const SceneObject& root, DrawList& list);
    // Where `widget` is painted: panel depth and widget depth (sequence unset).
    static DrawOrder OrderOf(const Widget& widget);
    // Multiplied alpha of every panel above (and on) the object.
    static float PanelAlphaOf(const SceneObject& object);
};

}  // namespace engine
