#pragma once
// A patient player for --autoplay: each decision it looks at which screens
// are up and presses what a person would there (popups closed first, the
// tutorial's marked control, the skill screen's cheapest payable level, ready
// skills, the boss challenge after some farming, else the work ~5 times a
// second). With ads accepted it watches every offered video except the
// continue of a boss fight that was far from won. Presses go into the frame's
// input queue like a finger's; where a control has no touch area (no pictures
// are loaded without a window) its press handlers get the press directly. No
// cheats, no rules calls.

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ForwardingBackend.h"
#include "engine/InputQueue.h"
#include "main/SoakReport.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace brindlex {

class Autoplay {
public:
    Autoplay(double gameMinutes, bool acceptAds, std::FILE* out);

    // Memory and count lines every `everyMinutes` of game time, and at the end.
    void ReportSoak(std::FILE* report, double everyMinutes);

    void RunFrame(engine::World& world, engine::InputQueue& queue);
    bool Finished() const { return mFinished; }
    // The closing summary (also printed when the run ends).
    std::string Summary() const;
    void PrintSummary() const;

private:
    bool Press(engine::World& world, engine::InputQueue& queue, const std::string& path);
    bool PressObject(engine::World& world, engine::InputQueue& queue, engine::SceneObject* object);
    void Back(engine::InputQueue& queue);
    bool Decide(engine::World& world, engine::InputQueue& queue, double now);
    bool OnMain(engine::World& world, engine::InputQueue& queue, double now);
    bool OnSkillScreen(engine::World& world, engine::InputQueue& queue, double now);
    void Watch(double now);
    // Whether the video on offer is worth its time (the continue of a lost boss is not always).
    bool WorthWatching() const;

    double mLimit;
    bool mAcceptAds;
    std::FILE* mOut;
    std::vector<engine::InputEvent> mRelease;
    double mNextDecision = 0;
    double mNextSkillVisit = 20;
    double mBossFailedAt = -1;
    int mSkillPagesSeen = 0;
    bool mSkillSuits = false;
    double mStageChangedAt = 0;
    int mLastStage = -1;
    int mBosses = 0;
    std::map<int, double> mReached;  // milestone stage -> game time it was first reached
    int mLevelsBought = 0;
    int mTaps = 0;
    int mSkillsUsed = 0;
    int mPopupsClosed = 0;
    int mAdsAccepted = 0;
    bool mFinished = false;
    std::unique_ptr<SoakReport> mSoak;
};

class AutoplayBackend final : public engine::ForwardingBackend {
public:
    AutoplayBackend(engine::Backend& inner, Autoplay& player, engine::World& world)
        : ForwardingBackend(inner), mPlayer(player), mWorld(world) {}

    void PollInput(engine::InputQueue& queue) override;

private:
    Autoplay& mPlayer;
    engine::World& mWorld;
};

// Game time as H:MM:SS.
std::string ClockText(double seconds);

}  // namespace brindlex
