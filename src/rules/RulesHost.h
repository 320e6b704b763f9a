#pragma once
// The services the game rules call out to. The rules never know about windows,
// screens or platform services; the application installs implementations at
// start-up. A service that is not installed behaves as a quiet no-op and says
// so once in the log.

#include <functional>
#include <string>

#include "rules/GEnums.h"

namespace brindlex {

class IRulesMessages {
public:
    virtual ~IRulesMessages() = default;
    // One-button message box.
    virtual void ShowMsg(const std::string& title, const std::string& body, EMsgKind kind) = 0;
    // Yes/no message box; either callback may be empty.
    virtual void ShowTwoBtnMsg(const std::string& title, const std::string& body, EMsgKind kind,
                               std::function<void()> onYes, std::function<void()> onNo) = 0;
};

// What the rules need to know about, and ask of, the screens.
class IRulesScreens {
public:
    virtual ~IRulesScreens() = default;
    virtual bool IsMainScreenVisible() = 0;
    virtual void MainScreenSetCoin() = 0;
    virtual void MainScreenCheckAchievementGotNew() = 0;
    virtual bool IsOpeningVisible() = 0;
    virtual bool IsEndingVisible() = 0;
    virtual bool IsAlbumVisible() = 0;
    virtual void AlbumSetPageData() = 0;
};

class IRulesPlayGames {
public:
    virtual ~IRulesPlayGames() = default;
    virtual void UnlockAchievement(const std::string& achievementId) = 0;
};

class IRulesSaveGame {
public:
    virtual ~IRulesSaveGame() = default;
    virtual void SaveGameData() = 0;
};

class IRulesUrlOpener {
public:
    virtual ~IRulesUrlOpener() = default;
    virtual void OpenURL(const std::string& url) = 0;
};

class IRulesLanguage {
public:
    virtual ~IRulesLanguage() = default;
    virtual ELanguage GetLanguage() = 0;
};

// Uniform integers in [minInclusive, maxExclusive).
class IRulesRandom {
public:
    virtual ~IRulesRandom() = default;
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

// Registry of the installed services. Setting nullptr restores the no-op.
// The host does not own what it is given.
class RulesHost {
public:
    static void SetMessages(IRulesMessages* service);
    static void SetScreens(IRulesScreens* service);
    static void SetPlayGames(IRulesPlayGames* service);
    static void SetSaveGame(IRulesSaveGame* service);
    static void SetUrlOpener(IRulesUrlOpener* service);
    // Unset: the language stored in the player's preferences.
    static void SetLanguage(IRulesLanguage* service);
    // Unset: a generator seeded from the clock.
    static void SetRandom(IRulesRandom* service);

    static IRulesMessages& Messages();
    static IRulesScreens& Screens();
    static IRulesPlayGames& PlayGames();
    static IRulesSaveGame& SaveGame();
    static IRulesUrlOpener& UrlOpener();
    static IRulesLanguage& Language();
    static IRulesRandom& Random();

    // Removes every installed service and re-arms the missing-service notes (tests).
    static void Reset();
};

}  // namespace brindlex
