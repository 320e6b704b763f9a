#pragma once
// Swaps the fonts of a screen's labels to the display language's font. Three
// reference labels carry the fonts of traditional Chinese, simplified Chinese
// and Japanese; a label using one of those fonts gets the current language's
// one, and labels with any other font are left alone. English and unset
// languages use the traditional-Chinese font.

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "rules/GEnums.h"

namespace brindlex {

class GChangeLanguageSys : public engine::Component {
public:
    // Null until the component has woken.
    static GChangeLanguageSys* Inst() { return mInst.Get(); }

    engine::Handle<engine::Label> mLabel_TW;
    engine::Handle<engine::Label> mLabel_CN;
    engine::Handle<engine::Label> mLabel_JP;

    // Every label under obj, inactive ones included.
    void ReplaceAllFonts(engine::SceneObject* obj) const;
    // The font of the stored display language.
    std::string TargetFont() const { return FontOf(GPrefsLanguage()); }
    std::string FontOf(ELanguage language) const;

    // Registers the layout component "GChangeLanguageSys" with the child paths
    // of its reference labels ("labelTW", "labelCN", "labelJP").
    static void RegisterLayoutComponent();

    void Awake() override;
    void OnDestroy() override;

private:
    static ELanguage GPrefsLanguage();
    // The reference label's font; without the label, the engine's face for that language.
    static std::string ReferenceFont(const engine::Handle<engine::Label>& label, const char* fallback);

    inline static engine::Handle<GChangeLanguageSys> mInst;
};

}  // namespace brindlex
