/*
 * Routes ad requests to whichever scheduler is installed, or to a built-in logging object when
 * there is none. The choice is made at each Get call, so a reference kept from earlier does not
 * follow a later Install.
 */
#include "gameplay/GADSysLink.h"

#include "engine/Log.h"

namespace brindlex {

namespace {

// Stands in while no scheduler is part of the game: no ad is ever offered,
// so every boss path takes its no-ad branch through the caller.
class LoggingGADSys final : public IGADSys {
public:
    void PauseAD(bool isPause) override { engine::Log::Info("GADSys.PauseAD(", isPause, "): no ad scheduler"); }
    void ReadyToShowAD(EADKind kind) override {
        // Remembered although nothing is shown, so ADKind reports the latest reason asked for.
        mKind = kind;
        engine::Log::Info("GADSys.ReadyToShowAD(", static_cast<int>(kind), "): no ad scheduler");
    }
    void RequestToLoadAD(EADKind kind, bool isShowLoading) override {
        mKind = kind;
        engine::Log::Info("GADSys.RequestToLoadAD(", static_cast<int>(kind), ", ", isShowLoading,
                          "): no ad scheduler");
    }
    void LoadADTimeOut() override { engine::Log::Info("GADSys.LoadADTimeOut: no ad scheduler"); }
    EADKind ADKind() const override { return mKind; }
    TADRewardData ADReward() const override { return mReward; }
    void SetADReward(const TADRewardData& reward) override { mReward = reward; }
    // Only logs: the held reward is neither granted nor cleared.
    void GetADReward() override { engine::Log::Info("GADSys.GetADReward: no ad scheduler"); }
    bool CheckToShowManualAD() override {
        engine::Log::Info("GADSys.CheckToShowManualAD: no ad scheduler");
        return false;
    }

private:
    EADKind mKind = EADKind::Time;
    TADRewardData mReward;
};

// Lives for the whole program; the kind and reward stored in it are not handed over to a scheduler
// installed later.
LoggingGADSys& Default() {
    static LoggingGADSys fallback;
    return fallback;
}

// Returns a reference to the pointer itself, so Install can assign through it.
IGADSys*& Installed() {
    static IGADSys* installed = nullptr;
    return installed;
}

}  // namespace

IGADSys& GADSysLink::Get() { return Installed() ? *Installed() : Default(); }

// The scheduler must outlive its installation, or be replaced with null before it is destroyed.
void GADSysLink::Install(IGADSys* scheduler) { Installed() = scheduler; }

}  // namespace brindlex
