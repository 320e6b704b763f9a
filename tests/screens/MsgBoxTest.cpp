/*
 * Tests the message box as a queue: messages may be added before its layout is loaded, one is
 * shown at a time, and closing it brings up the next at once, without a frame in between. Tests
 * queue messages, wait with Loaded, then click and read the box's child objects. Two hooks record
 * when the box asks the game's timers to pause and resume.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWorld.h"
#include "app/PlayPause.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "present/SceneObjectUtil.h"
#include "screens/UI008_Msg.h"

namespace brindlex {
namespace {

class MsgBox : public test::GameWorld {
protected:
    // Each entry is one call to the hook: true for pause, false for resume.
    std::vector<bool> adPauses;
    std::vector<bool> skillPauses;

    void SetUp() override {
        GameWorld::SetUp();
        if (IsSkipped()) return;
        PlayPause::AdScheduler() = [this](bool p) { adPauses.push_back(p); };
        PlayPause::MainScreenSkills() = [this](bool p) { skillPauses.push_back(p); };
    }
    // The hooks capture this fixture, so they are cleared before it goes away.
    void TearDown() override {
        PlayPause::AdScheduler() = nullptr;
        PlayPause::MainScreenSkills() = nullptr;
        GameWorld::TearDown();
    }
    UI008_Msg* Box() { return UI008_Msg::Inst(); }
    engine::SceneObject* Child(const char* name) {
        return SceneObjectUtil::FindChildSceneObjectByName(Box()->Owner(), name);
    }
    std::string Shown(const char* label) { return Child(label)->GetComponent<engine::Label>()->Text(); }
    // Reads the object's own switch and ignores whether a parent is hidden.
    bool Active(const char* name) { return Child(name)->ActiveSelf(); }
    // Call this after queuing; the child objects are read only once the box is loaded.
    void Loaded() { ASSERT_TRUE(RunUntil([this] { return Box()->IsLoaded(); }, 60)); }
};

TEST_F(MsgBox, MessagesShowOneAfterAnotherInArrivalOrder) {
    Box()->ShowMsg("one", "first", EMsgKind::None);
    Box()->ShowMsg("two", "second", EMsgKind::None);
    Box()->ShowMsg("three", "third", EMsgKind::None);
    Loaded();
    const char* order[] = {"one", "two", "three"};
    for (const char* title : order) {
        ASSERT_TRUE(UI008_Msg::ExistAndVisible()) << title;
        EXPECT_EQ(Shown("Label_title"), title);
        // A plain message shows the hook icon and no O button, the reverse of the two-button form
        // below.
        EXPECT_TRUE(Active("icon_hook"));
        EXPECT_FALSE(Active("Button_O"));
        Box()->ClickOK(nullptr);
    }
    EXPECT_FALSE(UI008_Msg::ExistAndVisible());
    EXPECT_TRUE(Box()->Queue().empty());
}

TEST_F(MsgBox, NoAndTheBackKeyCloseATwoButtonMessageWithTheSameArguments) {
    std::vector<std::vector<int>> yes, no;
    auto onYes = [&](const std::vector<int>& a) { yes.push_back(a); };
    auto onNo = [&](const std::vector<int>& a) { no.push_back(a); };
    // Three messages cover a missing no-callback, one with arguments, and one whose arguments are
    // absent.
    Box()->ShowTwoBtnMsg("t", "yes only", EMsgKind::None, onYes, nullptr, std::vector<int>{7});
    Box()->ShowTwoBtnMsg("t", "both", EMsgKind::None, onYes, onNo, std::vector<int>{4, 2});
    Box()->ShowTwoBtnMsg("t", "no arguments", EMsgKind::None, onYes, onNo, std::nullopt);
    Loaded();
    EXPECT_TRUE(Active("Button_O"));
    EXPECT_TRUE(Active("Button_X"));
    EXPECT_FALSE(Active("icon_hook"));
    Box()->ClickNo(nullptr);  // no no-callback: just closes
    EXPECT_TRUE(no.empty());
    EXPECT_EQ(Shown("Label_mission"), "both");
    Box()->DoEscape();  // the back key is "no"
    Box()->DoEscape();
    EXPECT_TRUE(yes.empty());
    // The first message adds nothing, the second passes its own {4, 2}, and the absent arguments
    // arrive as an empty list, not as a skipped call.
    EXPECT_EQ(no, (std::vector<std::vector<int>>{{4, 2}, {}}));
    EXPECT_FALSE(UI008_Msg::ExistAndVisible());
}

TEST_F(MsgBox, TheIconFollowsTheKind) {
    struct Case {
        EMsgKind kind;
        const char* sprite;  // "" = hidden
    } cases[] = {{EMsgKind::Pic, "icon_pic"},
                 {EMsgKind::None, ""},
                 {EMsgKind::Diamond, "icon_dimond"},
                 {EMsgKind::Achievement, "icon_cup"},
                 {static_cast<EMsgKind>(9), ""}};
    // All five are queued first, so the icon must also come back after a message that hid it.
    for (const auto& c : cases) Box()->ShowMsg("t", "m", c.kind);
    Loaded();
    for (const auto& c : cases) {
        engine::SceneObject* icon = Child("icon");
        EXPECT_EQ(icon->ActiveSelf(), *c.sprite != '\0') << static_cast<int>(c.kind);
        if (*c.sprite) {
            EXPECT_EQ(icon->GetComponent<engine::Sprite>()->SpriteName(), c.sprite);
        }
        Box()->ClickOK(nullptr);
    }
}

TEST_F(MsgBox, ACallbackThatQueuesGetsItsMessageNextAndTimersStandStillUntilTheLastCloses) {
    mainScreen.visible = true;
    Box()->ShowOKBtnMsg("first", "m", EMsgKind::None,
                        [this](const std::vector<int>&) { Box()->ShowMsg("from the callback", "m", EMsgKind::None); },
                        std::nullopt);
    Box()->ShowMsg("queued before", "m", EMsgKind::None);
    Loaded();
    // Two messages are queued but the timers are paused once, when the box comes up.
    EXPECT_EQ(adPauses, (std::vector<bool>{true}));
    Box()->ClickOK(nullptr);
    EXPECT_EQ(Shown("Label_title"), "queued before");
    Box()->ClickOK(nullptr);
    EXPECT_EQ(Shown("Label_title"), "from the callback");
    EXPECT_EQ(adPauses, (std::vector<bool>{true})) << "the box stayed up between messages";
    Box()->ClickOK(nullptr);
    // The resume comes only when the queue is empty, giving one pause and one resume for three
    // messages.
    EXPECT_EQ(adPauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(skillPauses, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace brindlex
