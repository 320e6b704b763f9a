#include "app/UITranslateUtil.h"

#include <charconv>
#include <cstdint>

#include "engine/World.h"
#include "engine/ui/Label.h"
#include "rules/GFunction.h"

namespace brindlex {

std::string UITranslateUtil::Translate(const std::string& needTranslate) {
    if (needTranslate.size() <= 2 || needTranslate.front() != '@' || needTranslate.back() != '@')
        return needTranslate;
    const char* first = needTranslate.data() + 1;
    const char* last = needTranslate.data() + needTranslate.size() - 1;
    if (first != last && *first == '+') ++first;
    // Ids are non-negative 32-bit numbers; a longer number is no id, not a wrapped one.
    if (first == last || *first == '-') return needTranslate;
    std::int32_t id = 0;
    auto [end, err] = std::from_chars(first, last, id);
    if (err != std::errc() || end != last) return needTranslate;
    return GFunction::GetUIStr(id);
}

void UITranslateUtil::TranslateLabel(const std::vector<engine::Label*>& labels) {
    for (engine::Label* label : labels)
        if (label) label->SetText(Translate(label->Text()));
}

void UITranslateUtil::Start() {
    if (engine::World* world = GetWorld()) TranslateLabel(world->FindObjectsOfType<engine::Label>(true));
}

}  // namespace brindlex
