#pragma once
// Player settings kept outside the save game: music and sound-effect volume,
// display language and the choice to skip the sound download.

#include <functional>
#include <string>

#include "rules/GEnums.h"

namespace brindlex {

class GPrefs {
public:
    static inline const std::string BGMVOL_PREF_STR = "BgmVol";
    static inline const std::string SEVOL_PREF_STR = "SeVol";
    static inline const std::string LANGUAGE_PREF_STR = "Language";
    static inline const std::string IGNORE_SOUNDDL = "IgnoreSoundDL";
    static inline const std::string PLAYERDATA_PREF_STR = "PlayerData";  // declared, unused

    // Stored value, or 1.0 when never written; the setter stores it unchanged.
    static float BGMVol();
    static void BGMVol(float value);
    static float SEVol();
    static void SEVol(float value);
    // Zero or less (or not a number) stores 0; there is no upper limit here.
    static void SetBGMVol(float volVal);
    static void SetSEVol(float volVal);

    // Stored language, or None. Any stored int comes back as it is.
    static ELanguage Language();
    // Stores the value, then tells the listener (the main screen swaps its
    // fonts when it is visible).
    static void Language(ELanguage value);
    static inline std::function<void(ELanguage)> OnLanguageStored;

    // 1 = the player chose not to download the sound package. Setting it
    // flushes the store to disk at once.
    static int IgnoreSoundDL();
    static void IgnoreSoundDL(int value);
};

}  // namespace brindlex
