#pragma once
// Table rows and the player record. Every record is a plain value. The
// default constructor gives the all-zero record (what a failed lookup
// returns); the constructor taking a bool gives the documented defaults.
// VisitFields(record, f) calls f(name, field) for each field in declaration
// order, which is also the order a record is encoded in.

#include <array>
#include <cstdint>
#include <string>

#include "rules/DateTime.h"

namespace brindlex {

struct TTextData {
    std::int32_t textID = 0;
    std::string textStr;     // traditional Chinese, also the fallback column
    std::string textStr_CN;  // simplified Chinese
    std::string textStr_JP;
    std::string textStr_EN;

    TTextData() = default;
    explicit TTextData(bool) {}

    template <class R, class F>
    static void VisitFields(R& r, F&& f) {
        f("textID", r.textID);
        f("textStr", r.textStr);
        f("textStr_CN", r.textStr_CN);
        f("textStr_JP", r.textStr_JP);
        f("textStr_EN", r.textStr_EN);
    }
    friend bool operator==(const TTextData&, const TTextData&) = default;
};

struct TSkillData {
    std::int32_t Id = 0;          // skill-table id of this level; 0 = empty record
    std::uint16_t Idx = 0;        // skill index 1..23
    std::uint16_t DisplayLv = 0;  // 0 = not yet bought
    double Para1 = 0;
    double Para2 = 0;
    double Para3 = 0;
    std::int32_t NextLvId = 0;    // 0 = no further table level
    std::uint16_t UpdateResourceKind = 0;  // carried along, never decides anything
    double HowMuchToUpdate = 0;   // price of the next level
    std::string IconName;
    float CoolDown = 0;           // seconds, recorded at the last use
    DateTime CoolDownOver;        // local date-time the cool-down ends

    TSkillData() = default;
    explicit TSkillData(bool) {}

    template <class R, class F>
    static void VisitFields(R& r, F&& f) {
        f("Id", r.Id);
        f("Idx", r.Idx);
        f("DisplayLv", r.DisplayLv);
        f("Para1", r.Para1);
        f("Para2", r.Para2);
        f("Para3", r.Para3);
        f("NextLvId", r.NextLvId);
        f("UpdateResourceKind", r.UpdateResourceKind);
        f("HowMuchToUpdate", r.HowMuchToUpdate);
        f("IconName", r.IconName);
        f("CoolDown", r.CoolDown);
        f("CoolDownOver", r.CoolDownOver);
    }
    friend bool operator==(const TSkillData&, const TSkillData&) = default;
};

// Growth per level past the last skill-table level; every value a percentage.
struct TMaxSkillData {
    std::uint16_t Idx = 0;
    double Para1 = 0;
    double Para2 = 0;
    double Para3 = 0;
    double HowMuchToUpdate = 0;

    TMaxSkillData() = default;
    explicit TMaxSkillData(bool) {}

    template <class R, class F>
    static void VisitFields(R& r, F&& f) {
        f("Idx", r.Idx);
        f("Para1", r.Para1);
        f("Para2", r.Para2);
        f("Para3", r.Para3);
        f("HowMuchToUpdate", r.HowMuchToUpdate);
    }
    friend bool operator==(const TMaxSkillData&, const TMaxSkillData&) = default;
};

struct TADRewardData {
    std::int32_t Id = 0;
    std::int32_t Kind = 0;       // GConst::IDX_ADREWARD_KIND_*
    std::int32_t RewardIdx = 0;  // skill index, or GConst::IDX_ADREWARD_DIAMOND / _MONEY / _CONTINUE
    double Probability = 0;      // weight in percent
    double Para1 = 0;
    double Para2 = 0;
    double Para3 = 0;

    TADRewardData() = default;
    explicit TADRewardData(bool) {}

    template <class R, class F>
    static void VisitFields(R& r, F&& f) {
        f("Id", r.Id);
        f("Kind", r.Kind);
        f("RewardIdx", r.RewardIdx);
        f("Probability", r.Probability);
        f("Para1", r.Para1);
        f("Para2", r.Para2);
        f("Para3", r.Para3);
    }
    friend bool operator==(const TADRewardData&, const TADRewardData&) = default;
};

struct TPlayerData {
    static constexpr int kSkillCount = 23;
    static constexpr int kAchievementCount = 9;
    static constexpr int kMemoryCount = 12;
    static constexpr int kIsNewCount = 33;
    static constexpr int kTeachCount = 5;

    double Money = 0;
    double Diamond = 0;
    std::array<TSkillData, kSkillCount> SkillList{};  // skill index k at entry k-1
    std::int32_t CurrentStageId = 0;
    std::int32_t CurrentBGIdx = 0;
    std::int32_t EquipSuitSkillIdx = 0;
    std::array<double, kAchievementCount> CountOfAchievements{};
    bool IsFirstTimePlay = false;
    std::array<bool, kMemoryCount> GotCGList{};
    std::array<bool, kIsNewCount> IsNewList{};
    std::array<bool, kTeachCount> IsTeachList{};
    double TotalMoney = 0;
    double TotalDiamond = 0;
    float TotalGameTime = 0;
    std::int32_t ShowADTimesByStage = 0;
    bool IsGoToAppStore = false;

    TPlayerData() = default;
    // The new-player record.
    explicit TPlayerData(bool) : CurrentStageId(1), EquipSuitSkillIdx(6), IsFirstTimePlay(true) {
        CountOfAchievements[7] = 1;  // the first suit is worn from the start
    }

    template <class R, class F>
    static void VisitFields(R& r, F&& f) {
        f("Money", r.Money);
        f("Diamond", r.Diamond);
        f("SkillList", r.SkillList);
        f("CurrentStageId", r.CurrentStageId);
        f("CurrentBGIdx", r.CurrentBGIdx);
        f("EquipSuitSkillIdx", r.EquipSuitSkillIdx);
        f("CountOfAchievements", r.CountOfAchievements);
        f("IsFirstTimePlay", r.IsFirstTimePlay);
        f("GotCGList", r.GotCGList);
        f("IsNewList", r.IsNewList);
        f("IsTeachList", r.IsTeachList);
        f("TotalMoney", r.TotalMoney);
        f("TotalDiamond", r.TotalDiamond);
        f("TotalGameTime", r.TotalGameTime);
        f("ShowADTimesByStage", r.ShowADTimesByStage);
        f("IsGoToAppStore", r.IsGoToAppStore);
    }
    friend bool operator==(const TPlayerData&, const TPlayerData&) = default;
};

// Declared for completeness; no table fills these and no rule reads them.
struct TStageData {
    std::int32_t Id = 0;
    double Hp = 0;
    double Coin = 0;
    bool isBoss = false;
    std::int32_t LastStageId = 0;
    std::int32_t NextStageId = 0;
    std::int32_t StageValue = 0;
    std::int32_t TotalStageValue = 0;

    TStageData() = default;
    explicit TStageData(bool) {}
    friend bool operator==(const TStageData&, const TStageData&) = default;
};

struct TMonsterData {
    std::int32_t Id = 0;
    std::int32_t Difficulty = 0;
    std::int32_t Kind = 0;
    std::string Text;

    TMonsterData() = default;
    explicit TMonsterData(bool) {}
    friend bool operator==(const TMonsterData&, const TMonsterData&) = default;
};

}  // namespace brindlex
