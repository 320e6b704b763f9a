#pragma once
// The build's settings: outside-service ids, web addresses, the data server,
// scramble bytes, and how each local stand-in behaves. Read once at start-up
// from settings.json in the built-in data folder (or the file BRINDLEX_SETTINGS
// names); anything missing or malformed falls back to the defaults below.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brindlex {

struct AdSettings {
    std::string appId = "ca-app-pub-0000000000000000~0000000000";
    std::string rewardedUnitId = "ca-app-pub-0000000000000000/0000000000";
    std::vector<std::string> testDevices;  // 32 hexadecimal digits each
};

struct StoreSettings {
    std::string packageId = "com.brindlex.office";
    // Android ids first (the ones purchases use), then the other store's.
    std::array<std::string, 3> productIds{"com.brindlex.office.g.d99", "com.brindlex.office.g.d599",
                                          "com.brindlex.office.g.d1999"};
    std::array<std::string, 3> productIdsApple{"com.brindlex.office.a.d99", "com.brindlex.office.a.d599",
                                               "com.brindlex.office.a.d1999"};
    std::string currency = "USD";  // ISO 4217
    std::array<std::string, 3> localizedPrices{"$1.99", "$9.99", "$29.99"};
};

struct WebSettings {
    // the game's own store page, and the other store's
    std::string storePage = "https://play.google.com/store/apps/details?id=com.brindlex.office";
    std::string storePageApple = "https://apps.apple.com/app/brindlex/id1000000001";
    std::string regulations = "https://brindlex.example.com/rules.html";          // option screen's link
    std::string userAgreement = "https://brindlex.example.com/agreement.html";    // title screen's notice
    // the option screen's two pictures (Gladewind, Mistcastle), and the other store's
    std::array<std::string, 2> carousel{"https://play.google.com/store/apps/details?id=com.brindlex.gladewind",
                                        "https://play.google.com/store/apps/details?id=com.brindlex.mistcastle"};
    std::array<std::string, 2> carouselApple{"https://apps.apple.com/app/gladewind/id1000000002",
                                             "https://apps.apple.com/app/mistcastle/id1000000003"};
    std::string dataServer = "http://127.0.0.1:8080/";  // http(s), ends in "/"
};

struct ScrambleSettings {
    unsigned char texture = 0xA7;
    unsigned char resourceMap = 0x5C;
};

// Entry 0 is the story achievement, kind k = 1..8 has its stars at 3k-2, 3k-1, 3k.
inline constexpr std::size_t kAchievementIdCount = 25;

// prefix + 1..25, zero-padded to `width` digits.
std::vector<std::string> DefaultAchievementIds(std::string_view prefix, int width);

struct PlayGamesSettings {
    // as issued by the console, in the game's order (exactly kAchievementIdCount)
    std::vector<std::string> achievementIds = DefaultAchievementIds("CgkIb3JpbmRsZXgQ", 2);
    std::vector<std::string> achievementIdsApple = DefaultAchievementIds("brindlex_ach_", 0);
    bool signInSucceeds = true;
    double signInDelay = 0.3;     // seconds
    bool reportSucceeds = true;
    double reportDelay = 0.2;
};

struct RewardedVideoSettings {
    double loadDelay = 1.0;      // seconds until loaded / failed to load
    double fillRate = 1.0;       // 0..1: share of loads that fill
    int noFillCode = 3;          // error code of a no-fill
    double videoSeconds = 5.0;   // length of the shown video
    bool leaveApplication = false;  // raise left-application during a show
};

struct PurchaseSettings {
    bool initSucceeds = true;
    double initDelay = 0.2;
    // "complete", "cancel" or "fail": what a confirmed purchase answers.
    std::string outcome = "complete";
    double answerDelay = 0.5;
};

struct AnalyticsSettings {
    std::string collectorUrl;    // empty: events only go to analytics.jsonl
    int batchSize = 20;
    double retryFirst = 2.0;     // seconds; doubles up to retryMax
    double retryMax = 300.0;
};

struct PushSettings {
    bool tokenSucceeds = true;   // false: registration fails, no token arrives
    double tokenDelay = 0.1;     // seconds until token-received
};

struct BrowserSettings {
    // false: addresses are only recorded (headless runs, tests), never opened
    bool openInSystem = true;
};

struct ServiceSettings {
    AdSettings ads;
    StoreSettings store;
    WebSettings web;
    ScrambleSettings scramble;
    PlayGamesSettings playGames;
    RewardedVideoSettings rewardedVideo;
    PurchaseSettings purchases;
    AnalyticsSettings analytics;
    PushSettings push;
    BrowserSettings browser;

    // The settings of this run: the built-in defaults until SetCurrent (start-up
    // calls it with LoadForRun()). Main thread only.
    static const ServiceSettings& Current();
    static void SetCurrent(ServiceSettings settings);

    // Reads a settings file. A missing or unreadable file, bad JSON, an
    // unknown key or a value of the wrong type or range is logged (file, key,
    // what was expected; never a value) and that part keeps its default.
    static ServiceSettings Load(const std::string& path);
    static ServiceSettings Parse(std::string_view text, const std::string& fileName);
    // BRINDLEX_SETTINGS when set, else settings.json in the built-in data folder.
    static std::string RunPath();
    // Load(RunPath()).
    static ServiceSettings LoadForRun();
};

}  // namespace brindlex
