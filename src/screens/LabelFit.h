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

}  // namespace brindlex
