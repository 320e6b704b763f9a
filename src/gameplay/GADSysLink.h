#pragma once
// What the main screen asks of the ad scheduler (GADSys): pausing its timers,
// offering or loading an ad for a reason, the time-out of the waiting
// indicator, and the reason and reward of the current offer. The scheduler
// implements IGADSys and installs itself; until then a default answers that
// logs every call and keeps the reward it is given.

#include "rules/GEnums.h"
#include "rules/Records.h"

namespace brindlex {

class IGADSys {
public:
    virtual ~IGADSys() = default;
    virtual void PauseAD(bool isPause) = 0;
    virtual void ReadyToShowAD(EADKind kind) = 0;
    virtual void RequestToLoadAD(EADKind kind, bool isShowLoading) = 0;
    // The waiting indicator gave up after its 5 s.
    virtual void LoadADTimeOut() = 0;
    virtual EADKind ADKind() const = 0;
    virtual TADRewardData ADReward() const = 0;
    virtual void SetADReward(const TADRewardData& reward) = 0;
    // The player-requested ad is due: true, and the scheduler opens its dialog.
    virtual bool CheckToShowManualAD() = 0;
    // Grants the held reward (the bird's bag has landed).
    virtual void GetADReward() = 0;
};

class GADSysLink {
public:
    // The installed scheduler, or the logging default.
    static IGADSys& Get();
    // Null puts the default back. Not owned.
    static void Install(IGADSys* scheduler);
};

}  // namespace brindlex
