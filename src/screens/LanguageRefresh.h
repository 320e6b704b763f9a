#pragma once
// After the display language changes, every loaded screen reads its layout's
// texts ("@id@" labels) again and takes the language's fonts, regular and
// bold. A layout is only translated once when it loads, so without this the
// screens already open would keep the old language until the next start.

#include <string>

namespace engine {
class SceneObject;
}

namespace brindlex {

// Translates again the labels of `copy` (a screen's layout copy) whose text
// in `layoutText` (the layout source) is "@id@". Labels are matched by their
// path of names from the root; runtime additions and unmatched paths are left
// alone. Returns how many labels were set.
int RetranslateLayoutCopy(engine::SceneObject* copy, const std::string& layoutText);

// Every loaded screen: texts of its layout again, then regular and bold fonts.
void RefreshLanguageOfOpenScreens();

}  // namespace brindlex
