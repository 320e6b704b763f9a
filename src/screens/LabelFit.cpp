#include "screens/LabelFit.h"

#include "engine/ui/Label.h"

namespace brindlex {

namespace {
// The text on one line, unwrapped.
float OneLineWidth(const engine::Label& label) {
    engine::Label probe;
    probe.SetFont(label.Font());
    probe.SetFontSize(label.FontSize());
    probe.SetText(label.Text());
    return probe.DrawnSize().x;
}

bool Fits(const engine::Label& label, const LabelRoom& room) {
    const engine::Point2 size = label.DrawnSize();
    // Some room to spare: the window draws at its own scale, which rounds differently.
    if (room.oneLine && label.MaxWidth() > 0 && OneLineWidth(label) > label.MaxWidth() * 0.95f) return false;
    // A wrapping label reports its wrap width; only its height can overflow.
    const bool wide = room.width > 0 && label.MaxWidth() <= 0 && size.x > room.width;
    const bool tall = room.height > 0 && size.y > room.height;
    return !wide && !tall;
}
}  // namespace

void FitLabelWidth(engine::Label& label, int size, float width, int smallest) {
    label.SetFontSize(size);
    while (width > 0.0f && label.DrawnSize().x > width && label.FontSize() > smallest)
        label.SetFontSize(label.FontSize() - 1);
}

void FitLabel(engine::Label& label, int layoutSize, const LabelRoom& room) {
    label.SetFontSize(layoutSize);
    while (label.FontSize() > room.smallest && !Fits(label, room)) label.SetFontSize(label.FontSize() - 1);
}

}  // namespace brindlex
