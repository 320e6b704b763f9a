#pragma once
// Sign-in and achievements on the Play Games service, and the custom-event
// analytics service, as one static class. The services are reached through
// the current ServiceHub; every answer arrives later on the main thread
// (the hub is ticked by the frame loop), never from inside a call.
//
// The Play Games part (PlayUtil.cpp) keeps a record of completed achievements
// so that each is reported once; the record is rebuilt after each sign-in and
// is not stored by the game. The analytics part is in PlayUtil_Analytics.cpp.

#include <functional>
#include <map>
#include <string>

#include "rules/GEnums.h"

namespace brindlex {

class PlayUtil {
public:
    using Callback = std::function<void()>;

    // --- Play Games ---
    // Default client configuration, debug log on, activated, then SignIn().
    // Called once at start-up, before the logo screen.
    static void Initialize();
    static bool IsSignedIn();
    // Signed in already: logs and runs the callback at once. Otherwise asks
    // the service; on success loads the achievements, then runs the callback.
    // A failed sign-in only logs (the callback is dropped).
    static void SignIn(Callback successCallback = nullptr);
    // Replaces the record with the service's list when it answers.
    static void LoadAchievements();
    static bool IsAchievementCompleted(const std::string& achievementID);
    // Nothing for a completed id; signed out: one sign-in first.
    static void UnlockAchievement(const std::string& achievementID);
    // Sends the analytics event and reports 100 percent for the id.
    static void ReportProgress(const std::string& achievementID);
    // The service's achievements list; signed out: sign-in first.
    static void ShowAchievementsUI();
    // Does nothing: the service keeps its achievements.
    static void ResetAchievements();

    // The record: achievement id -> completed.
    static const std::map<std::string, bool>& AchievementDic();
    // Forgets the record (a new hub, tests).
    static void ResetState();

    // --- custom-event analytics (PlayUtil_Analytics.cpp) ---
    static void SendEnterBossStageAnalyticst();
    static void SendGoldPurchaseAnalytics(int idx);
    static void SendDiamondPurchaseAnalytics(int idx);
    static void SendQuitGameAnalytics();
    // Event named after the type; a non-empty parameter goes under "Achievement ID"
    // (Achievement), "Game Pause" (Pause) or "" (the others).
    static void SendAnalytics(EAnalyticsType analyticsType, const std::string& eventParameter);
    // The custom-event service's user id (the device's unique id, at start-up).
    static void SetUserId(const std::string& userId);
};

}  // namespace brindlex
