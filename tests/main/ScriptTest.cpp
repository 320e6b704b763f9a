// The scripted player: reading scripts, and playing them into a running world
// through the same input path the platform uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ScreenHooks.h"
#include "app/UISingleton.h"
#include "engine/MainLoop.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "engine/assets/LayoutPrefab.h"
#include "engine/ui/UiRoot.h"
#include "main/ScriptParser.h"
#include "main/ScriptPlayer.h"
#include "persist/GPrefs.h"
#include "platform/headless/HeadlessBackend.h"

namespace brindlex {
namespace {

// --- reading ---

TEST(ScriptParse, EveryCommandReadsAndCommentsAndBlankLinesDoNot) {
    // Twenty lines give seventeen steps: the comment, the empty line and the line of blanks make
    // none. One line ends in \r\n and must read like the others.
    const std::string text =
        "# set-up\n"
        "\n"
        "wait 1.5\n"
        "frames 30   # half a second\n"
        "tap -120 400\n"
        "click UI003_Title/BTN_start\n"
        "click UI005_Achievement/Page_2/BTN_get\n"
        "key back\r\n"
        "key debug\n"
        "hold debug 2\n"
        "pause\n"
        "resume\n"
        "language tw\n"
        "language cn\n"
        "language jp\n"
        "language en\n"
        "screenshot out/title.png\n"
        "expect-screen UI003_Title\n"
        "   \t  \n"
        "quit\n";
    std::string error;
    auto steps = ParseScript(text, "play.txt", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 17u);
    EXPECT_EQ((*steps)[0].where, "play.txt:3");
    // The step keeps its source line as written, trailing comment included.
    EXPECT_EQ((*steps)[1].text, "frames 30   # half a second");
    EXPECT_EQ(steps->back().where, "play.txt:20");
}

TEST(ScriptParse, ABadLineNamesItsPlaceAndTheProblem) {
    struct Case {
        std::string line;
        std::string mentions;
    };
    // Values are checked while reading, before anything plays. "nan" must be refused although
    // common number parsers accept it. The row with an embedded zero byte passes its length of 8,
    // since the literal alone would end after "wait 1". The frame limit is a day at 60 per second,
    // 86400 * 60 = 5184000, so 5184001 is the first count refused.
    const std::vector<Case> cases = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "expected 'wait SECONDS'"},
        {"wait soon", "number of seconds"},
        {"wait -1", "number of seconds"},
        {"wait nan", "number of seconds"},
        {"frames 2.5", "whole number"},
        {"frames -3", "whole number"},
        {"frames 1 2", "expected 'frames N'"},
        {"tap 10", "expected 'tap X Y'"},
        {"tap x 10", "two numbers"},
        {"tap 400 0", "off the canvas"},
        {"tap 0 -641", "off the canvas"},
        {"click BTN_start", "SCREEN/NAME"},
        {"click UI003_Title/", "SCREEN/NAME"},
        {"click UI003_Title//BTN", "SCREEN/NAME"},
        {"click", "expected 'click SCREEN/NAME'"},
        {"key home", "unknown key 'home'"},
        {"hold debug", "expected 'hold back|debug SECONDS'"},
        {"hold debug long", "number of seconds"},
        {"pause now", "expected 'pause'"},
        {"resume 1", "expected 'resume'"},
        {"language fr", "unknown language 'fr'"},
        {"screenshot", "expected 'screenshot FILE'"},
        {"expect-screen", "expected 'expect-screen NAME'"},
        {"quit now", "expected 'quit'"},
        {std::string("wait 1\0x", 8), "not a text line"},
        {"wait 1e308", "up to a day"},
        {"wait 86401", "up to a day"},
        {"hold back 1e9", "up to a day"},
        {"frames 5184001", "up to a day"},
        {"frames 9223372036854775807", "up to a day"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The bad line goes third, after a good command and an empty line, which proves that the
        // reported place counts the empty one.
        EXPECT_FALSE(ParseScript("frames 1\n\n" + c.line + "\nframes 2\n", "s.txt", error)) << c.line;
        // rfind with position 0 can only match at the start, which makes this a prefix test.
        EXPECT_EQ(error.rfind("s.txt:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(ScriptParse, ADayIsTheLongestWait) {
    std::string error;
    // All three values sit exactly on the limit: 86400 seconds, or 86400 * 60 frames.
    EXPECT_TRUE(ParseScript("wait 86400\nhold debug 86400\nframes 5184000\n", "s.txt", error)) << error;
}

TEST(ScriptParse, ARunawayOrBinaryWordIsQuotedShortAndPrintable) {
    // The words cover sheer length, control and escape bytes, and a long run of bytes above 0x7f.
    const std::vector<std::string> words = {std::string(100000, 'w'), "\x01\xff\x7f\x1b[2J", std::string(5000, '\x80')};
    for (const std::string& word : words) {
        // Each word is tried as the command itself and as an argument, because the reasons that
        // quote it come from different commands.
        for (const std::string& line : {word, "wait " + word, "key " + word, "language " + word}) {
            std::string error;
            EXPECT_FALSE(ParseScript(line + "\n", "s.txt", error));
            // The limit covers the place, the reason and the quoted word together, so a word of
            // 100000 letters has to be cut.
            EXPECT_LT(error.size(), 160u) << error;
            // Where char is signed, bytes from 0x80 are negative and fail the first half; where it
            // is unsigned they fail the second.
            for (const char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << error;
        }
    }
    std::string error;
    ParseScript("\x01go\n", "s.txt", error);
    // The unprintable byte appears as the four characters \x01, and the readable rest of the word
    // stays as it is.
    EXPECT_NE(error.find("unknown command '\\x01go'"), std::string::npos) << error;
}

TEST(ScriptParse, AnUnreadableFileIsAnError) {
    std::string error;
    EXPECT_FALSE(LoadScriptFile("/no/such/script.txt", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
    EXPECT_FALSE(LoadScriptFile(::testing::TempDir(), error));  // a folder
}

TEST(ScriptParse, OtherFilesCanAddCommands) {
    int ran = 0;
    // A registered command works in two stages. This function runs while the script is read,
    // checks the arguments without the command's own name, and returns the action that would run
    // when the step is played. The steps are only parsed here, so the inner function never runs.
    ScriptCommands::Register("cheat-probe", {"cheat-probe N", [&ran](const std::vector<std::string>& args,
                                                                     std::string& error) -> std::optional<ScriptAction> {
                                                 if (args.size() != 1) {
                                                     error = "one argument";
                                                     return std::nullopt;
                                                 }
                                                 return [&ran](ScriptContext&) { ++ran; };
                                             }});
    std::string error;
    auto steps = ParseScript("cheat-probe 5\n", "s.txt", error);
    ASSERT_TRUE(steps) << error;
    EXPECT_FALSE(ParseScript("cheat-probe\n", "s.txt", error));
    // The command supplies only its reason; the parser puts the file and line in front.
    EXPECT_EQ(error, "s.txt:1: one argument");
}

// --- playing ---

const char* kProbeLayout = R"({"root": {"name": "UI950_Probe", "children": [
  {"name": "BTN_ok", "position": [100, 200], "components": [
    {"type": "BoxCollider", "size": [120, 60]}, {"type": "Button", "onClick": "Btn_Click_Ok"}]},
  {"name": "Panel_a", "position": [-200, 0], "children": [
    {"name": "BTN_same", "components": [
      {"type": "BoxCollider", "size": [80, 80]}, {"type": "Button", "onClick": "Btn_Click_A"}]}]},
  {"name": "Panel_b", "position": [200, 0], "children": [
    {"name": "BTN_same", "components": [
      {"type": "BoxCollider", "size": [80, 80]}, {"type": "Button", "onClick": "Btn_Click_B"}]}]},
  {"name": "BTN_hidden", "active": false, "components": [
    {"type": "BoxCollider", "size": [80, 80]}, {"type": "Button", "onClick": "Btn_Click_Ok"}]},
  {"name": "Label_plain", "position": [0, -300]},
  {"name": "BTN_under", "position": [0, -500], "components": [
    {"type": "BoxCollider", "size": [80, 80]}, {"type": "Button", "onClick": "Btn_Click_Ok"}]},
  {"name": "Cover", "position": [0, -500], "components": [{"type": "BoxCollider", "size": [300, 300]}]}
]}})";

// Global because the button handlers below capture nothing. Fresh() empties it, so each run starts
// without clicks from the one before.
std::vector<std::string> gClicks;

class UI950_Probe : public UISingleton<UI950_Probe> {
public:
    UI950_Probe() {
        // The names must match the onClick entries of kProbeLayout. The two buttons called
        // BTN_same push different letters, so a test can tell which one was hit.
        RegisterMethod("Btn_Click_Ok", [] { gClicks.push_back("ok"); });
        RegisterMethod("Btn_Click_A", [] { gClicks.push_back("a"); });
        RegisterMethod("Btn_Click_B", [] { gClicks.push_back("b"); });
    }
};

// Records what the app tells its components and what keys it sees held.
class AppProbe : public engine::Component {
public:
    std::vector<bool> pauses;
    std::vector<bool> debugHeld;
    void OnApplicationPause(bool isPause) override { pauses.push_back(isPause); }
    // Adds one entry per update, so the number of true entries is the number of frames the key was
    // held.
    void Update() override { debugHeld.push_back(GetWorld()->Input().KeyHeld(engine::InputKind::DebugKey)); }
};

class ScriptRun : public ::testing::Test {
protected:
    // The order of these members matters. The world is given the backend's clock, the scripted
    // backend is built from the backend, player and world, and the loop from the world and
    // scripted backend. Members are destroyed in reverse, so each user goes before what it was
    // built from.
    std::unique_ptr<engine::HeadlessBackend> backendOwned;
    std::unique_ptr<engine::World> worldOwned;
    // Not owned here: it points into the current world and is replaced whenever Fresh() builds
    // another.
    AppProbe* probe = nullptr;
    std::unique_ptr<ScriptPlayer> player;
    std::unique_ptr<ScriptedBackend> scripted;
    std::unique_ptr<engine::MainLoop> loop;

    engine::HeadlessBackend& backend() { return *backendOwned; }
    engine::World& world() { return *worldOwned; }

    void SetUp() override {
        // Screens ask this hook for their layout, so the probe screen comes from kProbeLayout and
        // needs no asset files.
        ScreenHooks::Loader() = [](const std::string& name, std::shared_ptr<ResObj> holder) { return Load(name, holder); };
        Fresh();
    }
    void TearDown() override {
        loop.reset();
        worldOwned.reset();
        // The hook outlives the fixture, so it is cleared to keep this loader from serving later
        // tests.
        ScreenHooks::Loader() = nullptr;
    }
    // A new world: a run that ended cannot go on.
    void Fresh() {
        gClicks.clear();
        loop.reset();
        scripted.reset();
        worldOwned.reset();
        // Assigning here destroys the old backend, whose clock the old world was given. That is
        // why the world is released first.
        backendOwned = std::make_unique<engine::HeadlessBackend>();
        worldOwned = std::make_unique<engine::World>(&backendOwned->GetClock());
        engine::UiRoot::Ensure(world());
        probe = world().CreateObject("Probe")->AddComponent<AppProbe>();
    }

    // The parameters are taken by value because this is a coroutine: its frame keeps its own
    // copies, while references could dangle after the first yield.
    static engine::FrameTask Load(std::string name, std::shared_ptr<ResObj> holder) {
        co_yield engine::NextFrame{};
        // Other names leave the holder as it was, so only the probe screen receives a layout.
        if (name == "UI950_Probe") holder->loadedObj = std::make_shared<engine::LayoutPrefab>(kProbeLayout, name);
    }

    // Plays `text`; returns the frames run (at most `maxFrames`).
    std::int64_t Play(const std::string& text, std::int64_t maxFrames = 2000) {
        std::string error;
        auto steps = ParseScript(text, "t.txt", error);
        EXPECT_TRUE(steps) << error;
        // ASSERT macros need a function returning void, so a bad script is reported by EXPECT and
        // this check keeps the empty result from being dereferenced.
        if (!steps) return 0;
        // The player stays in the fixture after the loop ends, so tests can read its exit code and
        // failure text.
        player = std::make_unique<ScriptPlayer>(std::move(*steps), nullptr);
        scripted = std::make_unique<ScriptedBackend>(backend(), *player, world());
        loop = std::make_unique<engine::MainLoop>(world(), *scripted);
        return loop->Run(maxFrames);
    }
    void ShowProbe() {
        UI950_Probe::Inst()->Show(true);
        // The loader yields a frame before it fills the holder, so the screen can't be ready
        // straight after Show(). Five steps leave room for that.
        for (int i = 0; i < 5; ++i) world().Step();
        ASSERT_TRUE(UI950_Probe::Inst()->IsLoaded());
    }
};

TEST_F(ScriptRun, TheScriptEndsTheRunWhenItIsDone) {
    const auto frames = Play("frames 10\n");
    EXPECT_TRUE(player->Finished());
    EXPECT_EQ(player->ExitCode(), 0);
    EXPECT_TRUE(world().QuitRequested());
    // The ten frames asked for and one more, in which the run ends.
    EXPECT_EQ(frames, 11);
}

TEST_F(ScriptRun, WaitCountsRealSecondsAtTheFixedStep) {
    const auto frames = Play("wait 1\n");
    // One second at 60 steps a second is 60 frames, plus the same closing frame as above.
    EXPECT_EQ(frames, 61);
}

TEST_F(ScriptRun, PauseAndResumeReachTheComponentsAndFrameTimeStandsStill) {
    Play("frames 2\npause\nwait 2\nresume\nframes 2\n");
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    // The tolerance allows three to seven frames. Had the paused wait counted, it would have added
    // about 120. The wait itself must run on real seconds, or the script would never get to its
    // resume line.
    EXPECT_NEAR(world().Times().frameTime, 5.0 / 60.0, 2.0 / 60.0);  // the paused two seconds did not count
}

TEST_F(ScriptRun, ThePlatformsOwnPauseIsLeftOutOfAScriptedRun) {
    // Queued before the loop starts, so the platform's pause is already waiting when the script
    // begins. Only the script's own pause line may reach the components.
    backend().Queue(engine::InputEvent::Key(engine::InputKind::Pause));
    Play("frames 5\n");
    EXPECT_TRUE(probe->pauses.empty());
}

TEST_F(ScriptRun, HoldKeepsTheKeyDownForItsTime) {
    Play("hold debug 0.5\nframes 10\n");
    const auto held = std::count(probe->debugHeld.begin(), probe->debugHeld.end(), true);
    // Half a second at 60 frames a second is 30 updates, give or take one at the edges.
    EXPECT_NEAR(static_cast<double>(held), 30.0, 1.0);
    // The ten frames after the hold give updates in which the key must be up again.
    EXPECT_FALSE(probe->debugHeld.back());
}

TEST_F(ScriptRun, TapAndClickGoThroughTheUiToTheButtons) {
    ShowProbe();
    // The tap hits BTN_ok by its layout position and the first click hits it by name, giving "ok"
    // twice. The path through Panel_b picks the second BTN_same. The bare name finds the one under
    // Panel_a, which comes first in the layout.
    Play("tap 100 200\nclick UI950_Probe/BTN_ok\nclick UI950_Probe/Panel_b/BTN_same\nclick UI950_Probe/BTN_same\n");
    EXPECT_EQ(player->ExitCode(), 0) << player->Failure();
    EXPECT_EQ(gClicks, (std::vector<std::string>{"ok", "ok", "b", "a"}));
}

TEST_F(ScriptRun, AClickThatCannotBeDoneEndsTheRunWithCode2) {
    struct Case {
        std::string target;
        std::string mentions;
    };
    // The rows follow the layout: BTN_hidden is inactive, Label_plain has no collider, and
    // BTN_under's 80 by 80 box shares its centre with the 300 by 300 box of Cover. The last row
    // names a screen that was never shown.
    const std::vector<Case> cases = {
        {"UI950_Probe/BTN_nothing", "no object UI950_Probe/BTN_nothing"},
        {"UI950_Probe/BTN_hidden", "is hidden"},
        {"UI950_Probe/Label_plain", "has no touch area"},
        {"UI950_Probe/BTN_under", "is covered by"},
        {"UI999_Gone/BTN_ok", "no screen UI999_Gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        Fresh();
        ShowProbe();
        Play("frames 1\nclick " + c.target + "\nframes 100\n");
        EXPECT_EQ(player->ExitCode(), kScriptBadStep);
        EXPECT_EQ(player->Failure().rfind("t.txt:2: cannot click " + c.target, 0), 0u) << player->Failure();
        EXPECT_NE(player->Failure().find(c.mentions), std::string::npos) << player->Failure();
        // The hidden and covered buttons would push "ok" if the click went through in spite of the
        // reported failure.
        EXPECT_TRUE(gClicks.empty());
    }
}

TEST_F(ScriptRun, AHiddenScreenCannotBeClicked) {
    ShowProbe();
    // Here the whole screen is hidden after loading, so the reason must name the screen and not
    // the button.
    UI950_Probe::Inst()->Show(false);
    Play("click UI950_Probe/BTN_ok\n");
    EXPECT_EQ(player->ExitCode(), kScriptBadStep);
    EXPECT_NE(player->Failure().find("screen UI950_Probe is hidden"), std::string::npos);
}

TEST_F(ScriptRun, ExpectScreenPassesOnAVisibleScreenAndEndsWithCode3Otherwise) {
    ShowProbe();
    Play("expect-screen UI950_Probe\nframes 3\n");
    EXPECT_EQ(player->ExitCode(), 0) << player->Failure();
    Fresh();
    ShowProbe();
    UI950_Probe::Inst()->Show(false);
    Play("expect-screen UI950_Probe\nframes 3\n");
    EXPECT_EQ(player->ExitCode(), kScriptExpectFailed);
    EXPECT_NE(player->Failure().find("t.txt:1: screen UI950_Probe is not visible"), std::string::npos);
    Fresh();
    // This world never showed the title screen. Playing on past the failure would take more than
    // 500 frames, so a count below 10 proves the early stop.
    const auto frames = Play("frames 2\nexpect-screen UI003_Title\nframes 500\n");
    EXPECT_EQ(player->ExitCode(), kScriptExpectFailed);
    EXPECT_LT(frames, 10);  // the run stops at the failing line
}

TEST_F(ScriptRun, LanguageIsStoredInThePreferences) {
    // The store is opened on a file in the temporary folder, so the languages written below don't
    // land in real preferences.
    engine::PrefStore::Instance().Open((std::filesystem::path(::testing::TempDir()) / "brx_script_prefs.json").string());
    for (const auto& [word, language] : {std::pair{"tw", ELanguage::Taiwan}, std::pair{"cn", ELanguage::China},
                                         std::pair{"jp", ELanguage::Japan}, std::pair{"en", ELanguage::English}}) {
        Fresh();
        Play(std::string("language ") + word + "\n");
        EXPECT_EQ(GPrefs::Language(), language) << word;
    }
}

TEST_F(ScriptRun, AScreenshotWithoutAWindowIsAFailedStep) {
    Play("screenshot shot.png\n");
    // A step that can't be carried out ends with this code, while an unmet expect-screen has its
    // own, so a caller can tell the two apart.
    EXPECT_EQ(player->ExitCode(), kScriptBadStep);
    EXPECT_NE(player->Failure().find("need the window"), std::string::npos);
}

}  // namespace
}  // namespace brindlex
