/*
 * Forwards screen-saver, locale and browser requests straight to SDL, keeping no state between
 * calls.
 */
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine {

void SdlDevice::SetScreenSleep(bool systemSetting) {
    if (systemSetting) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}

bool SdlDevice::ScreenSleepAllowed() const { return SDL_IsScreenSaverEnabled() == SDL_TRUE; }

std::vector<std::string> SdlDevice::PreferredLocales() const {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return out;
    // SDL ends the array with an entry whose language is null, and the whole array is one block,
    // so one SDL_free releases it. Language en with country US gives en-US; without a country the
    // tag is just en.
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        std::string tag = l->language;
        if (l->country != nullptr) tag += std::string("-") + l->country;
        out.push_back(std::move(tag));
    }
    SDL_free(locales);
    return out;
}

bool SdlDevice::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Not a web address, not opened: ", url.substr(0, 80));
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Could not open ", url, ": ", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
