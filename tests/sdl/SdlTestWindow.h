#pragma once
// Opens a 540 x 960 window on SDL's offscreen driver (no display needed).

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlWindow.h"

namespace sdltest {

inline std::unique_ptr<engine::SdlWindow> OpenOffscreen(int w = 540, int h = 960) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlWindowOptions options;
    options.width = w;
    options.height = h;
    options.software = true;
    return engine::SdlWindow::Open(options);
}

// The logo video of the content build.
inline std::string LogoVideo() { return std::string(BRX_BUILT_DATA_DIR) + "/Resources/video/zarel.mp4"; }

// Pixels of the window's w x h picture now of colour `rgb` (0xRRGGBB), read back from the renderer.
inline int CountWindowPixels(SDL_Renderer* renderer, int w, int h, std::uint32_t rgb) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) return -1;
    int n = 0;
    for (std::uint32_t v : px) n += (v & 0xFFFFFFu) == rgb;
    return n;
}

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

// Reads pixels of a PNG written by the renderer.
class Picture {
public:
    explicit Picture(const std::string& path);
    ~Picture();
    bool Ok() const { return mSurface != nullptr; }
    int Width() const;
    int Height() const;
    Pixel At(int x, int y) const;
    // Pixels in the rectangle whose colour is far from `background`.
    int CountDifferent(int x0, int y0, int x1, int y1, Pixel background, int tolerance = 60) const;

private:
    SDL_Surface* mSurface = nullptr;
};

std::string TempPath(const std::string& name);

}  // namespace sdltest
