#pragma once
// While it lives, the renderer draws into a texture of our own (a copy being
// made of `source`); then it puts back what making the copy changes: the
// renderer's target and clip, and the source's tint, transparency and blend
// mode.

#include <SDL.h>

namespace engine {

class SdlDrawIntoTexture {
public:
    SdlDrawIntoTexture(SDL_Renderer* renderer, SDL_Texture* target, SDL_Texture* source)
        : mRenderer(renderer),
          mSource(source),
          mPreviousTarget(SDL_GetRenderTarget(renderer)),
          mClipped(SDL_RenderIsClipEnabled(renderer)) {
        SDL_RenderGetClipRect(renderer, &mClip);
        SDL_GetTextureColorMod(source, &mR, &mG, &mB);
        SDL_GetTextureAlphaMod(source, &mA);
        SDL_GetTextureBlendMode(source, &mBlend);
        SDL_SetRenderTarget(renderer, target);
    }
    ~SdlDrawIntoTexture() {
        SDL_SetTextureBlendMode(mSource, mBlend);
        SDL_SetTextureColorMod(mSource, mR, mG, mB);
        SDL_SetTextureAlphaMod(mSource, mA);
        SDL_SetRenderTarget(mRenderer, mPreviousTarget);
        if (mClipped) SDL_RenderSetClipRect(mRenderer, &mClip);
    }
    SdlDrawIntoTexture(const SdlDrawIntoTexture&) = delete;
    SdlDrawIntoTexture& operator=(const SdlDrawIntoTexture&) = delete;

private:
    SDL_Renderer* mRenderer;
    SDL_Texture* mSource;
    SDL_Texture* mPreviousTarget;
    bool mClipped;
    SDL_Rect mClip{};
    Uint8 mR = 255, mG = 255, mB = 255, mA = 255;
    SDL_BlendMode mBlend = SDL_BLENDMODE_BLEND;
};

}  // namespace engine
