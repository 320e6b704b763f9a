/*
 * Fills the static table maps of GData from raw bytes and hands out rows by value. Three binary
 * tables share one template that takes a record reader and a key function, while the text table
 * goes through PacketData and LoadStructData. Directory loading reads each file into a byte
 * vector, passes it to the matching loader and counts the complete ones. The maps are static, so a
 * reload replaces the rows for all users of the class.
 */
#include "rules/GData.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "persist/SharedRandom.h"
#include "rules/GConst.h"
#include "rules/TableFormat.h"

namespace brindlex {
namespace {

// One binary table: count, then records; Reader fills a fresh record, KeyOf
// names its key. The count is never trusted for allocation: reading stops at
// the first record the bytes cannot hold.
template <class T, class Reader, class KeyOf>
bool LoadBinaryTable(std::span<const std::uint8_t> bytes, std::map<int, T>& dic, const char* name, Reader read,
                     KeyOf keyOf) {
    dic.clear();
    // An empty span counts as success with an empty map, so the result alone does not tell a
    // caller that rows were loaded.
    if (bytes.empty()) return true;
    BinaryReader reader(bytes);
    std::int32_t count = 0;
    if (!GDataReader::ReadValue(reader, count)) {
        engine::Log::Error("table ", name, ": too short for its record count");
        return false;
    }
    // A zero or negative count skips the loop, leaving the map empty and the load successful.
    for (std::int32_t i = 0; i < count; ++i) {
        T record(true);
        if (!read(reader, record)) {
            engine::Log::Error("table ", name, ": data ends inside record ", i + 1, " of ", count);
            return false;
        }
        // The key is taken before the record is moved away. With keys 5, 0, 5 only the first
        // record is stored, and the load still returns true.
        const int key = keyOf(record);
        if (key != 0 && dic.count(key) == 0) dic.emplace(key, std::move(record));
    }
    return true;
}

template <class T>
T Lookup(const std::map<int, T>& dic, int key) {
    // A miss returns a fresh T() and adds nothing to the map. A hit is returned as a copy, so
    // changing it does not alter the table.
    auto it = dic.find(key);
    return it == dic.end() ? T() : it->second;
}

}  // namespace

std::mt19937& GData::mRandomSeed() { return SharedRandom(); }

bool GData::LoadSkillData(std::span<const std::uint8_t> ta) {
    return LoadBinaryTable(ta, mDic_SkillData, "skill", TableFormat::ReadSkill,
                           [](const TSkillData& r) { return r.Id; });
}

bool GData::LoadMaxSkillData(std::span<const std::uint8_t> ta) {
    // Keyed by Idx, cast to the map's int key, so GetMaxSkillData has to be given the same Idx.
    return LoadBinaryTable(ta, mDic_MaxSkillData, "maxskill", TableFormat::ReadMaxSkill,
                           [](const TMaxSkillData& r) { return static_cast<int>(r.Idx); });
}

bool GData::LoadADRewardData(std::span<const std::uint8_t> ta) {
    return LoadBinaryTable(ta, mDic_ADRewardData, "adreward", TableFormat::ReadADReward,
                           [](const TADRewardData& r) { return r.Id; });
}

bool GData::LoadCommonStrData(std::span<const std::uint8_t> bytes) {
    // With one map in the list only the first section is decoded, even if bytes remain after it.
    // Unlike the binary tables, a row with key 0 is kept and a duplicate is logged.
    PacketData pack;
    pack.PushBytes(bytes);
    return LoadStructData<int, TTextData>(pack, GConst::FILE_NAME_COMMSTR_DATA, true, {&mDic_CommonStrData});
}

TSkillData GData::GetSkillData(int skillid) { return Lookup(mDic_SkillData, skillid); }
TMaxSkillData GData::GetMaxSkillData(int skillidx) { return Lookup(mDic_MaxSkillData, skillidx); }
TADRewardData GData::GetADRewardData(int Id) { return Lookup(mDic_ADRewardData, Id); }
TStageData GData::GetStageData(int stageId) { return Lookup(mDic_StageData, stageId); }

std::vector<std::uint8_t> GData::ReadFileBytes(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a missing path a plain false instead of an exception; a
    // directory is turned away here too.
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Error("data file missing: ", path);
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        engine::Log::Error("data file unreadable: ", path);
        return {};
    }
    return bytes;
}

int GData::LoadAllTablesFromDirectory(const std::string& dir) {
    auto path = [&](const std::string& name) { return dir + "/" + name + ".bytes"; };
    int loaded = 0;
    auto count = [&](bool ok, const std::vector<std::uint8_t>& bytes) {
        // The loaders return true for empty bytes, so the size test keeps a missing file out of
        // the total: three good files and one missing give 3.
        if (ok && !bytes.empty()) ++loaded;
    };
    auto skill = ReadFileBytes(path(GConst::FILE_NAME_SKILL_STR_DATA));
    count(LoadSkillData(skill), skill);
    auto maxskill = ReadFileBytes(path(GConst::FILE_NAME_MAXSKILL_STR_DATA));
    count(LoadMaxSkillData(maxskill), maxskill);
    auto text = ReadFileBytes(path(GConst::FILE_NAME_COMMSTR_DATA));
    count(LoadCommonStrData(text), text);
    auto adreward = ReadFileBytes(path(GConst::FILE_NAME_ADREWARD_STR_DATA));
    count(LoadADRewardData(adreward), adreward);
    return loaded;
}

// The generator behind mRandomSeed is not reset, so its sequence carries on across calls.
void GData::ResetAll() {
    mDic_SkillData.clear();
    mDic_MaxSkillData.clear();
    mDic_CommonStrData.clear();
    mDic_ADRewardData.clear();
    mDic_StageData.clear();
    mDic_NormalMonsterData.clear();
    mDic_BossMonsterData.clear();
    PlayerData = TPlayerData();
    GameTotalPauseTime = 0;
    GameLastPauseTime = 0;
    mIsLoaded = false;
    mIsOpenAppStoreUrl = false;
    LoadingProgress = 0;
    mGame_Sec = 0;
}

}  // namespace brindlex
