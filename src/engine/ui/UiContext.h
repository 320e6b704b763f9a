#pragma once
// The rendering services widgets reach while drawing and measuring: the
// renderer (textures, text metrics) and the sprite source. Set by the
// backend at start-up; without them widgets draw nothing and measure zero.

namespace engine {

class Renderer;
class SpriteSource;

class UiContext {
public:
    static Renderer* GetRenderer() { return sRenderer; }
    static SpriteSource* Sprites() { return sSprites; }
    static void SetRenderer(Renderer* renderer) { sRenderer = renderer; }
    static void SetSprites(SpriteSource* sprites) { sSprites = sprites; }

private:
    static inline Renderer* sRenderer = nullptr;
    static inline SpriteSource* sSprites = nullptr;
};

}  // namespace engine
