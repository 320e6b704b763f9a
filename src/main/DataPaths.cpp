/*
 * Settles the two root folders and hands them to the engine's path settings: for each, a non-empty
 * environment variable wins over the default.
 */
#include "main/DataPaths.h"

#include <cstdlib>
#include <string>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#ifdef BRX_HAVE_SDL
#include <SDL.h>
#endif

namespace brindlex {

namespace {

// An unset variable and one set to nothing both give an empty string, so callers test only empty()
// to fall back.
std::string FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string PlatformSaveFolder() {
#ifdef BRX_HAVE_SDL
    // SDL allocates the string, so it is copied and then released with SDL_free. It ends in a
    // separator, which is stripped because callers append "/data".
    if (char* pref = SDL_GetPrefPath("Brindlex", "Brindlex")) {
        std::string path(pref);
        SDL_free(pref);
        while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
        return path;
    }
#endif
    if (std::string xdg = FromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/brindlex";
    if (std::string home = FromEnv("HOME"); !home.empty()) return home + "/.local/share/brindlex";
    return "brindlex-save";
}

}  // namespace

void SetUpDataPaths() {
    std::string builtIn = FromEnv("BRINDLEX_DATA_DIR");
    if (builtIn.empty()) builtIn = BRX_DEFAULT_DATA_DIR;
    engine::PlatformPaths::SetBuiltInDataPath(builtIn);

    std::string saves = FromEnv("BRINDLEX_SAVE_DIR");
    if (saves.empty()) saves = PlatformSaveFolder();
    // A failure is only logged: the path is still set below and the run goes on.
    if (!engine::fs_util::EnsureDirectory(saves + "/data"))
        engine::Log::Error("Cannot create the save folder ", saves, "; progress will not be kept");
    engine::PlatformPaths::SetPersistentDataPath(saves);
}

}  // namespace brindlex
