#pragma once
// The build's settings: outside-service ids, web addresses, the data server,
// scramble bytes, and how each local stand-in behaves. Read once at start-up
// from settings.json in the built-in data folder (or the file BRINDLEX_SETTINGS
// names); anything missing or malformed falls back to the defaults below.
#include <array>
#include <string>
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
    std::array<std::string, 3> localizedPrices{"$0.99", "$4.99", "$14.99"};
};

struct WebSettings {
    std::string storePage;       // the game's own store page
    std::string regulations;     // option screen's regulations link
    std::string userAgreement;   // title screen's notice link
    std::array<std::string, 2> carousel;  // the option screen's two pictures
    std::string dataServer = "http://127.0.0.1:8080/";  // ends in "/"
};

struct ScrambleSettings {
    unsigned char texture = 0xA7;
    unsigned char resourceMap = 0x5C;
};

struct PlayGamesSettings {
    std::vector<std::string> achievementIds;  // as issued by the console, in the game's order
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

struct ServiceSettings {
    AdSettings ads;
    StoreSettings store;
    WebSettings web;
    ScrambleSettings scramble;
    PlayGamesSettings playGames;
    RewardedVideoSettings rewardedVideo;
    PurchaseSettings purchases;
    AnalyticsSettings analytics;
};

}  // namespace brindlex
