#pragma once
// The studio's rooms: eleven backgrounds, each a wall with a window onto its own view,
// drawn at any of six times of day (0 = the still picture, drawn at noon).
#include <cairo.h>

namespace artgen {

constexpr int kSceneCount = 11;
constexpr int kSceneW = 720, kSceneH = 1280;

// time: 0 still, 1 morning, 2 noon, 3 afternoon, 4 sunset, 5 evening, 6 night.
void DrawScene(cairo_t* cr, int scene, int time);
const char* SceneWhat(int scene);
const char* TimeWhat(int time);

}  // namespace artgen
