/*
 * Plays the opening and the ending in full over a simulated main screen and compares their steps,
 * sounds, typed pages and exits with expected times. The fixture registers the real screens, loads
 * the game and hides the title, so that a test can show either sequence with ShowScreen and move
 * it on by frames. Leaving a sequence marks its picture in GotCGList, slot 0 for the opening and
 * slot 11 for the ending, and that mark decides whether the next showing offers a skip. A first
 * ending also calls the ContinueGame hook, which the fixture replaces with a counter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "audio/MusicBox.h"
#include "audio/SoundBox.h"
#include "engine/ui/Label.h"
#include "present/SceneObjectUtil.h"
#include "rules/GFunction.h"
#include "screens/UI000_OP.h"
#include "screens/UI007_ED.h"

namespace brindlex {
namespace {

// The real opening and ending over a stand-in main screen, after loading.
class StorySequence : public test::GameWorld {
protected:
    void SetUp() override {
        test::GameWorld::SetUp();
        // A skip raised in the base SetUp returns from that function only, so it has to be asked
        // for here before anything is registered or loaded.
        if (IsSkipped()) return;
        ScreenDirectory::Register<UI000_OP>("UI000_OP");
        ScreenDirectory::Register<UI007_ED>("UI007_ED");
        savedContinue = UI007_ED::ContinueGame();
        UI007_ED::ContinueGame() = [this] { ++continues; };
        StartAndLoad();
        ScreenDirectory::Show("UI003_Title", false);
    }
    void TearDown() override {
        // When SetUp left early nothing was saved, and assigning the empty function would wipe out
        // the hook in place.
        if (savedContinue) UI007_ED::ContinueGame() = savedContinue;
        ScreenDirectory::Unregister("UI007_ED");
        test::GameWorld::TearDown();
    }
    // Showing a screen does not make it ready at once, so this waits up to 120 frames for it to be
    // both loaded and visible. Times measured by the callers start from the frame on which that
    // holds.
    template <class T>
    T* ShowScreen() {
        T* screen = T::Inst();
        screen->Show(true);
        EXPECT_TRUE(RunUntil([screen] { return screen->IsLoaded() && screen->Visible(); }, 120));
        return screen;
    }
    void RunSeconds(double s) {
        // Counts frames of a sixtieth of a second and rounds up: 0.4 seconds runs 24 frames, 0.41
        // runs 25. The small allowance keeps the rounding error of the summed steps from adding a
        // frame to a whole number.
        for (double t = 0; t < s - 1e-9; t += 1.0 / 60.0) Frame();
    }
    // Names of the sound players alive now ("Sound031", ...).
    std::vector<std::string> LiveSounds() const {
        std::vector<std::string> names;
        for (SoundBox* box : world.FindObjectsOfType<SoundBox>()) names.push_back(box->Owner()->Name());
        return names;
    }
    // Looks at the players alive at this moment, so a sound whose player has already gone reads as
    // not started.
    bool SoundStarted(const std::string& name) const {
        const auto live = LiveSounds();
        return std::find(live.begin(), live.end(), name) != live.end();
    }
    bool PlayMusicOn() const { return MusicBox::IsExist() && MusicBox::Inst()->IsMusicPlaying("BGM001"); }
    // A missing child gives false just as a hidden one does, and a child under a hidden parent
    // counts as hidden too.
    bool Active(engine::Component* screen, const char* name) {
        engine::SceneObject* o = SceneObjectUtil::FindChildSceneObjectByName(screen->Owner(), name);
        return o && o->ActiveInHierarchy();
    }
    int continues = 0;
    std::function<void()> savedContinue;
};

TEST_F(StorySequence, ANewPlayersOpeningPlaysToItsEndGivesTheFirstPictureAndOpensPlay) {
    ASSERT_FALSE(GData::PlayerData.GotCGList[0]);
    UI000_OP* op = ShowScreen<UI000_OP>();
    EXPECT_FALSE(op->SkipShown()) << "no skip before the picture is in";
    std::vector<int> seen;
    bool backdropOffOnlyFor021 = true;
    // The opening must hide itself; 3600 frames, one minute, is the limit that keeps a stuck one
    // from running forever.
    for (int i = 0; i < 60 * 60 && op->Visible(); ++i) {
        const int idx = op->CurrentIndex();
        if (seen.empty() || seen.back() != idx) seen.push_back(idx);
        // The equality catches both mistakes: the backdrop on at step 2 (true and true) and the
        // backdrop off at another step (false and false). Indexes outside the animators are not
        // checked.
        if (idx >= 0 && idx < UI000_OP::COUNT_ANIMATOR && Active(op, "BG") == (idx == 2)) backdropOffOnlyFor021 = false;
        Frame();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(backdropOffOnlyFor021);
    EXPECT_FALSE(op->Visible());
    EXPECT_TRUE(GData::PlayerData.GotCGList[0]);
    EXPECT_TRUE(mainScreen.visible);
    RunFrames(5);
    EXPECT_TRUE(PlayMusicOn());
}

TEST_F(StorySequence, OpeningSoundsComeAtTheirTimes) {
    UI000_OP* op = ShowScreen<UI000_OP>();
    ASSERT_EQ(op->CurrentIndex(), 0);
    // Each sound is caught between two checks, this one between 0.4 and 0.6 seconds into its step
    // and Sound035 between 2.35 and 2.55, which leaves room for a few frames of delay.
    RunSeconds(0.4);
    EXPECT_FALSE(SoundStarted("Sound031"));
    RunSeconds(0.2);
    EXPECT_TRUE(SoundStarted("Sound031"));
    ASSERT_TRUE(RunUntil([op] { return op->CurrentIndex() == 2; }, 60 * 10));
    Frame();
    EXPECT_TRUE(SoundStarted("Sound032")) << "at once";
    ASSERT_TRUE(RunUntil([op] { return op->CurrentIndex() == 5; }, 60 * 10));
    RunSeconds(2.35);
    EXPECT_FALSE(SoundStarted("Sound035"));
    RunSeconds(0.2);
    EXPECT_TRUE(SoundStarted("Sound035"));
}

TEST_F(StorySequence, SkipIsOfferedOnlyOnceThePictureIsInAndTheBackKeyEndsAFirstViewing) {
    struct Case {
        bool pictureIn;
        bool skipShown;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        // Both marks are set before the screens are shown, so that each showing starts with the
        // state the case describes.
        GData::PlayerData.GotCGList[0] = c.pictureIn;
        GData::PlayerData.GotCGList[11] = c.pictureIn;
        // Cleared so that a main screen left visible by the previous case cannot satisfy the check
        // below.
        mainScreen.visible = false;
        UI000_OP* op = ShowScreen<UI000_OP>();
        UI007_ED* ed = ShowScreen<UI007_ED>();
        EXPECT_EQ(op->SkipShown(), c.pictureIn);
        EXPECT_EQ(ed->SkipShown(), c.pictureIn);
        // The ending takes the back key ahead of the opening, so it has to be out of the way for
        // the key to reach the opening.
        ed->Show(false);
        RunSeconds(1.0);
        GFunction::DoEscape();  // the back key
        EXPECT_FALSE(op->Visible()) << c.pictureIn;
        EXPECT_TRUE(GData::PlayerData.GotCGList[0]);
        EXPECT_TRUE(mainScreen.visible);
        RunFrames(5);
        EXPECT_TRUE(PlayMusicOn());
    }
}

TEST_F(StorySequence, TheBackKeyGoesToTheEndingBeforeTheOpening) {
    UI000_OP* op = ShowScreen<UI000_OP>();
    UI007_ED* ed = ShowScreen<UI007_ED>();
    // One press may close one screen only; if the ending passed it on, the opening would be gone
    // as well.
    GFunction::DoEscape();
    EXPECT_FALSE(ed->Visible());
    EXPECT_TRUE(op->Visible());
}

TEST_F(StorySequence, TheTypingSoundStopsBeforeItsPageGoesAndThePageIsTypedByThen) {
    UI007_ED* ed = ShowScreen<UI007_ED>();
    // The first row reads: step 8 types into label 0, its sound runs 3 seconds, and its page stays
    // for 5.
    struct Case {
        int step;  // the step that types
        int typewriter;
        double typing;  // seconds the sound runs
        double shown;   // seconds the page stays
    } cases[] = {{8, 0, 3.0, 5.0}, {10, 1, 3.0, 4.5}, {11, 2, 4.0, 5.0}};
    for (const auto& c : cases) {
        // NextStep is one ahead of the step that is running, so step 8 has begun when it gives 9.
        // The wait asks for equality, so a case that overran the start of the next one would wait
        // in vain; steps 10 and 11 follow each other directly.
        ASSERT_TRUE(RunUntil([&] { return ed->NextStep() == c.step + 1; }, 60 * 60)) << c.step;
        engine::SceneObject* page = ed->CurrentMovieObj();
        ASSERT_NE(page, nullptr);
        Frame();
        EXPECT_TRUE(ed->TypingSoundOn()) << c.step;
        // For the first row the sound is checked at about 2.9 and 3.1 seconds, on either side of
        // its end at 3. The last wait of 1.8 seconds reaches 4.9, just before the page goes at 5,
        // and the 12 frames after it cover the change.
        RunSeconds(c.typing - 0.1);
        EXPECT_TRUE(ed->TypingSoundOn()) << c.step;
        EXPECT_TRUE(ed->TypewriterLabel(c.typewriter)->IsTypewriting()) << c.step;
        RunSeconds(0.2);
        EXPECT_FALSE(ed->TypingSoundOn()) << c.step;
        EXPECT_FALSE(ed->TypewriterLabel(c.typewriter)->IsTypewriting()) << c.step;
        // An empty label would also count as not typing, so the page must have had letters.
        EXPECT_GT(ed->TypewriterLabel(c.typewriter)->TotalCharacters(), 0);
        RunSeconds(c.shown - c.typing - 0.2);
        EXPECT_EQ(ed->CurrentMovieObj(), page) << c.step << ": the page stays up";
        // The next page comes within a few frames of its time, and the next case starts there.
        EXPECT_TRUE(RunUntil([&] { return ed->CurrentMovieObj() != page; }, 12)) << c.step;
    }
}

TEST_F(StorySequence, HidingTheEndingMidTypeStopsTheTypingSound) {
    UI007_ED* ed = ShowScreen<UI007_ED>();
    // Step 8 is the first one that types, as in the table of the test above.
    ASSERT_TRUE(RunUntil([&] { return ed->NextStep() == 9; }, 60 * 60));
    Frame();
    ASSERT_TRUE(ed->TypingSoundOn());
    ed->Show(false);
    // No frame runs after the hide, so Show(false) itself has to stop the sound.
    EXPECT_FALSE(ed->TypingSoundOn());
}

TEST_F(StorySequence, TheFirstEndingContinuesPlayTheSameWayWhetherSkippedOrWatched) {
    struct Case {
        const char* how;
        bool watch;
    } cases[] = {{"watched", true}, {"back key", false}};
    for (const auto& c : cases) {
        // All three are put back for each case; otherwise the second run would count as a replay,
        // and the leftovers of the first would meet its checks.
        GData::PlayerData.GotCGList[11] = false;
        mainScreen.visible = false;
        continues = 0;
        UI007_ED* ed = ShowScreen<UI007_ED>();
        ASSERT_FALSE(ed->SkipShown());
        if (c.watch) {
            ASSERT_TRUE(RunUntil([ed] { return !ed->Visible(); }, 60 * 120)) << "the ending ends";
        } else {
            RunSeconds(3.0);
            GFunction::DoEscape();
        }
        EXPECT_FALSE(ed->Visible()) << c.how;
        EXPECT_TRUE(GData::PlayerData.GotCGList[11]) << c.how;
        EXPECT_TRUE(mainScreen.visible) << c.how;
        EXPECT_EQ(continues, 1) << c.how;
        RunFrames(5);
        EXPECT_TRUE(PlayMusicOn()) << c.how;
    }
}

TEST_F(StorySequence, AReplayFromTheAlbumLeavesTheStageWhereItWas) {
    GData::PlayerData.GotCGList[11] = true;
    UI007_ED* ed = ShowScreen<UI007_ED>();
    ASSERT_TRUE(ed->SkipShown());
    ASSERT_TRUE(RunUntil([ed] { return !ed->Visible(); }, 60 * 120));
    // The counter is not reset between the two runs, so the zero after the skip below covers the
    // replay watched to its end as well.
    EXPECT_EQ(continues, 0);
    ed->Show(true);
    RunSeconds(1.0);
    ed->ClickSkip(nullptr);
    EXPECT_FALSE(ed->Visible());
    EXPECT_EQ(continues, 0);
    EXPECT_TRUE(mainScreen.visible);
}

TEST_F(StorySequence, TheTypedLettersStayBetweenThePaperMarginAndTheEndOfItsLines) {
    // The letter picture is 600 wide around the page's centre: its red margin
    // runs at x = 120 and its ruled lines end at x = 510 (from its left edge).
    constexpr float kMargin = 120.0f - 300.0f;
    // Measured from the page's centre, the margin lies at -180 and the lines end at 210. A label
    // centred at 15 and 380 wide would run from -175 to 205 and fit.
    constexpr float kLinesEnd = 510.0f - 300.0f;
    UI007_ED* ed = ShowScreen<UI007_ED>();
    for (int k = 0; k < UI007_ED::COUNT_TYPEWRITER; ++k) {
        engine::Label* label = ed->TypewriterLabel(k);
        ASSERT_NE(label, nullptr) << k;
        // With a width of 0 the two checks below would test nothing but the label's centre point.
        ASSERT_GT(label->MaxWidth(), 0.0f) << k << ": the text wraps inside the page";
        const float x = label->Owner()->LocalPosition().x;
        EXPECT_GT(x - label->MaxWidth() / 2, kMargin) << k << ": the text starts right of the margin";
        EXPECT_LE(x + label->MaxWidth() / 2, kLinesEnd) << k << ": the text ends where the lines do";
    }
}

TEST_F(StorySequence, CreditsShowTheirTitlesAndNames) {
    UI007_ED* ed = ShowScreen<UI007_ED>();
    engine::SceneObject* line4 = SceneObjectUtil::FindChildSceneObjectByName(ed->Owner(), "L04");
    ASSERT_NE(line4, nullptr);
    EXPECT_EQ(line4->FindChild("Label_04")->GetComponent<engine::Label>()->Text(), GFunction::GetCommStr(13004));
    const std::string names = line4->FindChild("Label_04a")->GetComponent<engine::Label>()->Text();
    // The names share one label, joined by line breaks with none after the last.
    EXPECT_EQ(names, GFunction::GetCommStr(13016) + "\n" + GFunction::GetCommStr(13017) + "\n" +
                         GFunction::GetCommStr(13018) + "\n" + GFunction::GetCommStr(13019) + "\n" +
                         GFunction::GetCommStr(13020));
    EXPECT_FALSE(GFunction::GetCommStr(13006).empty());
}

}  // namespace
}  // namespace brindlex
