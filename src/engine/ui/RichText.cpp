/*
 * Turns label markup into coloured runs in one pass from left to right. ParseRichTextLinks does
 * the scanning; ParseRichText drops the links from its result, and StripRichText keeps only the
 * text. Plain text is tracked by its start position and becomes a run when a recognised tag or the
 * end of the text is reached.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <string_view>

namespace engine {

namespace {

bool IsStyleTag(std::string_view tag) {
    static constexpr std::array<std::string_view, 14> kTags = {"b", "/b", "i", "/i", "u", "/u", "s", "/s",
                                                               "sub", "/sub", "sup", "/sup", "c", "/c"};
    for (auto t : kTags)
        if (tag == t) return true;
    return tag == "/url" || tag.substr(0, 4) == "url=";
}

void Append(std::vector<LinkedRun>& runs, std::string_view text, const Color& color, const std::string& url) {
    if (text.empty()) return;
    // A tag that changes neither colour nor link leaves no split: "a[b]c" gives the single run
    // "ac".
    if (!runs.empty() && runs.back().run.color == color && runs.back().url == url) runs.back().run.text += text;
    else runs.push_back({{std::string(text), color}, url});
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, const Color& baseColor) {
    std::vector<TextRun> runs;
    for (auto& linked : ParseRichTextLinks(text, baseColor)) {
        // Runs that were separated only by a link boundary become one again.
        if (!runs.empty() && runs.back().color == linked.run.color) runs.back().text += linked.run.text;
        else runs.push_back(std::move(linked.run));
    }
    return runs;
}

std::vector<LinkedRun> ParseRichTextLinks(const std::string& text, const Color& baseColor) {
    std::vector<LinkedRun> runs;
    // The base colour at the bottom is never popped, so back() is always valid; a surplus "[-]" is
    // removed without any effect.
    std::vector<Color> stack{baseColor};
    std::string url;
    std::size_t i = 0;
    std::size_t plainStart = 0;
    while (i < text.size()) {
        if (text[i] != '[') {
            ++i;
            continue;
        }
        const std::size_t close = text.find(']', i + 1);
        // Without another closing bracket no tag can follow, so the last Append takes the rest as
        // text.
        if (close == std::string::npos) break;
        const std::string_view tag(text.data() + i + 1, close - i - 1);
        bool consumed = true;
        if (tag == "-") {
            // The text before a tag is stored first, while the colour and link that apply to it
            // are still set.
            Append(runs, std::string_view(text).substr(plainStart, i - plainStart), stack.back(), url);
            if (stack.size() > 1) stack.pop_back();
        } else if (const auto color = ParseHexColor(tag)) {
            Append(runs, std::string_view(text).substr(plainStart, i - plainStart), stack.back(), url);
            // The tag's colour keeps the label's own alpha unless it gives one.
            Color c = *color;
            if (tag.size() == 6) c.a = baseColor.a;
            stack.push_back(c);
        } else if (IsStyleTag(tag)) {
            Append(runs, std::string_view(text).substr(plainStart, i - plainStart), stack.back(), url);
            // Links do not nest: a second "[url=..]" replaces the first, and one "[/url]" ends the
            // link.
            if (tag == "/url") url.clear();
            else if (tag.substr(0, 4) == "url=") url = std::string(tag.substr(4));
        } else {
            consumed = false;
        }
        if (consumed) {
            i = close + 1;
            plainStart = i;
        } else {
            // Steps over the bracket alone, so a tag further in is still found: "[x[b]" leaves
            // "[x".
            ++i;
        }
    }
    Append(runs, std::string_view(text).substr(plainStart), stack.back(), url);
    return runs;
}

std::string StripRichText(const std::string& text) {
    std::string out;
    for (const auto& run : ParseRichText(text, Color::White())) out += run.text;
    return out;
}

}  // namespace engine
