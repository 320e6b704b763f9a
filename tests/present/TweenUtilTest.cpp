/*
 * Runs tweens against a fake clock, so positions, colours and texts can be checked at chosen
 * moments without waiting. A test starts a tween through TweenUtil, moves time on with Run, and
 * reads the target between runs; callbacks set a flag that shows whether the tween completed.
 * Midway values carry a tolerance because time moves in steps, while end values are mostly
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "engine/Clock.h"
#include "engine/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "present/TweenUtil.h"

namespace brindlex {
namespace {

// Declaration order matters: the world takes the clock's address, and obj is created from the
// world.
class Tweens : public ::testing::Test {
protected:
    engine::FakeClock clock;
    engine::World world{&clock};
    engine::SceneObject* obj = world.CreateObject("obj");

    void Run(double seconds, double step = 0.05) {
        // The small slack absorbs rounding in the summed steps. Without it, a sum landing just
        // under the requested time would add one step too many; Run(0.5) should make ten.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            clock.Advance(step);
            world.Step();
        }
    }
};

TEST_F(Tweens, NumberRunShowsWholeNumbersAndEndsOnTheTarget) {
    auto* label = obj->AddComponent<engine::Label>();
    bool done = false;
    TweenUtil::LabelNumRun(label, 0, 10, 1.0f, [&] { done = true; }, 0, Ease::Linear, "x", "");
    // Rejects a decimal point or a minus sign in between, not just at the end.
    const std::regex whole("x[0-9]+");
    // Thirty steps of 0.05 cover 1.5 seconds, half a second more than the run takes.
    for (int i = 0; i < 30; ++i) {
        Run(0.05);
        if (!label->Text().empty()) {
            EXPECT_TRUE(std::regex_match(label->Text(), whole)) << label->Text();
        }
    }
    EXPECT_EQ(label->Text(), "x10");
    EXPECT_TRUE(done);
}

TEST_F(Tweens, OneAxisSizeKeepsWhatOthersChangeMeanwhile) {
    TweenUtil::LocalSizeX(obj, 3.0f, 1.0f, Ease::Linear, nullptr, 0.0f);
    Run(0.5);
    // Another writer changes y and z halfway through. The tween must write x alone, or its next
    // step would put the old values back.
    obj->SetLocalScale({obj->LocalScale().x, 2.0f, 5.0f});
    Run(0.6);
    EXPECT_EQ(obj->LocalScale(), (engine::Vec3{3, 2, 5}));
}

TEST_F(Tweens, DarkeningEndsOpaqueWhateverTheAlpha) {
    auto* texture = obj->AddComponent<engine::TextureWidget>();
    texture->SetColor(engine::Color{0.8f, 0.8f, 0.8f, 0.3f});
    TweenUtil::ColorDarkControl(texture, 0.2f, 0.5f, 0.0f, Ease::Linear, nullptr);
    Run(0.6);
    EXPECT_FLOAT_EQ(texture->GetColor().r, 0.2f);
    EXPECT_FLOAT_EQ(texture->GetColor().a, 1.0f);
}

TEST_F(Tweens, DelayPostponesTheStartNotTheEnd) {
    bool done = false;
    TweenUtil::LocalMove(obj, {100, 0, 0}, 1.0f, 0.5f, Ease::Linear, [&] { done = true; });
    Run(0.4);
    EXPECT_FLOAT_EQ(obj->LocalPosition().x, 0.0f);
    // The delay is added to the duration: the move runs from 0.5 to 1.5 seconds. At 1.0 it is half
    // done, near 50, and one step is worth 5 units, hence the tolerance.
    Run(0.6);
    EXPECT_NEAR(obj->LocalPosition().x, 50.0f, 5.0f);
    EXPECT_FALSE(done);
    Run(0.6);
    EXPECT_FLOAT_EQ(obj->LocalPosition().x, 100.0f);
    EXPECT_TRUE(done);
}

TEST_F(Tweens, YoyoComesBackAndAJumpLandsOnItsTarget) {
    // Two loops of half a second are one way out and one way back, so the object rests at its
    // start after 1.0 second.
    TweenUtil::LocalMoveYoYo(obj, {10, 0, 0}, 0.5f, 2, nullptr);
    Run(0.5);
    EXPECT_NEAR(obj->LocalPosition().x, 10.0f, 0.01f);
    Run(0.6);
    EXPECT_FLOAT_EQ(obj->LocalPosition().x, 0.0f);

    engine::SceneObject* jumper = world.CreateObject("jumper");
    TweenUtil::LocalJump(jumper, {20, 0, 0}, 30.0f, 1.0f, nullptr);
    Run(0.5);
    EXPECT_NEAR(jumper->LocalPosition().y, 30.0f, 1.0f) << "top of the arc halfway";
    Run(0.6);
    EXPECT_EQ(jumper->LocalPosition(), (engine::Vec3{20, 0, 0}));
}

TEST_F(Tweens, TargetDestroyedMidwayEndsSilentlyAndKillSkipsTheCallback) {
    bool called = false;
    TweenUtil::LocalMove(obj, {5, 5, 5}, 1.0f, [&] { called = true; });
    Run(0.3);
    // The tween still has 0.7 seconds to go when its target disappears. It must end without
    // touching the object or running the callback.
    world.Destroy(obj);
    Run(1.0);
    EXPECT_FALSE(called);

    engine::SceneObject* other = world.CreateObject("other");
    TweenHandle tween = TweenUtil::LocalMove(other, {5, 0, 0}, 1.0f, [&] { called = true; });
    // A plain Kill leaves the object where it is and drops the callback. Kill(true), used below,
    // jumps to the end value and runs the callback at once, with no step in between.
    tween->Kill();
    Run(1.2);
    EXPECT_FALSE(called);
    EXPECT_EQ(other->LocalPosition().x, 0.0f);
    TweenHandle completed = TweenUtil::LocalMove(other, {5, 0, 0}, 1.0f, [&] { called = true; });
    completed->Kill(true);
    EXPECT_TRUE(called);
    EXPECT_EQ(other->LocalPosition().x, 5.0f);
}

TEST_F(Tweens, ScrambleEndsOnTheTargetText) {
    auto* label = obj->AddComponent<engine::Label>();
    label->SetText("old");
    // The target mixes multi-byte characters with ASCII, so scrambling must not leave a broken
    // character behind at the end.
    TweenUtil::ScrambleString(label, "新年快樂 OK", 0.5f, ScrambleMode::Uppercase, nullptr);
    Run(0.25);
    EXPECT_NE(label->Text(), "新年快樂 OK");
    Run(0.3);
    EXPECT_EQ(label->Text(), "新年快樂 OK");
    EXPECT_TRUE(label->RichText());
}

TEST_F(Tweens, NumberRunEndsExactlyOnItsTarget) {
    // Start and target pairs where start + (target - start) misses the target
    // by a rounding step in single precision.
    struct Case {
        float start, target;
        Ease ease;
        const char* text;
    };
    // A value just under 1 cut to a whole number would read x0, so the last step has to use the
    // target itself. OutBack also passes the target on its way and has to come back to it.
    const Case cases[] = {
        {-0.3f, 1.0f, Ease::Linear, "x1"},
        {2.5f, 8605847.0f, Ease::Linear, "x8605847"},
        {2.5f, 8605847.0f, Ease::OutBack, "x8605847"},
        {0.0f, 10.0f, Ease::OutBounce, "x10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* label = world.CreateObject("num")->AddComponent<engine::Label>();
        TweenUtil::LabelNumRun(label, c.start, c.target, 0.5f, nullptr, 0, c.ease, "x", "");
        Run(0.6);
        EXPECT_EQ(label->Text(), c.text);
    }
}

TEST_F(Tweens, DelayedTweensStartFromWhereTheTargetIsWhenTheDelayEnds) {
    TweenUtil::LocalMove(obj, {100, 0, 0}, 1.0f, 0.5f, Ease::Linear, nullptr);
    engine::SceneObject* grown = world.CreateObject("grown");
    TweenUtil::LocalSize(grown, 3.0f, 1.0f, Ease::Linear, nullptr, 0.5f);
    Run(0.2);
    // Both targets are changed while the delay is running. The tween must read its start value
    // when the delay ends, not when it is created.
    obj->SetLocalPosition({60, 0, 0});
    grown->SetLocalScale({2, 2, 2});
    Run(0.35);  // just past the delay
    EXPECT_GE(obj->LocalPosition().x, 60.0f) << "no snap back to where it was at creation";
    EXPECT_GE(grown->LocalScale().x, 2.0f);
    Run(0.5);
    // At 1.05 seconds the move is about 0.55 done: 60 + 40 * 0.55 = 82. A start remembered from
    // creation would give about 55 instead.
    EXPECT_NEAR(obj->LocalPosition().x, 80.0f, 2.5f);
    EXPECT_NEAR(grown->LocalScale().x, 2.5f, 0.06f);
    Run(0.6);
    EXPECT_FLOAT_EQ(obj->LocalPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(grown->LocalScale().x, 3.0f);
}

TEST_F(Tweens, LoopCountMinusOneRunsUntilKilled) {
    bool done = false;
    TweenHandle tween = TweenUtil::LocalMoveYoYo(obj, {10, 0, 0}, 0.5f, -1, [&] { done = true; });
    Run(3.0);
    EXPECT_TRUE(tween->IsActive());
    float low = 10.0f, high = 0.0f;
    // Twenty steps make one second, a full trip out and back, so both ends are sampled wherever
    // the loop happens to be.
    for (int i = 0; i < 20; ++i) {
        Run(0.05);
        low = std::min(low, obj->LocalPosition().x);
        high = std::max(high, obj->LocalPosition().x);
    }
    EXPECT_LT(low, 1.0f) << "still going back";
    EXPECT_GT(high, 9.0f) << "and forth";
    EXPECT_FALSE(done);
    tween->Kill(true);
    EXPECT_TRUE(done);
    // Completing an endless loop lands on the far end of the move, not back at the start.
    EXPECT_FLOAT_EQ(obj->LocalPosition().x, 10.0f);
}

TEST(Easing, CurvesStartAndEndInPlace) {
    // Walks the enum by number, which relies on its values running without gaps from Linear to
    // InOutBounce.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(ApplyEase(static_cast<Ease>(e), 0.0f), 0.0f, 1e-4) << e;
        EXPECT_NEAR(ApplyEase(static_cast<Ease>(e), 1.0f), 1.0f, 1e-4) << e;
    }
    EXPECT_GT(ApplyEase(Ease::OutQuad, 0.5f), 0.5f);
    // At the midpoint the fourth-power curve gives 1 - 0.5^4 = 0.9375, and the cubic below gives
    // 0.5^3 = 0.125.
    EXPECT_NEAR(ApplyEase(Ease::OutQuart, 0.5f), 0.9375f, 1e-5) << "each name keeps its own curve";
    EXPECT_NEAR(ApplyEase(Ease::InCubic, 0.5f), 0.125f, 1e-5);
}

}  // namespace
}  // namespace brindlex
