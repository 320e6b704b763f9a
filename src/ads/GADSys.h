#pragma once
// The ad scheduler: when the bird flies, when the desk phone lights, which
// reward an offer carries, and what happens when the video is watched,
// declined, fails to load or ends early. One instance, driven every frame;
// it installs itself as the main screen's scheduler and as the pause that
// covering screens ask for. Times are frame time in seconds.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "gameplay/GADSysLink.h"
#include "rules/GEnums.h"
#include "rules/Records.h"

namespace brindlex {

class GADSys final : public engine::Component, public IGADSys {
public:
    // ---- settings ----
    // Wait before the next bird by the number of birds so far (the last entry from then on).
    std::vector<float> ShowBirdIntervalTimePerDay{60.0f, 120.0f, 180.0f};
    float ShowBirdIntervalLimitTime = 60.0f;
    float ManualShowADIntervalLimitTime = 40.0f;
    float ManualShowADIntervalLimitTime_Cancel = 8.0f;
    float WaitingToLoadADCallBackTime = 30.0f;

    // The live scheduler (null before start and after destroy).
    static GADSys* mInst();

    // ---- what the main screen asks (IGADSys) ----
    void PauseAD(bool isPause) override;
    void ReadyToShowAD(EADKind kind) override;
    void RequestToLoadAD(EADKind kind, bool isShowLoading) override;
    void LoadADTimeOut() override;
    EADKind ADKind() const override { return mADKind; }
    TADRewardData ADReward() const override { return mADReward; }
    void SetADReward(const TADRewardData& reward) override { mADReward = reward; }
    bool CheckToShowManualAD() override;
    void GetADReward() override;

    // ---- the rest of the offer ----
    void SetBirdTime();
    void CheckToShowBird();
    // Makes the bird due now unless ads are paused (debug console).
    void CallADBird();
    // The player accepted in the ask dialog.
    void CheckToShowAD();
    static bool IsNeedToLimitLoadAD(EADKind kind);
    bool CheckIsAdLoadedOk() const;
    void LoadAdCallBack(bool isLoaded);
    void ShowAD();
    void CancelAD();
    void DelayAD();
    // The video ended with the reward earned / without it.
    void CallBackFromADClose();
    void CallBackFromADCancel();

    bool ReadyToGetReward() const { return mReadyToGetReward; }
    void SetReadyToGetReward(bool ready) { mReadyToGetReward = ready; }
    bool IsShowAD() const { return mIsShowAD; }
    void SetIsShowAD(bool show) { mIsShowAD = show; }

    // ---- state, read by tests and the debug console ----
    float NextShowBird() const { return mTime_NextShowBird; }
    float NextManualShowAD() const { return mTime_NextManualShowAD; }
    float NextLoadAD() const { return mTime_NextLoadAD; }
    float LastShowBird() const { return mTime_LastShowBird; }
    int BirdsShown() const { return mCount_ShowBirdIntervalTimePerDay; }
    bool IsPaused() const { return mTime_Pause_ByUIAD > 0; }
    bool IsShowADLoading() const { return mIsShowADLoading; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static float Now();
    void CleanUpAfterFailedLoad();
    static void ShowUnavailable();
    // Pausing records the frame time; 0 means not paused, so a pause at
    // time 0 is kept as the smallest positive time.
    void MarkPaused();
    void Resume();

    float mTime_NextLoadAD = 0;
    float mTime_NextShowBird = 0;
    float mTime_LastShowBird = 0;
    float mTime_LastManualShowAD = 0;
    float mTime_NextManualShowAD = 0;
    int mCount_ShowBirdIntervalTimePerDay = 0;
    float mTime_StartTime = 0;
    float mTime_Pause_ByUIAD = 0;
    TADRewardData mADReward;
    bool mIsShowAD = true;
    bool mReadyToGetReward = false;
    EADKind mADKind = EADKind::Time;
    bool mIsShowADLoading = false;

    inline static engine::Handle<GADSys> sInst;
};

}  // namespace brindlex
