/*
 * Holds the table that ties each sound number to its recipe, and builds the matching file name.
 * The table stores only function pointers, so listing the effects renders nothing; a sound is made
 * when a caller runs its make function. A new recipe is not reachable through the table until it
 * has a row here.
 */
#include "Effects.h"

#include <cstdio>

namespace sfx {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<EffectDef>& AllEffects() {
  static const std::vector<EffectDef> kEffects = {
      {2, "coin chime", false, &MakeCoin},
      {6, "boss alarm", false, &MakeBossAlarm},
      {9, "automatic clicking starts", false, &MakeAutoClick},
      {10, "power boost starts", false, &MakePowerBoost},
      {11, "pile cleared", false, &MakePileClear},
      {12, "money boost starts", false, &MakeMoneyBoost},
      {16, "skill level or suit", false, &MakeSkillUp},
      {17, "paper hit", false, &MakePaperHit},
      {19, "typing loop", true, &MakeTypewriterLoop},
      {20, "memory picture fanfare", false, &MakeMemoryFanfare},
      {21, "start pressed", false, &MakeTitleStart},
      {22, "confirm", false, &MakeConfirm},
      {23, "bird chirp", false, &MakeBirdChirp},
      {24, "ad declined", false, &MakeAdDeclined},
      {25, "diamond sparkle", false, &MakeDiamond},
      {26, "page turn", false, &MakePageTurn},
      {27, "close", false, &MakeClose},
      {28, "album pick", false, &MakeAlbumPick},
      {29, "boss cleared fanfare", false, &MakeBossClearFanfare},
      {30, "boss lost trombone", false, &MakeSadTrombone},
      {31, "story: new day", false, &MakeStoryMorning},
      {32, "story: whoosh", false, &MakeStoryWhoosh},
      {33, "story: surprise", false, &MakeStoryBoing},
      {34, "story: footsteps", false, &MakeStoryFootsteps},
      {35, "story: idea", false, &MakeStoryIdea},
      {36, "story: joy", false, &MakeStoryYay},
      {37, "story: applause", false, &MakeStoryApplause},
      {38, "story: photo", false, &MakeStoryShutter},
      {41, "title logo bell", false, &MakeTitleLogo},
      {42, "menu button", false, &MakeMenuButton},
      {43, "phone ring", false, &MakePhoneRing},
      {44, "heavy paper hit", false, &MakeHeavyHit},
  };
  return kEffects;
}

// Three digits is a minimum width, not a limit: 2 gives "Sound002" and 1000 gives "Sound1000". The
// buffer has room for any int.
std::string SoundFileName(int id) {
  char name[32];
  std::snprintf(name, sizeof name, "Sound%03d", id);
  return name;
}

}  // namespace sfx
