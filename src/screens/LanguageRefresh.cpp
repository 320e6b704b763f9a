#include "screens/LanguageRefresh.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScreenHooks.h"
#include "app/ScreenRegistry.h"
#include "app/UITranslateUtil.h"
#include "engine/Log.h"
#include "engine/assets/LayoutPrefab.h"
#include "engine/ui/Label.h"
#include "resources/RMS.h"
#include "resources/ResObj.h"
#include "screens/ScreenFonts.h"

namespace brindlex {

namespace {
using nlohmann::json;

// The n-th child named `name` (n counts same-named siblings), as the layout
// loader builds them in file order.
engine::SceneObject* NthChildNamed(const engine::SceneObject* parent, const std::string& name, int n) {
    for (const auto& child : parent->Children()) {
        if (child->Name() != name) continue;
        if (n-- == 0) return child.get();
    }
    return nullptr;
}

int Walk(const json& node, engine::SceneObject* live) {
    int set = 0;
    for (const json& c : node.value("components", json::array())) {
        if (!c.is_object() || c.value("type", "") != "Label") continue;
        const std::string text = c.value("text", "");
        const std::string translated = UITranslateUtil::Translate(text);
        if (translated == text) continue;  // not an "@id@" text
        if (engine::Label* label = live->GetComponent<engine::Label>()) {
            label->SetText(translated);
            ++set;
        }
    }
    const json children = node.value("children", json::array());
    std::vector<std::pair<std::string, int>> seen;
    for (const json& child : children) {
        if (!child.is_object()) continue;
        const std::string name = child.value("name", "");
        int n = 0;
        for (auto& [k, count] : seen)
            if (k == name) n = count++;
        if (n == 0) seen.emplace_back(name, 1);
        if (engine::SceneObject* next = NthChildNamed(live, name, n)) set += Walk(child, next);
    }
    return set;
}

std::string LayoutTextOf(const std::string& screen) {
    RMS* rms = RMS::Inst();
    if (!rms) return "";
    auto holder = std::make_shared<ResObj>();
    rms->LoadExSync(screen, holder, nullptr, nullptr);
    auto prefab = std::dynamic_pointer_cast<engine::LayoutPrefab>(holder->loadedObj);
    holder->DelObj();
    return prefab ? prefab->Text() : std::string();
}
}  // namespace

int RetranslateLayoutCopy(engine::SceneObject* copy, const std::string& layoutText) {
    if (!copy) return 0;
    const json doc = json::parse(layoutText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("root")) return 0;
    return Walk(doc["root"], copy);
}

void RefreshLanguageOfOpenScreens() {
    for (const std::string& name : ScreenRegistry::Names()) {
        const ScreenRegistry::Entry* screen = ScreenRegistry::Find(name);
        if (!screen || !screen->loaded()) continue;
        engine::SceneObject* obj = screen->object();
        if (!obj || obj->IsDestroying()) continue;
        // The copy is named after the screen (the screen base renames it).
        engine::SceneObject* copy = NthChildNamed(obj, name, 0);
        const std::string text = copy ? LayoutTextOf(name) : std::string();
        if (!text.empty()) RetranslateLayoutCopy(copy, text);
        else engine::Log::Warning("Language change: the layout texts of ", name, " stay as they are");
        if (ScreenHooks::Fonts()) ScreenHooks::Fonts()(obj);
        SwapBoldFonts(obj);
    }
}

}  // namespace brindlex
