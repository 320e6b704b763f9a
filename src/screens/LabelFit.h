#pragma once
// A label whose text changes with the language keeps to its plate: its font
// steps down from the layout's size until the drawn text is no wider than the
// room it has (it needs a renderer to measure; without one the size stays).

namespace engine {
class Label;
}

namespace brindlex {

constexpr int kSmallestFitSize = 20;

// Sets `size`, then steps down to `smallest` while the text is wider than
// `width` (0 = any width).
void FitLabelWidth(engine::Label& label, int size, float width, int smallest = kSmallestFitSize);

// The room of a label that may also wrap: a wrapping label is measured by
// its height, or kept to one line.
struct LabelRoom {
    float width = 0;   // 0: any width (a wrapping label keeps to its wrap width anyway)
    float height = 0;  // 0: any height
    int smallest = 18;
    bool oneLine = false;  // a wrapping label (kept for its left edge) that must not wrap
};

void FitLabel(engine::Label& label, int layoutSize, const LabelRoom& room);

}  // namespace brindlex
