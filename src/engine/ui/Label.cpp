/*
 * Builds a text block from the label's text and settings, for drawing, for measuring and for
 * finding links. The typewriter is a rate and an elapsed time: Update() adds the time, and Block()
 * turns both into the number of characters to show. LinkAt() lays the text out again and looks for
 * the segment under the point, so its font, size, alignment and width have to match those Block()
 * uses.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/CanvasTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiContext.h"

namespace engine {

Label::Label() {
    RegisterMethod("FinishTypewriter", [this] { FinishTypewriter(); });
}

void Label::SetText(std::string text) {
    // Setting the same text again does not restart the typewriter.
    if (text == mText) return;
    mText = std::move(text);
    mTypeElapsed = 0.0;
}

void Label::StartTypewriter(float charactersPerSecond) {
    mTypeRate = std::isfinite(charactersPerSecond) && charactersPerSecond > 0.0f ? charactersPerSecond : 0.0f;
    mTypeElapsed = 0.0;
}

// A zero rate means no typewriter, so the whole text shows.
void Label::FinishTypewriter() { mTypeRate = 0.0f; }

int Label::TotalCharacters() const {
    // Markup is stripped first, so tags take no typing time.
    return CountCodepoints(mRichText ? StripRichText(mText) : mText);
}

int Label::VisibleCharacters() const {
    const int total = TotalCharacters();
    if (mTypeRate <= 0.0f) return total;
    // At 20 characters a second, 0.75 s shows 15; the cap holds once the text is complete.
    return std::min(total, static_cast<int>(mTypeElapsed * mTypeRate));
}

void Label::Update() {
    if (mTypeRate > 0.0f) mTypeElapsed += Time::DeltaTime();
}

TextBlock Label::Block(const Color& tint) const {
    TextBlock block;
    if (mRichText) block.runs = ParseRichText(mText, tint);
    else if (!mText.empty()) block.runs = {{mText, tint}};
    block.font = mFont;
    block.pixelSize = mFontSize;
    block.align = mAlign;
    block.maxWidth = mMaxWidth;
    block.visibleCodepoints = mTypeRate > 0.0f ? VisibleCharacters() : -1;
    return block;
}

Point2 Label::DrawnSize() const {
    Renderer* renderer = UiContext::GetRenderer();
    if (renderer == nullptr || mText.empty()) return {mMaxWidth, 0.0f};
    TextBlock block = Block(Color::White());
    // Measures the whole text, so the size stays fixed while characters appear.
    block.visibleCodepoints = -1;
    const TextExtent extent = renderer->MeasureText(block);
    return {mMaxWidth > 0.0f ? mMaxWidth : extent.width, extent.height};
}

std::string Label::LinkAt(Point2 canvasPoint) const {
    Renderer* renderer = UiContext::GetRenderer();
    if (!mRichText || mText.empty() || renderer == nullptr || Owner() == nullptr) return {};
    const std::vector<LinkedRun> linked = ParseRichTextLinks(mText, Color::White());
    bool anyLink = false;
    for (const auto& l : linked) anyLink = anyLink || !l.url.empty();
    if (!anyLink) return {};

    // Each run gets a colour of its own, so a laid-out segment tells which run it came from.
    TextBlock block;
    block.font = mFont;
    block.pixelSize = mFontSize;
    block.align = mAlign;
    // Run 300 becomes red 44 and green 1 (in 255ths), since 300 = 1 * 256 + 44; the hit test below
    // reverses this.
    for (std::size_t i = 0; i < linked.size(); ++i)
        block.runs.push_back({linked[i].run.text, Color{static_cast<float>(i % 256) / 255.0f,
                                                        static_cast<float>(i / 256 % 256) / 255.0f, 0.0f, 1.0f}});
    const auto measure = [&](std::string_view piece) {
        TextBlock one;
        one.font = mFont;
        one.pixelSize = mFontSize;
        one.runs = {{std::string(piece), Color::White()}};
        return renderer->MeasureText(one).width;
    };
    TextBlock probe = block;
    probe.runs = {{"Ag", Color::White()}};
    const float lineHeight = renderer->MeasureText(probe).height;
    if (lineHeight <= 0.0f) return {};
    const TextLayout layout = LayoutText(block, mMaxWidth, lineHeight, measure);

    Affine2 toLocal;
    if (!CanvasTransformOf(*Owner()).Inverse(toLocal)) return {};
    const Point2 local = toLocal.Apply(canvasPoint);
    // The text is centred on the origin: with a layout 100 wide, local x -30 is 20 from the left.
    const float x = local.x + layout.width * 0.5f;
    const float y = layout.Height() * 0.5f - local.y;  // from the top, downwards
    if (x < 0.0f || y < 0.0f) return {};
    const auto lineIndex = static_cast<std::size_t>(y / lineHeight);
    if (lineIndex >= layout.lines.size()) return {};
    const TextLine& line = layout.lines[lineIndex];
    for (const auto& seg : line.segments) {
        const float left = line.offset + seg.x;
        // The right edge is exclusive, so two segments that touch never both claim a point.
        if (x < left || x >= left + seg.width) continue;
        const auto index = static_cast<std::size_t>(std::lround(seg.color.r * 255.0f)) +
                           256 * static_cast<std::size_t>(std::lround(seg.color.g * 255.0f));
        return index < linked.size() ? linked[index].url : std::string();
    }
    return {};
}

void Label::Draw(WidgetDrawContext& ctx) {
    if (mText.empty()) return;
    TextCommand text;
    // Runs carry the label colour without alpha; alpha (with the panel's) is the tint.
    const Color c = GetColor();
    text.block = Block(Color{c.r, c.g, c.b, 1.0f});
    if (text.block.runs.empty()) return;
    text.toCanvas = ctx.toCanvas;
    // Label alpha 0.5 in a panel at 0.5 gives 0.25.
    text.tint = Color{1.0f, 1.0f, 1.0f, c.a * ctx.panelAlpha};
    ctx.list.AddText(ctx.Order(Depth()), std::move(text));
}

}  // namespace engine
