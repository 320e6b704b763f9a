/*
 * Helpers for menu entries: reading the number in an object's name, playing a sound if audio
 * exists, and tinting a price button. Null objects and buttons are tolerated.
 */
#include "screens/MenuParts.h"

#include <charconv>

#include "audio/AudioSys.h"
#include "engine/ui/Button.h"

namespace brindlex::menu {

int NameNumber(const engine::SceneObject* obj) {
    if (obj == nullptr) return 0;
    const std::string& name = obj->Name();
    int value = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The entire name must be a number that fits an int: "7" gives 7, "7b" gives 0. An object
    // named "0" looks the same as one without a number.
    return ec == std::errc() && end == name.data() + name.size() ? value : 0;
}

void PlaySound(int id) {
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(id);
}

void SetPriceColours(engine::Button* button, bool affordable, bool disabledToo) {
    if (button == nullptr) return;
    const engine::Color& c = affordable ? kAffordable : kUnaffordable;
    button->hover = c;
    button->pressed = c;
    if (disabledToo) button->disabledColor = c;
    button->SetDefaultColor(c);
}

}  // namespace brindlex::menu
