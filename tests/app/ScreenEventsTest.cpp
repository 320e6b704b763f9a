/*
 * Checks how handlers that a screen registers by name are attached to scene objects and what runs
 * on a click. The wiring tests pass the handler's name to ScreenEvents, then inspect the lists or
 * call OnPointerClick directly, so no input events or frames are involved. AddBtnEvent works on an
 * EventTrigger and replaces what the chosen list held, while AddClickEvent works on a Button and
 * appends. The last two tests cover the helpers for a button's label colour and for a panel's
 * position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenEvents.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Label.h"

namespace brindlex {
namespace {

// Both handlers write to one list, so a test sees which ran and in what order. They are registered
// in the constructor, so the names are known as soon as AddComponent returns.
struct FakeScreen : engine::Component {
    std::vector<std::string> calls;
    FakeScreen() {
        RegisterMethod("Btn_Click_Close", [this] { calls.push_back("close"); });
        // Records the object it was handed; a null one shows as "item ?" instead of being
        // dereferenced.
        RegisterMethod("ClickItem", [this](engine::SceneObject* o) { calls.push_back("item " + (o ? o->Name() : "?")); });
    }
};

class ScreenEventWiring : public ::testing::Test {
protected:
    engine::World world;
    // Members are initialised in declaration order, so world has to stay above the two pointers
    // made from it.
    FakeScreen* screen = world.CreateObject("UI999_Fake")->AddComponent<FakeScreen>();
    engine::SceneObject* panel = world.CreateObject("Panel");
};

TEST_F(ScreenEventWiring, ReplacesTheListAndPassesTheTriggerObject) {
    engine::SceneObject* item = panel->CreateChild("item_3");
    ScreenEvents::AddBtnEvent(screen, item, "Btn_Click_Close", 0);
    ScreenEvents::AddBtnEvent(screen, item, "ClickItem", 0);
    auto* trigger = item->GetComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    ASSERT_EQ(trigger->onClick.size(), 1u) << "the new handler replaces the old one";
    trigger->OnPointerClick();
    // "item " plus the name "item_3": the handler was given the object that carries the trigger,
    // and the replaced close handler did not run.
    EXPECT_EQ(screen->calls, std::vector<std::string>{"item item_3"});
}

TEST_F(ScreenEventWiring, EventTypesPickTheirListAndOthersDoNothing) {
    engine::SceneObject* item = panel->CreateChild("hold");
    // This overload finds its target by path, here the child "hold" of the object "Panel". Event
    // type 1 fills onLongPress, type 0 onClick.
    ScreenEvents::AddBtnEvent(screen, "Panel/hold", "Btn_Click_Close", 1);
    auto* trigger = item->GetComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->onLongPress.size(), 1u);
    EXPECT_TRUE(trigger->onClick.empty());
    ScreenEvents::AddBtnEvent(screen, trigger, "Btn_Click_Close", 7);
    EXPECT_TRUE(trigger->onClick.empty());
    ScreenEvents::AddBtnEvent(screen, "Panel/missing", "Btn_Click_Close", 0);  // logged, no crash
}

TEST_F(ScreenEventWiring, ClickEventsAppendToAButtonOfTheNamedDescendant) {
    engine::SceneObject* frame = panel->CreateChild("frame");
    engine::SceneObject* close = frame->CreateChild("BTN_X");
    // BTN_X sits two levels below panel, so the search has to go past direct children. The first
    // call also has to create the Button; the second has to reuse it, or one click would not run
    // both handlers.
    ScreenEvents::AddClickEvent(panel, screen, "Btn_Click_Close", "BTN_X");
    ScreenEvents::AddClickEvent(panel, screen, "ClickItem", "BTN_X");
    auto* button = close->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->OnPointerClick();
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"close", "item BTN_X"})) << "both, in the order added";

    ScreenEvents::AddClickEvent(panel, screen, "Btn_Click_Close", "nothing");  // not found: nothing added
    // Neither the object the search started from nor one it passed on the way may end up with a
    // Button.
    EXPECT_EQ(panel->GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(frame->GetComponent<engine::Button>(), nullptr);
    ScreenEvents::AddClickEvent(close, screen, "Btn_Click_Close", "");  // no name: the object itself
    screen->calls.clear();
    button->OnPointerClick();
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"close", "item BTN_X", "close"}));
}

// Records into a list that outlives it, so a call after its destruction shows.
struct DoomedScreen : engine::Component {
    // Set after construction by the test and not checked in the handler, so it must point to a
    // list before the first click.
    std::vector<std::string>* heard = nullptr;
    DoomedScreen() {
        RegisterMethod("Btn_Click_Close", [this] { heard->push_back(Owner()->Name()); });
    }
};

TEST_F(ScreenEventWiring, HandlersOfADestroyedScreenAreNotCalled) {
    std::vector<std::string> heard;
    auto make = [&](const char* name) {
        auto* s = world.CreateObject(name)->AddComponent<DoomedScreen>();
        s->heard = &heard;
        return s;
    };
    DoomedScreen* doomed = make("doomed");
    DoomedScreen* alive = make("alive");
    engine::SceneObject* doomedItem = panel->CreateChild("item_1");
    engine::SceneObject* aliveItem = panel->CreateChild("item_2");
    ScreenEvents::AddBtnEvent(doomed, doomedItem, "Btn_Click_Close", 0);
    ScreenEvents::AddBtnEvent(alive, aliveItem, "Btn_Click_Close", 0);
    // Each item now has an EventTrigger and a Button, so one click() goes through both kinds of
    // wiring and gives two entries.
    ScreenEvents::AddClickEvent(doomedItem, doomed, "Btn_Click_Close", "");
    ScreenEvents::AddClickEvent(aliveItem, alive, "Btn_Click_Close", "");
    auto click = [](engine::SceneObject* item) {
        item->GetComponent<engine::EventTrigger>()->OnPointerClick();
        item->GetComponent<engine::Button>()->OnPointerClick();
    };
    click(doomedItem);
    EXPECT_EQ(heard, (std::vector<std::string>{"doomed", "doomed"})) << "both wirings work while it lives";

    heard.clear();
    world.Destroy(doomed->Owner());
    // Finishes the destruction before the next click. The items belong to panel, not to the
    // screen, so their trigger and button are still there to be clicked.
    world.FlushDestroyed();
    click(doomedItem);
    click(aliveItem);
    EXPECT_EQ(heard, (std::vector<std::string>{"alive", "alive"}));
}

TEST_F(ScreenEventWiring, EnableBtnGreysTheLabel) {
    auto* button = panel->AddComponent<engine::Button>();
    auto* label = panel->CreateChild("Label")->AddComponent<engine::Label>();
    ScreenEvents::EnableBtn(button, label, false);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_FLOAT_EQ(label->GetColor().r, 0.5f);
    ScreenEvents::EnableBtn(button, label, true);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_FLOAT_EQ(label->GetColor().r, 1.0f);
}

TEST_F(ScreenEventWiring, ResetKeepsTheDepth) {
    // All three values differ from zero, so the check can tell x and y being cleared from z being
    // kept.
    panel->SetLocalPosition({30, -40, 12});
    ScreenEvents::ResetUIPos(panel);
    EXPECT_EQ(panel->LocalPosition(), (engine::Vec3{0, 0, 12}));
}

}  // namespace
}  // namespace brindlex
