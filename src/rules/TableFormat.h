#pragma once
// Byte layouts of the binary "skill", "maxskill" and "adreward" tables: an
// int32 record count, then the records; parameters held as doubles are
// stored as int32. The loaders and the table compiler share these.

#include <cstdint>
#include <vector>

#include "rules/GDataReader.h"
#include "rules/Records.h"

namespace brindlex {

struct TableFormat {
    // Each reads one record into rec; false when the bytes end inside it.
    static bool ReadSkill(BinaryReader& reader, TSkillData& rec);
    static bool ReadMaxSkill(BinaryReader& reader, TMaxSkillData& rec);
    static bool ReadADReward(BinaryReader& reader, TADRewardData& rec);

    // Each appends one record; the double parameters must be whole int32 values
    // (the compiler checks this before writing).
    static void WriteSkill(std::vector<std::uint8_t>& out, const TSkillData& rec);
    static void WriteMaxSkill(std::vector<std::uint8_t>& out, const TMaxSkillData& rec);
    static void WriteADReward(std::vector<std::uint8_t>& out, const TADRewardData& rec);

    static constexpr int kSkillFixedBytes = 30;  // plus the icon name's bytes
    static constexpr int kMaxSkillBytes = 18;
    static constexpr int kADRewardBytes = 28;
};

}  // namespace brindlex
