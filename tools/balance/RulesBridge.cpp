/*
 * Connects the balance run to the game rules by forwarding plain calls to GFunction and GData.
 * LoadTables comes first: it finds the table folder, loads three tables, then installs the seeded
 * random source and do-nothing services. After that SeedRolls and NewPlayer set up a run, and
 * several getters turn the rules' output parameters into small structs. Tables, player and random
 * source are shared by the whole process, so runs must take turns.
 */
#include "balance/RulesBridge.h"

#include <filesystem>
#include <functional>
#include <random>
#include <system_error>

#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/RulesHost.h"

namespace brindlex::balance {

namespace {

// Critical rolls draw from a seeded source so a run can be repeated.
class SeededRandom : public IRulesRandom {
public:
    // The upper bound is exclusive while the distribution's is inclusive, hence the - 1: Range(0,
    // 100) gives 0 to 99. An empty range returns the minimum without a draw, so it does not shift
    // the sequence.
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
    }
    void Seed(std::uint32_t seed) { gen_.seed(seed); }

private:
    // Starts from seed 1 until Seed is called.
    std::mt19937 gen_{1};
};

// Nothing is on screen and nothing is saved during a balance run.
class NoScreens : public IRulesScreens {
public:
    bool IsMainScreenVisible() override { return false; }
    void MainScreenSetCoin() override {}
    void MainScreenCheckAchievementGotNew() override {}
    bool IsOpeningVisible() override { return false; }
    bool IsEndingVisible() override { return false; }
    bool IsAlbumVisible() override { return false; }
    void AlbumSetPageData() override {}
};

class NoMessages : public IRulesMessages {
public:
    void ShowMsg(const std::string&, const std::string&, EMsgKind) override {}
    void ShowTwoBtnMsg(const std::string&, const std::string&, EMsgKind, std::function<void()>,
                       std::function<void()>) override {}
};

class NoPlayGames : public IRulesPlayGames {
public:
    void UnlockAchievement(const std::string&) override {}
};

class NoSaves : public IRulesSaveGame {
public:
    void SaveGameData() override {}
};

void InstallQuietServices() {
    // The host is given bare addresses, so the objects are static and outlive this call.
    static NoScreens screens;
    static NoMessages messages;
    static NoPlayGames playGames;
    static NoSaves saves;
    RulesHost::SetScreens(&screens);
    RulesHost::SetMessages(&messages);
    RulesHost::SetPlayGames(&playGames);
    RulesHost::SetSaveGame(&saves);
}

// One generator serves SeedRolls and the rules. It is built on first use, so seeding works before
// or after LoadTables.
SeededRandom& Rolls() {
    static SeededRandom r;
    return r;
}

// The compiled tables may sit anywhere below the data folder.
std::string FindTableDir(const std::string& dataDir) {
    namespace fs = std::filesystem;
    // The skill table stands in for all three: the folder that holds it must hold the others too.
    const std::string file = GConst::FILE_NAME_SKILL_STR_DATA + ".bytes";
    std::error_code ec;
    // The folder itself wins over its subfolders, which the walk below visits in no fixed order,
    // taking the first match.
    if (fs::is_regular_file(fs::path(dataDir) / file, ec)) return dataDir;
    for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().filename() == file) return it->path().parent_path().string();
    }
    return {};
}

// Takes the loader as a function pointer so the tables share one check. No bytes and a refusing
// loader give the same message, and error is written only on failure.
bool LoadOne(const std::string& dir, const std::string& name, bool (*load)(std::span<const std::uint8_t>),
             std::string& error) {
    const auto bytes = GData::ReadFileBytes(dir + "/" + name + ".bytes");
    if (bytes.empty() || !load(bytes)) {
        error = "table \"" + name + "\" is missing or damaged in " + dir;
        return false;
    }
    return true;
}

}  // namespace

bool LoadTables(const std::string& dataDir, std::string& error) {
    const std::string dir = FindTableDir(dataDir);
    if (dir.empty()) {
        error = "no compiled skill table below " + dataDir;
        return false;
    }
    // Stops at the first table that fails and keeps its message; nothing here undoes the loads
    // before it.
    if (!LoadOne(dir, GConst::FILE_NAME_SKILL_STR_DATA, &GData::LoadSkillData, error) ||
        !LoadOne(dir, GConst::FILE_NAME_MAXSKILL_STR_DATA, &GData::LoadMaxSkillData, error) ||
        !LoadOne(dir, GConst::FILE_NAME_ADREWARD_STR_DATA, &GData::LoadADRewardData, error)) {
        return false;
    }
    if (GData::mDic_SkillData.empty()) {
        error = "the skill table in " + dir + " has no rows";
        return false;
    }
    // Installed only once the tables are in, so a failed load leaves the host's services as they
    // were.
    RulesHost::SetRandom(&Rolls());
    InstallQuietServices();
    return true;
}

void SeedRolls(std::uint32_t seed) { Rolls().Seed(seed); }

void NewPlayer() { GFunction::SetDefaultSkillData(); }
// Returns the rules' own record, not a copy, so a write through it changes GData itself.
TPlayerData& Player() { return GData::PlayerData; }
TSkillData Skill(int idx) { return GFunction::GetSkillDataBySkillIdx(idx); }
TSkillData TableRow(int id) { return GData::GetSkillData(id); }
// A row whose Idx is 0 counts as absent.
bool HasMaxRow(int idx) { return GData::GetMaxSkillData(idx).Idx != 0; }
EUpdateSkillState LevelUp(int idx) { return GFunction::SetSkillToUpdate(idx); }

double HpOfStage(int stage) { return GFunction::GetHPOfStage(stage); }
double MoneyOfStage(int stage, bool isBase) { return GFunction::GetMoneyOfStage(stage, isBase); }
bool IsBossStage(int stage) { return GFunction::IsBossStage(stage); }
double RankBonus(double value, ERankType rank) { return GFunction::GetValueAfterRankBouns(value, rank); }
double Calc(double value, double proportion) { return GFunction::GetValueAfterProportionCalculate(value, proportion); }
double CalcD(double value, double proportion) { return GFunction::GetDValueAfterProportionCalculate(value, proportion); }
double BossTimeProportion() { return GFunction::GetProportionOfBossTime(); }
void AddMoney(double money) { GFunction::AddPlayerMoney(money); }
void AddDiamond(double diamond) { GFunction::GetDiamond(diamond); }
void SetStage(int stage) { GFunction::SetPlayerStage(stage); }

AutoAttack AutoAttackValues() {
    AutoAttack v;
    GFunction::SetAutoAttackSkillData(v.duration, v.cooldown, v.timesPerSec);
    return v;
}

PowerBoost PowerBoostValues() {
    PowerBoost v;
    GFunction::SetIncreasePowerSkillData(v.duration, v.cooldown, v.proportion);
    return v;
}

// Proportion comes before cooldown here, unlike in PowerBoostValues; both fields are doubles, so a
// swap would go unnoticed.
HeavyAttack HeavyAttackValues() {
    HeavyAttack v;
    GFunction::SetHeavyAttackSkillData(v.proportion, v.cooldown);
    return v;
}

MoneyBoost MoneyBoostValues() {
    MoneyBoost v;
    GFunction::SetIncreaseMoneySkillData(v.duration, v.cooldown, v.effect, v.proportion);
    return v;
}

// The call fills two values, and only the damage is passed on.
double NormalAttackDamage() {
    double damage = 0, effect = 0;
    GFunction::SetNormalAttackSkillData(damage, effect);
    return damage;
}

WorkTypeValues WorkType(EWorkType type) {
    WorkTypeValues v;
    GFunction::SetWorkTypeSkillData(type, v.base, v.rate, v.effect);
    return v;
}

double ProportionOfWorkType(EWorkType type, bool& isCritical) {
    return GFunction::GetProportionOfWorkType(type, isCritical);
}

std::string ShortString(double value) { return GFunction::ShowDoubleInShortString(value); }

}  // namespace brindlex::balance
