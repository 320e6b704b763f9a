/*
 * Plays the service from settings and a local record. Calls that take a callback fix part of their
 * outcome at once, then queue the rest through Later, so callbacks run from the AnswerQueue.
 * Authenticate has to succeed before lists, reports or the overlay work, and it needs Initialize
 * first. The record is read at the first successful sign-in, and both List and the overlay draw on
 * it.
 */
#include "services/LocalPlayGames.h"

#include <algorithm>

#include "debug/DebugGUI.h"
#include "services/PlayGamesOverlay.h"

namespace brindlex {

namespace {
void ServiceLog(const std::string& text) { DebugGUI::Inst().Log("[PlayGames] " + text); }
}  // namespace

LocalPlayGames::LocalPlayGames(PlayGamesSettings settings, std::string recordPath, AnswerQueue& answers)
    : mSettings(std::move(settings)), mRecord(std::move(recordPath)), mAnswers(answers) {}

LocalPlayGames::~LocalPlayGames() { ServiceOverlay::Remove(mOverlay.Get()); }

void LocalPlayGames::Later(double delay, std::function<void()> answer) {
    // The queue can outlive this object, and the queued answers capture this. The weak pointer
    // expires with mAlive, so a late answer is skipped instead of touching a destroyed service.
    mAnswers.After(delay, [alive = std::weak_ptr<char>(mAlive), answer = std::move(answer)] {
        if (!alive.expired()) answer();
    });
}

void LocalPlayGames::Initialize() {
    // The local service has no client configuration beyond its defaults.
    mInitialized = true;
    ServiceLog("client configured with defaults, debug log on, active as the social service");
}

void LocalPlayGames::Authenticate(Answer done) {
    ++mAuthenticateCalls;
    // Decided now and captured: changing signInSucceeds during the delay does not alter this
    // answer.
    const bool ok = mInitialized && mSettings.signInSucceeds;
    if (!mInitialized) ServiceLog("authenticate before initialise");
    Later(mSettings.signInDelay, [this, ok, done = std::move(done)] {
        if (ok) {
            // Loaded once only, so signing out and in again keeps the record already in memory.
            if (!mRecordLoaded) {
                mRecord.Load();
                mRecordLoaded = true;
            }
            mAuthenticated = true;
        }
        // Called after mAuthenticated is set, so the callback can go straight on to load or report
        // achievements.
        if (done) done(ok);
    });
}

bool LocalPlayGames::Known(const std::string& id) const {
    return std::find(mSettings.achievementIds.begin(), mSettings.achievementIds.end(), id) !=
           mSettings.achievementIds.end();
}

std::vector<PlayGamesAchievement> LocalPlayGames::List() const {
    std::vector<PlayGamesAchievement> list;
    for (const auto& id : mSettings.achievementIds) list.push_back({id, mRecord.IsCompleted(id)});
    return list;
}

void LocalPlayGames::LoadAchievements(AchievementsAnswer done) {
    const bool signedIn = mAuthenticated;
    Later(mSettings.reportDelay, [this, signedIn, done = std::move(done)] {
        if (!done) return;
        if (!signedIn) {
            ServiceLog("achievements asked for without a signed-in player");
            done(std::nullopt);
            return;
        }
        // The list is built when the answer runs, so a completion recorded during the delay is
        // included, although the sign-in state is the one from the call.
        done(List());
    });
}

void LocalPlayGames::ReportProgress(const std::string& achievementId, double percent, Answer done) {
    ++mReportCalls;
    const bool signedIn = mAuthenticated;
    const bool succeeds = mSettings.reportSucceeds;
    Later(mSettings.reportDelay, [this, achievementId, percent, signedIn, succeeds, done = std::move(done)] {
        bool ok = signedIn && succeeds;
        if (!signedIn) ServiceLog("progress reported without a signed-in player");
        if (ok && !Known(achievementId)) {
            ServiceLog("progress reported for an achievement the game does not have");
            ok = false;
        }
        // A lower percentage is not stored: a report of 50 for a known id answers true and leaves
        // the record as it was. At 100 or more the answer is whatever Complete returns.
        if (ok && percent >= 100.0) ok = mRecord.Complete(achievementId);
        if (done) done(ok);
    });
}

void LocalPlayGames::ShowAchievementsUI() {
    if (!mAuthenticated) {
        ServiceLog("achievements list needs a signed-in player");
        return;
    }
    PlayGamesOverlay* overlay = ServiceOverlay::Ensure(mOverlay, PlayGamesOverlay::kObjectName);
    if (!overlay) return;
    overlay->ShowList(List());
}

bool LocalPlayGames::CloseAchievementsUI() {
    PlayGamesOverlay* overlay = mOverlay.Get();
    // False tells the caller that nothing was closed, so a back key can be used for something
    // else.
    if (!overlay || !overlay->IsShown()) return false;
    overlay->Close();
    return true;
}

bool LocalPlayGames::IsAchievementsUIOpen() const {
    const PlayGamesOverlay* overlay = mOverlay.Get();
    return overlay && overlay->IsShown();
}

}  // namespace brindlex
