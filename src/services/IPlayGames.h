#pragma once
// The Play Games service as the game uses it: authenticate the local user,
// load their achievements, report progress, show the service's own list.
// Every answer comes later, on the main thread, through the frame loop.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brindlex {

struct PlayGamesAchievement {
    std::string id;
    bool completed = false;
};

class IPlayGames {
public:
    using Answer = std::function<void(bool ok)>;
    // nullopt: the service gave no list.
    using AchievementsAnswer = std::function<void(std::optional<std::vector<PlayGamesAchievement>>)>;

    virtual ~IPlayGames() = default;

    // Client configuration with its defaults, the service's debug log on,
    // made the platform's social service.
    virtual void Initialize() = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(Answer done) = 0;
    virtual void LoadAchievements(AchievementsAnswer done) = 0;
    // percent 100 completes the achievement.
    virtual void ReportProgress(const std::string& achievementId, double percent, Answer done) = 0;
    // Opens the service's achievements list over the game.
    virtual void ShowAchievementsUI() = 0;
    // Closes an open list (the back key); true when one was open.
    virtual bool CloseAchievementsUI() = 0;
    virtual bool IsAchievementsUIOpen() const = 0;
};

}  // namespace brindlex
