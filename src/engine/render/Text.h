#pragma once
// A request to draw a block of text: coloured runs, one font and size,
// wrapped to a width and aligned inside its block.

#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// Faces known to every backend. Latin comes from the same fonts.
namespace fonts {
inline constexpr const char* kTraditionalChinese = "TC";
inline constexpr const char* kSimplifiedChinese = "SC";
inline constexpr const char* kJapanese = "JP";
inline constexpr const char* kTraditionalChineseBold = "TC-Bold";
inline constexpr const char* kSimplifiedChineseBold = "SC-Bold";
inline constexpr const char* kJapaneseBold = "JP-Bold";
}  // namespace fonts

enum class TextAlign { Left, Center, Right };

struct TextRun {
    std::string text;  // UTF-8
    Color color;
    bool operator==(const TextRun&) const = default;
};

struct TextBlock {
    std::vector<TextRun> runs;
    std::string font = fonts::kTraditionalChinese;
    int pixelSize = 32;
    TextAlign align = TextAlign::Center;
    float maxWidth = 0.0f;        // canvas units; 0 = no wrapping
    int visibleCodepoints = -1;   // typewriter reveal; -1 = all
    bool operator==(const TextBlock&) const = default;

    std::string PlainText() const;
};

// Counts UTF-8 code points; stray continuation bytes count as one each.
int CountCodepoints(const std::string& utf8);

}  // namespace engine
