/*
 * Paints a sorted draw list into the canvas viewport, choosing for each picture a cheap way for
 * SDL to draw it. Render runs Draw, the overlay and the present, then ends the frame for the text
 * and copy caches and keeps the list for SaveScreenshot. Draw finds the item to start from and, in
 * software, which areas later pictures will cover; quads and text then meet in DrawGeometry.
 * mCovers and mDrawing, set during Draw, tell Hidden and ForEachUncovered what need not be
 * painted.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/Screen.h"

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : mRenderer(renderer), mScaled(renderer), mTurned(renderer), mFlat(renderer), mTextures(renderer), mText(renderer) {
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer it counts as hardware, and the copy caches and covers
    // stay unused.
    mSoftware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Copies are looked up by their source's pointer, so the caches must drop them when that
    // texture goes: a new texture may get the same address.
    mTextures.onDestroy = [this](SDL_Texture* t) {
        mScaled.Forget(t);
        mTurned.Forget(t);
    };
    mText.onDestroy = [this](SDL_Texture* t) {
        mScaled.Forget(t);
        mTurned.Forget(t);
    };
}

SdlRenderer::~SdlRenderer() {
    // Members are destroyed after this body, and a hook firing then could reach a cache already
    // gone.
    mTextures.onDestroy = nullptr;
    mText.onDestroy = nullptr;
}

CanvasViewport SdlRenderer::Viewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    return CanvasViewport::Fit(w, h);
}

namespace {
constexpr long long kMinCoverPixels = 16'000;
constexpr std::size_t kMaxCovers = 4;

// An upright, unflipped rectangle (what most widgets are) can go through the
// renderer's copy path, which is much faster than triangles in software.
bool IsUprightRect(const Point2 (&p)[4], const Point2 (&uv)[4]) {
    // Corners run bottom left, bottom right, top right, top left, with canvas y pointing up and
    // texture v pointing down. The comparisons are exact, so even a slightly turned quad takes the
    // general path.
    return p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x && p[0].x < p[1].x &&
           p[0].y < p[3].y && uv[0].y == uv[1].y && uv[1].x == uv[2].x && uv[2].y == uv[3].y && uv[3].x == uv[0].x &&
           uv[0].x < uv[1].x && uv[3].y < uv[0].y;
}
}  // namespace

// Finds the texels to read and the window pixels to fill for an upright quad. False means the
// source rounds to nothing, and then `at` is not set.
bool SdlRenderer::Place(SDL_Texture* texture, const Point2 (&corners)[4], const Point2 (&uvs)[4],
                        const CanvasViewport& view, SDL_Rect& src, SDL_Rect& at) const {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    src = {static_cast<int>(std::lround(uvs[3].x * tw)), static_cast<int>(std::lround(uvs[3].y * th)),
           static_cast<int>(std::lround((uvs[1].x - uvs[3].x) * tw)),
           static_cast<int>(std::lround((uvs[1].y - uvs[3].y) * th))};
    if (src.w <= 0 || src.h <= 0) return false;
    const Point2 topLeft = view.CanvasToWindow(corners[3]);
    const Point2 bottomRight = view.CanvasToWindow(corners[1]);
    const SDL_FRect dst{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    // Edges are rounded, not the width, so pictures sharing an edge meet without a gap: left 10.4
    // and width 20.3 give 10 to 31, 21 wide, where rounding the width would give 20.
    at = {static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
          static_cast<int>(std::lround(dst.x + dst.w)) - static_cast<int>(std::lround(dst.x)),
          static_cast<int>(std::lround(dst.y + dst.h)) - static_cast<int>(std::lround(dst.y))};
    // Within a pixel of the picture's own size (text drawn at screen size): copy it 1:1.
    if (std::abs(at.w - src.w) <= 1 && std::abs(at.h - src.h) <= 1) {
        at.w = src.w;
        at.h = src.h;
    }
    return true;
}

// Tries the special cases first and falls through when one does not apply: plain fill, tinted
// flat, scaled copy and direct copy for upright quads, then turned copy and triangles for the
// rest. Tint and alpha set here on a picture or its copy go back to 255 afterwards, as later draws
// share the texture.
void SdlRenderer::DrawGeometry(SDL_Texture* texture, const Point2 (&corners)[4], const Point2 (&uvs)[4],
                               Color color, const CanvasViewport& view) {
    const SDL_Color c{ColorChannelToByte(color.r), ColorChannelToByte(color.g), ColorChannelToByte(color.b),
                      ColorChannelToByte(color.a)};
    if (c.a == 0) return;
    if (IsUprightRect(corners, uvs)) {
        const Point2 topLeft = view.CanvasToWindow(corners[3]);
        const Point2 bottomRight = view.CanvasToWindow(corners[1]);
        const SDL_FRect dst{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        if (texture == nullptr) {
            SDL_SetRenderDrawBlendMode(mRenderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(mRenderer, &dst);
            return;
        }
        SDL_Rect src, at;
        if (!Place(texture, corners, uvs, view, src, at)) return;
        const bool ownSize = at.w == src.w && at.h == src.h;
        SDL_Texture* drawn = texture;
        const SDL_Rect* from = &src;
        if (mSoftware && DrawTintedFlat(texture, c, at)) return;
        if (!ownSize && mSoftware) {
            const SdlScaledCache::Scaled scaled = mScaled.Get(texture, src, at.w, at.h, mTextures.IsOpaque(texture));
            // These pieces suit only an untinted, fully opaque draw, because their solid parts are
            // copied without blending; other colours use the tinted pieces or the whole copy.
            if (scaled.pieces && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) {
                SdlScaledCache::DrawPieces(scaled, at, [this](SDL_Texture* t, const SDL_Rect& part, const SDL_Rect& to) {
                    CopyUncovered(t, &part, to);
                });
                return;
            }
            if (scaled.tintedPieces) {
                SDL_SetTextureColorMod(scaled.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(scaled.texture, c.a);
                for (const CopyPiece& p : *scaled.tintedPieces) {
                    const SDL_Rect part{p.x, p.y, p.w, p.h};
                    CopyUncovered(scaled.texture, &part, {at.x + p.x, at.y + p.y, p.w, p.h});
                }
                SDL_SetTextureColorMod(scaled.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(scaled.texture, 255);
                return;
            }
            if (scaled.texture) {
                drawn = scaled.texture;
                from = nullptr;
            }
        }
        SDL_SetTextureColorMod(drawn, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(drawn, c.a);
        // A picture without transparency drawn fully opaque needs no blending (backgrounds).
        const bool copyOnly = c.a == 255 && mTextures.IsOpaque(texture);
        if (copyOnly) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
        // CopyUncovered matches pixels one to one, so a picture still stretched from its own
        // texture is drawn whole, covers or not.
        if (drawn == texture && !ownSize) SDL_RenderCopyF(mRenderer, drawn, from, &dst);
        else CopyUncovered(drawn, from, at);
        if (copyOnly) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(drawn, 255, 255, 255);
        SDL_SetTextureAlphaMod(drawn, 255);
        return;
    }
    Point2 window[4];
    for (int i = 0; i < 4; ++i) window[i] = view.CanvasToWindow(corners[i]);
    if (mSoftware && texture != nullptr) {
        const SdlTurnedCache::Picture turned = mTurned.Get(texture, window, uvs);
        if (turned.texture != nullptr) {
            SDL_SetTextureColorMod(turned.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(turned.texture, c.a);
            CopyUncovered(turned.texture, nullptr, turned.at);
            SDL_SetTextureColorMod(turned.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(turned.texture, 255);
            return;
        }
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Point2 p = window[i];
        v[i].position = {p.x, p.y};
        v[i].color = c;
        v[i].tex_coord = {uvs[i].x, uvs[i].y};
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(mRenderer, texture, v, 4, kIndices, 6);
}

// Calls `each` for the parts of r that no later cover hides, cutting the remaining rectangles by
// one cover after another. mParts is a reused member, so `each` must not call back in here.
template <class Each>
void SdlRenderer::ForEachUncovered(const SDL_Rect& r, Each each) {
    mParts.assign(1, r);
    for (const Cover& cover : mCovers) {
        if (cover.position <= mDrawing) continue;  // only what is painted later hides this
        const SDL_Rect& c = cover.area;
        // Backwards, because a cut part is erased and its remains go to the end: the indexes still
        // to visit do not move, and the remains lie outside this cover and need no second test.
        for (std::size_t i = mParts.size(); i-- > 0;) {
            const SDL_Rect p = mParts[i];
            SDL_Rect overlap;
            if (!SDL_IntersectRect(&p, &c, &overlap)) continue;
            // Cutting a 40 x 40 overlap at (30, 30) out of a 100 x 100 part at (0, 0) leaves 100 x
            // 30 above and below and 30 x 40 on each side: 8,400 pixels, none twice.
            mParts.erase(mParts.begin() + static_cast<std::ptrdiff_t>(i));
            // What is left of p around the overlap: above, below, then beside it.
            if (overlap.y > p.y) mParts.push_back({p.x, p.y, p.w, overlap.y - p.y});
            if (overlap.y + overlap.h < p.y + p.h)
                mParts.push_back({p.x, overlap.y + overlap.h, p.w, p.y + p.h - overlap.y - overlap.h});
            if (overlap.x > p.x) mParts.push_back({p.x, overlap.y, overlap.x - p.x, overlap.h});
            if (overlap.x + overlap.w < p.x + p.w)
                mParts.push_back({overlap.x + overlap.w, overlap.y, p.x + p.w - overlap.x - overlap.w, overlap.h});
        }
    }
    for (const SDL_Rect& part : mParts) each(part);
}

// A given src must be the same size as `at`, as a part's offset in the window is used unscaled in
// the texture. With src null the texture is read from its top left corner.
void SdlRenderer::CopyUncovered(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& at) {
    const SDL_Rect from = src ? *src : SDL_Rect{0, 0, at.w, at.h};
    ForEachUncovered(at, [&](const SDL_Rect& part) {
        const SDL_Rect partFrom{from.x + part.x - at.x, from.y + part.y - at.y, part.w, part.h};
        SDL_RenderCopy(mRenderer, texture, &partFrom, &part);
    });
}

// Opaque here means the quad's own alpha; whether the texture has transparent pixels is left to
// the callers. Quads with an alpha texture are refused, since the mask may open holes. The three
// outputs count only when the result is not null.
const QuadCommand* SdlRenderer::PlaceUprightOpaque(const DrawItem& item, const CanvasViewport& view,
                                                   SDL_Texture*& texture, SDL_Rect& src, SDL_Rect& at) const {
    const auto* quad = std::get_if<QuadCommand>(&item.command);
    if (quad == nullptr || !quad->texture || quad->alphaTexture || ColorChannelToByte(quad->color.a) != 255) return nullptr;
    if (!IsUprightRect(quad->corners, quad->uvs)) return nullptr;
    texture = mTextures.Get(quad->texture);
    if (texture == nullptr || !Place(texture, quad->corners, quad->uvs, view, src, at)) return nullptr;
    return quad;
}

bool SdlRenderer::PaintsAll(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& at) const {
    // Scaled straight from its texture, SDL rounds the picture's edges its own way (down to
    // two pixels in): only a 1:1 copy or one from its scaled copy paints all of `at`.
    return (at.w == src.w && at.h == src.h) || mScaled.Peek(texture, src, at.w, at.h).texture != nullptr;
}

// Finds a rectangle this item is sure to paint opaquely. It must not promise more than
// DrawGeometry will paint: earlier pictures are left out there, and a gap would show.
bool SdlRenderer::SolidArea(const DrawItem& item, const CanvasViewport& view, SDL_Rect& area) const {
    SDL_Texture* texture = nullptr;
    SDL_Rect src, at;
    const QuadCommand* quad = PlaceUprightOpaque(item, view, texture, src, at);
    if (quad == nullptr) return false;
    if (mTextures.IsOpaque(texture)) {
        if (!PaintsAll(texture, src, at)) return false;
        // A pixel in from each side all the same.
        area = {at.x + 1, at.y + 1, at.w - 2, at.h - 2};
        return area.w > 0 && area.h > 0;
    }
    const bool white = ColorChannelToByte(quad->color.r) == 255 && ColorChannelToByte(quad->color.g) == 255 &&
                       ColorChannelToByte(quad->color.b) == 255;
    // Mirrors DrawGeometry, which uses the pieces only for white, scaled pictures.
    if (!white || (at.w == src.w && at.h == src.h)) return false;
    const SdlScaledCache::Scaled scaled = mScaled.Peek(texture, src, at.w, at.h);
    if (scaled.pieces == nullptr) return false;
    long long best = 0;
    for (const CopyPiece& p : *scaled.pieces)
        if (p.solid && static_cast<long long>(p.w) * p.h > best) {
            best = static_cast<long long>(p.w) * p.h;
            area = {at.x + p.x, at.y + p.y, p.w, p.h};
        }
    return best > 0;
}

// True means the picture is drawn. A white tint and pictures without one uniform colour are left
// to the caller.
bool SdlRenderer::DrawTintedFlat(SDL_Texture* texture, const SDL_Color& c, const SDL_Rect& at) {
    const SDL_Color* one = mTextures.UniformColor(texture);
    if (one == nullptr || (c.r == 255 && c.g == 255 && c.b == 255)) return false;
    // What the renderer's colour modulation makes of the picture's colour.
    const auto tint = [](Uint8 v, Uint8 mod) { return static_cast<Uint8>(v * mod / 255); };
    // Integer division drops the fraction: 200 under a tint of 128 gives 25600 / 255 = 100.
    const SDL_Color tinted{tint(one->r, c.r), tint(one->g, c.g), tint(one->b, c.b), c.a};
    if (c.a < 255) {
        if (SDL_Texture* flat = mFlat.Get(tinted, at.w, at.h)) {
            SDL_SetTextureAlphaMod(flat, c.a);
            const int band = SdlFlatCache::BandRows(at.h);
            // An area 150 high takes bands of 64, 64 and 22 rows.
            for (int y = 0; y < at.h; y += band) {
                const int rows = std::min(band, at.h - y);
                const SDL_Rect from{0, 0, at.w, rows};
                CopyUncovered(flat, &from, {at.x, at.y + y, at.w, rows});
            }
            return true;
        }
    }
    // A fill mixes exactly as the tinted copy does.
    SDL_SetRenderDrawBlendMode(mRenderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(mRenderer, tinted.r, tinted.g, tinted.b, tinted.a);
    ForEachUncovered(at, [this](const SDL_Rect& part) { SDL_RenderFillRect(mRenderer, &part); });
    return true;
}

void SdlRenderer::DrawQuad(const QuadCommand& quad, const CanvasViewport& view) {
    SDL_Texture* texture = nullptr;
    if (quad.texture) {
        texture = quad.alphaTexture ? mTextures.Combined(quad.texture, quad.alphaTexture) : mTextures.Get(quad.texture);
        if (texture == nullptr) return;  // released meanwhile: draw nothing rather than a white box
    }
    DrawGeometry(texture, quad.corners, quad.uvs, quad.color, view);
}

void SdlRenderer::DrawText(const TextCommand& text, const CanvasViewport& view) {
    const SdlTextCache::Picture& picture = mText.Get(text.block, view.scale);
    if (picture.texture == nullptr || view.scale <= 0.0f) return;
    // The picture is measured in window pixels, the quad in canvas units: 300 pixels at scale 1.5
    // make 200 units, which the viewport turns back into 300, so upright text is copied 1:1.
    const float w = picture.width / view.scale;
    const float h = picture.height / view.scale;
    const QuadCommand quad = QuadCommand::Rect(text.toCanvas, w, h, {}, Color::White());
    const Color color = picture.tintable ? text.tint * picture.runColor : text.tint;
    DrawGeometry(picture.texture, quad.corners, quad.uvs, color, view);
}

void SdlRenderer::Draw(const DrawList& list) {
    const CanvasViewport view = Viewport();
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(mRenderer, &outW, &outH);
    const SDL_Rect clip{static_cast<int>(std::lround(view.x)), static_cast<int>(std::lround(view.y)),
                        static_cast<int>(std::lround(view.w)), static_cast<int>(std::lround(view.h))};
    // Black bars beside or above and below the canvas, each pixel written once.
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    // The upper and lower bars take the full width and the side bars only the rows between, so
    // corners are not painted twice. An output 1000 wide with the canvas at 219, 562 wide, leaves
    // 1000 - 219 - 562 = 219 on the right.
    const SDL_Rect bars[4] = {{0, 0, outW, clip.y},
                              {0, clip.y + clip.h, outW, outH - clip.y - clip.h},
                              {0, clip.y, clip.x, clip.h},
                              {clip.x + clip.w, clip.y, outW - clip.x - clip.w, clip.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(mRenderer, &bar);
    std::vector<const DrawItem*> order;
    order.reserve(list.Size());
    for (const auto& item : list.Items()) order.push_back(&item);
    std::sort(order.begin(), order.end(), [](const DrawItem* l, const DrawItem* r) { return l->order < r->order; });
    // Whatever lies under the last picture that covers the whole canvas without transparency
    // (a full-screen background) cannot be seen: start there, and skip the clear too.
    std::size_t first = order.size();
    while (first > 0 && !CoversCanvas(*order[first - 1], view)) --first;
    // Zero means nothing covers the canvas. Otherwise the loop stopped one past the covering item:
    // with that item at index 3 of 10, first is 4 and is stepped back to 3.
    if (first == 0) {
        SDL_SetRenderDrawColor(mRenderer, ColorChannelToByte(list.clearColor.r),
                               ColorChannelToByte(list.clearColor.g), ColorChannelToByte(list.clearColor.b), 255);
        SDL_RenderFillRect(mRenderer, &clip);
    } else {
        --first;
    }
    SDL_RenderSetClipRect(mRenderer, &clip);
    FindCovers(order, first, view);
    for (std::size_t i = first; i < order.size(); ++i) {
        // An index into `order`, the same numbering as a cover's position, so an item is not
        // hidden by itself or by what was painted before it.
        mDrawing = i;
        if (const auto* quad = std::get_if<QuadCommand>(&order[i]->command)) {
            if (!Hidden(*quad, view)) DrawQuad(*quad, view);
        } else {
            DrawText(std::get<TextCommand>(order[i]->command), view);
        }
    }
    mCovers.clear();
    SDL_RenderSetClipRect(mRenderer, nullptr);
}

// Collects solid areas from the items that will be painted, starting at first. For a hardware
// renderer the list stays empty, so Hidden says no and ForEachUncovered passes each rectangle on
// whole.
void SdlRenderer::FindCovers(const std::vector<const DrawItem*>& order, std::size_t first, const CanvasViewport& view) {
    mCovers.clear();
    if (!mSoftware) return;
    for (std::size_t i = first; i < order.size(); ++i) {
        SDL_Rect area;
        if (SolidArea(*order[i], view, area) && static_cast<long long>(area.w) * area.h >= kMinCoverPixels)
            mCovers.push_back({i, area});
    }
    // The largest few: each one costs every later picture a test, and splits those it cuts.
    const auto larger = [](const Cover& l, const Cover& r) {
        return static_cast<long long>(l.area.w) * l.area.h > static_cast<long long>(r.area.w) * r.area.h;
    };
    if (mCovers.size() > kMaxCovers) {
        // Afterwards the covers are ordered by size, not by drawing order, which is why their
        // users compare each cover's position.
        std::partial_sort(mCovers.begin(), mCovers.begin() + kMaxCovers, mCovers.end(), larger);
        mCovers.resize(kMaxCovers);
    }
}

// True when one later cover contains the quad's whole bounding box, turned quads included. Two
// covers that hide it only together do not count; copies made through CopyUncovered are then cut
// part by part.
bool SdlRenderer::Hidden(const QuadCommand& quad, const CanvasViewport& view) const {
    if (mCovers.empty()) return false;
    Point2 window[4];
    for (int i = 0; i < 4; ++i) window[i] = view.CanvasToWindow(quad.corners[i]);
    const Box2 box = BoxOf(window);
    if (!box.Finite()) return false;
    // A pixel of margin for rounding.
    const float x0 = std::floor(box.minX) - 1, y0 = std::floor(box.minY) - 1;
    const float x1 = std::ceil(box.maxX) + 1, y1 = std::ceil(box.maxY) + 1;
    for (const Cover& cover : mCovers) {
        const SDL_Rect& c = cover.area;
        if (cover.position > mDrawing && x0 >= static_cast<float>(c.x) && y0 >= static_cast<float>(c.y) &&
            x1 <= static_cast<float>(c.x + c.w) && y1 <= static_cast<float>(c.y + c.h))
            return true;
    }
    return false;
}

bool SdlRenderer::CoversCanvas(const DrawItem& item, const CanvasViewport& view) const {
    SDL_Texture* texture = nullptr;
    SDL_Rect src, at;
    if (PlaceUprightOpaque(item, view, texture, src, at) == nullptr || !mTextures.IsOpaque(texture)) return false;
    if (!PaintsAll(texture, src, at)) return false;
    // Takes the larger of two roundings so the clip's last column is covered: x = 0.5 and w = 99.5
    // end at 1 + 100 = 101 when rounded apart, but at 100 when added first.
    const long right = std::max(std::lround(view.x) + std::lround(view.w), std::lround(view.x + view.w));
    const long bottom = std::max(std::lround(view.y) + std::lround(view.h), std::lround(view.y + view.h));
    return at.x <= std::lround(view.x) && at.y <= std::lround(view.y) && at.x + at.w >= right && at.y + at.h >= bottom;
}

void SdlRenderer::Render(const DrawList& list) {
    // Screen effects size themselves from the output the frame is painted to.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    Screen::SetSize(w, h);
    Draw(list);
    if (mOverlayNew) mOverlayNew();
    SDL_RenderPresent(mRenderer);
    // The caches may free textures here, so this waits until the frame's drawing is done and
    // presented.
    mText.EndFrame();
    mScaled.EndFrame();
    mTurned.EndFrame();
    mFlat.EndFrame();
    // A back buffer's contents are not dependable after a present, so a screenshot has to paint
    // the frame again from this list.
    mLast = list;
}

// Repaints the last list and reads it back before any present. The caches' EndFrame is not called,
// so a screenshot does not count as a frame for them.
bool SdlRenderer::SaveScreenshot(const std::string& path) {
    Draw(mLast);
    if (mOverlayAgain) mOverlayAgain();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (shot == nullptr) {
        Log::Error("Cannot take a screenshot: ", SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) == 0;
    if (!ok) Log::Error("Cannot read the frame for a screenshot: ", SDL_GetError());
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
        Log::Error("Cannot write screenshot ", path, ": ", IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(shot);
    if (ok) Log::Info("Screenshot written to ", path);
    return ok;
}

}  // namespace engine
