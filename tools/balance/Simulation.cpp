/*
 * Plays one game on a simulated clock: each pass of Run sets up the current stage, fights it in
 * fixed steps of now_, and moves the stage number by the outcome. A lost boss sends the player
 * back one stage to farm until it is time to hold the skills and challenge the boss again. The
 * money, diamonds, stage and skill levels are read through Player() and Skill(), while timers, hit
 * points and the farming flags live in the object. The timers hold absolute times on the same
 * clock, so whatever moves now_ also decides what is ready next.
 */
#include "balance/Simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "balance/RulesBridge.h"

namespace brindlex::balance {

namespace {

constexpr double kTutorialSeconds = 5.0;   // time a tutorial's taps take
constexpr double kHeavyDelay = 0.5;        // the heavy hit lands after its clear effect
constexpr double kAutoMinInterval = 0.075; // faster clicking turns into bigger clicks
constexpr int kBuyLimit = 100000;          // guards against a table that sells for nothing

}  // namespace

Simulation::Simulation(SimConfig config, std::vector<int> milestoneStages)
    : config_(config), milestoneStages_(std::move(milestoneStages)), rng_(config.seed) {
    // RecordMilestone walks this list with one index that only moves forward, so a larger stage
    // placed first would hold back the smaller ones behind it.
    std::sort(milestoneStages_.begin(), milestoneStages_.end());
}

bool Simulation::Learned(int idx) const { return Skill(idx).DisplayLv != 0; }

SimResult Simulation::Run() {
    NewPlayer();
    SeedRolls(config_.seed);
    result_ = SimResult{};
    // Negative means no boss is holding the player up. The value stays put over repeated losses,
    // so the stuck time includes the farming between tries.
    double firstLossAt = -1;
    int attempts = 0;
    const double limit = config_.maxHours * 3600.0;

    while (now_ < limit) {
        const int stage = Player().CurrentStageId;
        // Kept as a maximum, because a lost boss lowers the current stage and must not lower the
        // progress reported.
        if (stage > result_.reachedStage) result_.reachedStage = stage;
        RecordMilestone();
        if (stage >= config_.targetStage) break;

        const bool boss = IsBossStage(stage);
        SetUpStage();
        // SetUpStage has already spent the coins, so ReadyForBoss judges the upgraded player.
        // While farming, the boss is the next stage, since a loss steps back by one. Once set,
        // preparing_ holds until the challenge.
        if (farming_ && !preparing_) {
            preparing_ = now_ - lastLossAt_ >= config_.retryAfter || ReadyForBoss(stage + 1);
        }
        // Set after SetUpStage because a tutorial there may move the clock forward.
        inputAt_ = now_ + (boss ? config_.bossEntrance : config_.stageGap);
        switch (FightStage(boss)) {
        case Outcome::Cleared:
            FinishStage(boss);
            if (boss && result_.firstBossSeconds < 0) result_.firstBossSeconds = now_;
            // attempts counts the lost fights only; the winning one is not added.
            if (boss && firstLossAt >= 0) {
                const double stuck = now_ - firstLossAt;
                result_.lostBosses.push_back({stage, attempts, stuck});
                result_.bossStuckSeconds += stuck;
                firstLossAt = -1;
                attempts = 0;
            }
            break;
        case Outcome::Challenge:
            // The challenge button ends the farming stage at once, without coins.
            farming_ = false;
            preparing_ = false;
            SetStage(stage + 1);
            break;
        case Outcome::Lost:
            // The fail popup, a declined continue offer, back to the stage before.
            Pause(config_.popupTime);
            if (firstLossAt < 0) firstLossAt = now_;
            ++attempts;
            lastLossAt_ = now_;
            farming_ = true;
            preparing_ = false;
            SetStage(stage - 1);
            // No win will come to close the record, so the boss is entered here with its time so
            // far. The clock jumps to the limit last, since the differences above it need the real
            // time; seconds then reports the limit.
            if (now_ - firstLossAt > config_.giveUpHours * 3600.0) {
                result_.deadEnd = true;
                result_.lostBosses.push_back({stage, attempts, now_ - firstLossAt});
                result_.bossStuckSeconds += now_ - firstLossAt;
                now_ = limit;
            }
            break;
        case Outcome::OutOfTime:
            // A stage that does not fall at all: the tables leave no way on.
            result_.deadEnd = now_ < limit;
            result_.seconds = now_;
            return result_;
        }
    }
    result_.seconds = now_;
    return result_;
}

void Simulation::RecordMilestone() {
    // A loop rather than a test, so that several entries met at once, equal ones included, each
    // get a record.
    while (nextMilestone_ < milestoneStages_.size() &&
           result_.reachedStage >= milestoneStages_[nextMilestone_]) {
        Milestone m;
        m.stage = milestoneStages_[nextMilestone_];
        m.seconds = now_;
        m.money = Player().Money;
        m.diamond = Player().Diamond;
        for (int i = 1; i <= 5; ++i) m.levels[i - 1] = Skill(i).DisplayLv;
        for (int i = 6; i <= 23; ++i) m.suitLevels += Skill(i).DisplayLv;
        result_.milestones.push_back(m);
        ++nextMilestone_;
    }
}

void Simulation::SetUpStage() {
    const int stage = Player().CurrentStageId;
    workType_ = static_cast<EWorkType>(std::uniform_int_distribution<int>(1, 3)(rng_));
    if (IsBossStage(stage)) {
        rankType_ = ERankType::Normal;
    } else {
        const int r = std::uniform_int_distribution<int>(0, 99)(rng_);
        // Of the values 0 to 99, 0-24 give Easy, 25-74 Normal and 75-99 Hard: odds of 25, 50 and
        // 25 percent.
        rankType_ = r < 25 ? ERankType::Easy : (r <= 74 ? ERankType::Normal : ERankType::Hard);
    }
    hp_ = RankBonus(HpOfStage(stage), rankType_);

    // The tutorials buy on the player's behalf and fail silently when short.
    TPlayerData& p = Player();
    // The flag is set before the purchase, so a tutorial that cannot pay is not repeated. The
    // clock moves before UseAutoAttack, which makes the duration and cool-down count from the
    // tutorial's end.
    if (stage == 3 && !p.IsTeachList[1]) {
        p.IsTeachList[1] = true;
        result_.firstSkillBought = LevelUp(1) == EUpdateSkillState::Success && Learned(1);
        now_ += kTutorialSeconds;
        UseAutoAttack();
    } else if (stage == 11 && !p.IsTeachList[2]) {
        p.IsTeachList[2] = true;
        result_.firstSuitBought = LevelUp(7) == EUpdateSkillState::Success && Learned(7);
        now_ += kTutorialSeconds;
        ClearCoolDowns();
    } else if (stage == 21 && !p.IsTeachList[4]) {
        p.IsTeachList[4] = true;
        AddDiamond(20);       // the bird tutorial's bag
        // Credited ahead of BuyUpgrades, so the reward can be spent in this same set-up.
        AddMoney(100000.0);   // and its closing reward
        now_ += kTutorialSeconds;
        ClearCoolDowns();
    }
    BuyUpgrades();
}

Simulation::Outcome Simulation::FightStage(bool boss) {
    const double countdown = boss ? CalcD(10.0, BossTimeProportion()) : 0.0;
    // The countdown starts when taps begin to count, so the boss entrance costs no fighting time.
    const double endAt = boss ? inputAt_ + countdown : std::numeric_limits<double>::infinity();
    const double tapGap = 1.0 / config_.tapsPerSecond;
    const double giveUpAt = std::min(now_ + config_.giveUpHours * 3600.0, config_.maxHours * 3600.0);
    // Drops the taps that fell due during the gap. With five taps a second, the next one due at
    // 10.2 and input opening at 11.5, the seven from 10.2 to 11.4 would otherwise all land on the
    // first tick.
    nextTap_ = std::max(nextTap_, inputAt_);
    while (hp_ > 0) {
        now_ += config_.step;
        if (now_ >= giveUpAt) return Outcome::OutOfTime;
        if (now_ < inputAt_) {
            // Clicks fall on a pile that is not there yet.
            while (nextAuto_ <= now_ && nextAuto_ <= auto_.runsUntil) nextAuto_ += autoInterval_;
            continue;
        }
        // Tested before UseSkills and only once input is open; the challenge leaves the farming
        // pile unfinished.
        if (preparing_ && SkillsReady()) return Outcome::Challenge;
        UseSkills();
        // Works off each tap due by now, so the tap rate does not depend on the tick length.
        while (hp_ > 0 && nextTap_ <= now_) {
            ManualTap();
            nextTap_ += tapGap;
        }
        while (hp_ > 0 && nextAuto_ <= now_ && nextAuto_ <= auto_.runsUntil) {
            AutoClick();
            nextAuto_ += autoInterval_;
        }
        if (heavyAt_ >= 0 && now_ >= heavyAt_) {
            heavyAt_ = -1;
            const double hit = Calc(HitValue(false, true), heavyRate_);
            hp_ = hit >= hp_ ? 0 : hp_ - hit;
        }
        // Checked after this tick's hits and only with hit points left, so a pile that falls on
        // the last tick still counts as cleared.
        if (boss && hp_ > 0 && now_ > endAt) return Outcome::Lost;
    }
    heavyAt_ = -1;  // a heavy hit still on its way lands on a finished pile
    return Outcome::Cleared;
}

// The power rate is applied to the attack first and the work type's proportion to that result.
// Critical hits go through the same proportion call, which is told when one is forced.
double Simulation::HitValue(bool powered, bool forceCritical) {
    double base = NormalAttackDamage();
    if (powered) base = Calc(base, powerRate_);
    bool critical = forceCritical;
    const double p = ProportionOfWorkType(workType_, critical);
    return Calc(base, p);
}

void Simulation::ManualTap() {
    const int stage = Player().CurrentStageId;
    // Each tap pays while the boost runs, the finishing one included, and this income is counted
    // apart from the stage coins.
    if (now_ <= money_.runsUntil) {
        const double coins = Calc(MoneyOfStage(stage, true), moneyRate_);
        AddMoney(coins);
        result_.coinsFromBoost += coins;
    }
    const double hit = HitValue(now_ <= power_.runsUntil, false);
    hp_ = hit >= hp_ ? 0 : hp_ - hit;
}

void Simulation::AutoClick() {
    const double loss = HitValue(false, false) * autoBonus_;
    hp_ = loss >= hp_ ? 0 : hp_ - loss;
}

// Starts a run of automatic clicks. Rates too fast for the minimum interval keep their total
// damage: 20 clicks a second give an interval of 0.05, so clicks come every 0.075 s and each
// counts 1.5 times.
void Simulation::UseAutoAttack() {
    const AutoAttack a = AutoAttackValues();
    // Avoids a division by zero and leaves the timers as they were.
    if (a.timesPerSec <= 0) return;
    float interval = 1.0f / static_cast<float>(a.timesPerSec);
    autoBonus_ = 1.0;
    if (interval < kAutoMinInterval) {
        autoBonus_ = kAutoMinInterval / interval;
        interval = static_cast<float>(kAutoMinInterval);
    }
    autoInterval_ = interval;
    auto_.readyAt = now_ + a.cooldown;
    auto_.runsUntil = now_ + a.duration;
    nextAuto_ = now_;
}

// A skill not learned counts as ready, or a player lacking one could never challenge. The money
// boost is left out, as it does no damage.
bool Simulation::SkillsReady() const {
    return (!Learned(1) || now_ >= auto_.readyAt) && (!Learned(2) || now_ >= power_.readyAt) &&
           (!Learned(3) || now_ >= heavy_.readyAt);
}

void Simulation::UseSkills() {
    // While preparing, the three damage skills are held so that they are all ready at the boss;
    // the money boost goes on earning. Cool-downs count from the moment of use, not from the end
    // of the effect.
    if (!preparing_) {
        if (Learned(1) && now_ >= auto_.readyAt) UseAutoAttack();
        if (Learned(2) && now_ >= power_.readyAt) {
            const PowerBoost b = PowerBoostValues();
            // The rate is stored at use, so an upgrade bought while the boost still runs does not
            // change it.
            powerRate_ = b.proportion;
            power_.readyAt = now_ + b.cooldown;
            power_.runsUntil = now_ + b.duration;
        }
        if (Learned(3) && now_ >= heavy_.readyAt) {
            const HeavyAttack h = HeavyAttackValues();
            heavyRate_ = h.proportion;
            heavy_.readyAt = now_ + h.cooldown;
            heavyAt_ = now_ + kHeavyDelay;
        }
    }
    if (Learned(4) && now_ >= money_.readyAt) {
        const MoneyBoost m = MoneyBoostValues();
        moneyRate_ = m.proportion;
        money_.readyAt = now_ + m.cooldown;
        money_.runsUntil = now_ + m.duration;
    }
}

void Simulation::FinishStage(bool boss) {
    const int stage = Player().CurrentStageId;
    const double coins = RankBonus(MoneyOfStage(stage, false), rankType_);
    AddMoney(coins);
    result_.coinsFromStages += coins;
    if (boss) {
        Pause(config_.popupTime);  // the clear popup; the bonus offer is declined
        AddDiamond(5.0);
    }
    // While farming the stage number stays, so the same stage is set up again with a new rank and
    // work type.
    if (!farming_) SetStage(stage + 1);
    // Buying waits for the next stage's set-up, where the tutorials buy first.
}

// Moves the timers along with the clock, so the pause uses up no cool-down or effect. A skill due
// at 100 when it is 90 becomes due at 102 at 92, still 10 seconds away.
void Simulation::Pause(double seconds) {
    now_ += seconds;
    for (Timers* t : {&auto_, &power_, &heavy_, &money_}) {
        t->readyAt += seconds;
        t->runsUntil += seconds;
    }
    nextAuto_ += seconds;
    nextTap_ += seconds;
}

void Simulation::ClearCoolDowns() {
    for (Timers* t : {&auto_, &power_, &heavy_, &money_}) t->readyAt = now_;
}

// Spends money on skills 1 to 5, then diamonds on 6 to 23, cheapest first. Skill data is read
// again on each round because a purchase changes the price. When the cheapest is out of reach so
// are the others, so the loop can stop.
void Simulation::BuyUpgrades() {
    if (!Player().IsTeachList[1]) return;  // the skill screen opens with the second tutorial
    for (int n = 0; n < kBuyLimit; ++n) {
        int best = 0;
        double price = 0;
        for (int i = 1; i <= 5; ++i) {
            const TSkillData s = Skill(i);
            if (s.Id == 0 || (s.NextLvId == 0 && !HasMaxRow(i))) continue;
            // best is 0 until a candidate is found, so the first one is taken at any price; on
            // equal prices the lower index wins.
            if (best == 0 || s.HowMuchToUpdate < price) {
                best = i;
                price = s.HowMuchToUpdate;
            }
        }
        if (best == 0 || price > Player().Money || LevelUp(best) != EUpdateSkillState::Success) break;
    }
    for (int n = 0; n < kBuyLimit; ++n) {
        int best = 0;
        double price = 0;
        for (int i = 6; i <= 23; ++i) {
            const TSkillData s = Skill(i);
            if (s.Id == 0 || s.NextLvId == 0) continue;  // the equipment page stops at the last level
            if (best == 0 || s.HowMuchToUpdate < price) {
                best = i;
                price = s.HowMuchToUpdate;
            }
        }
        if (best == 0 || price > Player().Diamond || LevelUp(best) != EUpdateSkillState::Success) break;
    }
}

bool Simulation::ReadyForBoss(int bossStage) { return ExpectedBossDamage() >= HpOfStage(bossStage); }

// Estimates a whole boss fight without stepping through it, as the mean over the three work types,
// which SetUpStage draws with equal odds. Being a mean, it does not promise a win.
double Simulation::ExpectedBossDamage() {
    const double fight = CalcD(10.0, BossTimeProportion());
    const double taps = std::floor(fight * config_.tapsPerSecond);
    const PowerBoost power = PowerBoostValues();
    const AutoAttack autoA = AutoAttackValues();
    const HeavyAttack heavy = HeavyAttackValues();
    double total = 0;
    for (int w = 1; w <= 3; ++w) {
        const WorkTypeValues v = WorkType(static_cast<EWorkType>(w));
        // Only the part of the rate above 100 is a chance: 125 gives 0.25, 100 or less gives 0,
        // and 200 or more gives 1.
        const double chance = std::clamp(v.rate - 100.0, 0.0, 100.0) / 100.0;
        const double critP = Calc(v.base, Calc(200.0, v.effect));
        auto expected = [&](double base) {
            return (1.0 - chance) * Calc(base, v.base) + chance * Calc(base, critP);
        };
        const double base = NormalAttackDamage();
        double poweredTaps = 0;
        // With a 10 s fight, five taps a second and a 4 s boost, 20 of the 50 taps count as
        // powered.
        if (Learned(2)) poweredTaps = std::min(taps, std::floor(power.duration * config_.tapsPerSecond));
        double sum = poweredTaps * expected(Calc(base, power.proportion)) + (taps - poweredTaps) * expected(base);
        if (Learned(1) && autoA.timesPerSec > 0) {
            double interval = 1.0 / autoA.timesPerSec;
            double bonus = 1.0;
            // Repeats the interval rule of UseAutoAttack; the two must change together or the
            // estimate drifts from the fight.
            if (interval < kAutoMinInterval) {
                bonus = kAutoMinInterval / interval;
                interval = kAutoMinInterval;
            }
            sum += std::floor(std::min(fight, autoA.duration) / interval) * expected(base) * bonus;
        }
        // Counts a single heavy hit, critical as in FightStage.
        if (Learned(3)) sum += Calc(Calc(base, critP), heavy.proportion);
        total += sum;
    }
    return total / 3.0;
}

}  // namespace brindlex::balance
