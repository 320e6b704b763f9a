#pragma once
// The save manager of the running game: one scene component that keeps the
// live player record GData::PlayerData on disk (see SaveGameStore for the
// files) and writes everything once more when the app exits. Saves return at
// once and reach the disk on a writer thread; loads wait for them.

#include <string>

#include "app/MonoSingleton.h"
#include "persist/SaveGameStore.h"
#include "rules/GEnums.h"

namespace brindlex {

class GSaveDataManager : public MonoSingleton<GSaveDataManager> {
public:
    static constexpr int GAME_SAVE_VERSION = SaveGameStore::GAME_SAVE_VERSION;
    static inline const std::string& GAME_SAVE_FILENAME = SaveGameStore::GAME_SAVE_FILENAME;
    static inline const std::string& SKILLCOOLDOWN_SAVE_FILENAME = SaveGameStore::SKILLCOOLDOWN_SAVE_FILENAME;

    GSaveDataManager();

    std::string GetSavePath(bool iosTemporary) const { return SaveGameStore::GetSavePath(iosTemporary); }
    std::string GetSkillCDDataPath(bool iosTemporary) const { return SaveGameStore::GetSkillCDDataPath(iosTemporary); }

    bool SaveGameData() { return mStore.SaveGameData(); }
    ELoadDataPath LoadGameData();
    bool SaveSkillCDData() { return mStore.SaveSkillCDData(); }
    ELoadDataPath LoadSkillCDData() { return mStore.LoadSkillCDData(); }
    void ClearGameData() { mStore.ClearGameData(); }
    static void DeleteFile(const std::string& filePath) { SaveGameStore::DeleteFile(filePath); }
    // Waits until the saves handed in so far are on disk.
    bool Flush() { return mStore.Flush(); }

    // Whether this run has read the save file; only then may an exit write
    // the record back (a record that never saw the file would replace it).
    bool HasLoadedThisRun() const { return mLoadedThisRun; }

protected:
    // App exit: play time, then both files; the preference store is flushed too.
    void OnDestroy() override;
    // Going to the background is the last chance a phone gives: flush the preferences.
    void OnApplicationPause(bool paused) override;

private:
    SaveGameStore mStore;
    bool mLoadedThisRun = false;
    // Known from the load: the record holds a skill list worth writing back
    // (an exit before start-up built one has nothing to keep).
    bool mHasSkillList = false;
};

}  // namespace brindlex
