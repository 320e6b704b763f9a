/*
 * Moves single skill, max-skill and ad-reward records between their structs and the bytes of the
 * binary tables. Each reader has a writer that handles the same fields in the same order, and that
 * order is the file layout, so the two must change together. Whole-number fields go straight
 * through GDataReader and GDataWriter, while double fields pass through two helpers that store
 * them as int32. The record count in front of the records is left to the caller.
 */
#include "rules/TableFormat.h"

#include "rules/GDataWriter.h"

namespace brindlex {
namespace {

// An int32 parameter widened to the record's double.
bool ReadIntAsDouble(BinaryReader& reader, double& out) {
    // Reading into a local first leaves out unchanged when the bytes run short.
    std::int32_t v = 0;
    if (!GDataReader::ReadValue(reader, v)) return false;
    out = static_cast<double>(v);
    return true;
}

// The cast drops any fraction, so 2.5 would be stored as 2; hence the rule that callers pass whole
// int32 values.
void WriteDoubleAsInt(std::vector<std::uint8_t>& out, double v) {
    GDataWriter::SaveValue(out, static_cast<std::int32_t>(v));
}

}  // namespace

bool TableFormat::ReadSkill(BinaryReader& reader, TSkillData& rec) {
    // && runs left to right and stops at the first failed read, so the order of the terms is the
    // byte order. After a false return, rec holds the fields read before the failure.
    return GDataReader::ReadValue(reader, rec.Id) && GDataReader::ReadValue(reader, rec.Idx) &&
           GDataReader::ReadValue(reader, rec.DisplayLv) && ReadIntAsDouble(reader, rec.Para1) &&
           ReadIntAsDouble(reader, rec.Para2) && ReadIntAsDouble(reader, rec.Para3) &&
           GDataReader::ReadValue(reader, rec.NextLvId) && ReadIntAsDouble(reader, rec.HowMuchToUpdate) &&
           GDataReader::ReadString(reader, rec.IconName);
}

bool TableFormat::ReadMaxSkill(BinaryReader& reader, TMaxSkillData& rec) {
    return GDataReader::ReadValue(reader, rec.Idx) && ReadIntAsDouble(reader, rec.Para1) &&
           ReadIntAsDouble(reader, rec.Para2) && ReadIntAsDouble(reader, rec.Para3) &&
           ReadIntAsDouble(reader, rec.HowMuchToUpdate);
}

bool TableFormat::ReadADReward(BinaryReader& reader, TADRewardData& rec) {
    return GDataReader::ReadValue(reader, rec.Id) && GDataReader::ReadValue(reader, rec.Kind) &&
           GDataReader::ReadValue(reader, rec.RewardIdx) && ReadIntAsDouble(reader, rec.Probability) &&
           ReadIntAsDouble(reader, rec.Para1) && ReadIntAsDouble(reader, rec.Para2) &&
           ReadIntAsDouble(reader, rec.Para3);
}

void TableFormat::WriteSkill(std::vector<std::uint8_t>& out, const TSkillData& rec) {
    GDataWriter::SaveValue(out, rec.Id);
    GDataWriter::SaveValue(out, rec.Idx);
    GDataWriter::SaveValue(out, rec.DisplayLv);
    WriteDoubleAsInt(out, rec.Para1);
    WriteDoubleAsInt(out, rec.Para2);
    WriteDoubleAsInt(out, rec.Para3);
    GDataWriter::SaveValue(out, rec.NextLvId);
    WriteDoubleAsInt(out, rec.HowMuchToUpdate);
    // A name that cannot be saved is replaced by an empty one, so the record still carries its
    // string field.
    if (!GDataWriter::SaveString(out, rec.IconName)) GDataWriter::SaveString(out, "");
}

void TableFormat::WriteMaxSkill(std::vector<std::uint8_t>& out, const TMaxSkillData& rec) {
    GDataWriter::SaveValue(out, rec.Idx);
    WriteDoubleAsInt(out, rec.Para1);
    WriteDoubleAsInt(out, rec.Para2);
    WriteDoubleAsInt(out, rec.Para3);
    WriteDoubleAsInt(out, rec.HowMuchToUpdate);
}

void TableFormat::WriteADReward(std::vector<std::uint8_t>& out, const TADRewardData& rec) {
    GDataWriter::SaveValue(out, rec.Id);
    GDataWriter::SaveValue(out, rec.Kind);
    GDataWriter::SaveValue(out, rec.RewardIdx);
    WriteDoubleAsInt(out, rec.Probability);
    WriteDoubleAsInt(out, rec.Para1);
    WriteDoubleAsInt(out, rec.Para2);
    WriteDoubleAsInt(out, rec.Para3);
}

}  // namespace brindlex
