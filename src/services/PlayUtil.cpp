// The Play Games part of PlayUtil: sign-in, the achievement record, reports
// and the achievements list. Every answer arrives in a later frame through
// the hub; several reports may be in flight at once, each with its own id.

#include "services/PlayUtil.h"

#include <utility>

#include "debug/DebugGUI.h"
#include "engine/Log.h"
#include "services/ServiceHub.h"

namespace brindlex {

namespace {

// The record belongs to the service of one hub: another hub starts it afresh.
std::map<std::string, bool>& Dic() {
    static std::map<std::string, bool> dic;
    static std::uint64_t owner = 0;
    // Compared on each access, so no caller has to reset the record when the hub changes: entries
    // made under generation 1 are dropped by the first access under generation 2.
    if (owner != ServiceHub::Generation()) {
        dic.clear();
        owner = ServiceHub::Generation();
    }
    return dic;
}

void Log(const std::string& text) { DebugGUI::Inst().Log(text); }

// The service of this run; null (logged) without a hub.
IPlayGames* Service() {
    ServiceHub* hub = ServiceHub::Current();
    if (hub && hub->playGames) return hub->playGames.get();
    engine::Log::Warning("PlayUtil: no Play Games service in this run");
    return nullptr;
}

}  // namespace

void PlayUtil::Initialize() {
    IPlayGames* service = Service();
    if (!service) return;
    service->Initialize();
    SignIn(nullptr);
}

// Asks the hub directly instead of through Service(), so a run without a hub or Play Games service
// gives false with no warning logged.
bool PlayUtil::IsSignedIn() {
    ServiceHub* hub = ServiceHub::Current();
    return hub && hub->playGames && hub->playGames->IsAuthenticated();
}

void PlayUtil::SignIn(Callback successCallback) {
    if (IsSignedIn()) {
        Log("Already authenticated");
        if (successCallback) successCallback();
        return;
    }
    IPlayGames* service = Service();
    if (!service) return;
    // The callback is moved into the answer handler because the answer comes after SignIn has
    // returned.
    service->Authenticate([callback = std::move(successCallback)](bool ok) {
        if (!ok) {
            Log("[PlayUtil] Failed to authenticate");
            return;
        }
        Log("[PlayUtil] Authenticate success");
        // This only sends the request. The callback below runs before the list has arrived, so it
        // must not count on a refreshed record.
        LoadAchievements();
        if (callback) callback();
    });
}

void PlayUtil::LoadAchievements() {
    IPlayGames* service = Service();
    if (!service) return;
    service->LoadAchievements([](std::optional<std::vector<PlayGamesAchievement>> list) {
        // Cleared before the answer is looked at: a failed or empty load also leaves the record
        // empty, and every id then counts as not completed.
        Dic().clear();
        if (!list || list->empty()) {
            Log("[PlayUtil] No achievements");
            return;
        }
        for (const auto& a : *list) Dic()[a.id] = a.completed;
    });
}

// An id missing from the record counts as not completed. The lookup uses find because operator[]
// would add the id.
bool PlayUtil::IsAchievementCompleted(const std::string& achievementID) {
    const auto it = Dic().find(achievementID);
    return it != Dic().end() && it->second;
}

void PlayUtil::UnlockAchievement(const std::string& achievementID) {
    if (IsAchievementCompleted(achievementID)) return;
    if (IsSignedIn()) {
        ReportProgress(achievementID);
        return;
    }
    Log("[PlayUtil] No authenticated");
    // The id is captured by copy, as the caller's string may be gone when the sign-in answers. If
    // the sign-in fails, this unlock is dropped and the record stays unchanged.
    SignIn([achievementID] { ReportProgress(achievementID); });
}

void PlayUtil::ReportProgress(const std::string& achievementID) {
    // Sent before the service is looked up, so the event does not depend on there being a Play
    // Games service or on the report succeeding.
    SendAnalytics(EAnalyticsType::Achievement, achievementID);
    IPlayGames* service = Service();
    if (!service) return;
    service->ReportProgress(achievementID, 100.0, [achievementID](bool ok) {
        if (!ok) {
            Log("[PlayUtil] Failed to report progress");
            return;
        }
        Log("[PlayUtil] Report progress success");
        // Marked only once the service has confirmed. After a failed report the id stays open, and
        // the next UnlockAchievement for it reports again.
        Dic()[achievementID] = true;
    });
}

void PlayUtil::ShowAchievementsUI() {
    if (IsSignedIn()) {
        if (IPlayGames* service = Service()) service->ShowAchievementsUI();
        return;
    }
    Log("[PlayUtil] No authenticated");
    // The service is looked up again when the answer comes, not captured now, so the handler holds
    // no pointer that could outlive its hub.
    SignIn([] {
        if (IPlayGames* service = Service()) service->ShowAchievementsUI();
    });
}

void PlayUtil::ResetAchievements() {}

// A reference to the live record, not a snapshot: later answers change what the caller sees
// through it.
const std::map<std::string, bool>& PlayUtil::AchievementDic() { return Dic(); }

void PlayUtil::ResetState() { Dic().clear(); }

}  // namespace brindlex
