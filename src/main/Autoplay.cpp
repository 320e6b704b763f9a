#include "main/Autoplay.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "ads/GADSys.h"
#include "app/ScreenRegistry.h"
#include "engine/World.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandler.h"
#include "gameplay/UI001_Main.h"
#include "gameplay/UI009_Teaching.h"
#include "main/ScreenTarget.h"
#include "present/SceneObjectUtil.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "screens/UI002_SkillAndEqip.h"
#include "services/RewardedVideoOverlay.h"
#include "services/ServiceOverlay.h"

namespace brindlex {

namespace {

constexpr double kDecisionEvery = 0.2;     // about five presses a second
constexpr double kSkillVisitEvery = 30.0;  // game seconds between visits to the skill screen
constexpr double kFarmBeforeRetry = 60.0;  // farming after a lost boss before challenging again
constexpr double kLongestSkillWait = 180.0;  // then waiting at most this long for the fight skills
// A lost boss is worth a video to continue only when at most this share of its hit
// points is left: the next countdown then surely wins, where farming instead makes
// the player stronger (every continue skips it and pays no coins for the stage left).
constexpr double kContinueWhenLeftAtMost = 0.25;

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/')) parts.push_back(part);
    return parts;
}

bool Shown(const char* screen) {
    const ScreenRegistry::Entry* entry = ScreenRegistry::Find(screen);
    return entry && entry->visible() && entry->loaded();
}

bool Active(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

// A price as the skill screen writes it ("950", "1.2K", "3.4M"...); huge when unreadable.
double PriceOf(const engine::Label* label) {
    if (!label) return HUGE_VAL;
    const std::string& text = label->Text();
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return HUGE_VAL;
    static const std::string kSuffixes = "KMBTabcdefghijklmnopqrstuvwxyz";
    for (; *end; ++end) {
        const auto at = kSuffixes.find(*end);
        if (at != std::string::npos) value *= std::pow(1000.0, static_cast<double>(at + 1));
    }
    return value;
}

}  // namespace

std::string ClockText(double seconds) {
    const long long s = static_cast<long long>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

Autoplay::Autoplay(double gameMinutes, bool acceptAds, std::FILE* out)
    : mLimit(gameMinutes * 60.0), mAcceptAds(acceptAds), mOut(out) {}

void Autoplay::ReportSoak(std::FILE* report, double everyMinutes) {
    mSoak = report ? std::make_unique<SoakReport>(report, everyMinutes * 60.0) : nullptr;
}

bool Autoplay::PressObject(engine::World& world, engine::InputQueue& queue, engine::SceneObject* object) {
    if (!object) return false;
    std::string reason;
    if (auto at = TouchPoint(world, *object, object->Name(), reason)) {
        queue.Push(engine::InputEvent::PointerDown(*at, 0));
        mRelease.push_back(engine::InputEvent::PointerUp(*at, 0));
        return true;
    }
    // Without pictures the touch areas have no size: the control gets the press itself.
    auto* collider = object->GetComponent<engine::BoxCollider>();
    if (!collider || !collider->Enabled() || collider->LocalBox().w > 0.0f) return false;
    std::vector<engine::PointerHandler*> handlers;
    for (const auto& c : object->Components())
        if (auto* h = dynamic_cast<engine::PointerHandler*>(c.get())) handlers.push_back(h);
    if (handlers.empty()) return false;
    for (auto* h : handlers) h->OnPointerPress(true);
    for (auto* h : handlers) h->OnPointerPress(false);
    for (auto* h : handlers) h->OnPointerClick();
    return true;
}

bool Autoplay::Press(engine::World& world, engine::InputQueue& queue, const std::string& path) {
    std::string reason;
    const std::vector<std::string> parts = Split(path);
    if (parts.size() != 2) return PressObject(world, queue, FindScreenObject(parts, path, reason));
    // A screen may have several controls of one name in panels that take turns: the shown one.
    engine::SceneObject* root = FindScreenObject({parts[0]}, parts[0], reason);
    if (!root) return false;
    for (engine::SceneObject* object : SceneObjectUtil::FindAllChildSceneObjectByPrefixName(root, parts[1]))
        if (object->Name() == parts[1] && Active(object) && PressObject(world, queue, object)) return true;
    return false;
}

void Autoplay::Back(engine::InputQueue& queue) {
    queue.Push(engine::InputEvent::Key(engine::InputKind::BackKey));
    mRelease.push_back(engine::InputEvent::Key(engine::InputKind::BackKeyUp));
}

void Autoplay::Watch(double now) {
    const int stage = GData::PlayerData.CurrentStageId;
    if (mLastStage > 0 && stage > mLastStage && GFunction::IsBossStage(mLastStage)) {
        ++mBosses;
        if (mOut)
            std::fprintf(mOut, "boss %d at %s coins %.0f diamonds %.0f\n", mLastStage, ClockText(now).c_str(),
                         GData::PlayerData.Money, GData::PlayerData.Diamond);
        if (mOut) std::fflush(mOut);
    }
    if (stage != mLastStage) mStageChangedAt = now;
    // Arrival times at a few stages, to set beside the balance figures.
    for (int milestone : {10, 31, 50, 100, 150, 200, 300, 500})
        if (stage >= milestone && !mReached.count(milestone)) mReached[milestone] = now;
    mLastStage = stage;
}

void AutoplayBackend::PollInput(engine::InputQueue& queue) {
    mInner.PollInput(queue);
    mPlayer.RunFrame(mWorld, queue);
}

void Autoplay::RunFrame(engine::World& world, engine::InputQueue& queue) {
    for (const auto& e : mRelease) queue.Push(e);
    mRelease.clear();
    if (mFinished) return;
    const double now = world.RealNow();
    Watch(now);
    if (mSoak && now < mLimit) mSoak->Tick(world, now, mLastStage);
    if (now >= mLimit) {
        mFinished = true;
        if (mSoak) mSoak->Final(world, now, mLastStage);
        PrintSummary();
        // The game's own way out, which saves.
        GFunction::QuitGame({});
        world.RequestQuit();
        return;
    }
    if (now < mNextDecision) return;
    mNextDecision = now + kDecisionEvery;
    Decide(world, queue, now);
}

bool Autoplay::Decide(engine::World& world, engine::InputQueue& queue, double now) {
    // A video plays to its end before it is closed (closing early earns nothing).
    if (auto* video = world.FindObjectOfType<RewardedVideoOverlay>(); video && video->IsShown()) {
        if (!video->RewardEarnedShown()) return true;
        return PressObject(world, queue, video->CloseButton());
    }
    // Any other service sheet (a store's confirmation, a sign-in...) is backed out of.
    if (ServiceOverlay::AnyShown(world)) {
        Back(queue);
        return ++mPopupsClosed, true;
    }
    // Dialogs over everything first.
    if (Shown("UI004_AD")) {
        if (mAcceptAds && WorthWatching() && Press(world, queue, "UI004_AD/Button_O")) return ++mAdsAccepted, true;
        if (Press(world, queue, "UI004_AD/icon_hook") || Press(world, queue, "UI004_AD/Button_X"))
            return ++mPopupsClosed, true;
    }
    if (Shown("UI008_Msg")) {
        if (Press(world, queue, "UI008_Msg/icon_hook") || Press(world, queue, "UI008_Msg/Button_X"))
            return ++mPopupsClosed, true;
    }
    if (Shown("UI009_Teaching") && UI009_Teaching::IsExist()) {
        UI009_Teaching* teaching = UI009_Teaching::Inst();
        const int hand = teaching->ActiveHand();
        if (hand >= 0 && PressObject(world, queue, teaching->Hand(hand))) return true;
    }
    if (Shown("UI_Logo") && Press(world, queue, "UI_Logo/ZarelLogo")) return true;
    if (Shown("UI003_Title")) {
        if (Press(world, queue, "UI003_Title/Rules/BTN_OK")) return true;
        return Press(world, queue, "UI003_Title/BTN_start");
    }
    if (Shown("UI000_OP")) {
        if (Press(world, queue, "UI000_OP/Skip")) return true;
        Back(queue);
        return true;
    }
    if (Shown("UI002_SkillAndEqip")) return OnSkillScreen(world, queue, now);
    for (const char* other : {"UI006_RankClear", "UI005_Achievement", "UI010_Option", "UI011_Shop", "UI007_ED"}) {
        if (!Shown(other)) continue;
        Back(queue);
        return ++mPopupsClosed, true;
    }
    if (Shown("UI001_Main")) return OnMain(world, queue, now);
    return false;
}

bool Autoplay::WorthWatching() const {
    // Accepting every continue kept the player fighting bosses it could not beat
    // instead of farming, and it bought far fewer levels than one that declines.
    const GADSys* ads = GADSys::mInst();
    if (!ads || ads->ADReward().RewardIdx != GConst::IDX_ADREWARD_CONTINUE) return true;
    const UI001_Main* main = UI001_Main::IsExist() ? UI001_Main::Inst() : nullptr;
    if (!main || !(main->fullHp > 0)) return true;
    return main->nowHp <= kContinueWhenLeftAtMost * main->fullHp;
}

bool Autoplay::OnMain(engine::World& world, engine::InputQueue& queue, double now) {
    if (Press(world, queue, "UI001_Main/Clear")) return ++mPopupsClosed, true;
    if (Press(world, queue, "UI001_Main/fail")) {
        mBossFailedAt = now;
        return ++mPopupsClosed, true;
    }
    UI001_Main* main = UI001_Main::IsExist() ? UI001_Main::Inst() : nullptr;
    // A run that starts farming (the boss was lost before a restart) counts the farming
    // as done, so the wait for the fight skills below stays bounded in this run too.
    if (main && main->IsChallengeBossShown() && mBossFailedAt < 0) mBossFailedAt = now - kFarmBeforeRetry;
    // Farming before a lost boss, a player saves the fight skills (automatic clicking, power
    // boost, heavy attack) for the next challenge and challenges once they are all ready.
    const bool retryDue = main && main->IsChallengeBossShown() && now - mBossFailedAt >= kFarmBeforeRetry;
    bool fightSkillsReady = true;
    if (main) {
        for (int k = 0; k < 4; ++k) {
            const Skill_Button& b = main->mBtn_Skills[k];
            const bool fightSkill = k < 3;
            if (!b.isInit || !b.isCanUse) continue;
            if (b.isCoolDown) {
                if (fightSkill) fightSkillsReady = false;
                continue;
            }
            if (retryDue && fightSkill) continue;
            if (Press(world, queue, "UI001_Main/Obj_ButtonList/BTN_skill0" + std::to_string(k + 1)))
                return ++mSkillsUsed, true;
        }
    }
    if (now >= mNextSkillVisit) {
        mNextSkillVisit = now + kSkillVisitEvery;
        mSkillPagesSeen = 0;
        mSkillSuits = false;
        if (Press(world, queue, "UI001_Main/Obj_ButtonList/BTN_achievement")) return true;
    }
    // A skill that stays cooling (or a lost count of it) must not keep the player farming for good.
    const bool waitedLong = mBossFailedAt >= 0 && now - mBossFailedAt >= kFarmBeforeRetry + kLongestSkillWait;
    if (retryDue && (fightSkillsReady || waitedLong) && Press(world, queue, "UI001_Main/Obj_WorkHpBar/Button_boss")) {
        mBossFailedAt = -1;
        return true;
    }
    if (Press(world, queue, "UI001_Main/Btn_ClickMask")) return ++mTaps, true;
    return false;
}

bool Autoplay::OnSkillScreen(engine::World& world, engine::InputQueue& queue, double) {
    UI002_SkillAndEqip* screen = UI002_SkillAndEqip::IsExist() ? UI002_SkillAndEqip::Inst() : nullptr;
    if (!screen) return false;
    // The cheapest payable level on this page; a glow behind a price marks the payable ones.
    const bool suits = screen->CurrentPage() == UI002_SkillAndEqip::PageKind::Equipment;
    engine::SceneObject* best = nullptr;
    double bestPrice = HUGE_VAL;
    auto consider = [&](const UI002_SkillAndEqip::TSkillObj& entry) {
        if (!Active(entry.Obj.Get()) || !Active(entry.Effect_LevelUpHint.Get())) return;
        engine::SceneObject* button = nullptr;
        for (engine::Button* b : {entry.Btn_LevelUp.Get(), entry.Btn_Buy.Get()})
            if (b && Active(b->Owner())) button = b->Owner();
        const double price = PriceOf(entry.Lbl_NeedMoney.Get());
        if (button && price < bestPrice) best = button, bestPrice = price;
    };
    if (suits)
        for (const auto& entry : screen->EquipmentEntries()) consider(entry);
    else
        for (const auto& entry : screen->SkillEntries()) consider(entry);
    if (best && PressObject(world, queue, best)) return ++mLevelsBought, true;
    // Nothing payable here: the next page, then the suits, then back to work.
    if (++mSkillPagesSeen < screen->TotalPageCount()) return Press(world, queue, "UI002_SkillAndEqip/BTN_R");
    if (!mSkillSuits) {
        mSkillSuits = true;
        mSkillPagesSeen = 0;
        if (Press(world, queue, suits ? "UI002_SkillAndEqip/BTN_01" : "UI002_SkillAndEqip/BTN_02")) return true;
    }
    Back(queue);
    return true;
}

std::string Autoplay::Summary() const {
    std::ostringstream s;
    const auto& p = GData::PlayerData;
    int memories = 0, tutorials = 0;
    for (bool got : p.GotCGList) memories += got;
    for (bool done : p.IsTeachList) tutorials += done;
    s << "autoplay: stage " << p.CurrentStageId << " after " << ClockText(mLimit) << ", bosses " << mBosses
      << ", coins " << static_cast<long long>(p.Money) << ", diamonds " << static_cast<long long>(p.Diamond)
      << ", tutorials " << tutorials << "/5, memory pictures " << memories << ", taps " << mTaps << ", skills used "
      << mSkillsUsed << ", levels bought " << mLevelsBought << ", popups closed " << mPopupsClosed
      << ", videos watched " << mAdsAccepted;
    for (const auto& [stage, at] : mReached) s << (stage == mReached.begin()->first ? "; reached " : ", ") << "stage "
                                               << stage << " at " << ClockText(at);
    return s.str();
}

void Autoplay::PrintSummary() const {
    if (!mOut) return;
    std::fprintf(mOut, "%s\n", Summary().c_str());
    std::fflush(mOut);
}

}  // namespace brindlex
