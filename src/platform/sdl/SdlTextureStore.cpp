/*
 * Turns picture files, raw RGBA bytes and blank video frames into SDL textures that callers reach
 * through a numeric id. Load and Create both end in Add, which scans the pixels once, picks the
 * texture format and notes whether the picture is opaque or one flat colour. Combined merges two
 * entries on request and keeps the result under their pair of ids, fetching the bytes again
 * through PixelsOf. Textures leave through Destroy, so the listener and the side tables drop a
 * pointer before SDL frees it.
 */
#include "platform/sdl/SdlTextureStore.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {
// At this limit a picture takes 16384 * 16384 * 4 = 1,073,741,824 bytes, so its byte count still
// fits a 32-bit int.
constexpr int kMaxSide = 16384;

// Takes over the surface: the result is either the same one or a converted copy with the input
// freed. When the conversion fails the input is gone too, so a caller that gets null has nothing
// left to free.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    // Most pictures decode in this format already: a second copy would only add to the peak.
    if (surface->format->format == SDL_PIXELFORMAT_ABGR8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// Copies row by row because SDL may pad each row (pitch can exceed w * 4), while the result is
// packed with exactly w * 4 bytes per row, as Combined indexes it.
std::vector<std::uint8_t> CopyRgba(SDL_Surface* rgba) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    return out;
}
}  // namespace

SdlTextureStore::SdlTextureStore(SDL_Renderer* renderer) : mRenderer(renderer) {}

// The listener runs first, while the pointer is still valid. The side tables are keyed by address,
// and SDL may give a later texture the same one, which would then inherit a wrong opaque flag or
// colour. The entry in mTextures or mCombined is left to the caller.
void SdlTextureStore::Destroy(SDL_Texture* texture) {
    if (texture == nullptr) return;
    if (onDestroy) onDestroy(texture);
    mOpaque.erase(texture);
    mUniform.erase(texture);
    SDL_DestroyTexture(texture);
}

// Needs the SDL renderer still alive, since destroying that frees its textures as well. onDestroy
// is still called here, so whatever it refers to must outlive the store.
SdlTextureStore::~SdlTextureStore() {
    for (auto& [key, texture] : mCombined) Destroy(texture);
    for (auto& [id, entry] : mTextures) Destroy(entry.texture);
}

namespace {
// One alpha value below 255 settles the answer: the break leaves the row and the outer condition
// stops the remaining rows.
bool AllOpaque(SDL_Surface* rgba) {
    SDL_LockSurface(rgba);
    bool opaque = true;
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(rgba);
    return opaque;
}
// True when every pixel has the first one's colour; `color` gets it.
bool AllOneColour(SDL_Surface* rgba, SDL_Color& color) {
    SDL_LockSurface(rgba);
    // Reading the first pixel needs a picture of at least 1 x 1, which the size checks in Load and
    // Create ensure before Add is reached.
    const auto* first = static_cast<const std::uint8_t*>(rgba->pixels);
    color = {first[0], first[1], first[2], first[3]};
    bool same = true;
    for (int y = 0; y < rgba->h && same; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        // The first pixel of each row is compared here, so the loop over the rest starts at x = 1.
        same = std::memcmp(row, first, 4) == 0;
        for (int x = 1; x < rgba->w && same; ++x) same = std::memcmp(row + x * 4, first, 4) == 0;
    }
    SDL_UnlockSurface(rgba);
    return same;
}
}  // namespace

namespace {
// RGB888 takes 32 bits per pixel in SDL but has no alpha channel. If any step fails, the ordinary
// texture made from the surface is returned instead, so null means that this failed as well. The
// surface stays with the caller.
SDL_Texture* CreateWithoutAlpha(SDL_Renderer* renderer, SDL_Surface* rgba) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB888, 0);
    if (rgb == nullptr) return SDL_CreateTextureFromSurface(renderer, rgba);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, rgb->w, rgb->h);
    // A texture that could not be filled is dropped, so that the last line falls back instead of
    // returning one without its picture.
    if (texture != nullptr && SDL_UpdateTexture(texture, nullptr, rgb->pixels, rgb->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    SDL_FreeSurface(rgb);
    return texture != nullptr ? texture : SDL_CreateTextureFromSurface(renderer, rgba);
}
}  // namespace

// Takes over the surface and frees it on success and failure alike. Load passes a path and no
// pixels, Create passes pixels and no path; PixelsOf relies on this to know where the bytes come
// from.
TextureHandle SdlTextureStore::Add(SDL_Surface* rgba, std::string path, std::vector<std::uint8_t> pixels) {
    const bool opaque = AllOpaque(rgba);  // ABGR8888: alpha is the fourth byte
    SDL_Color uniform{};
    // An evenly translucent picture is not recorded as uniform: the opaque test comes first and
    // cuts the colour scan short.
    const bool oneColour = opaque && AllOneColour(rgba, uniform);
    // Without an alpha channel a fading picture (a background cross-fade) takes the renderer's
    // fast constant-alpha blend instead of the per-pixel one.
    SDL_Texture* texture = opaque ? CreateWithoutAlpha(mRenderer, rgba) : SDL_CreateTextureFromSurface(mRenderer, rgba);
    // The size must be read before the surface is freed on the next line; by then the texture
    // holds its own copy of the pixels.
    const TextureSize size{rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    if (texture == nullptr) {
        Log::Error("Cannot make a texture (", path.empty() ? "from pixels" : path, "): ", SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (opaque) mOpaque.insert(texture);
    if (oneColour) mUniform[texture] = uniform;
    // Ids count up and a released one is not handed out again until the 32-bit counter wraps, so
    // an old handle finds nothing rather than somebody else's texture.
    const std::uint32_t id = mNextId++;
    mTextures[id] = Entry{texture, size, std::move(path), std::move(pixels)};
    return {id};
}

TextureHandle SdlTextureStore::Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        Log::Error("Cannot load texture ", path, ": ", IMG_GetError());
        return {};
    }
    // Checked before ToRgba, so that an oversized picture is not copied a second time just to be
    // refused.
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
        Log::Error("Texture has a bad size (", loaded->w, " x ", loaded->h, "): ", path);
        SDL_FreeSurface(loaded);
        return {};
    }
    SDL_Surface* rgba = ToRgba(loaded);
    // No SDL_FreeSurface here: ToRgba has already freed the loaded surface.
    if (rgba == nullptr) {
        Log::Error("Cannot convert texture ", path, ": ", SDL_GetError());
        return {};
    }
    return Add(rgba, path, {});
}

// The caller's buffer must hold width * height * 4 bytes without row padding. It is copied, so it
// may go once this returns.
TextureHandle SdlTextureStore::Create(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || rgba == nullptr) {
        Log::Error("Cannot create a texture of ", width, " x ", height);
        return {};
    }
    // These bytes stay in the entry, because Combined needs them later and there is no file to
    // read them from.
    std::vector<std::uint8_t> pixels(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        Log::Error("Cannot create a texture of ", width, " x ", height, ": ", SDL_GetError());
        return {};
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    pixels.data() + static_cast<std::size_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    }
    SDL_UnlockSurface(surface);
    return Add(surface, {}, std::move(pixels));
}

TextureHandle SdlTextureStore::CreateStreaming(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("Cannot create a streaming texture of ", width, " x ", height);
        return {};
    }
    SDL_Texture* texture =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) {
        Log::Error("Cannot create a streaming texture: ", SDL_GetError());
        return {};
    }
    // Each pixel is meant to stay opaque, so copying without blending gives the same picture for
    // less work.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    void* pixels = nullptr;
    int pitch = 0;
    // Locked streaming memory does not come with defined contents, so both colour and alpha are
    // written for each pixel.
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < height; ++y) {
            auto* row = static_cast<std::uint8_t*>(pixels) + static_cast<std::size_t>(y) * pitch;
            for (int x = 0; x < width; ++x) row[x * 4 + 3] = 0xFF, row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 0;
        }
        SDL_UnlockTexture(texture);
    }
    // Marked opaque by agreement, not by a scan: whoever writes frames into it must keep alpha at
    // 255. It is not put in mUniform, since the first real frame would make that colour wrong.
    mOpaque.insert(texture);
    const std::uint32_t id = mNextId++;
    mTextures[id] = Entry{texture, TextureSize{width, height}, {}, {}};
    return {id};
}

// The texture itself stays alive; onDestroy is reused only to make the listener drop copies of the
// old content. An unknown handle is ignored.
void SdlTextureStore::ContentChanged(TextureHandle texture) {
    const auto it = mTextures.find(texture.id);
    if (it != mTextures.end() && onDestroy) onDestroy(it->second.texture);
}

TextureSize SdlTextureStore::Size(TextureHandle texture) const {
    const auto it = mTextures.find(texture.id);
    return it == mTextures.end() ? TextureSize{} : it->second.size;
}

// Pairs that use the texture as either half go first: releasing id 3 also destroys (3, 7) and (5,
// 3). An id that is unknown or already released does nothing.
void SdlTextureStore::Release(TextureHandle texture) {
    const auto it = mTextures.find(texture.id);
    if (it == mTextures.end()) return;
    for (auto c = mCombined.begin(); c != mCombined.end();) {
        if (c->first.first == texture.id || c->first.second == texture.id) {
            Destroy(c->second);
            // erase returns the next element; stepping the erased iterator with ++ would be
            // undefined.
            c = mCombined.erase(c);
        } else {
            ++c;
        }
    }
    Destroy(it->second.texture);
    mTextures.erase(it);
}

SDL_Texture* SdlTextureStore::Get(TextureHandle texture) const {
    const auto it = mTextures.find(texture.id);
    return it == mTextures.end() ? nullptr : it->second.texture;
}

// Returns a copy even for kept pixels, which Combined relies on when it overwrites the alpha
// bytes. Loaded pictures are decoded from disk again, so their pixels need not stay in memory.
std::vector<std::uint8_t> SdlTextureStore::PixelsOf(const Entry& entry) const {
    if (!entry.pixels.empty()) return entry.pixels;
    SDL_Surface* loaded = IMG_Load(entry.path.c_str());
    if (loaded == nullptr) return {};
    SDL_Surface* rgba = ToRgba(loaded);
    if (rgba == nullptr) return {};
    auto out = CopyRgba(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

SDL_Texture* SdlTextureStore::Combined(TextureHandle color, TextureHandle alpha) {
    SDL_Texture* plain = Get(color);
    const auto a = mTextures.find(alpha.id);
    // An unknown colour handle gives null, an unknown alpha handle gives the plain colour texture.
    if (plain == nullptr || a == mTextures.end()) return plain;
    // The order matters: (2, 5) takes its colour from 2 and its transparency from 5, and is a
    // different picture from (5, 2).
    const auto key = std::make_pair(color.id, alpha.id);
    if (const auto found = mCombined.find(key); found != mCombined.end()) return found->second;

    const Entry& c = mTextures.at(color.id);
    std::vector<std::uint8_t> rgb = PixelsOf(c);
    const std::vector<std::uint8_t> mask = PixelsOf(a->second);
    SDL_Texture* combined = nullptr;
    if (!rgb.empty() && !mask.empty()) {
        // The alpha half may have another size: sample it to the colour half's grid.
        const int w = c.size.width, h = c.size.height;
        const int aw = a->second.size.width, ah = a->second.size.height;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Nearest sample, rounded down so it stays inside the mask. With a 200 x 100
                // picture and a 50 x 50 mask, x = 30, y = 40 reads column 30 * 50 / 200 = 7 of row
                // 40 * 50 / 100 = 20, so src = (20 * 50 + 7) * 4 = 4028.
                const std::size_t src = (static_cast<std::size_t>(y * ah / h) * aw + x * aw / w) * 4;
                // A grey mask carries its transparency in the red channel, a real one in alpha.
                const std::uint8_t value = mask[src + 3] == 255 ? mask[src] : mask[src + 3];
                // The mask replaces the colour picture's own alpha; the two are not multiplied.
                rgb[(static_cast<std::size_t>(y) * w + x) * 4 + 3] = value;
            }
        }
        // The result is not entered in mOpaque, so IsOpaque reports false and it is not copied
        // without blending.
        combined = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (combined != nullptr) {
            SDL_UpdateTexture(combined, nullptr, rgb.data(), w * 4);
            SDL_SetTextureBlendMode(combined, SDL_BLENDMODE_BLEND);
        }
    }
    if (combined == nullptr) {
        Log::Warning("Cannot combine texture ", color.id, " with alpha texture ", alpha.id);
        return plain;
    }
    mCombined[key] = combined;
    return combined;
}

}  // namespace engine
