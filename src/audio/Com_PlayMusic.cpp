/*
 * Turns the layout's music id into a file name for AudioSys to play.
 */
#include "audio/Com_PlayMusic.h"

#include "audio/AudioSys.h"
#include "rules/GFunction.h"

namespace brindlex {

void Com_PlayMusic::RePlay() {
    if (AudioSys* sys = AudioSys::Inst()) sys->PlayMusic(GFunction::GetBGMFileName(mBgmId));
}

}  // namespace brindlex
