#pragma once
// The engine's renderer on SDL_Renderer: quads through SDL_RenderGeometry,
// text through the text cache, letterboxed onto the canvas viewport.

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "platform/sdl/SdlFlatCache.h"
#include "platform/sdl/SdlScaledCache.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTextureStore.h"
#include "platform/sdl/SdlTurnedCache.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Does not own the SDL_Renderer.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    TextureStore& Textures() override { return mTextures; }
    SdlTextureStore& Store() { return mTextures; }
    TextExtent MeasureText(const TextBlock& block) override { return mText.Measure(block); }
    void Render(const DrawList& list) override;
    bool SaveScreenshot(const std::string& path) override;

    // Draws without showing; Render() = Draw() + present.
    void Draw(const DrawList& list);
    CanvasViewport Viewport() const;
    SdlTextCache& TextCache() { return mText; }
    // Painted over each frame before it is shown: `drawNew` makes the
    // overlay's next frame, `drawAgain` repaints its last one (screenshots).
    void SetOverlay(std::function<void()> drawNew, std::function<void()> drawAgain) {
        mOverlayNew = std::move(drawNew);
        mOverlayAgain = std::move(drawAgain);
    }
    const SdlTurnedCache& TurnedCopies() const { return mTurned; }

private:
    void DrawQuad(const QuadCommand& quad, const CanvasViewport& view);
    // An opaque picture over the whole canvas: nothing drawn before it shows.
    bool CoversCanvas(const DrawItem& item, const CanvasViewport& view) const;
    // Where a picture lands in the window (`at`) and what part of its texture it shows (`src`);
    // false when it shows none.
    bool Place(SDL_Texture* texture, const Point2 (&corners)[4], const Point2 (&uvs)[4], const CanvasViewport& view,
               SDL_Rect& src, SDL_Rect& at) const;
    // Software rendering only: pixels a later picture paints opaque need not be drawn first.
    // The largest such areas of this frame are found before drawing; pictures wholly under
    // one are skipped and 1:1 copies and fills are cut around them.
    struct Cover {
        std::size_t position;  // in the drawing order
        SDL_Rect area;
    };
    void FindCovers(const std::vector<const DrawItem*>& order, std::size_t first, const CanvasViewport& view);
    bool SolidArea(const DrawItem& item, const CanvasViewport& view, SDL_Rect& area) const;
    // A quad of one texture of its own, upright and drawn fully opaque, with its texture and
    // where it lands; null for any other item.
    const QuadCommand* PlaceUprightOpaque(const DrawItem& item, const CanvasViewport& view, SDL_Texture*& texture,
                                          SDL_Rect& src, SDL_Rect& at) const;
    // Whether the copy of a picture placed so paints every pixel of `at`.
    bool PaintsAll(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& at) const;
    bool Hidden(const QuadCommand& quad, const CanvasViewport& view) const;
    template <class Each>
    void ForEachUncovered(const SDL_Rect& r, Each each);
    // A 1:1 copy (`src` null: the whole texture) of what no later cover hides.
    void CopyUncovered(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& at);
    // A one-colour picture drawn tinted: as a fill, or blended from a copy in its tinted colour.
    bool DrawTintedFlat(SDL_Texture* texture, const SDL_Color& c, const SDL_Rect& at);
    void DrawText(const TextCommand& text, const CanvasViewport& view);
    void DrawGeometry(SDL_Texture* texture, const Point2 (&corners)[4], const Point2 (&uvs)[4], Color color,
                      const CanvasViewport& view);

    SDL_Renderer* mRenderer;
    std::function<void()> mOverlayNew;
    std::function<void()> mOverlayAgain;
    bool mSoftware = false;
    SdlScaledCache mScaled;  // before the stores: they tell both caches about textures they destroy
    SdlTurnedCache mTurned;
    SdlFlatCache mFlat;
    SdlTextureStore mTextures;
    SdlTextCache mText;
    std::vector<Cover> mCovers;
    std::vector<SDL_Rect> mParts;
    std::size_t mDrawing = 0;
    DrawList mLast;  // redrawn for screenshots, as a presented back buffer is undefined
};

}  // namespace engine
