/*
 * Names the sound and music numbers used by the main screen and forwards them to the audio system.
 * The instance is looked up on every call, so a request made before it exists is dropped rather
 * than played later.
 */
#pragma once
// Sounds and music of the main screen by number; silent while there is no audio system.

#include "audio/AudioSys.h"

namespace brindlex::main_sound {

inline constexpr int kCoin = 2;
inline constexpr int kBossComing = 6;
inline constexpr int kAutoClickStarts = 9;
inline constexpr int kPowerBoostStarts = 10;
inline constexpr int kClear = 11;
inline constexpr int kMoneyBoostStarts = 12;
inline constexpr int kNormalHit = 17;
inline constexpr int kButton = 22;
inline constexpr int kDiamond = 25;
inline constexpr int kBossCleared = 29;
inline constexpr int kBossLost = 30;
inline constexpr int kMenuButton = 42;
inline constexpr int kStrongHit = 44;
// Music has its own number range: 6 is the boss music here but the boss warning among the sounds,
// so each constant must go to its matching function.
inline constexpr int kMusicNormal = 1;
inline constexpr int kMusicBoss = 6;

inline void Play(int id) {
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(id);
}
inline void Music(int id) {
    if (AudioSys* audio = AudioSys::Inst()) audio->PlayMusic(id);
}
inline void StopMusic() {
    if (AudioSys* audio = AudioSys::Inst()) audio->StopMusic();
}

}  // namespace brindlex::main_sound
