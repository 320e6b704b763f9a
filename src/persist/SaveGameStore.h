#pragma once
// The player's progress on disk: the save file "gamesave.dat" (everything but
// the skill cool-downs) and the cool-down file "skillcooldown.dat", both in
// the persistent data folder, each kept crash-safe with a backup.

#include <memory>
#include <string>

#include "persist/PacketData.h"
#include "persist/SafeSaveFile.h"
#include "persist/SaveFileWriter.h"
#include "rules/GEnums.h"
#include "rules/Records.h"

namespace brindlex {

class SaveGameStore {
public:
    static constexpr int GAME_SAVE_VERSION = 1;
    static inline const std::string GAME_SAVE_FILENAME = "gamesave.dat";
    static inline const std::string SKILLCOOLDOWN_SAVE_FILENAME = "skillcooldown.dat";

    enum class WriteMode {
        Immediate,   // a save returns when the file is on disk
        Background,  // a save returns at once; a writer thread puts it on disk
    };

    // Works on the given player record (the live one in the game).
    explicit SaveGameStore(TPlayerData& player, WriteMode mode = WriteMode::Immediate);

    static std::string GetSavePath(bool iosTemporary);
    static std::string GetSkillCDDataPath(bool iosTemporary);

    // Writes the save file from the record; false (logged) when the disk
    // refused, with the previous file still in place. In the background mode
    // the result only tells that the bytes were handed to the writer.
    bool SaveGameData();
    // Persistent when the save file (or, if it is damaged or missing, its
    // backup) was read; NoData otherwise, with the record unchanged.
    ELoadDataPath LoadGameData();
    bool SaveSkillCDData();
    ELoadDataPath LoadSkillCDData();
    // Deletes both files and their backups.
    void ClearGameData();
    static void DeleteFile(const std::string& filePath);
    // Waits for background writes; false if one of them failed.
    bool Flush();

    TPlayerData& Player() { return mPlayer; }

private:
    bool Save(SafeSaveFile& file, void (*encode)(const TPlayerData&, PacketData&),
              bool (*decode)(PacketData&, TPlayerData&, std::string&));
    ELoadDataPath Load(SafeSaveFile& file, bool (*decode)(PacketData&, TPlayerData&, std::string&));

    TPlayerData& mPlayer;
    PacketData mGameSaveCache;
    std::unique_ptr<SaveFileWriter> mWriter;  // only in the background mode
};

}  // namespace brindlex
