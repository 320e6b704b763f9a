#include "SdlTestWindow.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

namespace sdltest {

Picture::Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded) {
        mSurface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
    }
}

Picture::~Picture() {
    if (mSurface) SDL_FreeSurface(mSurface);
}

int Picture::Width() const { return mSurface ? mSurface->w : 0; }
int Picture::Height() const { return mSurface ? mSurface->h : 0; }

Pixel Picture::At(int x, int y) const {
    if (!mSurface || x < 0 || y < 0 || x >= mSurface->w || y >= mSurface->h) return {};
    const auto* p = static_cast<const Uint8*>(mSurface->pixels) + y * mSurface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

int Picture::CountDifferent(int x0, int y0, int x1, int y1, Pixel bg, int tolerance) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Pixel p = At(x, y);
            if (std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > tolerance) ++count;
        }
    return count;
}

std::string TempPath(const std::string& name) {
    const auto dir = std::filesystem::path(BRX_BINARY_DIR) / "test-output" / "sdl";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

}  // namespace sdltest
