// Save and cool-down files as the game meets them on disk: the decoders on the
// bytes, the inspector, and the store loading both files (and their backups)
// from a data folder of its own.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/FileSystem.h"
#include "persist/SaveGameLayout.h"
#include "persist/SaveGameStore.h"
#include "persist/SaveFileReport.h"

using namespace brindlex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    static const bool paths = [] {
        engine::PlatformPaths::SetPersistentDataPath(fuzzsupport::ScratchDir().string());
        return true;
    }();
    (void)paths;
    const auto bytes = fuzzsupport::Span(data, size);

    {
        TPlayerData player(true);
        std::string why;
        PacketData in;
        in.PushBytes(bytes);
        (void)SaveGameLayout::DecodeGameSave(in, player, why);
        PacketData cd;
        cd.PushBytes(bytes);
        (void)SaveGameLayout::DecodeSkillCoolDown(cd, player, why);
    }
    (void)SaveFileReport::Inspect(bytes, SaveFileReport::Kind::GameSave);
    (void)SaveFileReport::Inspect(bytes, SaveFileReport::Kind::SkillCoolDown);

    // The files: the input as the save file, and as the cool-down file and its backup.
    fuzzsupport::ClearScratch();
    fuzzsupport::WriteFile(SaveGameStore::GetSavePath(false), bytes);
    // Half the time a left-over temporary file as well, as after a crash mid-save.
    if (size > 0 && (data[size - 1] & 1) != 0)
        fuzzsupport::WriteFile(SafeSaveFile(SaveGameStore::GetSavePath(false)).TempPath(), bytes);
    fuzzsupport::WriteFile(SaveGameStore::GetSkillCDDataPath(false), bytes);
    fuzzsupport::WriteFile(SaveGameStore::GetSkillCDDataPath(false) + ".bak", bytes);
    TPlayerData player(true);
    SaveGameStore store(player);
    (void)store.LoadGameData();
    (void)store.LoadSkillCDData();
    // A save then judges whether the file it replaces is worth keeping as the backup.
    fuzzsupport::WriteFile(SaveGameStore::GetSavePath(false), bytes);
    (void)store.SaveGameData();
    return 0;
}
