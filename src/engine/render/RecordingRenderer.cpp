/*
 * Stands in for a drawing backend by estimating text sizes and keeping a sorted copy of the last
 * draw list.
 */
#include "engine/render/RecordingRenderer.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

TextExtent RecordingRenderer::MeasureText(const TextBlock& block) {
    const std::string text = block.PlainText();
    TextExtent extent;
    float line = 0.0f;
    float widest = 0.0f;
    int lines = text.empty() ? 0 : 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        // Continuation bytes add no width, so a multi-byte character advances once, at its lead
        // byte.
        if ((c & 0xC0) == 0x80) continue;
        const float advance = c < 0x80 ? block.pixelSize * 0.5f : static_cast<float>(block.pixelSize);
        // Wraps between any two characters, not at words: at pixelSize 32 and maxWidth 40, "abc"
        // reaches 32, then 48 > 40 moves the c to a second line.
        if (block.maxWidth > 0.0f && line + advance > block.maxWidth && line > 0.0f) {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
        }
        line += advance;
    }
    extent.width = std::max(widest, line);
    extent.lines = lines;
    extent.height = lines * block.pixelSize * 1.2f;
    return extent;
}

void RecordingRenderer::Render(const DrawList& list) {
    // The caller's list is const, so the copy is what gets sorted.
    mLast = list;
    mLast.Sort();
    ++mFrames;
}

bool RecordingRenderer::SaveScreenshot(const std::string& path) {
    Log::Error("This renderer draws no pixels; no screenshot written to ", path);
    return false;
}

}  // namespace engine
