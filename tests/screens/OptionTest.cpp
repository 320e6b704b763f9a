/*
 * Opens the option screen in a running MenuWorld, calls its click handlers directly, and reads
 * back what they leave behind: sprites, labels, stored preferences, sounds and opened pages.
 * Preferences and the screen's last picture outlive a closing, so several tests open it twice and
 * compare. NewSounds() returns what was played since its previous call, so a test calls it once to
 * drop earlier sounds before the step it checks. One test needs no option screen and checks on a
 * hand-built object tree how labels are noted before a language change and rewritten after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "audio/AudioSys.h"
#include "audio/MusicBox.h"
#include "audio/Observer.h"
#include "audio/SoundBox.h"
#include "engine/PrefStore.h"
#include "engine/render/Text.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "persist/GPrefs.h"
#include "present/SceneObjectUtil.h"
#include "rules/GConst.h"
#include "rules/GFunction.h"
#include "screens/LanguageRefresh.h"
#include "screens/UI003_Title.h"
#include "screens/UI010_Option.h"

namespace brindlex {
namespace {

class Option : public test::MenuWorld {
protected:
    void SetUp() override {
        test::MenuWorld::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here before going on.
        if (IsSkipped()) return;
        GPrefs::Language(ELanguage::English);
    }
    // Returns a value, so it can only use EXPECT: if the screen does not load within the limit,
    // the test is marked failed but still runs on with the pointer.
    UI010_Option* Open() {
        UI010_Option* option = UI010_Option::Inst();
        option->Show(true);
        EXPECT_TRUE(RunUntil([option] { return option->IsLoaded() && option->Visible(); }, 120));
        return option;
    }
    // Steps whole frames of 1/60 s. The 1e-9 absorbs rounding in the running sum: 0.5 s gives 30
    // frames, not a 31st because t ended a hair below 0.5.
    void RunSeconds(double s) {
        for (double t = 0; t < s - 1e-9; t += 1.0 / 60.0) Frame();
    }
    // The object and its Sprite must both exist, since the result is used unchecked.
    std::string SpriteOf(const std::string& path) {
        return Find(UI010_Option::Inst(), path)->GetComponent<engine::Sprite>()->SpriteName();
    }
    // Takes the screen as an argument because the language test reads labels of the title as well
    // as of the options.
    engine::Label* LabelOf(engine::Component* screen, const std::string& path) {
        engine::SceneObject* o = Find(screen, path);
        return o ? o->GetComponent<engine::Label>() : nullptr;
    }
};

TEST_F(Option, TheSwitchesTurnTheStoredVolumesOffAndFullOnAndThePlayersHearItAtOnce) {
    // Half volume counts as on, and it differs from full, so the test can tell switching back on
    // from restoring the earlier value.
    GPrefs::BGMVol(0.5f);
    GPrefs::SEVol(0.5f);
    UI010_Option* option = Open();
    EXPECT_EQ(SpriteOf("BTN_music/Background"), "btn_music_on");
    // Declared before the observers, whose callbacks hold references to them, so the lists are
    // destroyed last. Subscribing delivers no value by itself: the lists checked below hold only
    // the changes made by clicks.
    std::vector<float> musicHeard, soundHeard;
    Observer<float> musicEar, soundEar;
    musicEar.Subscribe(&AudioSys::Inst()->BGMusicOB(), [&](float v) { musicHeard.push_back(v); });
    soundEar.Subscribe(&AudioSys::Inst()->SoundOB(), [&](float v) { soundHeard.push_back(v); });
    NewSounds();

    option->Click_Music(nullptr);
    EXPECT_EQ(GPrefs::BGMVol(), 0.0f);
    EXPECT_EQ(SpriteOf("BTN_music/Background"), "btn_music_off");
    option->Click_Music(nullptr);
    // Back on means full volume, 1.0, not the 0.5 stored before the switch was turned off.
    EXPECT_EQ(GPrefs::BGMVol(), GConst::MAX_VUL_MUSIC);
    EXPECT_EQ(SpriteOf("BTN_music/Background"), "btn_music_on");
    EXPECT_EQ(musicHeard, (std::vector<float>{0.0f, 1.0f}));

    option->Click_Sound(nullptr);
    EXPECT_EQ(GPrefs::SEVol(), 0.0f);
    EXPECT_EQ(SpriteOf("BTN_sound/Background"), "btn_sound_off");
    EXPECT_EQ(soundHeard, (std::vector<float>{0.0f}));
    EXPECT_TRUE(NewSounds().empty()) << "the switches make no sound";
    // Closing normally plays a sound, as the carousel test shows; here the sound volume is already
    // 0.
    option->Click_Close(nullptr);
    EXPECT_TRUE(NewSounds().empty()) << "sound is off";

    // The stored values are what a later start reads.
    engine::PrefStore::Instance().Save();
    // Opening the store again makes the checks below depend on what Save wrote, not on values set
    // earlier in memory.
    engine::PrefStore::Instance().Open(saves.File("prefs.json"));
    EXPECT_EQ(GPrefs::BGMVol(), 1.0f);
    EXPECT_EQ(GPrefs::SEVol(), 0.0f);
    option = Open();
    EXPECT_EQ(SpriteOf("BTN_sound/Background"), "btn_sound_off");
}

TEST_F(Option, ALanguageButtonStoresItsLanguageOnceAndMovesTheCheckMark) {
    UI010_Option* option = Open();
    const char* buttons[] = {"BTN_tw", "BTN_ch", "BTN_jp", "BTN_en"};
    // One digit per button in the order of the array, 1 where the check mark is active, so "0001"
    // means English alone is marked. Comparing the whole string also catches a second mark left
    // on.
    auto marks = [&] {
        std::string on;
        for (const char* b : buttons) on += Find(option, std::string(b) + "/Sprite_hook")->ActiveSelf() ? '1' : '0';
        return on;
    };
    EXPECT_EQ(marks(), "0001");
    NewSounds();
    option->Click_ChangeLanguage(Find(option, "BTN_en"));
    EXPECT_TRUE(NewSounds().empty()) << "the language already chosen does nothing";
    // Each case differs from the language before it, starting from English, so each click is a
    // real change and must play exactly one sound.
    const struct {
        const char* button;
        ELanguage language;
        const char* marks;
    } cases[] = {{"BTN_jp", ELanguage::Japan, "0010"}, {"BTN_ch", ELanguage::China, "0100"},
                 {"BTN_tw", ELanguage::Taiwan, "1000"}, {"BTN_en", ELanguage::English, "0001"}};
    for (const auto& c : cases) {
        option->Click_ChangeLanguage(Find(option, c.button));
        EXPECT_EQ(GPrefs::Language(), c.language);
        EXPECT_EQ(marks(), c.marks);
        EXPECT_EQ(NewSounds(), std::vector<std::string>{"Sound022"});
    }
}

TEST_F(Option, ChangingTheLanguageTranslatesEveryOpenScreenAgainAndSwapsItsFonts) {
    StartAndLoad();  // the title is up with its texts
    UI003_Title* title = UI003_Title::Inst();
    // The title must have its labels before the change, because it is checked too although the
    // option screen is the one being clicked.
    ASSERT_TRUE(RunUntil([title] { return title->IsLoadOK(); }));
    UI010_Option* option = Open();
    ASSERT_EQ(LabelOf(option, "Label_music")->Text(), "Music");

    option->Click_ChangeLanguage(Find(option, "BTN_jp"));
    EXPECT_EQ(LabelOf(option, "Label_music")->Text(), GFunction::GetCommStr(60010));
    // The literal backs up the comparison with the table above, which would also pass if the table
    // still answered in English.
    EXPECT_EQ(LabelOf(option, "Label_music")->Text(), "音楽");
    EXPECT_EQ(LabelOf(option, "Label_music")->Font(), engine::fonts::kJapanese);
    EXPECT_EQ(LabelOf(option, "Label_title")->Font(), engine::fonts::kJapaneseBold);
    EXPECT_EQ(LabelOf(title, "Label_language")->Text(), GFunction::GetCommStr(60008));
    EXPECT_EQ(LabelOf(title, "Label_start")->Font(), engine::fonts::kJapaneseBold);

    // The second change starts from Japanese, so labels that were already translated once must
    // still be followed.
    option->Click_ChangeLanguage(Find(option, "BTN_ch"));
    EXPECT_EQ(LabelOf(title, "Label_start")->Text(), "点击开始");
    EXPECT_EQ(LabelOf(option, "Label_sound")->Font(), engine::fonts::kSimplifiedChinese);
}

TEST_F(Option, OnlyLabelsStillShowingTheirLayoutTextFollowTheLanguageMatchedByTheirPathOfNames) {
    StartAndLoad();  // the texts
    engine::SceneObject* root = world.CreateObject("Screen");
    engine::SceneObject* a = root->CreateChild("A");
    // Two siblings share a name, so the path of names alone is not enough: the second "Same" in
    // the tree has to pair with the second one in the layout.
    engine::SceneObject* first = a->CreateChild("Same");
    engine::SceneObject* second = a->CreateChild("Same");
    engine::SceneObject* own = a->CreateChild("Own");
    first->AddComponent<engine::Label>()->SetText("plain");
    second->AddComponent<engine::Label>()->SetText(GFunction::GetUIStr(60010));
    own->AddComponent<engine::Label>()->SetText("Art");  // the screen's own text since
    // Shows a translated text but has no entry in the layout, so it must keep its English "Sound".
    engine::SceneObject* runtime = root->CreateChild("Added");
    runtime->AddComponent<engine::Label>()->SetText(GFunction::GetUIStr(60011));
    const std::string layout = R"({"root": {"name": "Screen", "children": [
        {"name": "A", "children": [
            {"name": "Same", "components": [{"type": "Label", "text": "plain"}]},
            {"name": "Same", "components": [{"type": "Label", "text": "@60010@"}]},
            {"name": "Own", "components": [{"type": "Label", "text": "@30003@"}]}]},
        {"name": "Missing", "components": [{"type": "Label", "text": "@60011@"}]}]}})";
    const auto noted = LabelsShowingLayoutTexts(root, layout);
    // Only the second "Same" qualifies: "plain" is no @number@ text, "Own" shows something else by
    // now, "Added" is not in the layout and "Missing" has no object.
    ASSERT_EQ(noted.size(), 1u);
    // Labels are noted before the language changes, while their texts still match the layout's in
    // English; only then can the new texts be applied.
    GPrefs::Language(ELanguage::Japan);
    ApplyLayoutTexts(noted);
    EXPECT_EQ(first->GetComponent<engine::Label>()->Text(), "plain");
    EXPECT_EQ(second->GetComponent<engine::Label>()->Text(), "音楽");
    EXPECT_EQ(own->GetComponent<engine::Label>()->Text(), "Art");
    EXPECT_EQ(runtime->GetComponent<engine::Label>()->Text(), "Sound");
    EXPECT_TRUE(LabelsShowingLayoutTexts(root, "{not json").empty());
}

TEST_F(Option, TheCarouselChangesOncePerThirdOfASecondKeepsItsPictureAndOpensItsGamesPage) {
    UI010_Option* option = Open();
    ASSERT_EQ(SpriteOf("icon_AD"), "icon_glade");
    // Lets the guard of a third of a second run out, so that the first arrow click counts.
    RunSeconds(0.5);
    NewSounds();
    option->Click_ChangeLink_Right(nullptr);
    // No frame runs between the two clicks. Were this one accepted, the picture would be back at
    // icon_glade and a second sound heard.
    option->Click_ChangeLink_Left(nullptr);  // too soon
    EXPECT_EQ(option->LinkKind(), UI010_Option::ELinkKind::Mistcastle);
    EXPECT_EQ(SpriteOf("icon_AD"), "icon_mist");
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"Sound026"});
    option->Click_Link(nullptr);
    option->Click_Rule(nullptr);
    EXPECT_EQ(device.OpenedUrls(),
              (std::vector<std::string>{GConst::URL_ANDROID_MISTCASTLE(), GConst::URL_ADMINISTRATION()}));
    option->Click_Close(nullptr);
    // Covers the link and rule clicks too: only the closing sound appears, so those two are
    // silent.
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"Sound027"});
    option = Open();
    EXPECT_EQ(SpriteOf("icon_AD"), "icon_mist") << "the picture last chosen";
    option->Click_ChangeLink_Left(nullptr);  // each opening starts the guard afresh
    EXPECT_EQ(SpriteOf("icon_AD"), "icon_glade");
    GFunction::DoEscape();
    EXPECT_FALSE(option->Visible());
}

}  // namespace
}  // namespace brindlex
