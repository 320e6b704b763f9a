#include "persist/GSaveDataManager.h"

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Time.h"
#include "rules/GData.h"

namespace brindlex {

// Saves happen on every cleared stage: the flush to the device runs on a
// writer thread so it never costs a frame.
GSaveDataManager::GSaveDataManager() : mStore(GData::PlayerData, SaveGameStore::WriteMode::Background) {}

ELoadDataPath GSaveDataManager::LoadGameData() {
    mLoadedThisRun = true;
    return mStore.LoadGameData();
}

void GSaveDataManager::OnApplicationPause(bool paused) {
    if (paused) engine::PrefStore::Instance().Save();
}

void GSaveDataManager::OnDestroy() {
    TPlayerData& player = GData::PlayerData;
    player.TotalGameTime +=
        static_cast<float>(engine::Time::RealtimeSinceStartup()) - GData::GameTotalPauseTime;
    // The skill list is built from the skill table at start; an empty one
    // means the game never got that far and there is nothing to keep.
    const bool hasSkillList = player.SkillList[0].Id != 0;
    if (hasSkillList && mLoadedThisRun) {
        SaveGameData();
        SaveSkillCDData();
    } else if (hasSkillList) {
        engine::Log::Warning("exit before the save file was read: progress files left as they are");
    }
    mStore.Flush();  // the process may end right after this
    engine::PrefStore::Instance().Save();
    MonoSingleton<GSaveDataManager>::OnDestroy();
}

}  // namespace brindlex
