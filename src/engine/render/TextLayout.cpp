/*
 * Lays a text block out in lines by a greedy pass over tokens. Tokenize cuts the runs into words,
 * spaces and newlines and marks words that must stay with the one before. LayoutText places them
 * one by one, opening a line when the next unit would overrun the width and calling SplitWord for
 * a word wider than a line. Trailing spaces are trimmed before lines are aligned. Reveal comes
 * last, so hidden text still shapes the layout.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

enum class TokenKind { Word, Space, Newline };

struct Token {
    std::string text;
    Color color;
    TokenKind kind = TokenKind::Word;
    bool glued = false;  // no line break between this word and the one before
};

std::size_t CodepointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // stray byte: take it alone
}

// Decodes the code point at i (0xFFFD for broken sequences).
char32_t Decode(const std::string& s, std::size_t i, std::size_t len) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (len == 1) return lead < 0x80 ? lead : 0xFFFD;
    if (i + len > s.size()) return 0xFFFD;
    // The mask strips the length bits from the lead byte: for len 3, 0xFF >> 4 leaves the low four
    // bits.
    char32_t cp = lead & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Tokenize makes each such code point a word of its own, which lets a line break fall on either
// side of it.
bool BreaksAround(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Closing punctuation, small kana and marks that must not start a line.
bool NoLineStart(char32_t cp) {
    static constexpr std::u32string_view kSet =
        U"!%),.:;?]}\u00A2\u00B0\u2019\u201D\u2025\u2026\u2030\u2032\u2033\u3001\u3002\u3005\u3009\u300B\u300D"
        U"\u300F\u3011\u3015\u3017\u3019\u301C\u301E\u301F\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085"
        U"\u3087\u308E\u3095\u3096\u309D\u309E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE"
        U"\u30F5\u30F6\u30FB\u30FC\u30FD\u30FE\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D"
        U"\uFF5E\uFF61\uFF63\uFF64";
    return kSet.find(cp) != std::u32string_view::npos;
}

// Opening brackets and quotes and currency signs that must not end a line.
bool NoLineEnd(char32_t cp) {
    static constexpr std::u32string_view kSet =
        U"$([{\u00A3\u00A5\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF04\uFF08"
        U"\uFF3B\uFF5B\uFF62\uFFE1\uFFE5";
    return kSet.find(cp) != std::u32string_view::npos;
}

char32_t LastCodepoint(const std::string& s) {
    std::size_t i = s.size();
    while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) --i;
    if (i == 0) return 0;
    --i;
    return Decode(s, i, std::min(CodepointLength(static_cast<unsigned char>(s[i])), s.size() - i));
}

// A word grows by appending until a space, a newline, a colour change or a character that breaks
// on its own. Words are split by colour because a segment holds a single colour.
std::vector<Token> Tokenize(const TextBlock& block) {
    std::vector<Token> tokens;
    for (const auto& run : block.runs) {
        const std::string& s = run.text;
        std::size_t i = 0;
        while (i < s.size()) {
            std::size_t len = std::min(CodepointLength(static_cast<unsigned char>(s[i])), s.size() - i);
            const char32_t cp = Decode(s, i, len);
            if (cp == 0xFFFD && len > 1) len = 1;
            const std::string piece = s.substr(i, len);
            i += len;
            if (cp == '\n') {
                tokens.push_back({"", run.color, TokenKind::Newline});
            } else if (cp == '\r') {
                continue;
            } else if (cp == ' ' || cp == '\t') {
                tokens.push_back({" ", run.color, TokenKind::Space});
            } else if (BreaksAround(cp) || tokens.empty() || tokens.back().kind != TokenKind::Word ||
                       !(tokens.back().color == run.color) || BreaksAround(Decode(tokens.back().text, 0,
                           CodepointLength(static_cast<unsigned char>(tokens.back().text[0]))))) {
                // A closing mark sticks to the word before it, and any word sticks to an opening
                // bracket before it. A space between them ends the bond, as the previous token is
                // then no word.
                const bool glued = !tokens.empty() && tokens.back().kind == TokenKind::Word &&
                                   (NoLineStart(cp) || NoLineEnd(LastCodepoint(tokens.back().text)));
                tokens.push_back({piece, run.color, TokenKind::Word, glued});
            } else {
                tokens.back().text += piece;
            }
        }
    }
    return tokens;
}

// Splits a word too wide for one line into pieces that fit (at least one code point each).
std::vector<std::string> SplitWord(const std::string& word, float maxWidth, const TextMeasure& measure) {
    std::vector<std::string> pieces;
    std::string current;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t len = std::min(CodepointLength(static_cast<unsigned char>(word[i])), word.size() - i);
        const std::string next = current + word.substr(i, len);
        // Measures the whole piece each time instead of adding up character widths. With
        // characters 10 wide and a limit of 25, "abcde" gives "ab", "cd", "e". Without the empty
        // check, a first character that is too wide would push an empty piece.
        if (!current.empty() && measure(next) > maxWidth) {
            pieces.push_back(current);
            current = word.substr(i, len);
        } else {
            current = next;
        }
        i += len;
    }
    if (!current.empty()) pieces.push_back(current);
    return pieces;
}

void AppendToLine(TextLine& line, const std::string& text, const Color& color, float width) {
    // Merges only when the last segment has the same colour and ends exactly at the line's end;
    // otherwise a new segment starts at line.width.
    if (!line.segments.empty() && line.segments.back().color == color &&
        line.segments.back().x + line.segments.back().width == line.width) {
        line.segments.back().text += text;
        line.segments.back().width += width;
    } else {
        line.segments.push_back({text, color, line.width, width});
    }
    line.width += width;
}

void TrimTrailingSpace(TextLine& line, const TextMeasure& measure) {
    // Spaces go one at a time, and an emptied segment is removed, so the loop can reach back into
    // the segment before it. The rest is measured again and the line shrinks by the difference.
    while (!line.segments.empty()) {
        TextSegment& last = line.segments.back();
        if (last.text.empty() || last.text.back() != ' ') break;
        last.text.pop_back();
        const float w = last.text.empty() ? 0.0f : measure(last.text);
        line.width -= last.width - w;
        last.width = w;
        if (last.text.empty()) line.segments.pop_back();
    }
}

// Keeps only the first `visible` code points, positions unchanged.
void Reveal(TextLayout& layout, int visible, const TextMeasure& measure) {
    // Lines past the limit lose their segments but stay in the list, so Height() does not change
    // while text is revealed.
    int left = visible;
    for (auto& line : layout.lines) {
        std::vector<TextSegment> kept;
        for (auto& seg : line.segments) {
            if (left <= 0) break;
            const int n = CountCodepoints(seg.text);
            if (n <= left) {
                left -= n;
                kept.push_back(seg);
                continue;
            }
            std::size_t cut = 0;
            for (int k = 0; k < left && cut < seg.text.size(); ++k)
                cut += std::min(CodepointLength(static_cast<unsigned char>(seg.text[cut])), seg.text.size() - cut);
            seg.text.resize(cut);
            seg.width = measure(seg.text);
            left = 0;
            kept.push_back(seg);
        }
        line.segments = std::move(kept);
    }
}

}  // namespace

TextLayout LayoutText(const TextBlock& block, float maxWidth, float lineHeight, const TextMeasure& measure) {
    TextLayout layout;
    layout.lineHeight = lineHeight;
    const std::vector<Token> tokens = Tokenize(block);
    // A block without tokens has no lines at all and a height of 0.
    if (tokens.empty()) return layout;

    // Width of the words from i on that may not be parted from each other.
    auto unitWidth = [&](std::size_t i) {
        float w = measure(tokens[i].text);
        for (std::size_t k = i + 1; k < tokens.size() && tokens[k].glued; ++k) w += measure(tokens[k].text);
        return w;
    };

    // Holds the verdict for the current unit: set at its first word and read by the glued words
    // that follow.
    bool unitFits = true;
    layout.lines.emplace_back();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // Taken afresh each round, because emplace_back may move the lines in memory.
        TextLine* line = &layout.lines.back();
        if (token.kind == TokenKind::Newline) {
            TrimTrailingSpace(*line, measure);
            layout.lines.emplace_back();
            continue;
        }
        if (token.kind == TokenKind::Space && line->segments.empty() && layout.lines.size() > 1 &&
            maxWidth > 0.0f) {
            continue;  // no leading space on a wrapped line
        }
        const float w = measure(token.text);
        // Words glued together wrap as one unit; a unit wider than a line breaks as loose words.
        float need = w;
        // The first word reserves room for its whole unit: at width 80 of 100, a word of 20 with a
        // glued mark of 10 needs 110, so both move to the next line.
        if (token.kind == TokenKind::Word && !token.glued) {
            const float unit = unitWidth(i);
            unitFits = maxWidth <= 0.0f || unit <= maxWidth;
            if (unitFits) need = unit;
        }
        // Spaces never wrap; one that overruns the edge is trimmed when the line ends. Glued words
        // skip the test when their unit fits, as the first word already made room.
        const bool wraps = token.kind == TokenKind::Word && maxWidth > 0.0f && !(token.glued && unitFits) &&
                           line->width + need > maxWidth;
        if (wraps) {
            if (!line->segments.empty()) {
                TrimTrailingSpace(*line, measure);
                layout.lines.emplace_back();
                line = &layout.lines.back();
            }
            if (w > maxWidth) {
                const auto pieces = SplitWord(token.text, maxWidth, measure);
                // The first piece goes on the current line, empty by now, and the last leaves its
                // line open for the tokens that follow.
                for (std::size_t p = 0; p < pieces.size(); ++p) {
                    if (p > 0) {
                        layout.lines.emplace_back();
                        line = &layout.lines.back();
                    }
                    AppendToLine(*line, pieces[p], token.color, measure(pieces[p]));
                }
                continue;
            }
        }
        AppendToLine(*line, token.text, token.color, w);
    }
    TrimTrailingSpace(layout.lines.back(), measure);

    float widest = 0.0f;
    for (const auto& line : layout.lines) widest = std::max(widest, line.width);
    layout.width = maxWidth > 0.0f ? maxWidth : widest;
    for (auto& line : layout.lines) {
        const float room = layout.width - line.width;
        line.offset = block.align == TextAlign::Left ? 0.0f : block.align == TextAlign::Center ? room * 0.5f : room;
    }
    if (block.visibleCodepoints >= 0) Reveal(layout, block.visibleCodepoints, measure);
    return layout;
}

}  // namespace engine
