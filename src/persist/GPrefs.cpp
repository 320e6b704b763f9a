/*
 * Passes each player setting straight to the engine's preference store and keeps no copy here.
 * Only the sound-download setter flushes the store itself; the others leave that to a later save.
 */
#include "persist/GPrefs.h"

#include <cmath>

#include "engine/PrefStore.h"

namespace brindlex {

namespace {

engine::PrefStore& Store() { return engine::PrefStore::Instance(); }

// NaN compares false with 0, so without its own test it would pass through.
float NonNegative(float v) { return (std::isnan(v) || v <= 0.0f) ? 0.0f : v; }

}  // namespace

float GPrefs::BGMVol() { return Store().GetFloat(BGMVOL_PREF_STR, 1.0f); }
void GPrefs::BGMVol(float value) { Store().SetFloat(BGMVOL_PREF_STR, value); }
float GPrefs::SEVol() { return Store().GetFloat(SEVOL_PREF_STR, 1.0f); }
void GPrefs::SEVol(float value) { Store().SetFloat(SEVOL_PREF_STR, value); }
void GPrefs::SetBGMVol(float volVal) { BGMVol(NonNegative(volVal)); }
void GPrefs::SetSEVol(float volVal) { SEVol(NonNegative(volVal)); }

ELanguage GPrefs::Language() {
    return static_cast<ELanguage>(Store().GetInt(LANGUAGE_PREF_STR, static_cast<int>(ELanguage::None)));
}

void GPrefs::Language(ELanguage value) {
    Store().SetInt(LANGUAGE_PREF_STR, static_cast<int>(value));
    // Runs after the store, so the listener can read the new value back; calling an empty
    // std::function would throw.
    if (OnLanguageStored) OnLanguageStored(value);
}

int GPrefs::IgnoreSoundDL() { return Store().GetInt(IGNORE_SOUNDDL, 0); }

void GPrefs::IgnoreSoundDL(int value) {
    Store().SetInt(IGNORE_SOUNDDL, value);
    Store().Save();
}

}  // namespace brindlex
