/*
 * Turns a label text such as "@12@" into the UI text with id 12 and leaves text of another form
 * alone. Start and UIUtil::AutoTranslate both go through TranslateLabel, which writes each result
 * back to its label.
 */
#include "app/UITranslateUtil.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/World.h"
#include "engine/ui/Label.h"
#include "rules/GFunction.h"

namespace brindlex {

std::string UITranslateUtil::Translate(const std::string& needTranslate) {
    // The size test comes first: it keeps front() and back() off an empty string.
    if (needTranslate.size() <= 2 || needTranslate.front() != '@' || needTranslate.back() != '@')
        return needTranslate;
    const char* first = needTranslate.data() + 1;
    const char* last = needTranslate.data() + needTranslate.size() - 1;
    // std::from_chars takes no leading plus, so it is skipped here and "@+5@" gives 5.
    if (first != last && *first == '+') ++first;
    std::uint32_t id = 0;
    auto [end, err] = std::from_chars(first, last, id);
    // The whole middle part must be digits: "@12a@" and "@-5@" come back unchanged.
    if (err != std::errc() || end != last || first == last) return needTranslate;
    // Text ids are int32: a larger number names no row, rather than wrapping
    // round to a negative id.
    if (id > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return "";
    return GFunction::GetUIStr(static_cast<std::int32_t>(id));
}

void UITranslateUtil::TranslateLabel(const std::vector<engine::Label*>& labels) {
    for (engine::Label* label : labels)
        if (label) label->SetText(Translate(label->Text()));
}

void UITranslateUtil::Start() {
    if (engine::World* world = GetWorld()) TranslateLabel(world->FindObjectsOfType<engine::Label>(true));
}

}  // namespace brindlex
