// Main-screen backgrounds: one still picture per room, six times of day for the rooms that
// cross-fade, and a framed thumbnail per room for the album.
#include <string>

#include "Catalog.h"
#include "Paint.h"
#include "Scene.h"

namespace artgen {

namespace {

// First stage of each background; picture names count from it.
constexpr int kChangeBgStage[kSceneCount] = {1, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500};

bool Animated(int scene) { return scene >= 3 && scene < kSceneCount - 1; }

void Thumbnail(cairo_t* cr, int w, int h, int scene) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 3, 3, w - 6, h - 6, 18); }, pal::kBorder, 0);
    double inset = 14;
    cairo_save(cr);
    RoundRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, 8);
    cairo_clip(cr);
    cairo_translate(cr, inset, inset);
    cairo_scale(cr, (w - 2 * inset) / double(kSceneW), (h - 2 * inset) / double(kSceneH));
    DrawScene(cr, scene, Animated(scene) ? 4 : 0);
    cairo_restore(cr);
    Outline(cr, [&](cairo_t* c) { RoundRectPath(c, inset, inset, w - 2 * inset, h - 2 * inset, 8); }, 3);
}

}  // namespace

void AddBackgroundArt(Catalog& c) {
    for (int s = 0; s < kSceneCount; ++s) {
        int first = kChangeBgStage[s];
        c.Add({"bg", "BG_" + std::to_string(first), kSceneW, kSceneH, std::string("background, ") + SceneWhat(s) + " (still, noon)",
               Animated(s) ? "album only; the main screen cross-fades the six times of day" : "main screen background (still)",
               [s](cairo_t* cr, int, int) { DrawScene(cr, s, 0); }, true});
        // Every room has its six times of day, so any name the background rule can form exists;
        // the main screen cross-fades them for the rooms in the middle of the story.
        for (int t = 1; t <= 6; ++t)
            c.Add({"bg", "BG_" + std::to_string(first + t), kSceneW, kSceneH,
                   std::string("background ") + std::to_string(s) + " at " + TimeWhat(t),
                   Animated(s) ? "main screen background cross-fade" : "not shown by the main screen (still room); kept for completeness",
                   [s, t](cairo_t* cr, int, int) { DrawScene(cr, s, t); }, true});
        c.Add({"bg", "FL" + std::to_string(first), 240, 400, std::string("framed thumbnail of background ") + std::to_string(s),
               "album background page", [s](cairo_t* cr, int w, int h) { Thumbnail(cr, w, h, s); }});
    }
}

}  // namespace artgen
