#pragma once
// A block of text: font, size, colour, alignment, wrapping width, colour
// markup (see RichText.h) and a typewriter reveal.

#include <string>

#include "engine/render/Text.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label : public Widget {
public:
    Label();

    const std::string& Text() const { return mText; }
    void SetText(std::string text);

    const std::string& Font() const { return mFont; }
    void SetFont(std::string font) { mFont = std::move(font); }
    int FontSize() const { return mFontSize; }
    void SetFontSize(int size) { mFontSize = size < 1 ? 1 : size; }
    TextAlign Alignment() const { return mAlign; }
    void SetAlignment(TextAlign align) { mAlign = align; }
    // Wrapping width in canvas units; 0 = one line per '\n'.
    float MaxWidth() const { return mMaxWidth; }
    void SetMaxWidth(float width) { mMaxWidth = width < 0.0f ? 0.0f : width; }
    bool RichText() const { return mRichText; }
    void SetRichText(bool on) { mRichText = on; }

    // Typewriter: reveals the text from the start at this many characters per
    // second of frame time; setting a new text restarts it.
    void StartTypewriter(float charactersPerSecond);
    // Shows everything now and stops revealing.
    void FinishTypewriter();
    bool IsTypewriting() const { return mTypeRate > 0.0f && VisibleCharacters() < TotalCharacters(); }
    int VisibleCharacters() const;
    int TotalCharacters() const;

    // The address of the [url=...] link drawn under a canvas point, "" when
    // the point is on no link (or there is no renderer to measure with).
    std::string LinkAt(Point2 canvasPoint) const;

    // What would be drawn (markup resolved, reveal applied).
    TextBlock Block(const Color& tint) const;
    Point2 DrawnSize() const override;
    void Draw(WidgetDrawContext& ctx) override;
    void Update() override;

private:
    std::string mText;
    std::string mFont = fonts::kTraditionalChinese;
    int mFontSize = 32;
    TextAlign mAlign = TextAlign::Center;
    float mMaxWidth = 0.0f;
    bool mRichText = true;
    float mTypeRate = 0.0f;
    double mTypeElapsed = 0.0;
};

}  // namespace engine
