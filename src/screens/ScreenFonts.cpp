/*
 * Moves the bold labels under an object to the bold face of the stored language, leaving labels in
 * other faces alone. Store a new language before calling SwapBoldFonts.
 */
#include "screens/ScreenFonts.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/render/Text.h"
#include "engine/ui/Label.h"
#include "persist/GPrefs.h"

namespace brindlex {

namespace {
const char* BoldOf(ELanguage language) {
    switch (language) {
        case ELanguage::China: return engine::fonts::kSimplifiedChineseBold;
        case ELanguage::Japan: return engine::fonts::kJapaneseBold;
        default: return engine::fonts::kTraditionalChineseBold;
    }
}

// Must list each face BoldOf can return; a label moved to an unlisted face would not be recognised
// at the next language change.
bool IsBoldFace(const std::string& font) {
    return font == engine::fonts::kTraditionalChineseBold || font == engine::fonts::kSimplifiedChineseBold ||
           font == engine::fonts::kJapaneseBold;
}
}  // namespace

void SwapBoldFonts(engine::SceneObject* root) {
    if (root == nullptr) return;
    const std::string target = BoldOf(GPrefs::Language());
    for (engine::Label* label : root->GetComponentsInChildren<engine::Label>(true))
        if (IsBoldFace(label->Font()) && label->Font() != target) label->SetFont(target);
}

}  // namespace brindlex
