#pragma once
// The main screen with the real ad scheduler, ad dialog and tutorial overlay,
// and a rewarded-video service the test answers by hand: loads, rewards and
// closes come when the test says so.

#include <memory>

#include "../gameplay/MainWorld.h"
#include "ads/GADSys.h"
#include "ads/UI004_AD.h"
#include "gameplay/UI009_Teaching.h"
#include "rules/GConst.h"
#include "screens/UI008_Msg.h"
#include "services/ServiceHub.h"

namespace brindlex::test {

struct HandVideo final : IRewardedVideo {
    bool isLoaded = false;
    bool showing = false;
    int loads = 0;
    int shows = 0;
    // The service turns the show down though a video is loaded, with no event.
    bool refuseShow = false;

    void Initialize(const std::string&) override {}
    void LoadAd(const AdRequest&, const std::string&) override { ++loads; }
    bool IsLoaded() const override { return isLoaded; }
    bool Show() override {
        if (!isLoaded || showing || refuseShow) return false;
        ++shows;
        isLoaded = false;
        showing = true;
        opening.Raise();
        started.Raise();
        return true;
    }
    bool IsShowing() const override { return showing; }

    void AnswerLoad(bool fills) {
        isLoaded = fills;
        if (fills) loaded.Raise();
        else failedToLoad.Raise(AdLoadError{3, "no fill"});
    }
    // The player closes the video, after the end (rewarded) or before it.
    void Close(bool watchedToEnd) {
        if (watchedToEnd) rewarded.Raise(AdReward{"Reward", 1.0});
        showing = false;
        AdClosedArgs args;
        args.shown = true;
        args.rewarded = watchedToEnd;
        closed.Raise(args);
    }
};

class AdsWorld : public MainWorld {
protected:
    void SetUp() override {
        MainWorld::SetUp();
        if (IsSkipped()) return;
        hub = std::make_unique<ServiceHub>();
        auto v = std::make_unique<HandVideo>();
        video = v.get();
        hub->rewardedVideo = std::move(v);
        ServiceHub::SetCurrent(hub.get());
    }
    void TearDown() override {
        ServiceHub::SetCurrent(nullptr);
        MainWorld::TearDown();
    }

    // The main screen up with the scheduler running; every tutorial done
    // unless `tutorialsDone` is false.
    UI001_Main* StartWithAds(bool tutorialsDone = true) {
        UI001_Main* screen = StartToMainScreen([tutorialsDone] {
            if (tutorialsDone) GData::PlayerData.IsTeachList.fill(true);
        });
        adsObj = world.CreateObject("GADSys");
        adsObj->AddComponent<GADSys>();
        Frame();
        ads = GADSys::mInst();
        EXPECT_NE(ads, nullptr);
        return screen;
    }

    // Frames of `step` seconds: long waits stay quick.
    void Run(double seconds, double step = 0.25) {
        for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
    }
    bool DialogUp() const { return UI004_AD::ExistAndVisible(); }
    bool MsgUp() const { return UI008_Msg::ExistAndVisible(); }
    // Waits for a dialog's layout to load.
    void SettleDialog() {
        EXPECT_TRUE(RunUntil([] { return !UI004_AD::IsExist() || UI004_AD::Inst()->IsLoaded(); }));
        Frame();
    }
    static TADRewardData Row(int id, int kind, int idx, double probability, double para1 = 0, double para3 = 0) {
        TADRewardData r;
        r.Id = id;
        r.Kind = kind;
        r.RewardIdx = idx;
        r.Probability = probability;
        r.Para1 = para1;
        r.Para2 = para1;
        r.Para3 = para3;
        return r;
    }
    // Only this row of kind `kind`, drawn for every offer of that kind.
    static void OnlyReward(const TADRewardData& row) {
        GData::mDic_ADRewardData.clear();
        GData::mDic_ADRewardData[row.Id] = row;
    }

    std::unique_ptr<ServiceHub> hub;
    HandVideo* video = nullptr;
    engine::SceneObject* adsObj = nullptr;
    GADSys* ads = nullptr;
};

}  // namespace brindlex::test
