/*
 * Runs tweens on a fake clock and checks the value they leave on the object, whether they are
 * still enabled, and how often their finish callback ran. Each test builds its own Fixture, so no
 * time or callback count carries over. The last test checks the easing curves directly, without a
 * world.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweens.h"

using namespace engine;

namespace {

class Finished : public Component {
public:
    // Tweens reach this by the registered name, so the string must match the one the tests put in
    // onFinished.
    Finished() { RegisterMethod("OnTweenDone", [this] { ++count; }); }
    int count = 0;
};

struct Fixture {
    Fixture() {
        object = ui.world.CreateObject("T");
        done = object->AddComponent<Finished>();
        // The first frame of a world has no delta. Spending it here makes the seconds each test
        // runs afterwards count in full.
        ui.Step();
    }
    uitest::UiTestWorld ui;
    SceneObject* object = nullptr;
    Finished* done = nullptr;
};

TEST(Tween, StylesOverTime) {
    struct Case {
        Tweener::Style style;
        float delay;
        double after;     // seconds run
        float expectX;    // of a 0 -> 100 move over 1 s
        bool enabled;
        int finished;
    } cases[] = {
        {Tweener::Style::Once, 0.0f, 0.5, 50, true, 0},
        {Tweener::Style::Once, 0.0f, 2.0, 100, false, 1},
        {Tweener::Style::Once, 1.0f, 1.5, 50, true, 0},  // delay postpones the start
        {Tweener::Style::Loop, 0.0f, 1.25, 25, true, 0},
        {Tweener::Style::PingPong, 0.0f, 1.25, 75, true, 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto* tween = f.object->AddComponent<TweenPosition>();
        tween->to = {100, 0, 0};
        tween->style = c.style;
        tween->delay = c.delay;
        tween->onFinished.emplace_back("OnTweenDone");
        // One step of 1/80 s moves x by 1.25, so the tolerance of 1.5 below allows for about one
        // frame of difference. After 1.25 s Loop is a quarter into its second pass, at 25, while
        // PingPong is a quarter of the way back, at 75.
        f.ui.Run(c.after, 1.0 / 80.0);
        EXPECT_NEAR(f.object->LocalPosition().x, c.expectX, 1.5) << static_cast<int>(c.style) << " " << c.after;
        EXPECT_EQ(tween->Enabled(), c.enabled);
        EXPECT_EQ(f.done->count, c.finished);
    }
}

TEST(Tween, ReverseResetAndEasing) {
    Fixture f;
    auto* tween = f.object->AddComponent<TweenScale>();
    tween->from = {1, 1, 1};
    tween->to = {3, 3, 3};
    tween->easing = Easing::QuadIn;
    f.ui.Run(0.5, 1.0 / 80.0);
    EXPECT_NEAR(f.object->LocalScale().x, 1.5, 0.05);  // 1 + 2 * 0.25
    // The remaining half second ends the forward run, so the reverse below starts from a finished
    // tween at scale 3.
    f.ui.Run(1.0);
    tween->PlayReverse();
    f.ui.Run(1.2);
    EXPECT_FLOAT_EQ(f.object->LocalScale().x, 1.0f);
    tween->ResetToBeginning();  // reverse direction: the beginning is `to`
    EXPECT_FLOAT_EQ(f.object->LocalScale().x, 3.0f);
}

TEST(Tween, DestroyedBeforeCompletionDoesNotCallBack) {
    Fixture f;
    auto* tween = f.object->AddComponent<TweenAlpha>();
    tween->onFinished.emplace_back("OnTweenDone");
    f.ui.Run(0.5);
    // The tween is halfway through its one second here; the two seconds after it would be ample
    // for the callback to fire.
    f.ui.world.Destroy(tween);
    f.ui.Run(2.0);
    EXPECT_EQ(f.done->count, 0);
}

TEST(Tween, AlphaGoesToThePanelElseTheWidgetAndColourToTheWidget) {
    Fixture f;
    auto* sprite = f.object->AddComponent<Sprite>();
    TweenAlpha::Begin(f.object, 0.5f, 0.2f);
    TweenColor* colour = TweenColor::Begin(f.object, 0.5f, Color{0, 0, 1, 1});
    colour->onFinished.emplace_back("OnTweenDone");
    f.ui.Run(1.0);
    // The alpha tween aimed at 0.2, so a final alpha of 1 shows whose write came last.
    EXPECT_EQ(sprite->GetColor(), (Color{0, 0, 1, 1}));  // the colour tween ran after the alpha one
    EXPECT_EQ(f.done->count, 1);

    auto* panel = f.object->AddComponent<Panel>();
    TweenAlpha::Begin(f.object, 0.0f, 0.3f);
    // With a duration of zero a single frame is enough to reach the target. The sprite keeps its
    // alpha of 1, because the panel now takes the change.
    f.ui.Step();
    EXPECT_FLOAT_EQ(panel->Alpha(), 0.3f);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);
}

TEST(Tween, RotationUsesEulerDegrees) {
    Fixture f;
    TweenRotation* spin = TweenRotation::Begin(f.object, 1.0f, {0, 0, 90});
    f.ui.Run(2.0);
    EXPECT_NEAR(f.object->LocalEulerAngles().z, 90.0f, 0.01f);
    EXPECT_FALSE(spin->Enabled());
}

TEST(Easing, NamesAndEnds) {
    Easing e{};
    for (const char* name : {"Linear", "QuadOut", "BounceOut", "EaseInOut", "ElasticIn", "ExpoInOut"}) {
        ASSERT_TRUE(ParseEasing(name, e)) << name;
        // The tolerance leaves room for curves whose formulas only come close to 0 and 1 at their
        // ends.
        EXPECT_NEAR(Ease(e, 0.0f), 0.0f, 1e-4) << name;
        EXPECT_NEAR(Ease(e, 1.0f), 1.0f, 1e-4) << name;
    }
    EXPECT_FALSE(ParseEasing("Wobbly", e));
    // Progress past the end is clamped: 7 gives 1, not 7.
    EXPECT_FLOAT_EQ(Ease(Easing::Linear, 7.0f), 1.0f);
}

}  // namespace
