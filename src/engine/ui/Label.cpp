#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiContext.h"

namespace engine {

Label::Label() {
    RegisterMethod("FinishTypewriter", [this] { FinishTypewriter(); });
}

void Label::SetText(std::string text) {
    if (text == mText) return;
    mText = std::move(text);
    mTypeElapsed = 0.0;
}

void Label::StartTypewriter(float charactersPerSecond) {
    mTypeRate = std::isfinite(charactersPerSecond) && charactersPerSecond > 0.0f ? charactersPerSecond : 0.0f;
    mTypeElapsed = 0.0;
}

void Label::FinishTypewriter() { mTypeRate = 0.0f; }

int Label::TotalCharacters() const {
    return CountCodepoints(mRichText ? StripRichText(mText) : mText);
}

int Label::VisibleCharacters() const {
    const int total = TotalCharacters();
    if (mTypeRate <= 0.0f) return total;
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
    block.visibleCodepoints = -1;
    const TextExtent extent = renderer->MeasureText(block);
    return {mMaxWidth > 0.0f ? mMaxWidth : extent.width, extent.height};
}

void Label::Draw(WidgetDrawContext& ctx) {
    if (mText.empty()) return;
    TextCommand text;
    // Runs carry the label colour without alpha; alpha (with the panel's) is the tint.
    const Color c = GetColor();
    text.block = Block(Color{c.r, c.g, c.b, 1.0f});
    if (text.block.runs.empty()) return;
    text.toCanvas = ctx.toCanvas;
    text.tint = Color{1.0f, 1.0f, 1.0f, c.a * ctx.panelAlpha};
    ctx.list.AddText(ctx.Order(Depth()), std::move(text));
}

}  // namespace engine
