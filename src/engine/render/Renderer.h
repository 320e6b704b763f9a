#pragma once
// What the engine asks of a rendering backend: textures, text metrics,
// painting one frame's draw list, and a picture of the last frame.

#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/TextureStore.h"

namespace engine {

struct TextExtent {
    float width = 0.0f;   // canvas units
    float height = 0.0f;
    int lines = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual TextureStore& Textures() = 0;
    // The laid-out size of a block as it would be drawn.
    virtual TextExtent MeasureText(const TextBlock& block) = 0;
    // Paints the (sorted) list over a cleared canvas and shows it.
    virtual void Render(const DrawList& list) = 0;
    // Writes the last rendered frame as PNG; false (and a log line) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace engine
