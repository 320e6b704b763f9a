#pragma once
// Byte layouts of the save file and the skill cool-down file. Encoding follows
// the layouts exactly; decoding is strict: a file that is cut short, longer
// than its layout or of another version is refused and the record is left
// untouched.

#include <cstdint>
#include <string>

#include "persist/PacketData.h"
#include "rules/Records.h"

namespace brindlex {

struct SaveGameLayout {
    static constexpr std::int32_t GAME_SAVE_VERSION = 1;
    static constexpr std::int32_t SKILLCOOLDOWN_VERSION = 1;
    static constexpr int kHeadBytes = 20;         // version, Money, Diamond
    static constexpr int kSkillRecordBytes = 48;  // plus 2 per icon-name unit
    static constexpr int kTailBytes = 160;
    static constexpr int kCoolDownFileBytes = 4 + 12 * TPlayerData::kSkillCount;

    // A boss stage (non-zero multiple of 10) is saved as the stage before it.
    static std::int32_t SavedStageId(std::int32_t stageId);

    static void EncodeGameSave(const TPlayerData& player, PacketData& out);
    // Reads the valid bytes of `in` from its read cursor. On success every
    // saved field of `player` is replaced (cool-downs are not in this file);
    // on failure `player` is unchanged and `why` says what was wrong.
    static bool DecodeGameSave(PacketData& in, TPlayerData& player, std::string& why);

    static void EncodeSkillCoolDown(const TPlayerData& player, PacketData& out);
    // Only CoolDown and CoolDownOver of each skill change, and only on success.
    static bool DecodeSkillCoolDown(PacketData& in, TPlayerData& player, std::string& why);
};

}  // namespace brindlex
