// The local Play Games service: sign-in and reports succeed or fail as set,
// completed achievements outlive the run in a crash-safe file, and the list
// opens over the game and closes with its button or the back key.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ServiceFixture.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/InputEvent.h"
#include "services/PlayGamesOverlay.h"
#include "services/PlayGamesRecord.h"

namespace brindlex {
namespace {

// Works on the service of the hub that MakeHub built last. The ids come from default settings, so
// they match a hub whose achievement list was left alone.
class LocalPlayGamesTest : public test::ServiceFixture {
protected:
    const std::vector<std::string> ids = ServiceSettings{}.playGames.achievementIds;

    // Signs in through the service itself and waits for the answer.
    bool SignIn() {
        std::optional<bool> answer;
        // The callback writes to a local variable, so the answer has to arrive during Settle,
        // before this function returns.
        Games().Authenticate([&](bool ok) { answer = ok; });
        Settle();
        // A missing answer counts as a refusal here. Report keeps the two apart.
        return answer.value_or(false);
    }
    // Gives back an empty optional when no answer came, so a comparison with false also proves
    // that the callback was called.
    std::optional<bool> Report(const std::string& id, double percent = 100.0) {
        std::optional<bool> answer;
        Games().ReportProgress(id, percent, [&](bool ok) { answer = ok; });
        Settle();
        return answer;
    }
    std::string RecordPath() const { return dir.File(PlayGamesRecord::kFileName); }
};

TEST_F(LocalPlayGamesTest, SignInAnswersAfterItsDelayAsSet) {
    ServiceSettings s;
    s.playGames.signInDelay = 0.5;
    MakeHub(s);
    Games().Initialize();
    std::optional<bool> answer;
    Games().Authenticate([&](bool ok) { answer = ok; });
    Frames(4);  // 0.4 s
    EXPECT_FALSE(answer.has_value());
    // Two more frames make 0.6 s, past the 0.5 s delay; at 0.4 s there was still no answer.
    Frames(2);
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(Games().IsAuthenticated());

    Games().SignOut();
    // Behaviour changes the running service, so the refusal is tried without building a new hub.
    // The sign-out comes first so that the result cannot be left over from the earlier success.
    Games().Behaviour().signInSucceeds = false;
    EXPECT_FALSE(SignIn());
    EXPECT_FALSE(Games().IsAuthenticated());
}

TEST_F(LocalPlayGamesTest, SignInBeforeInitialiseFails) {
    MakeHub();
    EXPECT_FALSE(SignIn());
    // The same service signs in once it is initialised: the refused attempt leaves nothing behind
    // that blocks a later one.
    Games().Initialize();
    EXPECT_TRUE(SignIn());
}

TEST_F(LocalPlayGamesTest, AFullReportCompletesAndIsRememberedAcrossRuns) {
    MakeHub();
    Games().Initialize();
    ASSERT_TRUE(SignIn());
    // A report of 50 percent is accepted, hence the true, but it does not complete the
    // achievement. The full report below does.
    EXPECT_EQ(Report(ids[3], 50.0), true);
    EXPECT_FALSE(Games().Record().IsCompleted(ids[3]));
    EXPECT_EQ(Report(ids[3]), true);
    EXPECT_TRUE(Games().Record().IsCompleted(ids[3]));

    // The new hub works in the same folder, so the completion can reach it through the record
    // file.
    MakeHub();  // the next run
    Games().Initialize();
    ASSERT_TRUE(SignIn());
    std::optional<std::vector<PlayGamesAchievement>> list;
    Games().LoadAchievements([&](auto l) { list = std::move(l); });
    Settle();
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), ids.size());
    // The list follows the order of the settings and includes the open achievements, so index 3 is
    // the one entry expected to be completed.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ((*list)[i].id, ids[i]);
        EXPECT_EQ((*list)[i].completed, i == 3) << i;
    }
}

// One row of conditions for a report. Each case below breaks exactly one of them and keeps the
// other two, so the refusal can be put down to that one.
struct FailedReportCase {
    const char* name;
    bool signedIn;
    bool reportSucceeds;
    bool knownId;
};

class LocalPlayGamesFailedReport : public LocalPlayGamesTest,
                                   public ::testing::WithParamInterface<FailedReportCase> {};

TEST_P(LocalPlayGamesFailedReport, AnswersNoAndCompletesNothing) {
    const FailedReportCase& c = GetParam();
    ServiceSettings s;
    s.playGames.reportSucceeds = c.reportSucceeds;
    MakeHub(s);
    Games().Initialize();
    if (c.signedIn) {
        ASSERT_TRUE(SignIn());
    }
    const std::string id = c.knownId ? ids[0] : "CgkIunknown";
    // Expects a real "no": a report that was never answered would give an empty optional and fail
    // here.
    EXPECT_EQ(Report(id), false);
    EXPECT_FALSE(Games().Record().IsCompleted(id));
    // A refused report does not even write an empty record, so the file must not exist at all.
    EXPECT_FALSE(engine::fs_util::FileExists(RecordPath()));
}

// The name becomes the end of the test's name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LocalPlayGamesFailedReport,
                         ::testing::Values(FailedReportCase{"SignedOut", false, true, true},
                                           FailedReportCase{"FailureSetting", true, false, true},
                                           FailedReportCase{"UnknownId", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalPlayGamesTest, ListIsMissingWhileSignedOut) {
    MakeHub();
    Games().Initialize();
    // A separate flag is needed because an optional that was never assigned looks the same as one
    // that was answered empty.
    bool answered = false;
    std::optional<std::vector<PlayGamesAchievement>> list;
    Games().LoadAchievements([&](auto l) {
        answered = true;
        list = std::move(l);
    });
    Settle();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(list.has_value());
}

TEST_F(LocalPlayGamesTest, ATruncatedRecordIsSetAsideAndGivesAnEmptyRecord) {
    const std::string good = R"({"completed": [")" + ids[0] + R"(", ")" + ids[1] + R"("]})";
    // Half of the text ends before the closing brackets, so it cannot be read as JSON, whichever
    // ids it still holds.
    const std::string torn = good.substr(0, good.size() / 2);
    test::WriteBytes(RecordPath(), {torn.begin(), torn.end()});
    MakeHub();
    Games().Initialize();
    // The capture starts after Initialize, so the message about the damage has to be logged later,
    // once the sign-in is under way.
    engine::LogCapture log;
    ASSERT_TRUE(SignIn());
    EXPECT_TRUE(Games().Record().Completed().empty());
    EXPECT_TRUE(log.Contains("damaged file")) << "the torn record is logged";
    EXPECT_FALSE(engine::fs_util::FileExists(RecordPath()));
    // The next completion writes a whole new file.
    EXPECT_EQ(Report(ids[2]), true);
    // A second record object reads the file again, which shows what is on disk and not what the
    // service holds in memory. The two ids of the torn file do not come back.
    PlayGamesRecord reread(RecordPath());
    reread.Load();
    EXPECT_EQ(reread.Completed(), std::set<std::string>{ids[2]});
}

TEST_F(LocalPlayGamesTest, AFlushedButUnrenamedRecordIsFinishedOnLoad) {
    const std::string good = R"({"completed": [")" + ids[5] + R"("]})";
    // Only the temporary file exists, as after a stop between writing it and renaming it. Load has
    // to take its content and also put the file under its real name.
    test::WriteBytes(engine::fs_util::TempPathFor(RecordPath()), {good.begin(), good.end()});
    PlayGamesRecord record(RecordPath());
    record.Load();
    EXPECT_TRUE(record.IsCompleted(ids[5]));
    EXPECT_TRUE(engine::fs_util::FileExists(RecordPath()));
}

TEST_F(LocalPlayGamesTest, TheListOpensOverTheGameOnlyWhenSignedIn) {
    MakeHub();
    Games().Initialize();
    Games().ShowAchievementsUI();
    EXPECT_FALSE(Games().IsAchievementsUIOpen());
    EXPECT_TRUE(Logged("[PlayGames] achievements list needs a signed-in player"));

    ASSERT_TRUE(SignIn());
    ASSERT_EQ(Report(ids[0]), true);
    Games().ShowAchievementsUI();
    ASSERT_TRUE(Games().IsAchievementsUIOpen());
    auto* overlay = world.FindObjectOfType<PlayGamesOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(ServiceOverlay::AnyShown(world));
    // The default settings list 25 achievements and one was reported above. The plate counts
    // completed ones but has a row for all 25.
    EXPECT_EQ(overlay->CountLabel()->Text(), "1 of 25 unlocked");
    EXPECT_EQ(overlay->Rows()->ChildCount(), 25u);
    // Rows are named by their index, so the path "0/Sprite_done" means the mark inside the first
    // row. Row 0 belongs to the completed ids[0], row 1 to an open one.
    EXPECT_NE(overlay->Rows()->FindChild("0/Sprite_done"), nullptr);
    EXPECT_NE(overlay->Rows()->FindChild("1/Sprite_open"), nullptr);
    // Asking again while it is open opens no second list.
    Games().ShowAchievementsUI();
    EXPECT_EQ(world.FindObjectsOfType<PlayGamesOverlay>().size(), 1u);
}

TEST_F(LocalPlayGamesTest, TheBackKeyOrTheCloseButtonClosesTheList) {
    MakeHub();
    Games().Initialize();
    ASSERT_TRUE(SignIn());
    EXPECT_FALSE(hub->HandleBackKey()) << "nothing open: the key is the game's";

    Games().ShowAchievementsUI();
    ASSERT_TRUE(Games().IsAchievementsUIOpen());
    // The hub closes the list within the call, with no frame in between, and answers true so that
    // the game leaves the key alone.
    EXPECT_TRUE(hub->HandleBackKey());
    EXPECT_FALSE(Games().IsAchievementsUIOpen());
    Frames(1);
    // With the list gone the key goes back to the game; an answer of true here would swallow it.
    EXPECT_FALSE(hub->HandleBackKey());

    // The key as the player presses it, seen by the list itself.
    Games().ShowAchievementsUI();
    ASSERT_TRUE(Games().IsAchievementsUIOpen());
    // This key goes through the world's input queue and not through the hub, so a frame has to run
    // before the list sees it.
    world.Input().Push(engine::InputEvent::Key(engine::InputKind::BackKey));
    Frames(1);
    EXPECT_FALSE(Games().IsAchievementsUIOpen());

    Games().ShowAchievementsUI();
    auto* overlay = world.FindObjectOfType<PlayGamesOverlay>();
    ASSERT_NE(overlay, nullptr);
    // The click handler is called directly, without a pointer event, and the list is closed by the
    // time it returns.
    overlay->CloseButton()->GetComponent<engine::Button>()->OnPointerClick();
    EXPECT_FALSE(Games().IsAchievementsUIOpen());
}

}  // namespace
}  // namespace brindlex
