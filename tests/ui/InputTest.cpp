/*
 * Feeds pointer events into a test world and checks which object is hit and which handlers run.
 * The fixture puts a FakeScreen and the event system on one root and hangs touchable boxes below
 * it; events are queued first and take effect when the world steps. Triggers and buttons reach the
 * screen by method name, and the screen writes each call into a list, so the tests can compare
 * order as well as count. Direct HitTest::Pick calls check the front-to-back rules without any
 * events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/Log.h"
#include "engine/input/HitTest.h"
#include "engine/input/UiEventSystem.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

// Stands in for a screen: records the handlers called by name.
class FakeScreen : public Component {
public:
    FakeScreen() {
        // These names are the strings that the triggers below refer to. The click handler accepts
        // a null object, while OnDown and OnUp need a real one.
        RegisterMethod("Btn_Click_Ok", [this](SceneObject* o) { calls.push_back("click:" + (o ? o->Name() : "")); });
        RegisterMethod("OnHold", [this] { calls.push_back("hold"); });
        RegisterMethod("OnDown", [this](SceneObject* o) { calls.push_back("down:" + o->Name()); });
        RegisterMethod("OnUp", [this](SceneObject* o) { calls.push_back("up:" + o->Name()); });
    }
    std::vector<std::string> calls;
};

class InputTest : public ::testing::Test {
protected:
    // The screen sits on the root, an ancestor of every Box, so a trigger needs only the method
    // name and no reference to the screen.
    void SetUp() override {
        root = ui.world.CreateObject("Screen");
        screen = root->AddComponent<FakeScreen>();
        root->AddComponent<UiEventSystem>();
    }
    // A 100 x 100 button-like object at (x, y).
    SceneObject* Box(const std::string& name, float x, float y, int depth = 0, SceneObject* parent = nullptr) {
        SceneObject* o = (parent ? parent : root)->CreateChild(name);
        o->SetLocalPosition({x, y, 0});
        auto* s = o->AddComponent<Sprite>();
        s->SetSpriteName("100x100");
        s->SetDepth(depth);
        // The collider is given no size and takes the sprite's: "100x100" reaches 50 units each
        // way from the centre.
        o->AddComponent<BoxCollider>();
        return o;
    }
    // Press and release go into separate frames, and hold adds running time between them, which
    // the long press test relies on.
    void Tap(float x, float y, double hold = 0.0) {
        ui.world.Input().Push(InputEvent::PointerDown({x, y}));
        ui.Step();
        if (hold > 0.0) ui.Run(hold);
        ui.world.Input().Push(InputEvent::PointerUp({x, y}));
        ui.Step();
    }

    uitest::UiTestWorld ui;
    SceneObject* root = nullptr;
    FakeScreen* screen = nullptr;
};

TEST_F(InputTest, FrontmostColliderTakesTheTouch) {
    SceneObject* low = Box("Low", 0, 0, 1);
    SceneObject* high = Box("High", 30, 0, 5);
    // Low spans x -50 to 50 and High -20 to 80. Both cover 20, where depth 5 beats 1; only Low
    // covers -40, and nothing covers 300.
    EXPECT_EQ(HitTest::Pick(ui.world, {20, 0})->Owner(), high);
    EXPECT_EQ(HitTest::Pick(ui.world, {-40, 0})->Owner(), low);
    EXPECT_EQ(HitTest::Pick(ui.world, {300, 0}), nullptr);
    // A higher panel wins over any widget depth.
    SceneObject* overlay = root->CreateChild("Overlay");
    // Top has widget depth 0 against High's 5, so only the panel depth can put it in front.
    overlay->AddComponent<Panel>()->SetDepth(10);
    SceneObject* top = Box("Top", 0, 0, 0, overlay);
    EXPECT_EQ(HitTest::Pick(ui.world, {20, 0})->Owner(), top);
    // Disabled colliders and inactive objects are not hit.
    top->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(HitTest::Pick(ui.world, {20, 0})->Owner(), high);
    high->SetActive(false);
    EXPECT_EQ(HitTest::Pick(ui.world, {20, 0})->Owner(), low);
}

// Screens of one kind share a panel depth and are told apart by z (nearer in front).
TEST_F(InputTest, NearerPanelOfEqualDepthIsInFrontForDrawingAndTouch) {
    SceneObject* back = root->CreateChild("ScreenA");
    back->AddComponent<Panel>()->SetDepth(2);
    back->SetLocalPosition({0, 0, 26});
    SceneObject* front = root->CreateChild("ScreenB");
    front->AddComponent<Panel>()->SetDepth(2);
    front->SetLocalPosition({0, 0, 22});
    // A has the higher widget depth, 9 against 1, so B can win only if the panel's z is compared
    // before widget depth.
    SceneObject* a = Box("A", 0, 0, 9, back);
    SceneObject* b = Box("B", 0, 0, 1, front);
    b->GetComponent<Sprite>()->SetSpriteName("100x101");  // told apart by texture
    EXPECT_EQ(HitTest::Pick(ui.world, {0, 0})->Owner(), b);
    const DrawList& list = ui.Draw();
    ASSERT_EQ(list.Size(), 2u);
    // Later items are painted over earlier ones. B's sprite is 101 high, so its upper edge at 50.5
    // identifies it, where A's would be at 50.
    EXPECT_FLOAT_EQ(std::get<QuadCommand>(list.Items()[1].command).corners[3].y, 50.5f);  // B painted last
    front->SetLocalPosition({0, 0, 30});  // pushed behind
    EXPECT_EQ(HitTest::Pick(ui.world, {0, 0})->Owner(), a);
}

TEST_F(InputTest, RotatedAndScaledCollidersHitTheirOwnShape) {
    SceneObject* bar = Box("Bar", 0, 0);
    // The half extents become 150 and 25, so x 140 is inside and y 40 is outside. The turn by 90
    // degrees swaps the two results.
    bar->SetLocalScale({3, 0.5f, 1});  // 300 x 50
    EXPECT_NE(HitTest::Pick(ui.world, {140, 0}), nullptr);
    EXPECT_EQ(HitTest::Pick(ui.world, {0, 40}), nullptr);
    bar->SetLocalEulerAngles({0, 0, 90});  // now 50 x 300
    EXPECT_EQ(HitTest::Pick(ui.world, {140, 0}), nullptr);
    EXPECT_NE(HitTest::Pick(ui.world, {0, 140}), nullptr);
    bar->SetLocalScale({0, 0, 1});  // collapsed: never hit, no crash
    EXPECT_EQ(HitTest::Pick(ui.world, {0, 0}), nullptr);
}

TEST_F(InputTest, TriggerHandlersByNameGetTheTouchedObject) {
    SceneObject* ok = Box("BTN_OK", 0, 0);
    auto* trigger = ok->AddComponent<EventTrigger>();
    trigger->onClick.emplace_back("Btn_Click_Ok");
    trigger->onPress.emplace_back("OnDown");
    trigger->onRelease.emplace_back("OnUp");
    Tap(10, 10);
    // The order matters: the release is reported before the click that it completes.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"down:BTN_OK", "up:BTN_OK", "click:BTN_OK"}));
}

TEST_F(InputTest, ReleaseElsewhereIsNoClick) {
    SceneObject* ok = Box("BTN_OK", 0, 0);
    ok->AddComponent<EventTrigger>()->onClick.emplace_back("Btn_Click_Ok");
    ui.world.Input().Push(InputEvent::PointerDown({0, 0}));
    ui.Step();
    // The box ends at 50, so this release is far outside the object that took the press.
    ui.world.Input().Push(InputEvent::PointerUp({300, 300}));
    ui.Step();
    EXPECT_TRUE(screen->calls.empty());
}

TEST_F(InputTest, LongPressFiresOnceAfterHoldingLongEnough) {
    SceneObject* ok = Box("BTN_OK", 0, 0);
    ok->AddComponent<EventTrigger>()->onLongPress.emplace_back("OnHold");
    // The hold time needed lies between 0.3 and 1.5 s. The first tap's time must not carry over,
    // and the longer hold must not fire again while it lasts.
    Tap(0, 0, 0.3);
    EXPECT_TRUE(screen->calls.empty());
    Tap(0, 0, 1.5);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"hold"});
}

TEST_F(InputTest, UnknownHandlerNameIsLoggedNotFatal) {
    // In place before the trigger is set up, so the message is caught whether the name is looked
    // up at setup or at the tap.
    LogCapture log;
    Box("BTN_X", 0, 0)->AddComponent<EventTrigger>()->onClick.emplace_back("NoSuchMethod");
    Tap(0, 0);
    EXPECT_TRUE(log.Contains("NoSuchMethod"));
}

TEST_F(InputTest, ListenerGetsObjectAndReleaseHookSeesEveryRelease) {
    SceneObject* item = Box("3", 0, 0);
    std::vector<std::string> seen;
    // Get adds the listener if the object has none and returns the existing one after that, so it
    // can be called repeatedly without making duplicates.
    EventListener::Get(item)->onClick = [&](SceneObject* o) { seen.push_back(o->Name()); };
    EXPECT_EQ(EventListener::Get(item), item->GetComponent<EventListener>());
    std::vector<Point2> releases;
    // The hook belongs to the event system and not to an object, so it also hears the second tap,
    // which hits nothing. The list is captured by reference and must outlive the last tap.
    root->GetComponent<UiEventSystem>()->AddReleaseHook([&](Point2 p, SceneObject*) { releases.push_back(p); });
    Tap(0, 0);
    Tap(250, -250);  // on nothing
    EXPECT_EQ(seen, std::vector<std::string>{"3"});
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_FLOAT_EQ(releases[1].x, 250);
    EXPECT_EQ(root->GetComponent<UiEventSystem>()->LastHit(), nullptr);
}

TEST_F(InputTest, ButtonColoursFollowPressHoverAndDisable) {
    SceneObject* o = Box("BTN", 0, 0);
    auto* sprite = o->GetComponent<Sprite>();
    // Set before the button is added: white is the normal colour that the button returns to later.
    sprite->SetColor({1, 1, 1, 1});
    auto* button = o->AddComponent<Button>();
    button->onClick.emplace_back("Btn_Click_Ok");
    button->pressed = {1, 0, 0, 1};
    button->hover = {0, 1, 0, 1};
    ui.Step();

    ui.world.Input().Push(InputEvent::PointerDown({0, 0}));
    // Half a second rather than one frame leaves time for a colour fade to finish, as the
    // comparison is exact.
    ui.Run(0.5);
    EXPECT_EQ(sprite->GetColor(), (Color{1, 0, 0, 1}));
    ui.world.Input().Push(InputEvent::PointerUp({0, 0}));
    ui.Run(0.5);
    // The pointer still rests on the button after the release, yet the colour is the normal one;
    // hover comes only with the pointer move below.
    EXPECT_EQ(sprite->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(screen->calls.size(), 1u);

    ui.world.Input().Push(InputEvent::PointerMove({10, 0}));
    ui.Run(0.5);
    EXPECT_EQ(sprite->GetColor(), (Color{0, 1, 0, 1}));

    button->SetIsEnabled(false);
    // Disabling takes effect without a step, on the colour and the collider alike. With the
    // collider off, the next tap finds nothing and the count stays at 1.
    EXPECT_EQ(sprite->GetColor(), button->disabledColor);
    EXPECT_FALSE(o->GetComponent<BoxCollider>()->Enabled());
    Tap(0, 0);
    EXPECT_EQ(screen->calls.size(), 1u);
}

}  // namespace
