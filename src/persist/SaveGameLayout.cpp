/*
 * Turns a player record into two byte layouts and back, each a version word followed by values in
 * a fixed order with no field names. Encoder and decoder must list the same values in the same
 * order, so a change to one needs the same change in the other. Decoders read through
 * StrictReader, which remembers the first shortfall, and touch the caller's record only after
 * CheckEnd has accepted the whole input.
 */
#include "persist/SaveGameLayout.h"

#include "persist/DateTimeBinary.h"

namespace brindlex {

namespace {

// Strict reader over a packet: the first missing value makes it fail and every
// later read is skipped.
class StrictReader {
public:
    explicit StrictReader(PacketData& in) : mIn(in) {}

    template <class T>
    void Read(T& out) {
        // After a failure the target keeps its old value, so decoders can list their reads without
        // testing each one and ask once at the end.
        if (mOk && !mIn.TryGet(out)) Fail(sizeof(T));
    }
    void ReadString(std::string& out) {
        if (mOk && !mIn.TryGet(out, false)) Fail(2);
    }
    template <class T, std::size_t N>
    void ReadArray(std::array<T, N>& out) {
        for (auto& v : out) Read(v);
    }
    bool Ok() const { return mOk; }
    const std::string& Why() const { return mWhy; }
    void Fail(const std::string& why) {
        if (mOk) mWhy = why;
        mOk = false;
    }
    bool AtEnd() const { return mIn.Index() == mIn.Size(); }
    int Offset() const { return mIn.Index(); }

private:
    void Fail(std::size_t width) {
        Fail("file ends at byte " + std::to_string(mIn.Size()) + " inside a " + std::to_string(width) +
             "-byte value at offset " + std::to_string(mIn.Index()));
    }
    PacketData& mIn;
    bool mOk = true;
    std::string mWhy;
};

// Runs before any other read, so a file of another version is refused for its version and not for
// a length that happens to differ.
bool CheckVersion(StrictReader& r, std::int32_t expected, std::string& why) {
    std::int32_t version = 0;
    r.Read(version);
    if (!r.Ok()) {
        why = "no version word";
        return false;
    }
    if (version != expected) {
        why = "version word " + std::to_string(version) + ", expected " + std::to_string(expected);
        return false;
    }
    return true;
}

// The failed read is reported first, because leftover bytes mean something only when all reads
// succeeded. A file with 3 bytes too many fails here even though every field was read.
bool CheckEnd(StrictReader& r, PacketData& in, std::string& why) {
    if (!r.Ok()) {
        why = r.Why();
        return false;
    }
    if (!r.AtEnd()) {
        why = std::to_string(in.Size() - in.Index()) + " unexpected bytes after the layout at offset " +
              std::to_string(in.Index());
        return false;
    }
    return true;
}

}  // namespace

std::int32_t SaveGameLayout::SavedStageId(std::int32_t stageId) {
    // 20 becomes 19 and 21 stays 21. Zero is also divisible by 10, so without the first test it
    // would be saved as -1.
    return (stageId != 0 && stageId % 10 == 0) ? stageId - 1 : stageId;
}

void SaveGameLayout::EncodeGameSave(const TPlayerData& player, PacketData& out) {
    out.Push<std::int32_t>(GAME_SAVE_VERSION);
    out.Push<double>(player.Money);
    out.Push<double>(player.Diamond);
    for (const TSkillData& s : player.SkillList) {
        // The fixed fields take 4 + 2 + 2 + 3 * 8 + 4 + 2 + 8 = 46 bytes; the other 2 of
        // kSkillRecordBytes belong to the icon name even when it is empty.
        out.Push<std::int32_t>(s.Id);
        out.Push<std::uint16_t>(s.Idx);
        out.Push<std::uint16_t>(s.DisplayLv);
        out.Push<double>(s.Para1);
        out.Push<double>(s.Para2);
        out.Push<double>(s.Para3);
        out.Push<std::int32_t>(s.NextLvId);
        out.Push<std::uint16_t>(s.UpdateResourceKind);
        out.Push<double>(s.HowMuchToUpdate);
        out.Push<std::string>(s.IconName, false);
    }
    // Only the written value is adjusted; the record in memory stays on its boss stage.
    out.Push<std::int32_t>(SavedStageId(player.CurrentStageId));
    out.Push<std::int32_t>(player.CurrentBGIdx);
    out.Push<std::int32_t>(player.EquipSuitSkillIdx);
    for (double v : player.CountOfAchievements) out.Push<double>(v);
    out.Push<bool>(player.IsFirstTimePlay);
    for (bool v : player.GotCGList) out.Push<bool>(v);
    for (bool v : player.IsNewList) out.Push<bool>(v);
    for (bool v : player.IsTeachList) out.Push<bool>(v);
    out.Push<double>(player.TotalMoney);
    out.Push<double>(player.TotalDiamond);
    out.Push<float>(player.TotalGameTime);
    out.Push<std::int32_t>(player.ShowADTimesByStage);
    out.Push<bool>(player.IsGoToAppStore);
}

bool SaveGameLayout::DecodeGameSave(PacketData& in, TPlayerData& player, std::string& why) {
    StrictReader r(in);
    if (!CheckVersion(r, GAME_SAVE_VERSION, why)) return false;
    TPlayerData next = player;  // keeps the cool-downs and anything not saved
    // Read takes its width from the field's own type, while the encoder names each type
    // explicitly. Changing a type in the record therefore changes what is read here but not what
    // is written.
    r.Read(next.Money);
    r.Read(next.Diamond);
    for (TSkillData& s : next.SkillList) {
        r.Read(s.Id);
        r.Read(s.Idx);
        r.Read(s.DisplayLv);
        r.Read(s.Para1);
        r.Read(s.Para2);
        r.Read(s.Para3);
        r.Read(s.NextLvId);
        r.Read(s.UpdateResourceKind);
        r.Read(s.HowMuchToUpdate);
        r.ReadString(s.IconName);
    }
    r.Read(next.CurrentStageId);
    r.Read(next.CurrentBGIdx);
    r.Read(next.EquipSuitSkillIdx);
    r.ReadArray(next.CountOfAchievements);
    r.Read(next.IsFirstTimePlay);
    r.ReadArray(next.GotCGList);
    r.ReadArray(next.IsNewList);
    r.ReadArray(next.IsTeachList);
    r.Read(next.TotalMoney);
    r.Read(next.TotalDiamond);
    r.Read(next.TotalGameTime);
    r.Read(next.ShowADTimesByStage);
    r.Read(next.IsGoToAppStore);
    if (!CheckEnd(r, in, why)) return false;
    // The first change to the caller's record; each earlier return leaves it as it was.
    player = std::move(next);
    return true;
}

void SaveGameLayout::EncodeSkillCoolDown(const TPlayerData& player, PacketData& out) {
    out.Push<std::int32_t>(SKILLCOOLDOWN_VERSION);
    // Each skill takes 4 + 8 = 12 bytes, the factor in kCoolDownFileBytes. No id is written, so
    // reordering SkillList would give stored cool-downs to other skills.
    for (const TSkillData& s : player.SkillList) {
        out.Push<float>(s.CoolDown);
        out.Push<std::int64_t>(DateTimeToBinary(s.CoolDownOver));
    }
}

bool SaveGameLayout::DecodeSkillCoolDown(PacketData& in, TPlayerData& player, std::string& why) {
    StrictReader r(in);
    if (!CheckVersion(r, SKILLCOOLDOWN_VERSION, why)) return false;
    // Values wait in local arrays until the length has been checked, so a file cut off halfway
    // cannot leave some skills updated and others not.
    std::array<float, TPlayerData::kSkillCount> coolDown{};
    std::array<std::int64_t, TPlayerData::kSkillCount> over{};
    for (int k = 0; k < TPlayerData::kSkillCount; ++k) {
        r.Read(coolDown[static_cast<std::size_t>(k)]);
        r.Read(over[static_cast<std::size_t>(k)]);
    }
    if (!CheckEnd(r, in, why)) return false;
    for (std::size_t k = 0; k < coolDown.size(); ++k) {
        player.SkillList[k].CoolDown = coolDown[k];
        player.SkillList[k].CoolDownOver = DateTimeFromBinary(over[k]);
    }
    return true;
}

}  // namespace brindlex
