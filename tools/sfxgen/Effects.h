#pragma once
#include <string>
#include <vector>

#include "Dsp.h"

namespace sfx {

struct EffectDef {
  int id;                 // the game plays "Sound" + three digits of this
  const char* name;       // what it is, for the listing
  bool loop;              // played looping: rendered seamless, no fade at the ends
  Buffer (*make)();       // renders the finished mono effect
};

const std::vector<EffectDef>& AllEffects();
std::string SoundFileName(int id);  // "Sound017"

// The recipes, grouped by where they are heard.
Buffer MakePaperHit();
Buffer MakeHeavyHit();
Buffer MakePileClear();
Buffer MakeCoin();
Buffer MakeDiamond();
Buffer MakeConfirm();
Buffer MakeClose();
Buffer MakePageTurn();
Buffer MakeAlbumPick();
Buffer MakeMenuButton();
Buffer MakeAdDeclined();
Buffer MakeSkillUp();
Buffer MakeTitleStart();
Buffer MakeTitleLogo();
Buffer MakeBossAlarm();
Buffer MakeAutoClick();
Buffer MakePowerBoost();
Buffer MakeMoneyBoost();
Buffer MakeBirdChirp();
Buffer MakePhoneRing();
Buffer MakeMemoryFanfare();
Buffer MakeBossClearFanfare();
Buffer MakeSadTrombone();
Buffer MakeTypewriterLoop();
Buffer MakeStoryMorning();
Buffer MakeStoryWhoosh();
Buffer MakeStoryBoing();
Buffer MakeStoryFootsteps();
Buffer MakeStoryIdea();
Buffer MakeStoryYay();
Buffer MakeStoryApplause();
Buffer MakeStoryShutter();

}  // namespace sfx
