#pragma once
// Opens the Noto CJK faces by the engine's font names, one TTF_Font per size.

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace engine {

class SdlFonts {
public:
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Null only if no face can be opened at all (logged once per name).
    TTF_Font* Get(const std::string& name, int pixelSize);

    // File and face index inside the collection for a font name; unknown names
    // fall back to traditional Chinese.
    struct Face {
        std::string file;
        long index = 0;
    };
    static Face FaceFor(const std::string& name);

private:
    bool mInitialised = false;
    std::map<std::pair<std::string, int>, TTF_Font*> mFonts;
    std::map<std::string, bool> mWarned;
};

}  // namespace engine
