#pragma once
// The player's progress on disk: the save file "gamesave.dat" (everything but
// the skill cool-downs) and the cool-down file "skillcooldown.dat", both in
// the persistent data folder, each kept crash-safe with a backup.

#include <string>

#include "persist/PacketData.h"
#include "persist/SafeSaveFile.h"
#include "rules/GEnums.h"
#include "rules/Records.h"

namespace brindlex {

class SaveGameStore {
public:
    static constexpr int GAME_SAVE_VERSION = 1;
    static inline const std::string GAME_SAVE_FILENAME = "gamesave.dat";
    static inline const std::string SKILLCOOLDOWN_SAVE_FILENAME = "skillcooldown.dat";

    // Works on the given player record (the live one in the game).
    explicit SaveGameStore(TPlayerData& player);

    static std::string GetSavePath(bool iosTemporary);
    static std::string GetSkillCDDataPath(bool iosTemporary);

    // Writes the save file from the record; false (logged) when the disk
    // refused, with the previous file still in place.
    bool SaveGameData();
    // Persistent when the save file (or, if it is damaged or missing, its
    // backup) was read; NoData otherwise, with the record unchanged.
    ELoadDataPath LoadGameData();
    bool SaveSkillCDData();
    ELoadDataPath LoadSkillCDData();
    // Deletes both files and their backups.
    void ClearGameData();
    static void DeleteFile(const std::string& filePath);

    TPlayerData& Player() { return mPlayer; }

private:
    bool Save(SafeSaveFile& file, void (*encode)(const TPlayerData&, PacketData&),
              bool (*decode)(PacketData&, TPlayerData&, std::string&));
    ELoadDataPath Load(SafeSaveFile& file, bool (*decode)(PacketData&, TPlayerData&, std::string&));

    TPlayerData& mPlayer;
    PacketData mGameSaveCache;
};

}  // namespace brindlex
