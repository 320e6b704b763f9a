/*
 * Gives rule tests a controlled world: one fake object answers all the service interfaces, and the
 * fixture installs it and resets the shared state around each test. Calls from the rules end up in
 * public lists and counters that a test reads afterwards, while the visibility flags, language and
 * queued rolls are set beforehand to steer the rules. Because the player, tables and host are
 * global, tests must not run in parallel within one process.
 */
#pragma once
// Recording stand-ins for the services the rules call, and a fixture that
// gives every test a fresh player and empty tables.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/RulesHost.h"

namespace brindlex::testing {

struct RecordedMsg {
    std::string title;
    std::string body;
    EMsgKind kind;
    bool twoButtons;
    // Empty for one-button messages, so check twoButtons before calling it.
    std::function<void()> onYes;
};

class FakeHost : public IRulesMessages,
                 public IRulesScreens,
                 public IRulesPlayGames,
                 public IRulesSaveGame,
                 public IRulesUrlOpener,
                 public IRulesLanguage,
                 public IRulesRandom {
public:
    void ShowMsg(const std::string& t, const std::string& b, EMsgKind k) override {
        msgs.push_back({t, b, k, false, {}});
    }
    // The second callback is dropped. A test answers yes by calling the stored onYes itself;
    // nothing runs until then.
    void ShowTwoBtnMsg(const std::string& t, const std::string& b, EMsgKind k, std::function<void()> yes,
                       std::function<void()>) override {
        msgs.push_back({t, b, k, true, std::move(yes)});
    }
    bool IsMainScreenVisible() override { return mainVisible; }
    void MainScreenSetCoin() override { ++coinRefreshes; }
    void MainScreenCheckAchievementGotNew() override { ++badgeRefreshes; }
    bool IsOpeningVisible() override { return openingVisible; }
    bool IsEndingVisible() override { return endingVisible; }
    bool IsAlbumVisible() override { return albumVisible; }
    void AlbumSetPageData() override { ++albumRefreshes; }
    void UnlockAchievement(const std::string& id) override { unlocked.push_back(id); }
    void SaveGameData() override { ++saves; }
    void OpenURL(const std::string& url) override { opened.push_back(url); }
    ELanguage GetLanguage() override { return language; }
    // Queued values first, then the lower bound.
    int Range(int lo, int hiExclusive) override {
        // The bounds are recorded even when a queued value is returned, and that value is not
        // checked against them. With 3 queued, Range(0, 5) returns 3 and the next such call
        // returns 0.
        ranges.push_back({lo, hiExclusive});
        if (rolls.empty()) return lo;
        const int v = rolls.front();
        rolls.pop_front();
        return v;
    }

    // Registers a pointer to this object for each service, so it must stay alive until
    // RulesHost::Reset.
    void Install() {
        RulesHost::SetMessages(this);
        RulesHost::SetScreens(this);
        RulesHost::SetPlayGames(this);
        RulesHost::SetSaveGame(this);
        RulesHost::SetUrlOpener(this);
        RulesHost::SetLanguage(this);
        RulesHost::SetRandom(this);
    }

    std::vector<RecordedMsg> msgs;
    std::vector<std::string> unlocked;
    std::vector<std::string> opened;
    std::vector<std::pair<int, int>> ranges;
    std::deque<int> rolls;
    int saves = 0;
    int coinRefreshes = 0;
    int badgeRefreshes = 0;
    int albumRefreshes = 0;
    bool mainVisible = false;
    bool openingVisible = false;
    bool endingVisible = false;
    bool albumVisible = false;
    ELanguage language = ELanguage::English;
};

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetAll();
        // Assigned after the reset so that the new-player values are what the test starts with.
        GData::PlayerData = TPlayerData(true);
        host.Install();
    }
    void TearDown() override {
        // Detaches the host while the member is still alive, since the fixture is destroyed only
        // after TearDown.
        RulesHost::Reset();
        GData::ResetAll();
    }

    // A text row whose four columns are tagged with the language.
    static void AddText(int id, const std::string& text) {
        // The English column stays untagged, so under the default language tests can compare with
        // the plain text. An existing row with the same id is replaced.
        TTextData row(true);
        row.textID = id;
        row.textStr = "TW:" + text;
        row.textStr_CN = "CN:" + text;
        row.textStr_JP = "JP:" + text;
        row.textStr_EN = text;
        GData::mDic_CommonStrData[id] = row;
    }
    // Skill numbers start at 1, so Skill(22) is slot 21. The reference lets tests change the
    // player's skill in place; idx must lie between 1 and the list size, as nothing checks it
    // here.
    static TSkillData& Skill(int idx) { return GData::PlayerData.SkillList[static_cast<std::size_t>(idx - 1)]; }

    FakeHost host;
};

}  // namespace brindlex::testing
