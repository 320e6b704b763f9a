// The settings file as start-up reads it: whatever the bytes, every value the
// run gets is one the game can use (the default or a value in its range).
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "services/ServiceSettings.h"

namespace {

// Both ends are inclusive, so a delay of 0 or of exactly 86400 passes, while NaN and the
// infinities fail.
bool InRange(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// The length test comes first, so an empty string fails. Digits may be in either case.
bool IsHex32(const std::string& s) {
    if (s.size() != 32) return false;
    // Reading the bytes as unsigned keeps those from 0x80 up non-negative, since isxdigit is
    // undefined for negative values other than EOF.
    for (unsigned char c : s)
        if (!std::isxdigit(c)) return false;
    return true;
}

}  // namespace

// Parse has no failure branch here: an empty or broken text must still give a complete set of
// settings, and each check below runs on that one result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    const auto s = brindlex::ServiceSettings::Parse(fuzzsupport::Text(data, size), "settings.json");
    using fuzzsupport::Require;
    // 24 * 60 * 60 seconds, the upper limit shared by the delays, the analytics retry times
    // included.
    const double day = 86400.0;
    Require(InRange(s.playGames.signInDelay, 0, day) && InRange(s.playGames.reportDelay, 0, day) &&
                InRange(s.rewardedVideo.loadDelay, 0, day) && InRange(s.purchases.initDelay, 0, day) &&
                InRange(s.purchases.answerDelay, 0, day) && InRange(s.analytics.retryFirst, 0, day) &&
                InRange(s.analytics.retryMax, 0, day) && InRange(s.push.tokenDelay, 0, day),
            "a delay outside 0..86400 s");
    Require(InRange(s.rewardedVideo.fillRate, 0, 1), "fill rate outside 0..1");
    Require(InRange(s.rewardedVideo.videoSeconds, 0, 3600), "video length outside 0..3600 s");
    Require(s.rewardedVideo.noFillCode >= 0, "negative no-fill code");
    // Zero is refused as well as negative sizes, so a batch holds at least one entry.
    Require(s.analytics.batchSize >= 1 && s.analytics.batchSize <= 10000, "batch size outside 1..10000");
    // Both lists must have exactly the fixed count, neither shorter nor longer. The check for
    // empty entries that follows covers the first list only.
    Require(s.playGames.achievementIds.size() == brindlex::kAchievementIdCount &&
                s.playGames.achievementIdsApple.size() == brindlex::kAchievementIdCount,
            "achievement id list of the wrong length");
    for (const auto& id : s.playGames.achievementIds) Require(!id.empty(), "empty achievement id");
    // An empty list of test devices passes, as the loop then has nothing to check.
    for (const auto& id : s.ads.testDevices) Require(IsHex32(id), "test device that is not 32 hex digits");
    Require(s.store.currency.size() == 3, "currency code that is not 3 letters");
    // The empty test must stay first, because back() on an empty string is undefined.
    Require(!s.web.dataServer.empty() && s.web.dataServer.back() == '/', "data server address not ending in /");
    // The match is exact and case-sensitive, so "Complete" would fail.
    Require(s.purchases.outcome == "complete" || s.purchases.outcome == "cancel" || s.purchases.outcome == "fail",
            "unknown purchase outcome");
    Require(!s.ads.appId.empty() && !s.ads.rewardedUnitId.empty() && !s.store.packageId.empty(), "empty id");
    return 0;
}
