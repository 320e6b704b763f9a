#pragma once
// Opens the Noto CJK faces by the engine's font names: one TTF_Font per name,
// set to the size asked for. Every open face of the CJK collection costs about
// 2.5 MB, so a face per size would grow with every size a screen uses.

#include <SDL_ttf.h>

#include <map>
#include <string>

namespace engine {

class SdlFonts {
public:
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Null only if no face can be opened at all (logged once per name). The
    // font is at `pixelSize` until the next Get of the same name.
    TTF_Font* Get(const std::string& name, int pixelSize);
    // Faces open now (one per name asked for).
    std::size_t OpenFaces() const { return mFonts.size(); }

    // File and face index inside the collection for a font name; unknown names
    // fall back to traditional Chinese.
    struct Face {
        std::string file;
        long index = 0;
    };
    static Face FaceFor(const std::string& name);

private:
    bool mInitialised = false;
    struct Open {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    std::map<std::string, Open> mFonts;
    std::map<std::string, bool> mWarned;
};

}  // namespace engine
