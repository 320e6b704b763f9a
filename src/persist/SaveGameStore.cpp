/*
 * Moves the player's record between memory and its two files. Both files share one Save and one
 * Load, which receive the matching layout functions as pointers. Save encodes into a reused buffer
 * and writes it directly or through the background writer; Load first waits for queued writes,
 * then lets SafeSaveFile choose between the file and its backup.
 */
#include "persist/SaveGameStore.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "persist/SaveGameLayout.h"
#include "resources/RMSGlobal.h"

namespace brindlex {

namespace {

using Decoder = bool (*)(PacketData&, TPlayerData&, std::string&);

// Checks bytes against a layout without touching the live record.
bool Readable(std::span<const std::uint8_t> bytes, Decoder decode, std::string& why) {
    // The probe record is discarded; only the verdict and the reason leave this function.
    PacketData scratch;
    scratch.PushBytes(bytes);
    TPlayerData probe(true);
    return decode(scratch, probe, why);
}

}  // namespace

SaveGameStore::SaveGameStore(TPlayerData& player, WriteMode mode)
    : mPlayer(player), mWriter(mode == WriteMode::Background ? std::make_unique<SaveFileWriter>() : nullptr) {}

bool SaveGameStore::Flush() { return mWriter ? mWriter->Flush() : true; }

std::string SaveGameStore::GetSavePath(bool iosTemporary) {
    return RMSGlobal::GetDLFileSavePath(GAME_SAVE_FILENAME, iosTemporary);
}

std::string SaveGameStore::GetSkillCDDataPath(bool iosTemporary) {
    return RMSGlobal::GetDLFileSavePath(SKILLCOOLDOWN_SAVE_FILENAME, iosTemporary);
}

bool SaveGameStore::Save(SafeSaveFile& file, void (*encode)(const TPlayerData&, PacketData&), Decoder decode) {
    // The buffer still holds the bytes of the last save or load, and these must not end up in the
    // new file.
    mGameSaveCache.Clear();
    encode(mPlayer, mGameSaveCache);
    // Captures only the function pointer, so the writer thread can call it after Save has
    // returned, while the game goes on changing the record.
    auto check = [decode](std::span<const std::uint8_t> bytes, std::string& why) {
        return Readable(bytes, decode, why);
    };
    if (mWriter) {
        // The writer copies the bytes into its job, so the buffer is free for the next save at
        // once.
        mWriter->Write(file.Path(), mGameSaveCache.Bytes(), check);
        return true;
    }
    const bool ok = file.Write(mGameSaveCache.Bytes(), check);
    if (!ok) engine::Log::Error("progress not saved to ", file.Path());
    return ok;
}

ELoadDataPath SaveGameStore::Load(SafeSaveFile& file, Decoder decode) {
    Flush();  // a load sees every save handed in before it
    const auto source = file.Load(
        [this, decode](std::span<const std::uint8_t> bytes, std::string& why) {
            mGameSaveCache.Clear();
            mGameSaveCache.PushBytes(bytes);
            // The decoder changes the live record only on success, so a damaged main file leaves
            // no traces before the backup is tried.
            return decode(mGameSaveCache, mPlayer, why);
        },
        [decode](std::span<const std::uint8_t> bytes, std::string& why) { return Readable(bytes, decode, why); });
    return source == SafeSaveFile::LoadSource::None ? ELoadDataPath::NoData : ELoadDataPath::Persistent;
}

bool SaveGameStore::SaveGameData() {
    SafeSaveFile file(GetSavePath(false));
    return Save(file, &SaveGameLayout::EncodeGameSave, &SaveGameLayout::DecodeGameSave);
}

ELoadDataPath SaveGameStore::LoadGameData() {
    SafeSaveFile file(GetSavePath(false));
    return Load(file, &SaveGameLayout::DecodeGameSave);
}

bool SaveGameStore::SaveSkillCDData() {
    SafeSaveFile file(GetSkillCDDataPath(false));
    return Save(file, &SaveGameLayout::EncodeSkillCoolDown, &SaveGameLayout::DecodeSkillCoolDown);
}

ELoadDataPath SaveGameStore::LoadSkillCDData() {
    SafeSaveFile file(GetSkillCDDataPath(false));
    return Load(file, &SaveGameLayout::DecodeSkillCoolDown);
}

void SaveGameStore::ClearGameData() {
    // Without this wait a queued write could create a file again after its removal.
    Flush();
    SafeSaveFile(GetSavePath(false)).Remove();
    SafeSaveFile(GetSkillCDDataPath(false)).Remove();
}

void SaveGameStore::DeleteFile(const std::string& filePath) {
    if (engine::fs_util::FileExists(filePath)) engine::fs_util::RemoveFile(filePath);
}

}  // namespace brindlex
