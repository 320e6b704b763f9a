/*
 * Steps a test world through animator clips and particle effects and checks what they leave on
 * transforms, sprites, active flags and particle counts. AnimatorFixture builds a small object
 * tree and gives it the clip from WaveClip; its tests either step the world so that the default
 * state starts, or call Play and read the pose at once. The particle tests set the effect's public
 * fields first, start it with Play or by showing the object, and then count live particles as time
 * passes.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

// One second long: Hand moves from x 0 to 100, so x is 100 times the clip time, its sprite
// switches at 0.5 and Badge appears at 0.75. The tests' numbers follow from these keys.
std::shared_ptr<AnimationClip> WaveClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "wave";
    clip->length = 1.0f;
    AnimationTrack move{"Hand", AnimatedProperty::Position, {}};
    AnimationKey start, end;
    end.time = 1.0f;
    end.vector = {100, 0, 0};
    move.keys = {start, end};
    AnimationTrack blink{"Hand", AnimatedProperty::Sprite, {}};
    AnimationKey open, shut;
    open.time = 0.0f;
    open.name = "eye_open";
    shut.time = 0.5f;
    shut.name = "eye_shut";
    blink.keys = {open, shut};
    AnimationTrack show{"Badge", AnimatedProperty::Active, {}};
    AnimationKey on;
    on.time = 0.75f;
    on.flag = true;
    AnimationKey off;
    off.flag = false;
    // The list must be in time order, so off, at the default time, goes before on at 0.75 although
    // it was filled in later.
    show.keys = {off, on};
    clip->tracks = {move, blink, show};
    return clip;
}

// The raw pointers lead into the world held by ui, so they are good only while the fixture lives.
struct AnimatorFixture {
    AnimatorFixture() {
        root = ui.world.CreateObject("Po");
        hand = root->CreateChild("Hand");
        // This position and the sprite name below match no key of the clip, so a changed value
        // shows that a track wrote it.
        hand->SetLocalPosition({-5, 7, 0});
        sprite = hand->AddComponent<Sprite>();
        sprite->SetSpriteName("hand_idle");
        badge = root->CreateChild("Badge");
        animator = root->AddComponent<Animator>();
        // No default is named. The state added first serves as the default, even when a second one
        // is added later.
        animator->AddState("wave", WaveClip());
    }
    uitest::UiTestWorld ui;
    SceneObject* root;
    SceneObject* hand;
    SceneObject* badge;
    Sprite* sprite;
    Animator* animator;
};

TEST(Animator, ClipDrivesChildrenAndNormalizedTimeRunsPastOne) {
    AnimatorFixture f;
    f.ui.Step();  // Start plays the default state
    EXPECT_EQ(f.animator->CurrentState(), "wave");
    EXPECT_FALSE(f.badge->ActiveSelf());
    // A quarter of the clip gives x 25. The tolerance of 2.5 allows for 0.025 s of extra clip
    // time.
    f.ui.Run(0.25, 1.0 / 80.0);
    EXPECT_NEAR(f.hand->LocalPosition().x, 25, 2.5);  // plus the first frame
    EXPECT_EQ(f.sprite->SpriteName(), "eye_open");
    f.ui.Run(0.5, 1.0 / 80.0);
    EXPECT_EQ(f.sprite->SpriteName(), "eye_shut");
    EXPECT_TRUE(f.badge->ActiveSelf());
    // About 1.75 s have now passed on a clip of one second: the pose stops at the last key while
    // the normalized time keeps counting.
    f.ui.Run(1.0, 1.0 / 80.0);
    EXPECT_FLOAT_EQ(f.hand->LocalPosition().x, 100);  // held at the end
    EXPECT_GT(f.animator->NormalizedTime(), 1.5f);
}

TEST(Animator, RebindRestoresAndPlayStartsAtAGivenPoint) {
    AnimatorFixture f;
    // No frame has run yet, so Play itself has to pose Hand: half of 100 is 50.
    f.animator->Play("wave", 0.5f);
    EXPECT_FLOAT_EQ(f.hand->LocalPosition().x, 50);
    EXPECT_FLOAT_EQ(f.animator->NormalizedTime(), 0.5f);
    f.animator->SetEnabled(false);  // a disabled animator stands still
    f.ui.Run(0.5);
    EXPECT_FLOAT_EQ(f.hand->LocalPosition().x, 50);
    f.animator->Rebind();
    EXPECT_FLOAT_EQ(f.animator->NormalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(f.hand->LocalPosition().x, 0);  // default state restarted at its first key

    LogCapture log;
    f.animator->Play("dance");
    EXPECT_EQ(f.animator->CurrentState(), "wave");
    EXPECT_TRUE(log.Contains("dance"));
}

TEST(Animator, ShowingTheObjectAgainRestartsTheDefaultState) {
    AnimatorFixture f;
    // A copy with the same keys, so only the state name and the time tell the two states apart.
    auto clip = std::make_shared<AnimationClip>(*WaveClip());
    f.animator->AddState("other", clip);
    f.ui.Run(0.5);
    f.animator->Play("other", 0.9f);
    f.root->SetActive(false);
    f.ui.Run(0.5);
    f.root->SetActive(true);
    // No step follows SetActive, so showing the object must itself reset the pose, from x 90 back
    // to 0.
    EXPECT_EQ(f.animator->CurrentState(), "wave");
    EXPECT_FLOAT_EQ(f.animator->NormalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(f.hand->LocalPosition().x, 0.0f);
}

TEST(Animator, MissingChildIsSkipped) {
    uitest::UiTestWorld ui;
    SceneObject* o = ui.world.CreateObject("Lonely");
    auto* animator = o->AddComponent<Animator>();
    // Lonely has neither Hand nor Badge, so no track finds its target, yet the state still plays.
    animator->AddState("wave", WaveClip());
    ui.Run(0.5);
    EXPECT_EQ(animator->CurrentState(), "wave");
}

TEST(ParticleEffect, BurstFliesAndPlayingEndsWithTheLastParticle) {
    uitest::UiTestWorld ui;
    auto* fx = ui.world.CreateObject("Spark")->AddComponent<ParticleEffect>();
    fx->spriteName = "8x8";
    fx->burst = 12;
    fx->duration = 0.2f;
    fx->lifetime = 0.5f;
    EXPECT_FALSE(fx->IsPlaying());
    fx->Play();
    ui.Step();
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_EQ(fx->LiveParticles(), 12u);
    EXPECT_EQ(ui.Draw().Size(), 12u);
    // About 0.3 s is past the emission time of 0.2 but within the lifetime of 0.5; the next 0.4 s
    // takes it past both.
    ui.Run(0.3);
    EXPECT_TRUE(fx->IsPlaying());  // emission over, particles still flying
    ui.Run(0.4);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->LiveParticles(), 0u);
}

TEST(ParticleEffect, PlayOnAwakeStartsOnEveryShowAndHidingClears) {
    uitest::UiTestWorld ui;
    SceneObject* o = ui.world.CreateObject("Smoke");
    // Hidden before the component is added, so playOnAwake is set before the first show.
    o->SetActive(false);
    auto* fx = o->AddComponent<ParticleEffect>();
    fx->playOnAwake = true;
    fx->lifetime = 5.0f;
    EXPECT_FALSE(fx->IsPlaying());
    o->SetActive(true);
    EXPECT_TRUE(fx->IsPlaying());
    // The test sets no burst, so ten is the component's default, and the particles are there
    // without a step.
    EXPECT_EQ(fx->LiveParticles(), 10u);
    o->SetActive(false);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->LiveParticles(), 0u);
    o->SetActive(true);
    EXPECT_TRUE(fx->IsPlaying());
}

TEST(ParticleEffect, RateLoopAndStop) {
    uitest::UiTestWorld ui;
    auto* fx = ui.world.CreateObject("Rain")->AddComponent<ParticleEffect>();
    fx->burst = 0;
    fx->rate = 60.0f;
    fx->loop = true;
    fx->duration = 0.5f;
    fx->lifetime = 10.0f;
    fx->Play();
    ui.Run(2.0);
    // 60 per second over 2 s makes 120. None has died, as the lifetime is 10 s, and looping
    // carries emission past the 0.5 s duration.
    EXPECT_NEAR(static_cast<double>(fx->LiveParticles()), 120.0, 3.0);
    EXPECT_TRUE(fx->IsPlaying());
    fx->Stop();
    EXPECT_FALSE(fx->IsPlaying());
    const std::size_t left = fx->LiveParticles();
    ui.Run(0.5);
    EXPECT_EQ(fx->LiveParticles(), left);  // no new ones
    fx->Stop(true);
    EXPECT_EQ(fx->LiveParticles(), 0u);

    fx->rate = 1e30f;  // absurd rates stay within the particle limit
    fx->Play();
    // One frame at this rate asks for more particles than any built-in integer can count, so the
    // limit has to hold before the number is used as a count.
    ui.Step();
    EXPECT_EQ(fx->LiveParticles(), static_cast<std::size_t>(fx->maxParticles));
}

}  // namespace
