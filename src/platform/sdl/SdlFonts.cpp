/*
 * Opens fonts on demand and keeps one open per name, resizing it in place when another size is
 * asked for. FaceFor turns a name into a collection file and face index; Get looks in mFonts first
 * and opens a face only when the name is not there. The destructor closes the fonts, so pointers
 * from Get must not outlive the object.
 */
#include "platform/sdl/SdlFonts.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/render/Text.h"

namespace engine {

namespace {
constexpr const char* kRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
// Face order inside the Noto Sans CJK collections.
constexpr long kJapaneseFace = 0;
constexpr long kSimplifiedFace = 2;
constexpr long kTraditionalFace = 3;
constexpr int kMaxPixelSize = 512;
}  // namespace

SdlFonts::SdlFonts() {
    mInitialised = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!mInitialised) Log::Error("Cannot start the font renderer: ", TTF_GetError());
}

SdlFonts::~SdlFonts() {
    for (auto& [name, open] : mFonts) TTF_CloseFont(open.font);
    mFonts.clear();
    // TTF_Quit is left to the window's shutdown: other users may share the library.
}

SdlFonts::Face SdlFonts::FaceFor(const std::string& name) {
    // The length test keeps a bare -Bold from counting as a bold name with an empty base.
    const bool bold = name.size() > 5 && name.compare(name.size() - 5, 5, "-Bold") == 0;
    const std::string base = bold ? name.substr(0, name.size() - 5) : name;
    long index = kTraditionalFace;
    if (base == fonts::kSimplifiedChinese) index = kSimplifiedFace;
    else if (base == fonts::kJapanese) index = kJapaneseFace;
    return {bold ? kBold : kRegular, index};
}

TTF_Font* SdlFonts::Get(const std::string& name, int pixelSize) {
    if (!mInitialised) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (const auto it = mFonts.find(name); it != mFonts.end()) {
        Open& open = it->second;
        if (open.size != pixelSize) {
            // On failure the old size stays recorded, so the font is returned at that size and the
            // next Get tries again.
            if (TTF_SetFontSize(open.font, pixelSize) == 0) open.size = pixelSize;
            else Log::Error("Cannot size font ", name, " to ", pixelSize, ": ", TTF_GetError());
        }
        return open.font;
    }

    const Face face = FaceFor(name);
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    // If the bold file cannot be opened, the regular one is tried at the same face index, so the
    // language variant stays the same.
    if (font == nullptr && face.file != kRegular) font = TTF_OpenFontIndex(kRegular, pixelSize, face.index);
    if (font == nullptr) {
        if (!mWarned[name]) {
            Log::Error("Cannot open font ", name, " (", face.file, "): ", TTF_GetError());
            mWarned[name] = true;
        }
        return nullptr;
    }
    mFonts[name] = {font, pixelSize};
    return font;
}

}  // namespace engine
