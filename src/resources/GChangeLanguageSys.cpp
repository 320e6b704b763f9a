/*
 * Replaces the font of labels below a given object when it is one of three reference fonts. Awake
 * installs the screen hook, which looks up the current instance at each call and passes the
 * screen's root to ReplaceAllFonts. The target font follows from the stored language through
 * FontOf, and the reference labels are found by a layout callback that runs after the build.
 */
#include "resources/GChangeLanguageSys.h"

#include "app/ScreenHooks.h"
#include "engine/Log.h"
#include "engine/render/Text.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLoader.h"
#include "persist/GPrefs.h"

namespace brindlex {

void GChangeLanguageSys::Awake() {
    mInst = this;
    // Screens swap their fonts through this when they are shown.
    ScreenHooks::Fonts() = [](engine::SceneObject* root) {
        // The hook stays installed after OnDestroy; with mInst empty it does nothing.
        if (GChangeLanguageSys* sys = Inst()) sys->ReplaceAllFonts(root);
    };
}

void GChangeLanguageSys::OnDestroy() {
    if (mInst.Get() == this) mInst = engine::Handle<GChangeLanguageSys>();
}

ELanguage GChangeLanguageSys::GPrefsLanguage() { return GPrefs::Language(); }

std::string GChangeLanguageSys::ReferenceFont(const engine::Handle<engine::Label>& label, const char* fallback) {
    if (const engine::Label* l = label.Get()) return l->Font();
    return fallback;
}

std::string GChangeLanguageSys::FontOf(ELanguage language) const {
    switch (language) {
        case ELanguage::China: return ReferenceFont(mLabel_CN, engine::fonts::kSimplifiedChinese);
        case ELanguage::Japan: return ReferenceFont(mLabel_JP, engine::fonts::kJapanese);
        default: return ReferenceFont(mLabel_TW, engine::fonts::kTraditionalChinese);
    }
}

void GChangeLanguageSys::ReplaceAllFonts(engine::SceneObject* obj) const {
    if (obj == nullptr) return;
    const std::string target = TargetFont();
    const std::string tw = ReferenceFont(mLabel_TW, engine::fonts::kTraditionalChinese);
    const std::string cn = ReferenceFont(mLabel_CN, engine::fonts::kSimplifiedChinese);
    const std::string jp = ReferenceFont(mLabel_JP, engine::fonts::kJapanese);
    for (engine::Label* label : obj->GetComponentsInChildren<engine::Label>(true)) {
        const std::string& font = label->Font();
        // Take fonts A, B and C for traditional Chinese, simplified Chinese and Japanese, with
        // Japanese displayed: a label with A or B gets C, one with C is skipped, and one with D
        // matches nothing and keeps it.
        if (font == target) continue;
        if (font == tw || font == cn || font == jp) label->SetFont(target);
    }
}

void GChangeLanguageSys::RegisterLayoutComponent() {
    engine::LayoutLoader::RegisterComponent("GChangeLanguageSys", [](engine::SceneObject& o,
                                                                       engine::LayoutFields& f) {
        auto* sys = o.AddComponent<GChangeLanguageSys>();
        const std::string tw = f.String("labelTW", "");
        const std::string cn = f.String("labelCN", "");
        const std::string jp = f.String("labelJP", "");
        // A handle, since the component may be gone when the callback runs; o is touched only
        // after the component is found alive.
        engine::Handle<GChangeLanguageSys> handle(sys);
        f.AfterBuild([handle, &o, f, tw, cn, jp] {
            GChangeLanguageSys* s = handle.Get();
            if (s == nullptr) return;
            auto find = [&o, &f](const char* key, const std::string& path) -> engine::Label* {
                // An unset path is no error: the label stays null and ReferenceFont falls back to
                // the engine's font.
                if (path.empty()) return nullptr;
                engine::SceneObject* child = o.FindChild(path);
                engine::Label* label = child ? child->GetComponent<engine::Label>() : nullptr;
                if (label == nullptr) f.Fail(key, "no label \"" + path + "\" below " + o.Name());
                return label;
            };
            s->mLabel_TW = find("labelTW", tw);
            s->mLabel_CN = find("labelCN", cn);
            s->mLabel_JP = find("labelJP", jp);
        });
    });
}

}  // namespace brindlex
