#pragma once
// The game's rules as static functions: text lookup, stage and economy
// formulas, number display, skill rules, achievements, memory pictures and
// backgrounds. They read and change GData::PlayerData and reach screens and
// services only through RulesHost.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "rules/GEnums.h"
#include "rules/Records.h"

namespace brindlex {

class GFunction {
public:
    // ---- text ----
    // Text of an id in the current language; "" for an unknown id.
    static std::string GetCommStr(int idKey);
    // The text a layout label "@id@" shows: the common text of that id.
    static std::string GetUIStr(int idKey);
    // A random hint text for a work type (boss stages use the shorter range).
    static std::string GetWorkTypeStr(EWorkType worktype);
    static std::string GetSkill_Name_Str(int skillidx);
    // Replaces {0}, {1}, {2} ... by the arguments.
    static std::string FormatText(const std::string& format, const std::vector<std::string>& args);
    // Message box with the texts of two ids.
    static void ShowMsg(int titleId, int msgId, EMsgKind kind);

    // ---- stages and economy ----
    static double GetHPOfStage(int stage);
    static double GetBonusHPOfBoss(int stage);
    static bool IsBossStage(int stage);
    static bool IsBossStage();
    static double GetMoneyOfStage(int stage, bool isbase);
    static double GetMoneyOfStage();
    static double GetBaseMoneyOfStage();
    static double GetValueAfterRankBouns(double basevalue, ERankType ranktype);
    static double GetDValueAfterProportionCalculate(double basevalue, double proportion);
    static double GetValueAfterProportionCalculate(double basevalue, double proportion);
    static double GetProportionOfBossTime();
    static void AddPlayerMoney(double money);
    static void GetDiamond(double diamond);
    static void SetPlayerStage(int stage);
    static void AddPlayerStage();
    static void DeductPlayerStage();

    // ---- number display and small helpers ----
    static std::string ShowDoubleInShortString(double doubleValue);
    static std::string NumberToAlpha(int numberValue);
    static std::string GetDisplayStrOfValue(double value, unsigned countofhash);
    static std::string GetBGMFileName(int bgmID);
    static std::string GetSoundFileName(int seID);
    static bool ChkTimeOut(float& aTime, float deltaTime, float checkTime);
    template <class Container>
    static bool ChkIdxInAyRange(int aIdx, const Container* chkAy) {
        return aIdx >= 0 && chkAy != nullptr && static_cast<std::size_t>(aIdx) < std::size(*chkAy);
    }
    template <class Container>
    static bool ChkIdxInList(int aIdx, const Container* chkList) { return ChkIdxInAyRange(aIdx, chkList); }
    template <class Container>
    static bool ChkIdxInBetterList(int aIdx, const Container* chkList) { return ChkIdxInAyRange(aIdx, chkList); }

    // ---- skills ----
    static TSkillData GetSkillDataBySkillIdx(int idx);
    static void SetSkillDataBySkillIdx(int idx, const TSkillData& skdata);
    static std::array<TSkillData, 23> LoadDefaultSkillData();
    static void SetDefaultSkillData();
    static EUpdateSkillState SetSkillToUpdate(int skillidx);
    static void SetAutoAttackSkillData(double& duration, double& cooldown, double& timespersec);
    static void SetIncreasePowerSkillData(double& duration, double& cooldown, double& proportion);
    static void SetHeavyAttackSkillData(double& proportion, double& cooldown);
    static void SetIncreaseMoneySkillData(double& duration, double& cooldown, double& effect, double& proportion);
    static void SetNormalAttackSkillData(double& damage, double& effect);
    static void SetWorkTypeSkillData(EWorkType worktype, double& baseproportion, double& criticleproportion,
                                     double& crieffectproportion);
    static double GetProportionOfWorkType(EWorkType type, bool& iscriticle);
    static std::string GetSkill_Instruction_Str(int skillidx);
    static std::string GetSkillParameterStr(double para, double nextpara);
    static std::string GetSkillParameterStr(const std::string& para_str, const std::string& nextpara_str);

    // ---- achievements ----
    static int GetAchievementStarValue(EAchievementKind kind);
    static void GetAchievementToGetNextStarValue(EAchievementKind kind, double& value_now, double& value_next);
    static void ChangeCountOfAchievement(EAchievementKind kind, double value);
    static std::vector<std::string> Get_GotAchieveIDList(EAchievementKind kind);
    static std::vector<std::string> Get_GotAchieveIDList(int idx);
    static void UnlockAchievement(EAchievementKind kind);
    static void CheckAchieveForPhone();
    static int GetStrIdxOfArchievement(EAchievementKind kind);
    static int GetStrIdxOfArchievement(int idx_kind);
    static void ShowMsgForGetNewArchievement(EAchievementKind kind);

    // ---- memory pictures and backgrounds ----
    static void CheckToGetCG();
    static int GetNextStageToGetCG();
    static std::string GetNameOfCG();
    static std::string GetNameOfCG(int stageid);
    static int GetStrIdOfCGTitle(int idx_cg);
    static std::string GetNameOfBG(int idx_bg, int idx_time);
    static std::string GetNameOfSmallBG(int idx_bg);
    static bool SetBGIdx();
    static bool IsShowSelectBG();
    static void ShowMsgForGetNewCG(int idx);
    static void ShowMsgForGetNewBG();
    // Opens the game's store page and remembers that the player went there.
    static void OpenAppStoreURL();

    // ---- declared here, defined with the part of the game they belong to ----
    // Application shell (src/app): pause bookkeeping, back key and quitting.
    static void CalculateGameTime(bool isPause);
    static void DoEscape();
    static void CheckToQuitGame();
    static void QuitGame(const std::vector<int>& praAy);
    // Tutorial (src/gameplay): starts tutorial idx unless it is done.
    static bool CheckTeaching(int idx);
    // Ad scheduler (src/ads).
    static bool IsADPause();
    static TADRewardData GetRandomADRewardData(int kind);
    static void GetRewardFromFirstBird(const std::vector<int>& praAy);
};

}  // namespace brindlex
