/*
 * Drives the album screen through its click handlers in a headless world and checks what is
 * displayed, which sounds start and what changes in the player record. Tests put the pictures,
 * counts and new flags they need into GData::PlayerData before calling Open, then read widgets by
 * object path. Time passes only when frames run, so a page or tab click meant to count needs more
 * than a third of a second after the last accepted one. NewSounds reports what started since its
 * previous call, and some tests call it once just to empty it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "audio/SoundBox.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "persist/GPrefs.h"
#include "present/SceneObjectUtil.h"
#include "rules/GConst.h"
#include "resources/ResourceLoaders.h"
#include "rules/GFunction.h"
#include "screens/UI005_Achievement.h"

namespace brindlex {
namespace {

using Kind = UI005_Achievement::PageKind;

// The album over a stand-in main screen and stand-in opening and ending.
class Album : public test::MenuWorld {
protected:
    // A skip in the base SetUp only returns from that method, so it has to be checked again here.
    // English is fixed because the expected sprite names end in _en.
    void SetUp() override {
        test::MenuWorld::SetUp();
        if (IsSkipped()) return;
        ending.Register("UI007_ED");
        GPrefs::Language(ELanguage::English);
    }
    // The registered callbacks hold the address of ending, so the name is removed before the
    // fixture is destroyed.
    void TearDown() override {
        ScreenDirectory::Unregister("UI007_ED");
        test::MenuWorld::TearDown();
    }
    // Steps frames until the album is both loaded and visible, for at most 120 frames, about two
    // seconds of game time. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    UI005_Achievement* Open() {
        UI005_Achievement* album = UI005_Achievement::Inst();
        album->Show(true);
        EXPECT_TRUE(RunUntil([album] { return album->IsLoaded() && album->Visible(); }, 120));
        return album;
    }
    // The slack of 1e-9 keeps rounding in the repeated sum from adding a frame: 0.35 seconds is 21
    // frames of 1/60, not 22.
    void RunSeconds(double s) {
        for (double t = 0; t < s - 1e-9; t += 1.0 / 60.0) Frame();
    }
    engine::SceneObject* Find(const std::string& path) const {
        return MenuWorld::Find(UI005_Achievement::Inst(), path);
    }
    // A missing object and one under a hidden parent both count as not shown.
    bool Shown(const std::string& path) const {
        engine::SceneObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    // Unlike Shown, this reader and the two below use the result of Find unchecked, so the path
    // must exist.
    std::string Text(const std::string& path) const { return Find(path)->GetComponent<engine::Label>()->Text(); }
    std::string SpriteOf(const std::string& path) const {
        return Find(path)->GetComponent<engine::Sprite>()->SpriteName();
    }
    // Compares by name and says nothing about whether a texture is held; the last test asks
    // HasTexture for that.
    std::string TextureOf(const std::string& path) const {
        return Find(path)->GetComponent<engine::TextureWidget>()->mWhatINeed;
    }
    test::StandInScreen ending;
};

TEST_F(Album, PageArrowsWrapBothWaysAndIgnoreAClickWithinAThirdOfASecond) {
    UI005_Achievement* album = Open();
    NewSounds();
    struct Step {
        bool right;
        double after;  // seconds since the step before
        int page;
        bool heard;
    };
    // The pages run 1, 2, 2, 3, 1, 3, 3, 2. The third click comes 0.3 seconds after the ignored
    // one but 0.4 after the accepted one, and it counts, so an ignored click must not restart the
    // wait.
    const Step steps[] = {
        {true, 0.5, 2, true},  {true, 0.1, 2, false},  // too soon
        {true, 0.3, 3, true},  {true, 0.35, 1, true},  // past the last page to the first
        {false, 0.35, 3, true}, {false, 0.2, 3, false}, {false, 0.35, 2, true},
    };
    for (const Step& s : steps) {
        RunSeconds(s.after);
        if (s.right) album->PageRight(nullptr);
        else album->PageLeft(nullptr);
        EXPECT_EQ(album->Page(), s.page);
        // An ignored click must also be silent, and since each call empties the list, a sound from
        // an earlier step cannot hide here.
        EXPECT_EQ(NewSounds(), s.heard ? std::vector<std::string>{"Sound026"} : std::vector<std::string>{});
        EXPECT_EQ(Text("Label_page"), std::to_string(s.page) + " / 3");
    }
}

TEST_F(Album, ASecondTabClickWithinAThirdOfASecondIsIgnoredAndTheShownTabDoesNothing) {
    UI005_Achievement* album = Open();
    RunSeconds(0.5);
    NewSounds();
    // Clicking the tab already shown must not start the wait either: the achievement click that
    // follows runs in the same frame and is expected to work.
    album->ClickMemory(nullptr);
    EXPECT_TRUE(NewSounds().empty()) << "the memory page is already shown";
    album->ClickAchievement(nullptr);
    album->ClickMemory(nullptr);
    EXPECT_EQ(album->Kind(), Kind::Achievement);
    // One sound for two clicks shows that the second was dropped completely.
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"Sound026"});
    EXPECT_TRUE(Shown("achievement"));
    EXPECT_FALSE(Shown("memory"));
    RunSeconds(0.35);
    album->ClickMemory(nullptr);
    EXPECT_EQ(album->Kind(), Kind::Memory);
    EXPECT_EQ(album->Page(), 1);
}

TEST_F(Album, ANewPictureShowsItsMarkersOnceAndTheyAreClearedOnceSeen) {
    // Only picture 12 is new: the memory tab says so; page 3 shows it once.
    GData::PlayerData.GotCGList[11] = true;
    // The picture list counts from zero, so index 11 is picture 12. The new flags have their own
    // index, and both must be set for a marker on a picture the player owns.
    GData::PlayerData.IsNewList[GConst::IDX_ISNEW_CG_12] = true;
    UI005_Achievement* album = Open();
    EXPECT_TRUE(Shown("BTN_03/Sprite_New"));
    EXPECT_FALSE(Shown("BTN_04/Sprite_New"));
    RunSeconds(0.35);
    album->PageLeft(nullptr);  // to page 3
    ASSERT_EQ(album->Page(), 3);
    // With four entries to a page, picture 12 is entry 4 of page 3: 2 * 4 + 4 = 12.
    EXPECT_TRUE(Shown("memory/04/Sprite_New"));
    EXPECT_FALSE(Shown("memory/03/Sprite_New"));
    EXPECT_EQ(TextureOf("memory/04/Texture"), "Lv1000");
    EXPECT_EQ(TextureOf("memory/03/Texture"), "unknow");
    EXPECT_EQ(Text("memory/03/Label_title"), "????");
    // Showing the page already clears the flag in the record, while the marker stays up for this
    // one viewing.
    EXPECT_FALSE(GData::PlayerData.IsNewList[GConst::IDX_ISNEW_CG_12]);
    RunSeconds(0.35);
    // Leaving and coming back, 3 to 1 to 3, makes the album fill page 3 again, now from the
    // cleared flag.
    album->PageRight(nullptr);
    RunSeconds(0.35);
    album->PageLeft(nullptr);
    EXPECT_FALSE(Shown("memory/04/Sprite_New"));
    EXPECT_FALSE(Shown("BTN_03/Sprite_New"));
}

TEST_F(Album, AnAchievementShowsItsStarsProgressAndNextGoalAndItsNewMarkerOnce) {
    // Outfit levels at 40: one star (36), the next at 100.
    GData::PlayerData.CountOfAchievements[7] = 40;
    GData::PlayerData.IsNewList[7] = true;
    UI005_Achievement* album = Open();
    EXPECT_TRUE(Shown("BTN_04/Sprite_New"));
    RunSeconds(0.35);
    album->ClickAchievement(nullptr);
    RunSeconds(0.35);
    album->PageLeft(nullptr);  // page 3: kinds 6, 7, 8
    // Kinds count from zero with three to a page, so kind 7 is the second entry of page 3: 2 * 3 +
    // 1 = 7.
    const std::string e = "achievement/02/";
    // Progress is measured from zero to the next goal, 40 / 100 = 0.4, and not from the goal
    // already reached at 36.
    EXPECT_EQ(Find(e + "Progress Bar")->GetComponent<engine::ProgressBar>()->Value(), 0.4f);
    EXPECT_EQ(Text(e + "Label_%"), GFunction::GetDisplayStrOfValue(40.0f, 2) + " %");
    EXPECT_EQ(Text(e + "Label_Value"), "40/100");
    EXPECT_EQ(Text(e + "Label"), GFunction::FormatText(GFunction::GetCommStr(11008), {"100"}));
    EXPECT_EQ(Text(e + "Label_title"), GFunction::GetCommStr(20119));
    // One goal is passed, so the first star has a different sprite from the two still open.
    EXPECT_EQ(SpriteOf(e + "star01"), "icon_star01");
    EXPECT_EQ(SpriteOf(e + "star02"), "icon_star02");
    EXPECT_EQ(SpriteOf(e + "star03"), "icon_star02");
    EXPECT_TRUE(Shown(e + "Sprite_New"));
    EXPECT_TRUE(Shown(e + "Effect_get"));
    EXPECT_FALSE(Shown("achievement/01/Effect_get"));
    EXPECT_FALSE(GData::PlayerData.IsNewList[7]);
    RunSeconds(0.35);
    // Wraps from page 3 to page 1, so entries 01 and 02 below are kinds 0 and 1.
    album->PageRight(nullptr);
    EXPECT_FALSE(Shown("BTN_04/Sprite_New"));
    // The story goal reads without a number, coins in the short form.
    EXPECT_EQ(Text("achievement/01/Label"), GFunction::GetCommStr(11001));
    EXPECT_EQ(Text("achievement/02/Label_Value"), "0/" + GFunction::ShowDoubleInShortString(1000000));
}

TEST_F(Album, TabsFollowThePageTheLanguageAndWhetherBackgroundsCanBeChosen) {
    struct Case {
        bool selectOpen;
        Kind shown;
        const char* memory;
        const char* achievement;
        const char* background;  // "" = hidden
    };
    // The N2 sprites appear only when the third tab is present, and then on the tabs before the
    // shown one. With two tabs, the memory tab keeps its plain N sprite even when achievements are
    // shown.
    const Case cases[] = {
        {false, Kind::Memory, "btn_03_D_en", "btn_04_N_en", ""},
        {false, Kind::Achievement, "btn_03_N_en", "btn_04_D_en", ""},
        {true, Kind::Memory, "btn_03_D_en", "btn_04_N_en", "btn_05_N_en"},
        {true, Kind::Achievement, "btn_03_N2_en", "btn_04_D_en", "btn_05_N_en"},
        {true, Kind::BG, "btn_03_N2_en", "btn_04_N2_en", "btn_05_D_en"},
    };
    for (const Case& c : cases) {
        // This one flag decides whether the background tab exists. It is set before Open, and the
        // album is closed at the end of each round so that the next case starts from a new
        // opening.
        GData::PlayerData.IsNewList[GConst::IDX_ISNEW_BG_STAGE_LAST] = c.selectOpen;
        UI005_Achievement* album = Open();
        RunSeconds(0.35);
        // Kind::Memory needs no click because the album opens on it.
        if (c.shown == Kind::Achievement) album->ClickAchievement(nullptr);
        if (c.shown == Kind::BG) album->ClickBG(nullptr);
        EXPECT_EQ(album->Kind(), c.shown);
        EXPECT_EQ(SpriteOf("BTN_03/Background"), c.memory);
        EXPECT_EQ(SpriteOf("BTN_04/Background"), c.achievement);
        EXPECT_EQ(Shown("BTN_05"), *c.background != '\0');
        if (*c.background) {
            EXPECT_EQ(SpriteOf("BTN_05/Background"), c.background);
        }
        album->ClickClose(nullptr);
    }
    // The Taiwan sprites carry no language suffix.
    GPrefs::Language(ELanguage::Taiwan);
    Open();
    EXPECT_EQ(SpriteOf("BTN_03/Background"), "btn_03_D");
    GPrefs::Language(ELanguage::Japan);
    // The album is still open from the Taiwan check, so it is closed first and the names are read
    // after a new opening in Japanese.
    Open()->ClickClose(nullptr);
    Open();
    EXPECT_EQ(SpriteOf("BTN_04/Background"), "btn_04_N_jp");
}

TEST_F(Album, TheBackgroundTabStaysShutUntilSelectionOpensThenAChoiceChangesTheBackground) {
    UI005_Achievement* album = Open();
    RunSeconds(0.35);
    // With selection still shut, the handler must leave the page alone even when it is called
    // directly.
    album->ClickBG(nullptr);
    EXPECT_EQ(album->Kind(), Kind::Memory);
    album->ClickClose(nullptr);

    GData::PlayerData.CurrentStageId = 500;
    ASSERT_TRUE(GFunction::SetBGIdx());  // the last background opens the choice
    album = Open();
    EXPECT_TRUE(Shown("BTN_05/Sprite_New"));
    RunSeconds(0.35);
    album->ClickBG(nullptr);
    EXPECT_EQ(album->Kind(), Kind::BG);
    EXPECT_EQ(TextureOf("background/01/Texture"), "FL1");
    EXPECT_EQ(Text("background/02/Label_title"), GFunction::GetCommStr(50050));
    RunSeconds(0.35);
    album->PageLeft(nullptr);  // page 3: backgrounds 8 to 10
    // Entry 3 of page 3 is index 2 * 4 + 2 = 10, the last of eleven backgrounds, which leaves the
    // fourth entry hidden.
    EXPECT_EQ(TextureOf("background/03/Texture"), "FL500");
    EXPECT_FALSE(Shown("background/04"));
    NewSounds();
    // The clicked object's place is added to the page's start: 2 * 4 + 0 gives index 8.
    album->ClickBGTexture(Find("background/01"));
    EXPECT_EQ(GData::PlayerData.CurrentBGIdx, 8);
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"Sound028"});
    album->ClickBGTexture(Find("background/04"));  // no tenth+ entry there
    EXPECT_EQ(GData::PlayerData.CurrentBGIdx, 8);
    // Going right from page 3 leads to 1 and then 2. The tab marker is still expected on page 2
    // and goes with the next page change.
    for (int page : {1, 2}) {
        RunSeconds(0.35);
        album->PageRight(nullptr);
        ASSERT_EQ(album->Page(), page);
        EXPECT_TRUE(Shown("BTN_05/Sprite_New")) << "page " << page << " was not seen before";
    }
    RunSeconds(0.35);
    album->PageRight(nullptr);
    EXPECT_FALSE(Shown("BTN_05/Sprite_New")) << "every background has been seen";
}

TEST_F(Album, MemoriesOpenTheirPictureOrReplayTheOpeningAndTheEndingAndLockedOnesDoNothing) {
    auto& got = GData::PlayerData.GotCGList;
    // These are pictures 1, 3 and 12, leaving picture 2 locked for the first click.
    got[0] = got[2] = got[11] = true;
    UI005_Achievement* album = Open();
    NewSounds();
    album->ClickMemoryTexture(Find("memory/02"));  // picture 2 is locked
    EXPECT_FALSE(album->IsShowingCG());
    EXPECT_TRUE(NewSounds().empty());
    album->ClickMemoryTexture(Find("memory/03"));
    EXPECT_TRUE(album->IsShowingCG());
    EXPECT_EQ(TextureOf("show/Texture"), "Lv50");
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"Sound028"});
    album->ClickCloseCG(nullptr);
    EXPECT_FALSE(album->IsShowingCG());

    album->ClickMemoryTexture(Find("memory/01"));
    EXPECT_EQ(opening.shows, 1);
    EXPECT_FALSE(album->IsShowingCG());
    RunSeconds(0.35);
    album->PageLeft(nullptr);
    // Picture 12, the last entry of the last page, does the same with the ending.
    album->ClickMemoryTexture(Find("memory/04"));
    EXPECT_EQ(ending.shows, 1);
}

TEST_F(Album, TheBackKeyClosesThePictureFirstThenTheAlbum) {
    GData::PlayerData.GotCGList[1] = true;
    UI005_Achievement* album = Open();
    album->ClickMemoryTexture(Find("memory/02"));
    ASSERT_TRUE(album->IsShowingCG());
    NewSounds();
    // DoEscape reaches the album as the visible screen, and the album decides what to close.
    // Closing the picture is silent; closing the album plays a sound.
    GFunction::DoEscape();
    EXPECT_FALSE(album->IsShowingCG());
    EXPECT_TRUE(album->Visible());
    EXPECT_TRUE(NewSounds().empty());
    GFunction::DoEscape();
    EXPECT_FALSE(album->Visible());
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"Sound027"});
    // Every opening starts on the first memory page with the picture closed.
    album->ClickMemoryTexture(Find("memory/02"));
    album = Open();
    // The picture was clicked while the album was closed, and opening must still begin without it.
    EXPECT_FALSE(album->IsShowingCG());
    EXPECT_EQ(album->Page(), 1);
    EXPECT_EQ(album->Kind(), Kind::Memory);
}

TEST_F(Album, ClosingLetsTheMemoryPicturesGoAndOpeningLoadsThemAgain) {
    engine::RecordingRenderer renderer;
    engine::UiContext::SetRenderer(&renderer);
    ResourceLoaders::RegisterTextures(renderer.Textures());
    // Only the difference from this count matters, so textures already present do not disturb the
    // test.
    const std::size_t before = renderer.Textures().Count();
    GData::PlayerData.GotCGList[1] = true;
    // Counts how many of the four entries and the full-screen view hold a texture, from 0 to 5.
    auto pictures = [this] {
        int held = 0;
        for (const char* entry : {"memory/01/Texture", "memory/02/Texture", "memory/03/Texture", "memory/04/Texture", "show/Texture"})
            held += Find(entry)->GetComponent<engine::TextureWidget>()->HasTexture();
        return held;
    };
    UI005_Achievement* album = Open();
    album->ClickMemoryTexture(Find("memory/02"));
    Wait(0.2);
    EXPECT_EQ(pictures(), 5);
    // Three locked entries share one picture; the got one is shown twice, small and full screen.
    EXPECT_EQ(renderer.Textures().Count(), before + 2);

    // The first press closes the picture, the second the album.
    GFunction::DoEscape();
    GFunction::DoEscape();
    Wait(0.2);
    ASSERT_FALSE(album->Visible());
    EXPECT_EQ(pictures(), 0);
    // Back to the starting count, so both the shared locked picture and the owned one were let go.
    EXPECT_EQ(renderer.Textures().Count(), before);

    Open();
    Wait(0.2);
    // Four and not five, because no picture is open full screen after a new opening.
    EXPECT_EQ(pictures(), 4);
    EXPECT_EQ(TextureOf("memory/02/Texture"), GFunction::GetNameOfCG(GConst::STAGE_GETCG[1]));
    ResourceLoaders::ReleaseTextures();
    // The renderer is local to this test, so the context must not keep its address.
    engine::UiContext::SetRenderer(nullptr);
}

}  // namespace
}  // namespace brindlex
