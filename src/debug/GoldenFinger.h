#pragma once
// The console's cheats, each acting on the live game state. The console's
// buttons and the scripted player's "cheat" commands both call these, so a
// cheat works the same wherever it is asked for.

#include <functional>
#include <optional>
#include <string>

namespace brindlex {

class GoldenFinger {
public:
    struct Result {
        bool ok = true;
        std::string message;  // what was done, or why nothing was
    };

    // The ad scheduler fills these in when it is part of the game; until then
    // the ad cheats say so and do nothing.
    struct AdHooks {
        std::function<void()> callBird;       // the bird becomes due now
        std::function<bool()> isShowAD;       // false: offers pay without a video
        std::function<void(bool)> setShowAD;
    };
    static AdHooks& Ads();

    // The console's input fields: whole numbers and decimals; nullopt when the text is not one.
    static std::optional<int> ParseInt(const std::string& text);
    static std::optional<double> ParseDecimal(const std::string& text);

    static Result SetStage(int stage);
    static Result ClearStage();
    static Result SetDiamond(int diamond);
    // Rounded up to a whole number of coins.
    static Result SetMoney(double money);
    static Result ClearSkill();
    static Result ClearPrefs();
    static Result CallAD();
    // n taps a second (0: off); the first tap comes at once.
    static Result SetAutoClick(int timesPerSecond);
    // Makes the due automatic tap, if one is due at `now`.
    static void AutoClickFrame(float now);
    static Result SetAchievementValue(int kind, double value);
    static Result ClearAchievements();
    static Result DeviceId();
    static Result ToggleShowAD();
    // Memory picture 1 to 12 in or out of the album.
    static Result SetMemory(int picture, bool got);
    // Every tutorial marked as seen (or all to be shown again).
    static Result SetTutorialsDone(bool done);
};

}  // namespace brindlex
