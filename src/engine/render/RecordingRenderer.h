#pragma once
// A renderer without pixels: keeps the last frame's draw list so that
// headless runs and tests can see what would have been drawn.

#include "engine/render/MemoryTextureStore.h"
#include "engine/render/Renderer.h"

namespace engine {

class RecordingRenderer : public Renderer {
public:
    TextureStore& Textures() override { return mTextures; }
    MemoryTextureStore& MemoryTextures() { return mTextures; }
    // Estimates: Latin half the pixel size wide, everything else a full square.
    TextExtent MeasureText(const TextBlock& block) override;
    void Render(const DrawList& list) override;
    bool SaveScreenshot(const std::string& path) override;

    const DrawList& LastFrame() const { return mLast; }
    int FramesRendered() const { return mFrames; }

private:
    MemoryTextureStore mTextures;
    DrawList mLast;
    int mFrames = 0;
};

}  // namespace engine
