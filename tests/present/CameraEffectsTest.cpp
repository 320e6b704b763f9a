/*
 * Tests the full-screen transition effects, the 9:16 viewport with its bars, and dragging the main
 * camera. The effect tests drive a fake clock and step the world by hand, so durations are exact
 * and nothing waits. The viewport and drag tests build their own worlds and compare against values
 * that can be worked out on paper. Screen size is shared by all of them, so tests that change it
 * put it back to 720 by 1280.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiCanvas.h"
#include "present/CameraAdjust.h"
#include "present/CameraEff.h"
#include "present/Com_MainCam.h"

namespace brindlex {
namespace {

class CameraEffects : public ::testing::Test {
protected:
    engine::FakeClock clock;
    engine::World world{&clock};

    void SetUp() override { engine::Screen::SetSize(720, 1280); }
    void TearDown() override { engine::Screen::SetSize(720, 1280); }

    CameraEff* Eff() {
        CameraEff* eff = CameraEff::Inst();
        // The effect object needs one world step for its Start before an effect is begun on it.
        world.Step();  // Start
        return eff;
    }
    void Run(float seconds, float step = 0.1f) {
        // The small margin keeps float rounding from adding a step: 0.9 seconds gives nine steps
        // of 0.1, not ten.
        for (float t = 0; t < seconds - 1e-4f; t += step) {
            clock.Advance(step);
            world.Step();
        }
    }
};

// An effect asked to last 0.3 seconds is still running after 0.9 and has ended by 1.1, with its
// callback run once.
TEST_F(CameraEffects, ShortEffectsStillLastOneSecond) {
    CameraEff* eff = Eff();
    int ended = 0;
    eff->StartEff(ENewCamEffect::FadeOut, 0.3f, [&] { ++ended; });
    Run(0.9f);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(eff->IsEffing());
    Run(0.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(eff->FadeValue(), 1.0f);
    EXPECT_TRUE(eff->IsEffing()) << "the cover stays until an effect clears it";
}

TEST_F(CameraEffects, EveryTransitionEndsWithItsCallbackAndArguments) {
    CameraEff* eff = Eff();
    // The effects run one after another on the same object, so each must also start correctly over
    // the cover the previous one left. The values are passed after the callback and handed to it
    // at the end.
    for (int type = 1; type <= 9; ++type) {
        int a = 0, b = 0;
        eff->StartEff(static_cast<ENewCamEffect>(type), 1.0f, [&](int x, int y) { a = x; b = y; }, type, 10 * type);
        Run(1.2f);
        EXPECT_EQ(a, type) << type;
        EXPECT_EQ(b, 10 * type) << type;
    }
    bool called = false;
    eff->StartEff(ENewCamEffect::None, 1.0f, [&] { called = true; });
    Run(1.2f);
    EXPECT_FALSE(called) << "None starts nothing";
}

TEST_F(CameraEffects, SquareOutCoversNothingButStillEnds) {
    CameraEff* eff = Eff();
    int param = 0;
    eff->StartEff(ENewCamEffect::SquareOut, 1.0f, [&](int p) { param = p; }, 7);
    Run(0.5f);
    EXPECT_TRUE(eff->Covers().empty());
    Run(0.6f);
    EXPECT_EQ(param, 7);
}

// After 0.3 of 2 seconds only some of the ten stripes exist. At the end their widths must add up
// to the picture, give or take 2 units. The area reaches one unit past the 1280-high screen on
// each side, hence -1 and 1282.
TEST_F(CameraEffects, BlindsCloseStripeByStripeAcrossTheWholePicture) {
    CameraEff* eff = Eff();
    eff->StartEff(ENewCamEffect::VenetianBlindOut, 2.0f, [] {});
    Run(0.3f);
    const auto early = eff->Covers();
    EXPECT_GT(early.size(), 0u);
    EXPECT_LT(early.size(), 10u) << "later stripes are not released yet";
    Run(2.0f);  // slow frames: the last stripes are released late
    const auto closed = eff->Covers();
    ASSERT_EQ(closed.size(), 10u);
    float covered = 0;
    for (const auto& c : closed) covered += c.rect.w;
    EXPECT_GE(covered, eff->Offset().w - 2.0f);
    EXPECT_EQ(eff->Offset().x, -1.0f);
    EXPECT_EQ(eff->Offset().h, 1282.0f);
}

// Closing keeps the left edge fixed and is half as wide as the picture after half the time.
// Opening keeps the right edge fixed, so there x plus width is the value that must not move.
TEST_F(CameraEffects, CurtainsGrowFromTheirEdges) {
    CameraEff* eff = Eff();
    eff->StartEff(ENewCamEffect::SimpleBlackOut, 1.0f, [] {});
    Run(0.5f);
    ASSERT_EQ(eff->Covers().size(), 1u);
    EXPECT_EQ(eff->Covers()[0].rect.x, eff->Offset().x);
    EXPECT_NEAR(eff->Covers()[0].rect.w, eff->Offset().w * 0.5f, 1.0f);
    eff->StartEff(ENewCamEffect::SimpleBlackIn, 1.0f, [] {});
    Run(0.5f);
    const auto r = eff->Covers()[0].rect;
    EXPECT_NEAR(r.x + r.w, eff->Offset().x + eff->Offset().w, 1e-3);
}

TEST_F(CameraEffects, CoverIsDrawnAboveEverything) {
    CameraEff* eff = Eff();
    eff->StartEff(ENewCamEffect::InstantBlack, 1.0f, [] {});
    engine::DrawList list;
    // Collected without another world step, so the black cover has to be opaque at once. The
    // corners are measured from the screen centre, so 720 by 1280 reaches from -360 to 360 and
    // from -640 to 640.
    engine::UiCanvas::Collect(world, list);
    ASSERT_EQ(list.Size(), 1u);
    const auto& quad = std::get<engine::QuadCommand>(list.Items()[0].command);
    EXPECT_FLOAT_EQ(quad.color.a, 1.0f);
    EXPECT_LE(quad.corners[0].x, -360.0f);
    EXPECT_GE(quad.corners[2].y, 640.0f);
}

TEST(CameraViewport, BarsOnlyWhereTheScreenIsNotNineBySixteen) {
    const engine::Rect2 full = CameraAdjust::ViewportFor(1080, 1920);
    EXPECT_EQ(full, (engine::Rect2{0, 0, 1, 1}));
    EXPECT_FALSE(BackCamera::BarsNeeded(1080, 1920));
    // At 1080 wide, 9:16 needs a height of 1920. That is 16/18 of 2160, and the remaining 240 is
    // split into two bars of 1/18 each.
    const engine::Rect2 tall = CameraAdjust::ViewportFor(1080, 2160);
    EXPECT_NEAR(tall.y, 1.0f / 18.0f, 1e-6);
    EXPECT_NEAR(tall.h, 16.0f / 18.0f, 1e-6);
    // At 1280 high the picture is 720 wide, 0.5625 of the screen, which leaves 0.21875 on either
    // side.
    const engine::Rect2 wide = CameraAdjust::ViewportFor(1280, 1280);
    EXPECT_NEAR(wide.w, 0.5625f, 1e-6);
    EXPECT_NEAR(wide.x, 0.21875f, 1e-6);
    EXPECT_TRUE(BackCamera::BarsNeeded(1080, 2160));
}

TEST(CameraViewport, AdjustSetsTheCameraAndGoesAway) {
    engine::World world;
    engine::Screen::SetSize(1080, 2160);
    engine::SceneObject* cam = world.CreateObject("Main Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    cam->AddComponent<CameraAdjust>();
    engine::SceneObject* back = world.CreateObject("Back Camera");
    back->AddComponent<BackCamera>();
    // One step is enough for the adjuster to set the viewport and remove itself, while the back
    // camera stays because this screen needs bars.
    world.Step();
    EXPECT_NEAR(camera->viewport.y, 1.0f / 18.0f, 1e-6);
    EXPECT_EQ(cam->GetComponent<CameraAdjust>(), nullptr);
    EXPECT_NE(world.Find("Back Camera"), nullptr) << "bars are needed";
    engine::Screen::SetSize(1080, 1920);
    engine::SceneObject* back2 = world.CreateObject("Back Camera 2");
    back2->AddComponent<BackCamera>();
    world.Step();
    EXPECT_EQ(world.Find("Back Camera 2"), nullptr);
    engine::Screen::SetSize(720, 1280);
}

TEST(MainCameraDrag, SmallMovesDoNothingAndTheCameraStaysInBounds) {
    engine::World world;
    engine::SceneObject* cam = world.CreateObject("Main Camera");
    cam->SetLocalPosition({90, 10, 90});
    cam->SetLocalRotation({0, 0.7f, 0, 0.714f});
    auto* drag = cam->AddComponent<Com_MainCam>();
    drag->TouchBegan({100, 100});
    drag->TouchMoved({106, 106});  // 8.5 px: below the threshold
    EXPECT_EQ(cam->LocalPosition(), (engine::Vec3{90, 10, 90}));
    EXPECT_FALSE(drag->IsDragging());
    // The finger ends near (19700, -14600), far more than enough to push the camera out. It must
    // stop within 69 to 116 in x and 77 to 115 in z, with its height unchanged.
    for (int i = 0; i < 50; ++i) drag->TouchMoved({100.0f + 400.0f * i, 100.0f - 300.0f * i});
    EXPECT_TRUE(drag->IsDragging());
    EXPECT_GE(cam->LocalPosition().x, 69.0f);
    EXPECT_LE(cam->LocalPosition().x, 116.0f);
    EXPECT_GE(cam->LocalPosition().z, 77.0f);
    EXPECT_LE(cam->LocalPosition().z, 115.0f);
    EXPECT_EQ(cam->LocalPosition().y, 10.0f);
    drag->TouchEnded();
    EXPECT_FALSE(drag->IsDragging());
}

TEST(MainCameraDrag, TheCameraFollowsTheFingerByTheRigFormula) {
    engine::World world;
    engine::SceneObject* cam = world.CreateObject("Main Camera");
    cam->SetLocalPosition({90, 10, 90});
    cam->SetLocalRotation({0, 0.7f, 0, 0.714f});  // sin(0.7) = 0.6442, atan(0.7) = 0.6107
    auto* drag = cam->AddComponent<Com_MainCam>();
    drag->TouchBegan({100, 100});
    // Finger 20 right and 10 down: x gains 0.6 s - 0.5 t, z loses 0.6 s + 0.5 t.
    drag->TouchMoved({120, 90});
    // Here s and t are the sine and arctangent given above: 0.6 * 0.6442 - 0.5 * 0.6107 = 0.0812
    // for x, and 0.3865 + 0.3054 = 0.6919 is taken from z.
    EXPECT_NEAR(cam->LocalPosition().x, 90.0812f, 1e-3);
    EXPECT_NEAR(cam->LocalPosition().z, 89.3081f, 1e-3);
    // The next move starts where this one ended: 60 up adds 3 t to both.
    drag->TouchMoved({120, 150});
    // 3 * 0.6107 = 1.8321 is added to both. Measuring from the first touch instead would count the
    // 20 to the right again.
    EXPECT_NEAR(cam->LocalPosition().x, 91.9133f, 1e-3);
    EXPECT_NEAR(cam->LocalPosition().z, 91.1403f, 1e-3);
    EXPECT_EQ(cam->LocalPosition().y, 10.0f);
}

}  // namespace
}  // namespace brindlex
