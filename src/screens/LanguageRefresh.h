#pragma once
// A language change reaches every loaded screen: its layout's texts ("@id@"
// labels) are read again in the new language and its labels take the new
// language's fonts, regular and bold. A layout is only translated once when it
// loads, so without this the screens already open would keep the old language
// until the next start. A label that a screen has since given a text of its own
// (a stage's work type, a counter) is left to that screen.

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "rules/GEnums.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace brindlex {

struct LayoutLabelText {
    engine::Handle<engine::Label> label;
    std::string source;  // the layout's "@id@"
};

// The labels of `copy` (a screen's layout copy) that show, in the current
// language, the text their "@id@" in `layoutText` (the layout source) gives.
// Labels are matched by their path of names from the root (same-named siblings
// in order); runtime additions and unmatched paths are left out.
std::vector<LayoutLabelText> LabelsShowingLayoutTexts(engine::SceneObject* copy, const std::string& layoutText);
// Gives each noted label its text in the current language.
void ApplyLayoutTexts(const std::vector<LayoutLabelText>& labels);

// Stores the language and moves every loaded screen to it.
void ChangeLanguageOfOpenScreens(ELanguage language);

}  // namespace brindlex
