/*
 * Switches the open screens to another language in two passes around the moment the setting is
 * stored. The first pass walks each screen's layout JSON alongside its live objects and notes the
 * labels that still show their translated layout text. After the language is stored, the second
 * pass translates the noted sources again and swaps fonts. Labels and screens are kept as handles
 * between the passes and are checked again before use.
 */
#include "screens/LanguageRefresh.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/ScreenHooks.h"
#include "app/ScreenRegistry.h"
#include "app/UITranslateUtil.h"
#include "engine/Log.h"
#include "engine/assets/LayoutPrefab.h"
#include "engine/ui/Label.h"
#include "persist/GPrefs.h"
#include "resources/RMS.h"
#include "resources/ResObj.h"
#include "screens/ScreenFonts.h"

namespace brindlex {

namespace {
using nlohmann::json;

// The n-th child named `name` (n counts same-named siblings), as the layout
// loader builds them in file order.
engine::SceneObject* NthChildNamed(const engine::SceneObject* parent, const std::string& name, int n) {
    // n is zero-based and counts down over matching names only; parent must not be null.
    for (const auto& child : parent->Children()) {
        if (child->Name() != name) continue;
        if (n-- == 0) return child.get();
    }
    return nullptr;
}

void Walk(const json& node, engine::SceneObject* live, std::vector<LayoutLabelText>& out) {
    for (const json& c : node.value("components", json::array())) {
        if (!c.is_object() || c.value("type", "") != "Label") continue;
        const std::string text = c.value("text", "");
        const std::string translated = UITranslateUtil::Translate(text);
        if (translated == text) continue;  // not an "@id@" text
        engine::Label* label = live->GetComponent<engine::Label>();
        // A label whose text differs from the translation was given its own text by the screen, so
        // it is not noted and keeps that text.
        if (label && label->Text() == translated) out.push_back({label, text});
    }
    std::vector<std::pair<std::string, int>> seen;
    for (const json& child : node.value("children", json::array())) {
        if (!child.is_object()) continue;
        const std::string name = child.value("name", "");
        int n = 0;
        bool counted = false;
        // Gives each child its index among same-named siblings: "Row", "Row", "Icon" get 0, 1, 0.
        // NthChildNamed uses that index to pick the matching live object; if there is none, the
        // whole subtree is skipped.
        for (auto& [k, count] : seen)
            if (k == name) {
                n = count++;
                counted = true;
            }
        if (!counted) seen.emplace_back(name, 1);
        if (engine::SceneObject* next = NthChildNamed(live, name, n)) Walk(child, next, out);
    }
}

std::string LayoutTextOf(const std::string& screen) {
    RMS* rms = RMS::Inst();
    if (!rms) return "";
    auto holder = std::make_shared<ResObj>();
    rms->LoadExSync(screen, holder, nullptr, nullptr);
    // The cast yields null when nothing was loaded or the asset is not a layout, and the result is
    // then an empty string. This pointer is taken before DelObj so that the prefab stays usable
    // after the holder lets go.
    auto prefab = std::dynamic_pointer_cast<engine::LayoutPrefab>(holder->loadedObj);
    holder->DelObj();
    return prefab ? prefab->Text() : std::string();
}

struct LoadedScreen {
    engine::Handle<engine::SceneObject> obj;
    std::vector<LayoutLabelText> texts;
};
}  // namespace

std::vector<LayoutLabelText> LabelsShowingLayoutTexts(engine::SceneObject* copy, const std::string& layoutText) {
    std::vector<LayoutLabelText> out;
    if (!copy) return out;
    // With exceptions turned off, malformed or empty text gives a discarded value, which ends in
    // an empty list.
    const json doc = json::parse(layoutText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) return out;
    Walk(doc["root"], copy, out);
    return out;
}

void ApplyLayoutTexts(const std::vector<LayoutLabelText>& labels) {
    for (const LayoutLabelText& t : labels)
        if (engine::Label* label = t.label.Get()) label->SetText(UITranslateUtil::Translate(t.source));
}

void ChangeLanguageOfOpenScreens(ELanguage language) {
    // Which labels show their layout's text is only known in the old language.
    std::vector<LoadedScreen> screens;
    // This pass must finish before the language is stored: Walk compares labels with translations
    // in the current language, and after the switch labels in the old language would no longer
    // match.
    for (const std::string& name : ScreenRegistry::Names()) {
        const ScreenRegistry::Entry* screen = ScreenRegistry::Find(name);
        if (!screen || !screen->loaded()) continue;
        engine::SceneObject* obj = screen->object();
        if (!obj || obj->IsDestroying()) continue;
        // The copy is named after the screen (the screen base renames it).
        engine::SceneObject* copy = NthChildNamed(obj, name, 0);
        const std::string text = copy ? LayoutTextOf(name) : std::string();
        if (text.empty()) engine::Log::Warning("Language change: the layout texts of ", name, " stay as they are");
        // A screen without layout text is still added, with no labels, so that its fonts are
        // changed below.
        screens.push_back({obj, LabelsShowingLayoutTexts(copy, text)});
    }
    GPrefs::Language(language);
    for (const LoadedScreen& s : screens) {
        ApplyLayoutTexts(s.texts);
        engine::SceneObject* obj = s.obj.Get();
        if (!obj) continue;
        if (ScreenHooks::Fonts()) ScreenHooks::Fonts()(obj);
        // Reads the stored language, so it has to come after the GPrefs call above.
        SwapBoldFonts(obj);
    }
}

}  // namespace brindlex
