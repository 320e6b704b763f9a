// The shop and the diamond packs on the local purchase service: coins bought
// with diamonds, gray items that cannot be pressed, the store's prices or the
// fixed ones, the ticker's three texts, and purchases that complete, cancel,
// fail, or are handed over twice or before the save was read.

#include <fstream>

#include "MenuWorld.h"
#include "ads/GPurchaser.h"
#include "ads/PurchaseGrants.h"
#include "debug/DebugGUI.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "persist/GPrefs.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "screens/UI008_Msg.h"
#include "rules/NumberFormat.h"
#include "screens/UI011_Shop.h"
#include "services/PurchaseStandIn.h"
#include "services/ServiceHub.h"

namespace brindlex::test {
namespace {

using IAPSys::GPurchaser;
using Page = UI011_Shop::PageKind;

// Adds a local service hub to the menu world. The hub is created only by StartWithStore, so a test
// that wants the purchaser without a started game simply does not call it.
class Shop : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        if (IsSkipped()) return;
        GPrefs::Language(ELanguage::English);
    }
    void TearDown() override {
        // The current hub is a plain pointer to the object owned here, so it is cleared before the
        // hub is destroyed; otherwise it would dangle into the next test.
        if (ServiceHub::Current() == hub.get()) ServiceHub::SetCurrent(nullptr);
        hub.reset();
        MenuWorld::TearDown();
    }
    // The game with a purchase service that answers as `outcome` says.
    void StartWithStore(const std::string& outcome, bool initSucceeds = true) {
        ServiceSettings settings;
        settings.purchases.outcome = outcome;
        settings.purchases.initSucceeds = initSucceeds;
        // Short but not zero: the service becomes ready, and answers, some time after the call,
        // which is why the tests wait with RunUntil instead of checking at once.
        settings.purchases.initDelay = 0.05;
        settings.purchases.answerDelay = 0.05;
        settings.browser.openInSystem = false;
        ServiceHub::Options options;
        options.dataFolder = saves.Path();
        options.prefs = &engine::PrefStore::Instance();
        hub = ServiceHub::CreateLocal(settings, options);
        // The hub is made current and given its ticker before the game starts, so that the game's
        // purchaser finds this service while starting up.
        ServiceHub::SetCurrent(hub.get());
        ServiceHub::AttachTicker(world);
        StartAndLoad();
        if (initSucceeds) {
            // A failed ASSERT leaves only this helper; the calling test continues.
            ASSERT_TRUE(RunUntil([] { return GPurchaser::IsInitOK(); }));
        } else {
            // A failed start has no ready state to wait for, so a fixed number of frames gives the
            // failure time to arrive.
            RunFrames(30);
        }
    }
    // Gives access to what the service interface lacks: pressing Buy in the store and reading its
    // journal. Needs StartWithStore first, as hub is empty until then.
    PurchaseStandIn* Store() const { return dynamic_cast<PurchaseStandIn*>(hub->purchases.get()); }
    // An absent label reads as empty text, so the comparison fails instead of the test crashing.
    static std::string Text(const engine::Label* l) { return l ? l->Text() : ""; }

    std::unique_ptr<ServiceHub> hub;
};

TEST_F(Shop, CoinsBoughtWithDiamondsMatchTheConfirmationAndAreSaved) {
    StartWithStore("complete");
    // The second item costs 50, so 60 diamonds leave 10, which tells a correct deduction from
    // emptying the balance.
    GData::PlayerData.Diamond = 60;
    GData::PlayerData.Money = 0;
    UI011_Shop* shop = Open<UI011_Shop>();
    ASSERT_EQ(shop->CurrentPage(), Page::Diamond);
    shop->ChangePage_Gold(nullptr);
    ASSERT_EQ(shop->CurrentPage(), Page::Gold);
    // Object names count from 1 while the name texts lie two apart: items 1, 2 and 3 use 20206,
    // 20208 and 20210.
    for (int n = 1; n <= 3; ++n) {
        shop->Click_BuyGold(Find(shop, "coin/" + std::to_string(n) + "/BTN_Buy"));
        EXPECT_EQ(shop->CheckTitle(), GFunction::FormatText(GFunction::GetCommStr(20212),
                                                            {GFunction::GetCommStr(20206 + 2 * (n - 1))}));
        shop->Click_BuyCancel(nullptr);
        EXPECT_FALSE(shop->CheckUIShown());
    }
    EXPECT_EQ(GData::PlayerData.Diamond, 60) << "cancelling changes nothing";
    shop->Click_BuyGold(Find(shop, "coin/2/BTN_Buy"));
    // coin/2 is GoldOfItem(1), since that function counts from 0. The amount promised in the
    // confirmation must be the amount credited after OK.
    EXPECT_NE(shop->CheckMessage().find(GFunction::ShowDoubleInShortString(UI011_Shop::GoldOfItem(1))), std::string::npos);
    shop->Click_BuyOK(nullptr);
    EXPECT_EQ(GData::PlayerData.Diamond, 10);
    EXPECT_EQ(GData::PlayerData.Money, UI011_Shop::GoldOfItem(1));
    // -1 means no item awaits confirmation, so a further OK has nothing left to buy.
    EXPECT_EQ(shop->PendingGoldItem(), -1);
    EXPECT_EQ(Text(Find(shop, "Label_dimond")->GetComponent<engine::Label>()), "10");
    // The shop itself does not save; the next save has it.
    GSaveDataManager::Inst()->SaveGameData();
    const TPlayerData saved = SavedPlayer();
    EXPECT_EQ(saved.Diamond, 10);
    EXPECT_EQ(saved.Money, UI011_Shop::GoldOfItem(1));
}

TEST_F(Shop, AGoldItemThePlayerCannotPayIsGrayAndCannotBePressed) {
    StartWithStore("complete");
    // One diamond short of the second item's price of 50, and set before opening so that the page
    // is built from this balance.
    GData::PlayerData.Diamond = 49;
    UI011_Shop* shop = Open<UI011_Shop>();
    shop->ChangePage_Gold(nullptr);
    const engine::Color white{1, 1, 1, 1}, gray{0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(shop->GoldItems()[0].Btn_Buy.Get()->DefaultColor(), white);
    // Colour and collider are checked separately: gray only shows that the item is too dear, while
    // the disabled collider is what keeps touches out.
    EXPECT_TRUE(shop->GoldItems()[0].Collider_Btn_Buy.Get()->Enabled());
    EXPECT_EQ(shop->GoldItems()[1].Btn_Buy.Get()->DefaultColor(), gray);
    EXPECT_FALSE(shop->GoldItems()[1].Collider_Btn_Buy.Get()->Enabled());
    // Even reached without a touch, nothing is bought that cannot be paid.
    shop->DoBuyGold(3);
    shop->Click_BuyOK(nullptr);
    EXPECT_EQ(GData::PlayerData.Diamond, 49);
}

TEST_F(Shop, TheDiamondPageShowsTheStorePricesOrTheFixedOnesWhileTheStoreIsNotReady) {
    StartWithStore("complete");
    UI011_Shop* shop = Open<UI011_Shop>();
    // Default settings serve as the expectation because StartWithStore leaves the store part of
    // its settings untouched.
    const StoreSettings store;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Text(shop->DiamondItems()[i].Lbl_NeedMoney.Get()), store.currency + store.localizedPrices[i]);
    shop->SetDiamondDatas();
    EXPECT_EQ(Text(shop->DiamondItems()[0].Lbl_Title.Get()), GFunction::GetCommStr(20200));
}

// A pack's text promises what its diamonds buy on the gold page, boss stage or not.
TEST_F(Shop, ADiamondPackPromisesTheCoinsTheGoldPageGivesOnEveryStage) {
    StartWithStore("complete");
    UI011_Shop* shop = Open<UI011_Shop>();
    // Takes stage 10 with its neighbours 9 and 11, plus 30, so the texts are compared on both
    // sides of a change of stage kind.
    for (int stage : {9, 10, 11, 30}) {
        GData::PlayerData.CurrentStageId = stage;
        // The texts are written when the data is set, so a new stage shows only after this call.
        shop->SetDiamondDatas();
        for (int i = 0; i < 3; ++i) {
            const std::string coins = FormatGeneral(UI011_Shop::GoldOfItem(i));
            // Instruction texts lie two apart, at 20201, 20203 and 20205 for packs 0 to 2.
            EXPECT_EQ(Text(shop->DiamondItems()[i].Lbl_Instruction.Get()),
                      GFunction::FormatText(GFunction::GetCommStr(20201 + 2 * i), {coins}))
                << "stage " << stage << ", pack " << i;
        }
    }
}

TEST_F(Shop, WithTheStoreDownItOpensOnGoldAndTheDiamondTabExplainsAndCloses) {
    StartWithStore("complete", false);
    ASSERT_FALSE(GPurchaser::IsInitOK());
    UI011_Shop* shop = Open<UI011_Shop>();
    EXPECT_EQ(shop->CurrentPage(), Page::Gold);
    // Opening avoided the diamond page by itself; asking for it by hand closes the shop and leaves
    // a message in the queue, the newest at the back.
    shop->ChangePage_Diamond(nullptr);
    EXPECT_FALSE(shop->Visible());
    ASSERT_FALSE(UI008_Msg::Inst()->Queue().empty());
    EXPECT_EQ(UI008_Msg::Inst()->Queue().back().mTitle_Text, GFunction::GetCommStr(30116));
}

TEST_F(Shop, TheTickerRunsItsThreeTextsInTurnAndStartsOverWhenReopened) {
    StartWithStore("complete");
    UI011_Shop* shop = Open<UI011_Shop>();
    // Each text is led by this run of blanks, so the expected strings need it too.
    const std::string spaces(UI011_Shop::COUNT_MARQUEE_SPACES, ' ');
    std::vector<std::string> seen{shop->MarqueeText()};
    // Three changes after the first text give four entries, the last of which proves that the
    // third text is followed by the first.
    for (int i = 0; i < 3; ++i) {
        const std::string now = shop->MarqueeText();
        ASSERT_TRUE(RunUntil([&] { return shop->MarqueeText() != now; }, 60 * 60)) << i;
        seen.push_back(shop->MarqueeText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{spaces + GFunction::GetCommStr(60001), spaces + GFunction::GetCommStr(60002),
                                              spaces + GFunction::GetCommStr(60003), spaces + GFunction::GetCommStr(60001)}));
    // Waits for the third text, index 2, so that the return to 0 on closing is a visible change.
    ASSERT_TRUE(RunUntil([&] { return shop->MarqueeIndex() == 2; }, 60 * 60));
    shop->Show(false);
    EXPECT_EQ(shop->MarqueeIndex(), 0);
    shop->Show(true);
    EXPECT_EQ(shop->MarqueeText(), spaces + GFunction::GetCommStr(60001));
}

TEST_F(Shop, ADiamondPackBoughtThroughTheStoreIsGrantedOnceAndSaved) {
    StartWithStore("complete");
    GData::PlayerData.Diamond = 1;
    UI011_Shop* shop = Open<UI011_Shop>();
    shop->Click_BuyDiamond(Find(shop, "diamond/2/BTN_Buy"));
    // The click only places the request; a frame passes before the purchase is confirmed on the
    // store's side.
    Frame();
    Store()->Buy();
    ASSERT_TRUE(RunUntil([] { return GData::PlayerData.Diamond > 1; }));
    // Extra frames after the first increase, so that a second grant of the same purchase would
    // show in the sum below.
    RunFrames(10);
    // The second pack, index 1, holds 599 diamonds: 1 + 599 = 600.
    EXPECT_EQ(GData::PlayerData.Diamond, 1 + GConst::IAP_DIAMOND_MAGNIFIED[1]);
    EXPECT_EQ(Text(Find(shop, "Label_dimond")->GetComponent<engine::Label>()), "600");
    // Unlike coins bought with diamonds, no save call is needed in between, because a paid pack is
    // written as part of the grant.
    EXPECT_EQ(SavedPlayer().Diamond, 600) << "saved at once";
    // Nothing pending means the purchase was completed, so the store has no reason to hand it over
    // again.
    EXPECT_TRUE(Store()->Journal().Pending().empty());
}

TEST_F(Shop, APurchaseHandedOverTwiceIsGrantedOnce) {
    StartWithStore("complete");
    GPurchaser* purchaser = GPurchaser::mInst();
    ASSERT_NE(purchaser, nullptr);
    GData::PlayerData.Diamond = 0;
    Product p;
    p.id = ServiceSettings::Current().store.productIds[0];
    // The transaction id, not the product, identifies a purchase: both calls below carry the same
    // one.
    p.transactionId = "t-1";
    EXPECT_EQ(purchaser->ProcessPurchase({p}), ProcessingResult::Complete);
    // The repeat is answered Complete as well, though it adds nothing; any other answer would
    // leave the purchase open.
    EXPECT_EQ(purchaser->ProcessPurchase({p}), ProcessingResult::Complete);
    EXPECT_EQ(GData::PlayerData.Diamond, 99);
    // A restart that finds the grant recorded but not saved grants it again.
    IAPSys::PurchaseGrants grants(saves.Path());
    ASSERT_TRUE(grants.Load());
    // A grant is judged against the player's diamond total. With the 99 included it counts as
    // done; a total 99 lower is a save from before the grant, so the diamonds are still owed.
    EXPECT_TRUE(grants.IsGranted("t-1", GData::PlayerData.TotalDiamond));
    EXPECT_FALSE(grants.IsGranted("t-1", GData::PlayerData.TotalDiamond - 99));
    // An id that is none of the three packs grants nothing and is still completed.
    p.id = "com.example.other";
    p.transactionId = "t-2";
    EXPECT_EQ(purchaser->ProcessPurchase({p}), ProcessingResult::Complete);
    EXPECT_EQ(GData::PlayerData.Diamond, 99);
}

// Runs the same test once for each outcome string the service is told to answer with.
class ShopAnswer : public Shop, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShopAnswer, ACancelledOrFailedPurchaseExplainsAndClosesTheShop) {
    StartWithStore(GetParam());
    GData::PlayerData.Diamond = 3;
    UI011_Shop* shop = Open<UI011_Shop>();
    shop->DoBuyDiamond(1);
    Frame();
    Store()->Buy();
    ASSERT_TRUE(RunUntil([shop] { return !shop->Visible(); }));
    // Neither outcome may touch the balance, and both end with the same message title.
    EXPECT_EQ(GData::PlayerData.Diamond, 3);
    ASSERT_FALSE(UI008_Msg::Inst()->Queue().empty());
    EXPECT_EQ(UI008_Msg::Inst()->Queue().back().mTitle_Text, GFunction::GetCommStr(30118));
}
// The two values are passed on unchanged as the service's outcome setting.
INSTANTIATE_TEST_SUITE_P(CancelAndFail, ShopAnswer, ::testing::Values("cancel", "fail"));

TEST_F(Shop, BuyingBeforeTheStoreIsReadyOnlyLogs) {
    StartWithStore("complete", false);
    GPurchaser::mInst()->BuyConsumable(0);
    // Leaves time for a late answer, which would put a message in the queue checked below.
    RunFrames(10);
    EXPECT_TRUE(DebugGUI::Inst().Contains("BuyProductID FAIL. Not initialized."));
    EXPECT_TRUE(UI008_Msg::Inst()->Queue().empty());
}

TEST_F(Shop, APurchaseHandedOverBeforeTheSaveIsReadWaitsForIt) {
    // No game started: the save is not read yet.
    engine::SceneObject* obj = world.CreateObject("GPurchaser");
    // Added by hand because StartAndLoad, which would also read the save, must not run here.
    GPurchaser* purchaser = obj->AddComponent<GPurchaser>();
    Frame();
    Product p;
    p.id = ServiceSettings::Current().store.productIds[2];
    p.transactionId = "early";
    // Pending keeps the purchase open at the store while the purchaser holds it in its own waiting
    // list.
    EXPECT_EQ(purchaser->ProcessPurchase({p}), ProcessingResult::Pending);
    EXPECT_EQ(purchaser->WaitingCount(), 1u);
    GData::PlayerData.Diamond = 0;
    GSaveDataManager::Inst()->LoadGameData();
    // Set after loading, so the expected sum does not depend on what the load put there. The
    // waiting purchase is granted in the next frame, not inside LoadGameData.
    GData::PlayerData.Diamond = 4;
    Frame();
    EXPECT_EQ(purchaser->WaitingCount(), 0u);
    EXPECT_EQ(GData::PlayerData.Diamond, 4 + 1999);
    // 4 + 1999 = 2003, already written by the grant itself.
    EXPECT_EQ(SavedPlayer().Diamond, 2003);
}

}  // namespace
}  // namespace brindlex::test

namespace brindlex::test {
namespace {

TEST(PurchaseGrantsFile, ADamagedRecordIsSetAsideAndNewGrantsAreKeptAgain) {
    TempDir dir;
    {
        // The inner block closes the stream, so the text is on disk before Load reads it.
        std::ofstream out(dir.File(IAPSys::PurchaseGrants::kFileName));
        // Well-formed JSON whose transaction is a number instead of a text id, so it is the
        // content that gets rejected, not the syntax.
        out << "{\"format\": 1, \"granted\": [{\"transaction\": 5}]}";
    }
    IAPSys::PurchaseGrants grants(dir.Path());
    EXPECT_FALSE(grants.Load());
    EXPECT_TRUE(grants.Entries().empty());
    EXPECT_FALSE(grants.Record("", 10)) << "a grant without an id is not kept";
    ASSERT_TRUE(grants.Record("t-9", 10));
    // A second object on the same folder can know the grant only from disk, which shows that
    // Record writes at once.
    IAPSys::PurchaseGrants again(dir.Path());
    ASSERT_TRUE(again.Load());
    EXPECT_TRUE(again.IsGranted("t-9", 10));
    // The grant was recorded at a total of 10. A total of 9.5 lies below it and so does not
    // include the grant, while a huge total does not help an id that was never recorded.
    EXPECT_FALSE(again.IsGranted("t-9", 9.5));
    EXPECT_FALSE(again.IsGranted("t-8", 1e9));
}

}  // namespace
}  // namespace brindlex::test
