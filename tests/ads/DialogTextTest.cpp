// What the ad dialog shows for each reward, asking and after the video.

#include "AdsWorld.h"

namespace brindlex::test {

class AdDialog : public AdsWorld {};

TEST_F(AdDialog, EachRewardKindFillsItsPanel) {
    StartWithAds();
    // The amount both coin cases must print: 250 here is the Para1 of their rows, applied to the
    // stage's money.
    const double coins = GFunction::GetValueAfterProportionCalculate(GFunction::GetMoneyOfStage(), 250);
    // One dialog state and what it must show. The reward, kind and uiKind go in; the title must
    // match exactly, while messagePart need only occur somewhere in the message.
    struct Case {
        const char* what;
        TADRewardData reward;
        EADKind kind;
        int uiKind;
        bool boss;
        std::string icon;
        std::string title;
        std::string messagePart;
    };
    const std::string coinName = GFunction::GetCommStr(30007);
    const std::string diamondName = GFunction::GetCommStr(30006);
    // Row takes id, kind, reward index, probability, Para1 and Para3. The skill boost row has 150
    // and 175, and its message must contain 175, so that text comes from Para3. The two continue
    // cases carry a placeholder row, as their texts do not depend on a reward.
    const std::vector<Case> cases = {
        {"coins asked", Row(1, 1, 25, 100, 250), EADKind::Time, UI004_AD::UI_KIND_ASK, false, "icon_coin",
         GFunction::FormatText(GFunction::GetCommStr(30008), {coinName}), GFunction::ShowDoubleInShortString(coins)},
        {"coins got", Row(1, 1, 25, 100, 250), EADKind::Time, UI004_AD::UI_KIND_RESULT, false, "icon_coin",
         GFunction::FormatText(GFunction::GetCommStr(30008), {coinName}),
         GFunction::FormatText(GFunction::GetCommStr(30022), {GFunction::ShowDoubleInShortString(coins)})},
        {"diamonds asked", Row(2, 2, 24, 100, 15), EADKind::ManualCall, UI004_AD::UI_KIND_ASK, false, "icon_dimond",
         GFunction::FormatText(GFunction::GetCommStr(30008), {diamondName}),
         GFunction::FormatText(GFunction::GetCommStr(30010), {diamondName, "15"})},
        {"bonus diamonds asked", Row(3, 3, 24, 100, 10), EADKind::BossClearByCheck, UI004_AD::UI_KIND_ASK, false,
         "icon_dimond", GFunction::GetCommStr(30110), GFunction::GetCommStr(30111)},
        {"skill boost asked", Row(4, 1, 1, 100, 150, 175), EADKind::Time, UI004_AD::UI_KIND_ASK, false, "icon_skill02",
         GFunction::FormatText(GFunction::GetCommStr(30009), {GFunction::GetCommStr(20001)}),
         GFunction::FormatText(GFunction::GetCommStr(30013), {"175"})},
        {"continue by check", Row(0, 0, 999, 0), EADKind::ContinueStageByCheck, UI004_AD::UI_KIND_ASK, true, "",
         GFunction::GetCommStr(30112), GFunction::GetCommStr(30113)},
        {"continue got", Row(0, 0, 999, 0), EADKind::ContinueStageByCheck, UI004_AD::UI_KIND_RESULT, true, "",
         GFunction::GetCommStr(30112), GFunction::GetCommStr(30113)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty expected title would also match a dialog that had filled in nothing, so the
        // string must exist first.
        ASSERT_FALSE(c.title.empty());
        ads->ReadyToShowAD(c.kind);  // sets the kind (and, for some kinds, a reward of its own)
        // Has to follow ReadyToShowAD, or a reward picked there would replace the row under test.
        ads->SetADReward(c.reward);
        UI004_AD* dialog = UI004_AD::Inst();
        // The result panel is opened directly, without playing a video first.
        if (c.uiKind == UI004_AD::UI_KIND_RESULT) dialog->ShowOKUI();
        else dialog->ShowCheckUI();
        SettleDialog();
        ASSERT_TRUE(DialogUp());
        EXPECT_EQ(dialog->BossPanelShown(), c.boss);
        EXPECT_EQ(dialog->TitleText(), c.title);
        EXPECT_NE(dialog->MessageText().find(c.messagePart), std::string::npos) << dialog->MessageText();
        // The boss panel cases name no icon, so the icon is compared only on the ordinary panel.
        if (!c.boss) {
            EXPECT_EQ(dialog->IconName(), c.icon);
        }
        // The same dialog serves every case: hide it, drop any loaded video and confirm a message
        // left open, so that the next case starts from a clear screen.
        dialog->Show(false);
        video->isLoaded = false;
        if (MsgUp()) UI008_Msg::Inst()->ClickOK(nullptr);
        Frame();
    }
}

// A reward the dialog cannot name (a table that summed below 100) closes the
// dialog, and the bird goes instead of staying frozen on screen.
TEST_F(AdDialog, ARewardWithoutARowClosesTheDialogAndSendsTheBirdAway) {
    UI001_Main* screen = StartWithAds();
    // With no rows at all the draw after the bird click comes back without a reward, as a high
    // draw does in a table that sums below 100.
    GData::mDic_ADRewardData.clear();
    ASSERT_TRUE(screen->ShowBird());
    screen->ClickBird(nullptr);
    SettleDialog();
    EXPECT_FALSE(DialogUp());
    EXPECT_FALSE(ads->IsPaused());
    Frame();
    // Zero means the skill timers run again, so closing the dialog also released the pause.
    EXPECT_EQ(screen->mTime_Pause, 0.0f);
}

}  // namespace brindlex::test
