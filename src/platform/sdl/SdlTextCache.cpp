/*
 * Turns text blocks into textures and keeps them while they are in use. Get works out the pixel
 * size, builds a key from what shapes the picture and calls Rasterise only when the key is new.
 * Blocks of one colour are drawn white and keyed without it, so one texture serves every tint and
 * runColor carries the colour to apply. Measure shares Layout with Rasterise but makes no texture.
 * EndFrame advances the frame count by which unused pictures are dropped.
 */
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr long long kKeepFrames = 90;  // unused pictures live this many frames
constexpr int kMaxTextureSide = 8192;

// A block without runs counts as one colour, so callers test for empty runs before taking the
// front colour.
bool OneColor(const TextBlock& block) {
    for (const auto& run : block.runs)
        if (!(run.color == block.runs.front().color)) return false;
    return true;
}

void AppendColor(std::string& key, const Color& c) {
    key += std::to_string(ColorChannelToByte(c.r)) + ',' + std::to_string(ColorChannelToByte(c.g)) + ',' +
           std::to_string(ColorChannelToByte(c.b)) + ',' + std::to_string(ColorChannelToByte(c.a));
}

std::string KeyOf(const TextBlock& block, int pixelSize, float maxWidthPixels, bool tintable) {
    std::string key = block.font + '|' + std::to_string(pixelSize) + '|' +
                      std::to_string(static_cast<int>(maxWidthPixels)) + '|' +
                      std::to_string(static_cast<int>(block.align)) + '|' + std::to_string(block.visibleCodepoints);
    for (const auto& run : block.runs) {
        // The separators keep run borders in the key: "ab" then "c" differs from "a" then "bc".
        // The colour place between them stays empty for tintable text.
        key += '\x1f';
        if (!tintable) AppendColor(key, run.color);
        key += '\x1e';
        key += run.text;
    }
    return key;
}
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : mRenderer(renderer) {}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, entry] : mPictures)
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
}

TextLayout SdlTextCache::Layout(const TextBlock& block, TTF_Font* font, int pixelSize, float maxWidthPixels) {
    const TextMeasure measure = [font](std::string_view text) {
        int w = 0, h = 0;
        if (text.empty()) return 0.0f;
        // A string_view need not end in a null byte, which SDL_ttf relies on, hence the temporary
        // string.
        TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
        return static_cast<float>(w);
    };
    const float lineHeight = font ? static_cast<float>(TTF_FontLineSkip(font)) : pixelSize * 1.2f;
    return LayoutText(block, maxWidthPixels, lineHeight, measure);
}

// Works at the block's own size, without the scale that Get applies, so the result does not depend
// on the scale. Without a font the extent is empty.
TextExtent SdlTextCache::Measure(const TextBlock& block) {
    TTF_Font* font = mFonts.Get(block.font, block.pixelSize);
    if (font == nullptr) return {};
    const TextLayout layout = Layout(block, font, block.pixelSize, block.maxWidth);
    float widest = 0.0f;
    for (const auto& line : layout.lines) widest = std::max(widest, line.width);
    return {widest, layout.Height(), static_cast<int>(layout.lines.size())};
}

// Any failure returns a picture without a texture, and Get stores that too, so it is not tried
// again while the block keeps being requested.
SdlTextCache::Picture SdlTextCache::Rasterise(const TextBlock& block, int pixelSize, float maxWidthPixels) {
    Picture picture;
    picture.tintable = OneColor(block);
    if (picture.tintable && !block.runs.empty()) picture.runColor = block.runs.front().color;
    TTF_Font* font = mFonts.Get(block.font, pixelSize);
    if (font == nullptr) return picture;

    TextBlock drawn = block;
    // Tinting multiplies, so white glyphs take on exactly the colour set at drawing time.
    if (picture.tintable)
        for (auto& run : drawn.runs) run.color = Color::White();
    const TextLayout layout = Layout(drawn, font, pixelSize, maxWidthPixels);
    // Rounds up so that a fraction of a pixel is not lost: 120.3 becomes 121. Beyond the limit the
    // picture is cut off, not shrunk.
    const int w = std::min(static_cast<int>(std::ceil(layout.width)), kMaxTextureSide);
    const int h = std::min(static_cast<int>(std::ceil(layout.Height())), kMaxTextureSide);
    if (w <= 0 || h <= 0) return picture;

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas == nullptr) {
        Log::Error("Cannot make a text picture of ", w, " x ", h, ": ", SDL_GetError());
        return picture;
    }
    SDL_FillRect(canvas, nullptr, 0);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        for (const auto& seg : line.segments) {
            if (seg.text.empty()) continue;
            const SDL_Color color{ColorChannelToByte(seg.color.r), ColorChannelToByte(seg.color.g),
                                  ColorChannelToByte(seg.color.b), ColorChannelToByte(seg.color.a)};
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, seg.text.c_str(), color);
            if (glyphs == nullptr) continue;
            // Copies glyph pixels with their alpha unchanged. Blending onto the transparent canvas
            // would turn a half-covered white pixel grey, and drawing the texture would darken
            // that edge once more.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            // The sum is rounded, not its parts: 30.4 + 12.3 gives 43, where rounding each first
            // would give 42.
            SDL_Rect at{static_cast<int>(std::lround(line.offset + seg.x)),
                        static_cast<int>(std::lround(i * layout.lineHeight)), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, canvas, &at);
            SDL_FreeSurface(glyphs);
        }
    }
    picture.texture = SDL_CreateTextureFromSurface(mRenderer, canvas);
    SDL_FreeSurface(canvas);
    if (picture.texture == nullptr) {
        Log::Error("Cannot upload a text picture: ", SDL_GetError());
        return picture;
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    picture.width = w;
    picture.height = h;
    return picture;
}

// The reference lasts until EndFrame drops the picture, but a later call for the same text in
// another colour changes its runColor.
const SdlTextCache::Picture& SdlTextCache::Get(const TextBlock& block, float scale) {
    // A size of 20 at scale 1.33 gives 27. The lower limit keeps very small scales from asking for
    // a font of size 0.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(block.pixelSize * scale)));
    const float maxWidthPixels = block.maxWidth > 0.0f ? block.maxWidth * scale : 0.0f;
    const std::string key = KeyOf(block, pixelSize, maxWidthPixels, OneColor(block));
    auto it = mPictures.find(key);
    if (it == mPictures.end()) it = mPictures.emplace(key, Entry{Rasterise(block, pixelSize, maxWidthPixels), 0}).first;
    // Set on hits and new pictures alike, so the 0 given to a new entry never reaches the age
    // test.
    it->second.lastUsed = mFrame;
    // The stored picture may have been requested last in another colour, as the key leaves colour
    // out.
    if (it->second.picture.tintable && !block.runs.empty()) it->second.picture.runColor = block.runs.front().color;
    return it->second.picture;
}

void SdlTextCache::EndFrame() {
    ++mFrame;
    for (auto it = mPictures.begin(); it != mPictures.end();) {
        // A picture last used in frame 10 survives while the count is at most 100 and goes at 101.
        if (mFrame - it->second.lastUsed > kKeepFrames) {
            if (it->second.picture.texture) {
                // Called while the texture still exists, so that a listener can drop what it holds
                // under this pointer first.
                if (onDestroy) onDestroy(it->second.picture.texture);
                SDL_DestroyTexture(it->second.picture.texture);
            }
            it = mPictures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
