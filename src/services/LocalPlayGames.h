#pragma once
// The Play Games service played locally: sign-in succeeds or fails by
// setting, completed achievements are kept in playgames.json (see
// PlayGamesRecord), a 100 percent report completes one, and the list is an
// overlay over the game. Every answer comes through the AnswerQueue after the
// configured delay; the outcome is the setting at the time of the call.

#include <functional>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "services/AnswerQueue.h"
#include "services/IPlayGames.h"
#include "services/PlayGamesRecord.h"
#include "services/ServiceSettings.h"

namespace brindlex {

class PlayGamesOverlay;

class LocalPlayGames final : public IPlayGames {
public:
    LocalPlayGames(PlayGamesSettings settings, std::string recordPath, AnswerQueue& answers);
    ~LocalPlayGames() override;

    // What the service does with the next calls (tests and players change it).
    PlayGamesSettings& Behaviour() { return mSettings; }

    void Initialize() override;
    bool IsAuthenticated() const override { return mAuthenticated; }
    void Authenticate(Answer done) override;
    void LoadAchievements(AchievementsAnswer done) override;
    void ReportProgress(const std::string& achievementId, double percent, Answer done) override;
    void ShowAchievementsUI() override;
    bool CloseAchievementsUI() override;
    bool IsAchievementsUIOpen() const override;

    // The player signs out in the service's own screens.
    void SignOut() { mAuthenticated = false; }
    const PlayGamesRecord& Record() const { return mRecord; }
    // Calls received, for tests that count what reached the service.
    int AuthenticateCalls() const { return mAuthenticateCalls; }
    int ReportCalls() const { return mReportCalls; }

private:
    // Queues an answer that is dropped if this service is gone by then.
    void Later(double delay, std::function<void()> answer);
    std::vector<PlayGamesAchievement> List() const;
    bool Known(const std::string& id) const;

    PlayGamesSettings mSettings;
    PlayGamesRecord mRecord;
    AnswerQueue& mAnswers;
    bool mInitialized = false;
    bool mAuthenticated = false;
    bool mRecordLoaded = false;
    int mAuthenticateCalls = 0;
    int mReportCalls = 0;
    engine::Handle<PlayGamesOverlay> mOverlay;
    std::shared_ptr<char> mAlive = std::make_shared<char>(0);
};

}  // namespace brindlex
