#pragma once
// The loaded data tables, the live player record and a few run-wide values.

#include <cstdint>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "persist/PacketData.h"
#include "rules/Records.h"
#include "rules/TextTableCodec.h"

namespace brindlex {

class GData {
public:
    static inline std::map<int, TSkillData> mDic_SkillData;
    static inline std::map<int, TMaxSkillData> mDic_MaxSkillData;
    static inline std::map<int, TTextData> mDic_CommonStrData;
    static inline std::map<int, TADRewardData> mDic_ADRewardData;
    // Kept for completeness; nothing fills them.
    static inline std::map<int, TStageData> mDic_StageData;
    static inline std::map<int, TMonsterData> mDic_NormalMonsterData;
    static inline std::map<int, TMonsterData> mDic_BossMonsterData;

    static inline TPlayerData PlayerData;
    // The shared generator the XOR keys of saved packets come from.
    static std::mt19937& mRandomSeed();
    static inline float GameTotalPauseTime = 0;
    static inline float GameLastPauseTime = 0;
    static inline bool mIsLoaded = false;
    static inline bool mIsOpenAppStoreUrl = false;
    static inline int LoadingProgress = 0;
    static inline std::uint32_t mGame_Sec = 0;

    // Binary tables from the bytes of a loaded resource; an empty span is "no
    // resource". Each clears its map first. Returns false, with an error in the
    // log, when the bytes end before the stated count: the records read so far
    // stay. A record with key 0 or an already used key is dropped.
    static bool LoadSkillData(std::span<const std::uint8_t> ta);
    static bool LoadMaxSkillData(std::span<const std::uint8_t> ta);
    static bool LoadADRewardData(std::span<const std::uint8_t> ta);

    // Packet-format sections into the given maps, section i into map i. A null
    // map stops loading with an error. Returns false when the bytes end inside
    // a section (the records before stay). Duplicate keys keep the first row.
    template <class K, PacketRecordType T>
    static bool LoadStructData(PacketData& packData, const std::string& fileName, bool isGoNext,
                               const std::vector<std::map<K, T>*>& dataDicAy);
    // The common text table from the bytes of its resource.
    static bool LoadCommonStrData(std::span<const std::uint8_t> bytes);

    // The row with that key, or the all-zero record.
    static TSkillData GetSkillData(int skillid);
    static TMaxSkillData GetMaxSkillData(int skillidx);
    static TADRewardData GetADRewardData(int Id);
    static TStageData GetStageData(int stageId);

    // Reads a whole file; empty when it is missing or unreadable (logged).
    static std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
    // Loads "skill", "maxskill", "CommonStr" and "adreward" from
    // <dir>/<name>.bytes; returns how many loaded completely.
    static int LoadAllTablesFromDirectory(const std::string& dir);

    // Empties every table and resets the run-wide values (tests).
    static void ResetAll();
};

template <class K, PacketRecordType T>
bool GData::LoadStructData(PacketData& packData, const std::string& fileName, bool /*isGoNext*/,
                           const std::vector<std::map<K, T>*>& dataDicAy) {
    for (std::size_t i = 0; i < dataDicAy.size(); ++i) {
        if (dataDicAy[i] == nullptr) {
            engine::Log::Error(fileName, " dataDicAy[", i, "] null !");
            return false;
        }
        dataDicAy[i]->clear();
    }
    if (packData.Size() <= 0) return true;

    std::size_t section = 0;
    while (packData.Index() < packData.Size() && section < dataDicAy.size()) {
        std::int32_t count = 0;
        if (!packData.TryGet(count)) {
            engine::Log::Error(fileName, " data set ", section + 1, " count cut short");
            return false;
        }
        for (std::int32_t r = 0; r < count; ++r) {
            T record{};
            if (!DecodeRecordStrict(packData, record, true)) {
                engine::Log::Error(fileName, " data set ", section + 1, " ends inside record ", r + 1, " of ",
                                   count);
                return false;
            }
            const K key = static_cast<K>(RecordKey(record));
            auto& dic = *dataDicAy[section];
            if (dic.count(key) != 0) {
                engine::Log::Error(fileName, " data set ", section + 1, " id duplicate (", key, ")");
                continue;
            }
            dic.emplace(key, std::move(record));
        }
        ++section;
    }
    return true;
}

}  // namespace brindlex
