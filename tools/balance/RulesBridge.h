#pragma once
// The balance run's only door to the game rules: every number the simulation
// uses passes through here, and here it comes straight from GFunction/GData.

#include <cstdint>
#include <string>

#include "rules/GEnums.h"
#include "rules/Records.h"

namespace brindlex::balance {

// Loads the compiled skill, max-skill and ad-reward tables from `dataDir`.
// Returns false (and says why in `error`) when a table is missing or empty.
bool LoadTables(const std::string& dataDir, std::string& error);

// Seeds the critical-hit rolls.
void SeedRolls(std::uint32_t seed);

// A fresh new-player record with every skill at its starting level.
void NewPlayer();

TPlayerData& Player();
TSkillData Skill(int idx);
TSkillData TableRow(int id);
bool HasMaxRow(int idx);
EUpdateSkillState LevelUp(int idx);

double HpOfStage(int stage);
double MoneyOfStage(int stage, bool isBase);
bool IsBossStage(int stage);
double RankBonus(double value, ERankType rank);
double Calc(double value, double proportion);
double CalcD(double value, double proportion);
double BossTimeProportion();
void AddMoney(double money);
void AddDiamond(double diamond);
void SetStage(int stage);

struct AutoAttack { double duration = 0, cooldown = 0, timesPerSec = 0; };
struct PowerBoost { double duration = 0, cooldown = 0, proportion = 0; };
struct HeavyAttack { double proportion = 0, cooldown = 0; };
struct MoneyBoost { double duration = 0, cooldown = 0, effect = 0, proportion = 0; };
struct WorkTypeValues { double base = 0, rate = 0, effect = 0; };

AutoAttack AutoAttackValues();
PowerBoost PowerBoostValues();
HeavyAttack HeavyAttackValues();
MoneyBoost MoneyBoostValues();
double NormalAttackDamage();
WorkTypeValues WorkType(EWorkType type);
double ProportionOfWorkType(EWorkType type, bool& isCritical);

std::string ShortString(double value);

}  // namespace brindlex::balance
