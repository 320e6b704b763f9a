/*
 * Checks the calculations behind drawing without a window or a world: fitting the canvas, parsing
 * colours, inverting transforms, sorting draw commands and breaking text into lines. Most tests
 * run a table of inputs against results worked out by hand. The text tests pass Units as the
 * measuring function, so widths are plain character counts, and Lines flattens a layout into
 * strings for comparison.
 */
#include <gtest/gtest.h>

#include "engine/render/Canvas.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

TEST(CanvasViewport, LetterboxesToNineBySixteen) {
    // The canvas is 720 x 1280 and the smaller of the two ratios sets the scale. For 1000 x 960
    // that is 960 / 1280 = 0.75, so the width is 540 and each side bar (1000 - 540) / 2 = 230.
    struct Case {
        int w, h;
        float x, y, vw, vh;
    } cases[] = {
        {720, 1280, 0, 0, 720, 1280},
        {540, 960, 0, 0, 540, 960},
        {1000, 960, 230, 0, 540, 960},   // wide: bars left and right
        {1080, 2160, 0, 120, 1080, 1920}, // tall: bars of 1/18 top and bottom
    };
    for (const auto& c : cases) {
        const CanvasViewport v = CanvasViewport::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(v.x, c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.y, c.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.w, c.vw) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.h, c.vh) << c.w << "x" << c.h;
    }
    // A window without width gives scale 0 and not a failure.
    EXPECT_EQ(CanvasViewport::Fit(0, 100).scale, 0.0f);
}

TEST(CanvasViewport, WindowAndCanvasPointsRoundTrip) {
    const CanvasViewport v = CanvasViewport::Fit(1000, 960);
    // Canvas coordinates start at the centre with y upwards, window coordinates at the top left
    // with y downwards. The canvas corner therefore lands at the end of the left bar, at x 230.
    const Point2 topLeft = v.CanvasToWindow({-360, 640});
    EXPECT_FLOAT_EQ(topLeft.x, 230);
    EXPECT_FLOAT_EQ(topLeft.y, 0);
    const Point2 back = v.WindowToCanvas(v.CanvasToWindow({-18, -82}));
    EXPECT_NEAR(back.x, -18, 1e-3);
    EXPECT_NEAR(back.y, -82, 1e-3);
    EXPECT_FALSE(v.ContainsWindowPoint({100, 100}));  // on a bar
}

TEST(ParseHexColor, AcceptsSixOrEightHexDigitsOnly) {
    EXPECT_EQ(ParseHexColor("ff0000"), (Color{1, 0, 0, 1}));
    // Upper case is accepted, and the last two digits are the alpha: hex 80 is 128. With six
    // digits alpha is full.
    EXPECT_EQ(ParseHexColor("00FF0080"), Color::FromBytes(0, 255, 0, 128));
    for (const char* bad : {"", "ff00", "ff00zz", "ff0000f", "#ff0000", "-"}) EXPECT_FALSE(ParseHexColor(bad)) << bad;
}

TEST(Affine2, InverseUndoesRotationScaleAndMove) {
    // Read from right to left: the point is scaled first, then rotated, then moved.
    const Affine2 m = Affine2::Translation(10, -5) * Affine2::Rotation(0.7f) * Affine2::Scale(2, 3);
    Affine2 inv;
    ASSERT_TRUE(m.Inverse(inv));
    const Point2 p = inv.Apply(m.Apply({3, 4}));
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    // A zero scale flattens the plane and cannot be undone, so callers must check the result
    // before using inv.
    EXPECT_FALSE(Affine2::Scale(0, 1).Inverse(inv));
}

TEST(DrawList, SortsByPanelThenWidgetDepthThenOrderAdded) {
    DrawList list;
    auto add = [&](int panel, int widget, float tag) {
        // The tag is stored as the width of a rectangle centred on the origin, so twice the x of a
        // right-hand corner gives it back after sorting.
        list.AddQuad({panel, widget}, QuadCommand::Rect(Affine2{}, tag, 1, {}, Color::White()));
    };
    add(1, 0, 1);
    add(0, 9, 2);
    add(0, 3, 3);
    add(0, 3, 4);
    list.Sort();
    std::vector<float> order;
    for (const auto& item : list.Items()) order.push_back(std::get<QuadCommand>(item.command).corners[1].x * 2);
    // Tags 3 and 4 share panel 0 and depth 3 and keep the order they were added in, so the sort
    // must be stable. Tag 1 comes last despite depth 0, because its panel is higher.
    EXPECT_EQ(order, (std::vector<float>{3, 4, 2, 1}));
}

// Every character one unit wide makes widths easy to read.
float Units(std::string_view s) {
    // Counts codepoints and not bytes: a Japanese character takes three bytes in UTF-8 but is one
    // unit here.
    return static_cast<float>(CountCodepoints(std::string(s)));
}

std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.lines) {
        std::string s;
        for (const auto& seg : line.segments) s += seg.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayout, WrapsLatinAtSpacesAndCjkAnywhere) {
    struct Case {
        const char* text;
        // Zero means no wrapping, so only a line feed breaks the text. At 8, "one two" fits with 7
        // and the space at the break is dropped; at 3, "three" is too long for any line and is cut
        // into "thr" and "ee".
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 8, {"one two", "three"}},
        {"one two three", 3, {"one", "two", "thr", "ee"}},
        {"日本語のテキスト", 3, {"日本語", "のテキ", "スト"}},
        {"Po 去上班了", 5, {"Po 去上", "班了"}},
        {"a\nb", 0, {"a", "b"}},
        // Closing marks stay with the character before, opening ones with the one after.
        {"今日は休み。明日", 5, {"今日は休", "み。明日"}},
        {"加油！再来", 2, {"加", "油！", "再来"}},
        {"他说“好的”", 3, {"他说", "“好", "的”"}},
        {"ちょっと", 3, {"ちょっ", "と"}},
        {"字（注）", 3, {"字", "（注）"}},
        {"金額!!!!!", 3, {"金額", "!!!", "!!"}},  // a unit wider than a line still breaks
        {"", 5, {}},
    };
    for (const auto& c : cases) {
        TextBlock block;
        block.runs = {{c.text, Color::White()}};
        EXPECT_EQ(Lines(LayoutText(block, c.width, 10, Units)), c.lines) << c.text;
    }
}

TEST(TextLayout, AlignsLinesInsideTheWrapWidth) {
    TextBlock block;
    block.runs = {{"ab", Color::White()}};
    // The text is 2 wide in a width of 10, which leaves 8: half of it in front when centred, all
    // of it when aligned right.
    const std::pair<TextAlign, float> cases[] = {{TextAlign::Left, 0}, {TextAlign::Center, 4}, {TextAlign::Right, 8}};
    for (const auto& [align, offset] : cases) {
        block.align = align;
        const TextLayout layout = LayoutText(block, 10, 10, Units);
        EXPECT_FLOAT_EQ(layout.width, 10);
        EXPECT_FLOAT_EQ(layout.lines.at(0).offset, offset);
    }
}

TEST(TextLayout, KeepsRunColoursAndRevealsInPlace) {
    TextBlock block;
    block.runs = {{"red ", Color{1, 0, 0, 1}}, {"blue", Color{0, 0, 1, 1}}};
    TextLayout full = LayoutText(block, 0, 10, Units);
    ASSERT_EQ(full.lines.size(), 1u);
    ASSERT_EQ(full.lines[0].segments.size(), 2u);
    EXPECT_EQ(full.lines[0].segments[1].color, (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(full.lines[0].segments[1].x, 4);

    // Five codepoints are the four of "red " and one of "blue". Lines and positions are those of
    // the whole text, so words do not jump while text is being revealed.
    block.visibleCodepoints = 5;
    TextLayout partial = LayoutText(block, 0, 10, Units);
    EXPECT_EQ(Lines(partial), std::vector<std::string>{"red b"});
    EXPECT_FLOAT_EQ(partial.lines[0].segments[1].x, 4);  // same place as in the full text
    EXPECT_FLOAT_EQ(partial.width, full.width);
}

TEST(TextLayout, SurvivesBrokenUtf8) {
    TextBlock block;
    // The first part ends after two bytes of a three-byte character, and FF never occurs in valid
    // UTF-8. The test asks only that some line comes out, not what stands in for the bad bytes.
    block.runs = {{std::string("ok\xE6\x97", 4) + "\xFF end", Color::White()}};
    const TextLayout layout = LayoutText(block, 3, 10, Units);
    EXPECT_FALSE(layout.lines.empty());
}

}  // namespace
