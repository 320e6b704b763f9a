/*
 * Loads the game up to the title screen and works its panels by calling the click handlers
 * directly: the first-run notice, its link, the language panel and the start. The language is
 * chosen before the load, by device locale or by GPrefs, because it decides the logo and the
 * notices that come up. What the player would see is read from the named objects under the title,
 * and where the start leads is read from the show counters of the simulated opening and main
 * screens. Those counters are running totals within a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameWorld.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "rules/GConst.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiContext.h"
#include "persist/GPrefs.h"
#include "present/SceneObjectUtil.h"
#include "rules/GFunction.h"
#include "screens/UI003_Title.h"
#include "screens/UI008_Msg.h"

namespace brindlex {
namespace {

class TitleScreen : public test::GameWorld {
protected:
    UI003_Title* Title() { return UI003_Title::Inst(); }
    // Searches below the title's own object, so objects with the same name on other screens do not
    // match. The helpers use the result directly, so the name must exist in the title's layout.
    engine::SceneObject* Child(const char* name) {
        return SceneObjectUtil::FindChildSceneObjectByName(Title()->Owner(), name);
    }
    // Reads the object's own switch and takes no account of its parents.
    bool Active(const char* name) { return Child(name)->ActiveSelf(); }
    std::string Notice() { return Child("Rules")->FindChild("Label")->GetComponent<engine::Label>()->Text(); }
    std::string Logo() { return Child("logo")->GetComponent<engine::Sprite>()->SpriteName(); }
    void ToIdle() {
        StartAndLoad();
        ASSERT_TRUE(RunUntil([this] { return Title()->IsLoadOK(); }, 60));
    }
    // The notice's OK, then the end of that frame.
    void NoticeOK() {
        Title()->Click_RuleOK(nullptr);
        Frame();
    }
};

TEST(TitleLanguage, DeviceLocalesPickTheDisplayLanguage) {
    // The script outranks the region: zh-Hant-CN gives Taiwan although its region is CN. Hyphen
    // and underscore are both accepted, plain zh means China, and an unknown or empty locale falls
    // back to English.
    struct Case {
        const char* locale;
        ELanguage language;
    } cases[] = {
        {"zh-TW", ELanguage::Taiwan}, {"zh_HK", ELanguage::Taiwan},   {"zh-Hant-CN", ELanguage::Taiwan},
        {"zh-CN", ELanguage::China},  {"zh", ELanguage::China},       {"zh-Hans-SG", ELanguage::China},
        {"ja-JP", ELanguage::Japan},  {"ja", ELanguage::Japan},       {"en-US", ELanguage::English},
        {"fr", ELanguage::English},   {"", ELanguage::English},
    };
    for (const auto& c : cases) EXPECT_EQ(UI003_Title::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST_F(TitleScreen, TheBarFillsWithTheStepsAndASimplifiedChineseDeviceGetsItsLogo) {
    // The first of the two locales has to win; taking the second would give English.
    device.SetLocales({"zh-CN", "en"});
    StartMain();
    // The children are looked up only after the title has finished its own setup.
    ASSERT_TRUE(RunUntil([this] { return UI003_Title::IsExist() && Title()->IsInitOk(); }, 120));
    std::vector<float> values;
    while (!Title()->IsLoadOK() && values.size() < 600) {
        const float v = Child("Progress Bar")->GetComponent<engine::ProgressBar>()->Value();
        // Equal readings in a row are dropped, so the strict rise asked for below means that the
        // bar never went back, not that it moved on every frame.
        if (values.empty() || values.back() != v) values.push_back(v);
        Frame();
    }
    ASSERT_FALSE(values.empty());
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
    // Read again after the loop, because the frame that ended the loop may have moved the bar once
    // more.
    EXPECT_FLOAT_EQ(Child("Progress Bar")->GetComponent<engine::ProgressBar>()->Value(), 1.0f);
    EXPECT_FALSE(Active("loading"));
    EXPECT_EQ(GPrefs::Language(), ELanguage::China);
    EXPECT_EQ(Logo(), "logo_ch");
    EXPECT_TRUE(Active("start_logo"));
}

TEST_F(TitleScreen, FirstRunNoticeInJapaneseHasOneStep) {
    GPrefs::Language(ELanguage::Japan);
    ToIdle();
    // The notice belongs to a first run, so this makes sure the test starts from one.
    ASSERT_TRUE(GData::PlayerData.IsFirstTimePlay);
    ASSERT_TRUE(Active("Rules"));
    EXPECT_EQ(Notice(), GFunction::GetCommStr(60005));
    NoticeOK();
    EXPECT_FALSE(Active("Rules")) << "the full rules page is only for Taiwan";
}

TEST_F(TitleScreen, FirstRunNoticeInTaiwanShowsTheRulesNextAndADoubleTapMovesOnce) {
    GPrefs::Language(ELanguage::Taiwan);
    ToIdle();
    ASSERT_TRUE(Active("Rules"));
    EXPECT_EQ(Notice(), GFunction::GetCommStr(60005));
    // No frame runs between this call and the one in NoticeOK, so both taps fall into the same
    // frame. If each counted, the second would pass the rules page before it was seen and the
    // panel would be closed.
    Title()->Click_RuleOK(nullptr);
    NoticeOK();
    ASSERT_TRUE(Active("Rules"));
    EXPECT_EQ(Notice(), GFunction::GetCommStr(60004));
    NoticeOK();
    EXPECT_FALSE(Active("Rules"));
}

TEST_F(TitleScreen, TheLinkInTheNoticeOpensTheAgreementAndTheRestOfTheLabelDoesNot) {
    engine::RecordingRenderer renderer;
    engine::UiContext::SetRenderer(&renderer);
    GPrefs::Language(ELanguage::English);
    ToIdle();
    engine::Label* notice = Child("Rules")->FindChild("Label")->GetComponent<engine::Label>();
    // A point on the link, found by scanning; and the middle of the first line, plain words.
    engine::Point2 onLink{};
    bool found = false;
    // Tries points 4 units apart, at most 50 rows of 130, and both loops stop at the first hit.
    // The comma in the body ties the point and the flag to the same condition.
    for (float y = 150.0f; y > -50.0f && !found; y -= 4.0f)
        for (float x = -260.0f; x < 260.0f && !found; x += 4.0f)
            if (!notice->LinkAt({x, y}).empty()) onLink = {x, y}, found = true;
    ASSERT_TRUE(found);
    // Takes the text as centred at y = 50: drawn 120 high, its top would be at 110 and the point
    // tried at 100, inside the first line.
    const float top = 50.0f + notice->DrawnSize().y * 0.5f;
    const engine::Point2 offLink{0.0f, top - 10.0f};
    ASSERT_EQ(notice->LinkAt(offLink), "");
    // The handler is given no object, so the pointer's position, pushed before each call, is what
    // tells it where the tap fell.
    world.Input().Push(engine::InputEvent::PointerMove(offLink));
    Title()->Click_OpenUrl_User_Agreement(nullptr);
    EXPECT_TRUE(device.OpenedUrls().empty());
    world.Input().Push(engine::InputEvent::PointerMove(onLink));
    Title()->Click_OpenUrl_User_Agreement(nullptr);
    EXPECT_EQ(device.OpenedUrls(), (std::vector<std::string>{GConst::URL_USER_AGREEMENT()}));
    // The renderer lives on this function's stack, so the context has to let go of it before the
    // test returns.
    engine::UiContext::SetRenderer(nullptr);
}

TEST_F(TitleScreen, StartWaitsForTheIntroThenOpensTheOpeningOrTheMainScreen) {
    GPrefs::Language(ELanguage::English);
    ToIdle();
    EXPECT_FALSE(Title()->StartEnabled()) << "the intro is playing";
    ASSERT_TRUE(RunUntil([this] { return Title()->StartEnabled(); }, 300));
    Title()->ClickToClose(nullptr);
    EXPECT_EQ(opening.shows, 1) << "no memory picture yet: the opening";
    EXPECT_EQ(mainScreen.shows, 0);
    EXPECT_FALSE(UI003_Title::ExistAndVisible());

    // The same title is shown again, now with the picture owned. The main screen's count rises to
    // 1 while the opening's stays at 1 from the first start.
    Title()->Show(true);
    GData::PlayerData.GotCGList[0] = true;
    Title()->ClickToClose(nullptr);
    EXPECT_EQ(mainScreen.shows, 1) << "with the first memory picture: the main screen";
    EXPECT_EQ(opening.shows, 1);
}

TEST_F(TitleScreen, WithoutTheOpeningInTheBuildANewPlayerGoesToTheMainScreen) {
    // The player still has no picture, so the start would choose the opening; with nothing
    // registered under its name, it must go on to the main screen.
    ScreenDirectory::Unregister("UI000_OP");
    GPrefs::Language(ELanguage::English);
    ToIdle();
    ASSERT_TRUE(RunUntil([this] { return Title()->StartEnabled(); }, 300));
    Title()->ClickToClose(nullptr);
    EXPECT_EQ(mainScreen.shows, 1);
    EXPECT_FALSE(UI003_Title::ExistAndVisible());
}

TEST_F(TitleScreen, LanguagePanelPicksALanguageAndTheBackKeyClosesOnlyThePanel) {
    GPrefs::Language(ELanguage::English);
    ToIdle();
    Title()->Click_ChangeLanguage(nullptr);
    EXPECT_TRUE(Active("Language"));
    EXPECT_FALSE(Active("start_logo"));
    // The open panel uses up the key press; had it gone further, the quit question would exist.
    GFunction::DoEscape();
    EXPECT_FALSE(Active("Language"));
    EXPECT_TRUE(Active("start_logo"));
    EXPECT_FALSE(UI008_Msg::IsExist()) << "no quit question";

    Title()->Click_ChangeLanguage(nullptr);
    // The clicked object itself tells the handler which language was picked.
    Title()->ClickToSelectLanguage(Child("BTN_jp"));
    EXPECT_EQ(GPrefs::Language(), ELanguage::Japan);
    EXPECT_EQ(Logo(), "logo_jp");
    EXPECT_FALSE(Active("Language"));
    // Asked without running a frame, so an intro started again by the change would show here as a
    // disabled start.
    EXPECT_TRUE(Title()->StartEnabled()) << "no replay of the intro";
    EXPECT_EQ(Child("Label_start")->GetComponent<engine::Label>()->Text(), GFunction::GetCommStr(60006));
    EXPECT_EQ(Child("Label_start")->GetComponent<engine::Label>()->Font(), "JP-Bold") << "bold labels follow too";
    EXPECT_EQ(Child("Label")->GetComponent<engine::Label>()->Font(), "JP");

    GFunction::DoEscape();
    EXPECT_TRUE(UI008_Msg::IsExist()) << "with the panel closed the back key asks to quit";
}

}  // namespace
}  // namespace brindlex
