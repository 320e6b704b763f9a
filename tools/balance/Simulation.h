#pragma once
// A headless player working through the stages with the real rules and the
// compiled tables: steady taps, active skills when ready, cheapest upgrade
// first, no ads. It measures play time, not frames.

#include <cstdint>
#include <random>
#include <vector>

#include "rules/GEnums.h"

namespace brindlex::balance {

struct SimConfig {
    double tapsPerSecond = 5.0;
    double step = 0.025;          // simulation tick, seconds
    double stageGap = 1.5;        // coin effect (1 s) plus the 0.5 s before a new pile takes taps
    double bossEntrance = 1.5;    // boss entrance, also paced by the coin effect
    double popupTime = 2.0;       // a boss clear or fail popup and its dialog, skills paused
    double retryAfter = 300.0;    // farm at most this long before trying a lost boss again
    double giveUpHours = 12.0;    // stuck this long at one boss or stage counts as a dead end
    double maxHours = 400.0;
    int targetStage = 1000;
    std::uint32_t seed = 1;
};

struct Milestone {
    int stage = 0;
    double seconds = 0;
    double money = 0;
    double diamond = 0;
    int levels[5] = {};   // skill levels 1..5
    int suitLevels = 0;   // sum of suit levels 6..23
};

struct BossStay {
    int stage = 0;
    int attempts = 0;
    double stuckSeconds = 0;  // from the first lost fight to the win
};

struct SimResult {
    std::vector<Milestone> milestones;
    std::vector<BossStay> lostBosses;
    double bossStuckSeconds = 0;
    double coinsFromStages = 0;
    double coinsFromBoost = 0;
    double firstBossSeconds = -1;  // when the first boss fell
    double seconds = 0;
    int reachedStage = 1;
    bool deadEnd = false;
    bool firstSkillBought = false;  // the stage-3 tutorial could pay skill 1
    bool firstSuitBought = false;   // the stage-11 tutorial could pay suit 7
};

// One object plays one game: construct, Run once.
class Simulation {
public:
    explicit Simulation(SimConfig config, std::vector<int> milestoneStages);
    SimResult Run();

private:
    struct Timers {
        double readyAt = 0;
        double runsUntil = -1;
    };

    enum class Outcome { Cleared, Lost, Challenge, OutOfTime };

    void SetUpStage();
    Outcome FightStage(bool boss);
    void Tick();
    void ManualTap();
    void AutoClick();
    void UseSkills();
    bool SkillsReady() const;
    void UseAutoAttack();
    void FinishStage(bool boss);
    void Pause(double seconds);
    void ClearCoolDowns();
    void BuyUpgrades();
    bool ReadyForBoss(int bossStage);
    double ExpectedBossDamage();
    double HitValue(bool powered, bool forceCritical);
    void RecordMilestone();
    bool Learned(int idx) const;

    SimConfig config_;
    std::vector<int> milestoneStages_;
    std::size_t nextMilestone_ = 0;
    std::mt19937 rng_;
    SimResult result_;

    double now_ = 0;
    double nextTap_ = 0;
    double inputAt_ = 0;
    double hp_ = 0;
    EWorkType workType_ = EWorkType::Planning;
    ERankType rankType_ = ERankType::Normal;
    bool farming_ = false;    // back on the stage before a lost boss
    bool preparing_ = false;  // holding the skills for the next try at that boss
    double lastLossAt_ = 0;

    Timers auto_, power_, heavy_, money_;
    double autoInterval_ = 0, autoBonus_ = 1, nextAuto_ = 0;
    double powerRate_ = 0, moneyRate_ = 0;
    double heavyAt_ = -1, heavyRate_ = 0;
};

}  // namespace brindlex::balance
