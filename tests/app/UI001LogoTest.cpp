// The still logo in the started game: five seconds shown, a one-second fade
// out, then the main screen and a fade back in.
#include <gtest/gtest.h>

#include "../screens/GameWorld.h"
#include "app/ScreenHooks.h"
#include "app/UI001_LOGO.h"
#include "present/CameraEff.h"

namespace brindlex::test {
namespace {

class StillLogo : public GameWorld {
protected:
    // Seconds of frame time run until `done` (at most `limit`).
    double SecondsUntil(const std::function<bool()>& done, double limit = 10.0) {
        double seconds = 0.0;
        while (!done() && seconds < limit) {
            Frame();
            seconds += 1.0 / 60.0;
        }
        return seconds;
    }
};

TEST_F(StillLogo, FadesOutAfterFiveSecondsThenShowsTheMainScreen) {
    StartAndLoad();
    UI001_LOGO::Inst()->Show(true);
    ASSERT_TRUE(RunUntil([] { return UI001_LOGO::Inst()->IsLoaded(); }));
    EXPECT_EQ(CameraEff::Inst()->EffectType(), ENewCamEffect::FadeIn);
    const double toFadeOut = SecondsUntil([] { return CameraEff::Inst()->EffectType() == ENewCamEffect::FadeOut; });
    EXPECT_NEAR(toFadeOut, 5.0, 0.05);
    EXPECT_EQ(mainScreen.shows, 0);
    const double toMain = SecondsUntil([this] { return mainScreen.shows > 0; });
    EXPECT_NEAR(toMain, 1.0, 0.05);  // a fade lasts at least a second
    EXPECT_EQ(CameraEff::Inst()->EffectType(), ENewCamEffect::FadeIn);
    RunFrames(2);
    EXPECT_FALSE(UI001_LOGO::IsExist());
    RunFrames(600);
    EXPECT_EQ(mainScreen.shows, 1);
}

TEST_F(StillLogo, WithoutItsLayoutItGoesStraightToTheMainScreen) {
    StartAndLoad();
    auto saved = ScreenHooks::Loader();
    ScreenHooks::Loader() = [](const std::string&, std::shared_ptr<ResObj>) -> engine::FrameTask { co_return; };
    UI001_LOGO::Inst()->Show(true);
    RunFrames(5);
    EXPECT_EQ(mainScreen.shows, 1);
    RunFrames(2);
    EXPECT_FALSE(UI001_LOGO::IsExist());
    ScreenHooks::Loader() = saved;
}

}  // namespace
}  // namespace brindlex::test
