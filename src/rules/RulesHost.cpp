/*
 * Holds the process-wide registry through which the rules reach messages, screens, saving and
 * other services. A getter returns the installed pointer's object or, when that pointer is null, a
 * built-in stand-by kept in the same Services object, so callers never have to test for null. The
 * stand-bys for language and random numbers do real work, while the others drop the call and log
 * one warning.
 */
#include "rules/RulesHost.h"

#include <atomic>

#include "engine/Log.h"
#include "engine/Random.h"
#include "persist/GPrefs.h"

namespace brindlex {
namespace {

void WarnOnce(std::atomic<bool>& warned, const char* what) {
    // exchange sets the flag and returns its old value in one atomic step, so of several threads
    // arriving together just one logs.
    if (!warned.exchange(true)) engine::Log::Warning("rules: no ", what, " installed; calls are ignored");
}

class NullMessages final : public IRulesMessages {
public:
    void ShowMsg(const std::string&, const std::string&, EMsgKind) override { WarnOnce(mWarned, "message box"); }
    // Neither callback is run, so code that continues in onYes or onNo does not go on without an
    // installed message box.
    void ShowTwoBtnMsg(const std::string&, const std::string&, EMsgKind, std::function<void()>,
                       std::function<void()>) override {
        WarnOnce(mWarned, "message box");
    }
    std::atomic<bool> mWarned{false};
};

class NullScreens final : public IRulesScreens {
public:
    // The comma logs first and then yields false, so to the rules a missing screen service looks
    // like a screen that is not showing.
    bool IsMainScreenVisible() override { return Warn(), false; }
    void MainScreenSetCoin() override { Warn(); }
    void MainScreenCheckAchievementGotNew() override { Warn(); }
    bool IsOpeningVisible() override { return Warn(), false; }
    bool IsEndingVisible() override { return Warn(), false; }
    bool IsAlbumVisible() override { return Warn(), false; }
    void AlbumSetPageData() override { Warn(); }
    void Warn() { WarnOnce(mWarned, "screen access"); }
    std::atomic<bool> mWarned{false};
};

class NullPlayGames final : public IRulesPlayGames {
public:
    void UnlockAchievement(const std::string&) override { WarnOnce(mWarned, "Play Games service"); }
    std::atomic<bool> mWarned{false};
};

class NullSaveGame final : public IRulesSaveGame {
public:
    void SaveGameData() override { WarnOnce(mWarned, "save manager"); }
    std::atomic<bool> mWarned{false};
};

class NullUrlOpener final : public IRulesUrlOpener {
public:
    void OpenURL(const std::string&) override { WarnOnce(mWarned, "URL opener"); }
    std::atomic<bool> mWarned{false};
};

// The stored display language of the player's preferences.
class PrefsLanguage final : public IRulesLanguage {
public:
    // Asks GPrefs on each call and caches nothing here.
    ELanguage GetLanguage() override { return GPrefs::Language(); }
};

// The engine's random source: a seeded run (--seed, tests) rolls the same numbers every time.
class EngineRandom final : public IRulesRandom {
public:
    int Range(int minInclusive, int maxExclusive) override { return engine::Random::Range(minInclusive, maxExclusive); }
};

// The stand-bys are held by value and live as long as the registry. The pointers are borrowed, and
// null means that the matching stand-by is used.
struct Services {
    NullMessages nullMessages;
    NullScreens nullScreens;
    NullPlayGames nullPlayGames;
    NullSaveGame nullSaveGame;
    NullUrlOpener nullUrlOpener;
    PrefsLanguage prefsLanguage;
    EngineRandom engineRandom;

    IRulesMessages* messages = nullptr;
    IRulesScreens* screens = nullptr;
    IRulesPlayGames* playGames = nullptr;
    IRulesSaveGame* saveGame = nullptr;
    IRulesUrlOpener* urlOpener = nullptr;
    IRulesLanguage* language = nullptr;
    IRulesRandom* random = nullptr;
};

Services& S() {
    // Built on the first call, so a service can be installed even from another static object's
    // constructor without depending on initialization order.
    static Services services;
    return services;
}

}  // namespace

// The setters store just the pointer. The installed object must outlive its use here, or be
// replaced with nullptr before it is destroyed.
void RulesHost::SetMessages(IRulesMessages* service) { S().messages = service; }
void RulesHost::SetScreens(IRulesScreens* service) { S().screens = service; }
void RulesHost::SetPlayGames(IRulesPlayGames* service) { S().playGames = service; }
void RulesHost::SetSaveGame(IRulesSaveGame* service) { S().saveGame = service; }
void RulesHost::SetUrlOpener(IRulesUrlOpener* service) { S().urlOpener = service; }
void RulesHost::SetLanguage(IRulesLanguage* service) { S().language = service; }
void RulesHost::SetRandom(IRulesRandom* service) { S().random = service; }

// The choice is made anew on each call, so a reference kept from earlier does not follow a later
// SetMessages. The same holds for the getters below.
IRulesMessages& RulesHost::Messages() { return S().messages ? *S().messages : S().nullMessages; }
IRulesScreens& RulesHost::Screens() { return S().screens ? *S().screens : S().nullScreens; }
IRulesPlayGames& RulesHost::PlayGames() { return S().playGames ? *S().playGames : S().nullPlayGames; }
IRulesSaveGame& RulesHost::SaveGame() { return S().saveGame ? *S().saveGame : S().nullSaveGame; }
IRulesUrlOpener& RulesHost::UrlOpener() { return S().urlOpener ? *S().urlOpener : S().nullUrlOpener; }
IRulesLanguage& RulesHost::Language() { return S().language ? *S().language : S().prefsLanguage; }
IRulesRandom& RulesHost::Random() { return S().random ? *S().random : S().engineRandom; }

// Forgets the installed objects without deleting them. Language and random have no warning flag to
// clear, and the state of engine::Random is left as it is.
void RulesHost::Reset() {
    Services& s = S();
    s.messages = nullptr;
    s.screens = nullptr;
    s.playGames = nullptr;
    s.saveGame = nullptr;
    s.urlOpener = nullptr;
    s.language = nullptr;
    s.random = nullptr;
    s.nullMessages.mWarned = false;
    s.nullScreens.mWarned = false;
    s.nullPlayGames.mWarned = false;
    s.nullSaveGame.mWarned = false;
    s.nullUrlOpener.mWarned = false;
}

}  // namespace brindlex
