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

struct FakeScreen : engine::Component {
    std::vector<std::string> calls;
    FakeScreen() {
        RegisterMethod("Btn_Click_Close", [this] { calls.push_back("close"); });
        RegisterMethod("ClickItem", [this](engine::SceneObject* o) { calls.push_back("item " + (o ? o->Name() : "?")); });
    }
};

class ScreenEventWiring : public ::testing::Test {
protected:
    engine::World world;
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
    EXPECT_EQ(screen->calls, std::vector<std::string>{"item item_3"});
}

TEST_F(ScreenEventWiring, EventTypesPickTheirListAndOthersDoNothing) {
    engine::SceneObject* item = panel->CreateChild("hold");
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
    engine::SceneObject* close = panel->CreateChild("frame")->CreateChild("BTN_X");
    ScreenEvents::AddClickEvent(panel, screen, "Btn_Click_Close", "BTN_X");
    ScreenEvents::AddClickEvent(panel, screen, "Btn_Click_Close", "BTN_X");
    auto* button = close->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->onClick.size(), 2u);
    ScreenEvents::AddClickEvent(panel, screen, "Btn_Click_Close", "nothing");  // not found: nothing added
}

TEST_F(ScreenEventWiring, HandlersOfADestroyedScreenAreNotCalled) {
    engine::SceneObject* item = panel->CreateChild("item_1");
    ScreenEvents::AddBtnEvent(screen, item, "Btn_Click_Close", 0);
    auto* trigger = item->GetComponent<engine::EventTrigger>();
    world.Destroy(screen->Owner());
    world.FlushDestroyed();
    trigger->OnPointerClick();  // must not touch the freed screen
    SUCCEED();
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
    panel->SetLocalPosition({30, -40, 12});
    ScreenEvents::ResetUIPos(panel);
    EXPECT_EQ(panel->LocalPosition(), (engine::Vec3{0, 0, 12}));
}

}  // namespace
}  // namespace brindlex
