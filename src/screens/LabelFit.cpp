#include "screens/LabelFit.h"

#include "engine/ui/Label.h"

namespace brindlex {

void FitLabelWidth(engine::Label& label, int size, float width, int smallest) {
    label.SetFontSize(size);
    while (width > 0.0f && label.DrawnSize().x > width && label.FontSize() > smallest)
        label.SetFontSize(label.FontSize() - 1);
}

}  // namespace brindlex
