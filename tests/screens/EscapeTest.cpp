#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "rules/GFunction.h"
#include "persist/SaveGameStore.h"
#include "screens/UI003_Title.h"
#include "screens/UI008_Msg.h"

namespace brindlex {
namespace {

// The screens of the back-key order that this build does not have yet stand in here.
const char* const kLaterScreens[] = {"UI009_Teaching", "UI007_ED",  "UI011_Shop",      "UI002_SkillAndEqip",
                                     "UI005_Achievement", "UI010_Option", "UI004_AD", "UI006_RankClear"};

class Escape : public test::GameWorld {
protected:
    std::map<std::string, test::StandInScreen> later;

    void SetUp() override {
        GameWorld::SetUp();
        if (IsSkipped()) return;
        for (const char* name : kLaterScreens) later[name].Register(name);
    }
    void TearDown() override {
        for (const char* name : kLaterScreens) ScreenDirectory::Unregister(name);
        GameWorld::TearDown();
    }
    test::StandInScreen& Screen(const std::string& name) {
        if (name == "UI000_OP") return opening;
        if (name == "UI001_Main") return mainScreen;
        return later.at(name);
    }
    int TotalEscapes() {
        int n = opening.escapes + mainScreen.escapes;
        for (auto& [name, s] : later) n += s.escapes;
        return n;
    }
};

TEST_F(Escape, GoesToTheFirstVisibleScreenOfTheFixedOrderOnly) {
    struct Case {
        std::vector<std::string> visible;
        std::string expected;  // "" = nobody
    } cases[] = {
        {{"UI009_Teaching", "UI011_Shop", "UI001_Main"}, ""},  // the tutorial swallows the key
        {{"UI011_Shop", "UI001_Main"}, "UI011_Shop"},
        {{"UI001_Main", "UI006_RankClear", "UI004_AD"}, "UI004_AD"},
        {{"UI000_OP", "UI007_ED"}, "UI007_ED"},
        {{"UI010_Option", "UI005_Achievement", "UI002_SkillAndEqip"}, "UI002_SkillAndEqip"},
        {{"UI001_Main"}, "UI001_Main"},
    };
    for (const auto& c : cases) {
        // Assigning fresh values clears the counts in place, and the registered callbacks stay
        // valid.
        for (auto& [name, s] : later) s = {};
        opening = {};
        mainScreen = {};
        for (const auto& name : c.visible) Screen(name).visible = true;
        GFunction::DoEscape();
        if (c.expected.empty()) EXPECT_EQ(TotalEscapes(), 0) << c.visible.front();
        else {
            EXPECT_EQ(Screen(c.expected).escapes, 1) << c.expected;
            // Together with the line above, this proves that no second screen received the key.
            EXPECT_EQ(TotalEscapes(), 1) << c.expected;
        }
        EXPECT_FALSE(UI008_Msg::IsExist()) << "no quit question while a screen is up";
    }
}

TEST_F(Escape, WithNoScreenUpAsksToQuitAndOnlyYesQuits) {
    StartAndLoad();
    // Loading leaves the title up, and it would take the key itself.
    UI003_Title::Inst()->Show(false);
    RunFrames(2);
    GFunction::DoEscape();
    RunFrames(10);
    ASSERT_TRUE(UI008_Msg::ExistAndVisible());
    // This refers into the queue, so it may be used only while the message is still there.
    const auto& question = UI008_Msg::Inst()->Queue().front();
    EXPECT_EQ(question.mBtnNum, 2);
    EXPECT_EQ(question.mTitle_Text, GFunction::GetCommStr(30120));
    EXPECT_EQ(question.mMsg_Text, GFunction::GetCommStr(30121));

    // The back key again is "no": the box closes, nothing quits.
    GFunction::DoEscape();
    EXPECT_FALSE(UI008_Msg::ExistAndVisible());
    EXPECT_FALSE(world.QuitRequested());

    // Changed only in memory, so the value can reach the file only through the save made on
    // quitting.
    GData::PlayerData.Money = 777;
    GFunction::DoEscape();
    UI008_Msg::Inst()->ClickYes(nullptr);
    EXPECT_TRUE(world.QuitRequested());
    // A separate record is filled from disk, which keeps the live player data from satisfying the
    // check.
    TPlayerData read;
    SaveGameStore store(read);
    ASSERT_EQ(store.LoadGameData(), ELoadDataPath::Persistent);
    EXPECT_EQ(read.Money, 777) << "quitting saves first";
}

TEST_F(Escape, TheBackKeyOfAFrameReachesTheVisibleScreen) {
    StartAndLoad();
    mainScreen.visible = true;
    world.Input().Push(engine::InputEvent::Key(engine::InputKind::BackKey));
    Frame();
    EXPECT_EQ(mainScreen.escapes, 0) << "the title is over the main screen";
    EXPECT_TRUE(UI008_Msg::IsExist()) << "the title's back key asks to quit";
    // No new key is pushed, so this frame would reveal a key that is handled twice.
    Frame();
    EXPECT_EQ(UI008_Msg::Inst()->Queue().size(), 1u) << "one key, one question";
}

}  // namespace
}  // namespace brindlex
