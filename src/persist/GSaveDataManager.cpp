#include "persist/GSaveDataManager.h"

#include <algorithm>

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
    const ELoadDataPath result = mStore.LoadGameData();
    // Read from the file, the record holds the saved skill list. Otherwise it
    // holds the new-player list start-up built from the skill table, if any
    // of its records was found there.
    const auto& skills = GData::PlayerData.SkillList;
    mHasSkillList = result == ELoadDataPath::Persistent ||
                    std::any_of(skills.begin(), skills.end(), [](const TSkillData& s) { return s.Id != 0; });
    return result;
}

void GSaveDataManager::OnApplicationPause(bool paused) {
    if (paused) engine::PrefStore::Instance().Save();
}

void GSaveDataManager::OnDestroy() {
    TPlayerData& player = GData::PlayerData;
    player.TotalGameTime +=
        static_cast<float>(engine::Time::RealtimeSinceStartup()) - GData::GameTotalPauseTime;
    if (mHasSkillList) {
        SaveGameData();
        SaveSkillCDData();
    } else if (!mLoadedThisRun) {
        engine::Log::Warning("exit before the save file was read: progress files left as they are");
    }
    mStore.Flush();  // the process may end right after this
    engine::PrefStore::Instance().Save();
    MonoSingleton<GSaveDataManager>::OnDestroy();
}

}  // namespace brindlex
