#include "services/PurchaseStandIn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ServiceTestKit.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "services/PurchaseOverlay.h"

namespace brindlex {
namespace {

// Plays the game's part: records every callback and grants what it completes.
class Listener : public IPurchaseListener {
public:
    void OnInitialized(const std::vector<Product>& p) override {
        calls.push_back("initialised");
        products = p;
    }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        calls.push_back(std::string("init-failed:") + ReasonName(reason));
    }
    ProcessingResult ProcessPurchase(const PurchaseEventArgs& args) override {
        const Product& p = args.purchasedProduct;
        calls.push_back("process:" + p.id);
        lastPurchase = p;
        // Counts by transaction and only when the purchase is completed, as the game would hand
        // out goods. A purchase handed over again after that would raise its count to 2.
        if (answer == ProcessingResult::Complete) ++grants[p.transactionId];
        return answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        calls.push_back("failed:" + product.id + ":" + ReasonName(reason));
    }

    // Tests set this to Pending to leave a purchase unfinished in the journal.
    ProcessingResult answer = ProcessingResult::Complete;
    std::vector<std::string> calls;
    std::vector<Product> products;
    Product lastPurchase;
    std::map<std::string, int> grants;
};

using Calls = std::vector<std::string>;

// Must stay above the ids taken from it: objects in one file are initialised in the order they are
// defined.
const StoreSettings kStore;
const std::string kSmall = kStore.productIds[0];
const std::string kMiddle = kStore.productIds[1];

std::vector<std::string> StoreIds() { return {kStore.productIds.begin(), kStore.productIds.end()}; }

class PurchaseTest : public ::testing::Test {
protected:
    std::unique_ptr<PurchaseStandIn> Make(PurchaseSettings settings = {}) {
        return std::make_unique<PurchaseStandIn>(kStore, settings, folder.Path());
    }
    // A stand-in initialised with the store's three products.
    std::unique_ptr<PurchaseStandIn> Ready(PurchaseSettings settings = {}) {
        auto store = Make(settings);
        store->Initialize(StoreIds(), &listener);
        // Long enough for the initialisation to answer, which it does between 0.1 and 0.3 s with
        // default settings.
        w.Run(0.5);
        EXPECT_TRUE(store->IsInitialized());
        // Drops the "initialised" entry, so a test's list starts with its own purchase. The grants
        // are kept.
        listener.calls.clear();
        return store;
    }

    // Starts a purchase, confirms it and waits out the store's answer.
    void BuyAndWait(PurchaseStandIn& store, const std::string& productId) {
        store.InitiatePurchase(productId);
        // The sheet comes up with this step, and Buy confirms what is on it.
        w.Step();
        store.Buy();
        // Outlasts the default answer delay. A wait of 0.2 s would not, as the test of the
        // interrupted purchase relies on.
        w.Run(0.6);
    }

    engine::LogCapture log;
    test::DataFolder folder;
    test::ServiceWorld w;
    Listener listener;
};

TEST_F(PurchaseTest, InitialisationAnswersWithTheProductsInTheOrderAsked) {
    auto store = Make();
    // The ids are asked in an order that is not the store's, with an unknown one in the middle.
    // That one keeps its place in the answer but cannot be bought.
    store->Initialize({kMiddle, "com.example.unknown", kSmall}, &listener);
    EXPECT_TRUE(listener.calls.empty()) << "answered from inside Initialize";
    w.Run(0.1);
    EXPECT_TRUE(listener.calls.empty()) << "answered before the delay";
    // Brings the total to 0.3 s, by which time the answer must have come exactly once.
    w.Run(0.2);
    ASSERT_EQ(listener.calls, Calls{"initialised"});
    ASSERT_EQ(listener.products.size(), 3u);
    EXPECT_EQ(listener.products[0].id, kMiddle);
    EXPECT_EQ(listener.products[0].metadata.isoCurrencyCode, "USD");
    EXPECT_EQ(listener.products[0].metadata.localizedPriceString, "$9.99");
    EXPECT_TRUE(listener.products[0].availableToPurchase);
    EXPECT_FALSE(listener.products[1].availableToPurchase);
    EXPECT_EQ(listener.products[2].metadata.localizedPriceString, "$1.99");
    ASSERT_NE(store->FindProduct(kSmall), nullptr);
    EXPECT_EQ(store->FindProduct(kStore.productIds[2]), nullptr) << "not asked for";
}

TEST_F(PurchaseTest, InitialisationFailsWithTheReasonsName) {
    struct Case {
        bool succeeds;
        std::vector<std::string> ids;
        const char* answer;
    };
    // The last two rows fail although initialisation is set to succeed, because not one of the
    // products asked for can be sold. A single unknown id beside known ones is no failure, as the
    // test above shows.
    const Case cases[] = {
        {false, StoreIds(), "init-failed:PurchasingUnavailable"},
        {true, {"com.example.unknown"}, "init-failed:NoProductsAvailable"},
        {true, {}, "init-failed:NoProductsAvailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        listener.calls.clear();
        PurchaseSettings s;
        s.initSucceeds = c.succeeds;
        auto store = Make(s);
        store->Initialize(c.ids, &listener);
        w.Run(0.5);
        EXPECT_EQ(listener.calls, Calls{c.answer});
        EXPECT_FALSE(store->IsInitialized());
        EXPECT_TRUE(store->Products().empty());
        // Buying now is refused, not shown.
        listener.calls.clear();
        store->InitiatePurchase(kSmall);
        w.Step();
        EXPECT_EQ(listener.calls, Calls{"failed:" + kSmall + ":PurchasingUnavailable"});
        EXPECT_FALSE(store->Overlay()->IsShown());
    }
}

TEST_F(PurchaseTest, ConfirmedPurchasesAnswerAsTheSettingSays) {
    struct Case {
        const char* outcome;
        std::string answer;
    };
    const Case cases[] = {
        {"complete", "process:" + kMiddle},
        {"cancel", "failed:" + kMiddle + ":UserCancelled"},
        {"fail", "failed:" + kMiddle + ":PaymentDeclined"},
        {"surprise", "failed:" + kMiddle + ":PaymentDeclined"},  // unknown setting: nothing is paid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        PurchaseSettings s;
        s.outcome = c.outcome;
        s.answerDelay = 0.5;
        auto store = Ready(s);
        store->InitiatePurchase(kMiddle);
        w.Step();
        PurchaseOverlay* sheet = store->Overlay();
        ASSERT_TRUE(sheet->IsShown());
        EXPECT_EQ(sheet->ProductLabel()->Text(), kMiddle);
        EXPECT_EQ(sheet->PriceLabel()->Text(), "$9.99");
        w.Tap(sheet->BuyButton());
        EXPECT_TRUE(sheet->IsProcessing());
        // With a delay of 0.5 s there is no answer at 0.45 s, and there is one at 0.55 s.
        w.Run(0.45);
        EXPECT_TRUE(listener.calls.empty());
        w.Run(0.1);
        EXPECT_EQ(listener.calls, Calls{c.answer});
        EXPECT_FALSE(sheet->IsShown());
        // No outcome leaves anything behind: the completed purchase is finished in the journal,
        // and the cancelled and declined ones do not stay pending.
        EXPECT_TRUE(store->Journal().Pending().empty());
        listener.calls.clear();
    }
    // Four purchases were confirmed but one was granted, since only "complete" reaches
    // ProcessPurchase. The last purchase seen is therefore still that one.
    EXPECT_EQ(listener.grants.size(), 1u);
    EXPECT_FALSE(listener.lastPurchase.transactionId.empty());
}

TEST_F(PurchaseTest, CancelButtonAndBackKeyCancelAndTouchesStayOnTheSheet) {
    auto store = Ready();
    store->InitiatePurchase(kSmall);
    w.Step();
    PurchaseOverlay* sheet = store->Overlay();
    // A touch beside the sheet must neither cancel the purchase nor close it.
    w.Tap(engine::Point2{0, 500});  // on the veil, outside the sheet
    EXPECT_TRUE(sheet->IsShown());
    w.Tap(sheet->CancelButton());
    w.Step();
    EXPECT_EQ(listener.calls, Calls{"failed:" + kSmall + ":UserCancelled"});
    EXPECT_FALSE(sheet->IsShown());

    listener.calls.clear();
    // The same sheet pointer is used for the second purchase: the overlay is hidden after a cancel
    // and shown again, not replaced.
    store->InitiatePurchase(kSmall);
    w.Step();
    ASSERT_TRUE(sheet->IsShown());
    w.PressBack();
    w.Step();
    EXPECT_EQ(listener.calls, Calls{"failed:" + kSmall + ":UserCancelled"});
    EXPECT_FALSE(sheet->IsShown());
    EXPECT_TRUE(store->Journal().Pending().empty());
}

TEST_F(PurchaseTest, BackKeyWhilePaidForWaitsForTheAnswer) {
    auto store = Ready();
    store->InitiatePurchase(kSmall);
    w.Step();
    store->Buy();
    // After Buy the key no longer cancels. Closing the sheet here would report a cancelled
    // purchase that is then paid for.
    w.PressBack();
    EXPECT_TRUE(store->Overlay()->IsShown());
    w.Run(0.6);
    EXPECT_EQ(listener.calls, Calls{"process:" + kSmall});
}

TEST_F(PurchaseTest, UnknownOrBusyPurchasesAreRefused) {
    auto store = Ready();
    store->InitiatePurchase("com.example.nothing");
    w.Step();
    EXPECT_EQ(listener.calls, Calls{"failed:com.example.nothing:ProductUnavailable"});
    EXPECT_FALSE(store->Overlay()->IsShown());

    listener.calls.clear();
    store->InitiatePurchase(kSmall);
    // Asked before a frame has run: the first purchase already holds the place although its sheet
    // is not up yet. The second is refused under its own id, and the sheet shows the first.
    store->InitiatePurchase(kMiddle);
    w.Step();
    EXPECT_EQ(listener.calls, Calls{"failed:" + kMiddle + ":ExistingPurchasePending"});
    EXPECT_EQ(store->Overlay()->ProductLabel()->Text(), kSmall);
}

TEST_F(PurchaseTest, APurchaseInterruptedByAQuitIsHandedOverOnceOnTheNextStart) {
    {
        auto store = Ready();
        store->InitiatePurchase(kMiddle);
        w.Step();
        store->Buy();
        w.Run(0.2);  // the game quits before the store answers
    }
    w.Run(1.0);
    EXPECT_TRUE(listener.calls.empty());

    auto second = Make();
    second->Initialize(StoreIds(), &listener);
    w.Run(0.5);
    // The products are announced before the old purchase is handed over, so the game knows them
    // when it has to grant one.
    EXPECT_EQ(listener.calls, (Calls{"initialised", "process:" + kMiddle}));
    const std::string transaction = listener.lastPurchase.transactionId;
    EXPECT_FALSE(transaction.empty());
    // A journal entry is a transaction and a product id, so the price has to be filled in from the
    // store's products.
    EXPECT_EQ(listener.lastPurchase.metadata.localizedPriceString, "$9.99");
    // Ends the second run before the third begins, so the third learns of the completed purchase
    // from the disk.
    second.reset();

    listener.calls.clear();
    auto third = Make();
    third->Initialize(StoreIds(), &listener);
    w.Run(0.5);
    EXPECT_EQ(listener.calls, Calls{"initialised"});
    // Three runs, one transaction, one grant.
    EXPECT_EQ(listener.grants, (std::map<std::string, int>{{transaction, 1}}));
}

TEST_F(PurchaseTest, APendingAnswerIsHandedOverAgainUntilComplete) {
    listener.answer = ProcessingResult::Pending;
    auto store = Ready();
    BuyAndWait(*store, kSmall);
    EXPECT_EQ(listener.calls, Calls{"process:" + kSmall});
    // Not finished: buying the same pack again waits for it.
    listener.calls.clear();
    store->InitiatePurchase(kSmall);
    w.Step();
    // The purchase is unfinished although its sheet is closed, so a second one for the same
    // product would leave two open at once.
    EXPECT_EQ(listener.calls, Calls{"failed:" + kSmall + ":ExistingPurchasePending"});

    // Two more runs: the first answers Pending, so the purchase has to return in the second, which
    // completes it.
    for (ProcessingResult answer : {ProcessingResult::Pending, ProcessingResult::Complete}) {
        listener.answer = answer;
        listener.calls.clear();
        store = Make();
        store->Initialize(StoreIds(), &listener);
        w.Run(0.5);
        EXPECT_EQ(listener.calls, (Calls{"initialised", "process:" + kSmall}));
    }
    listener.calls.clear();
    store = Make();
    store->Initialize(StoreIds(), &listener);
    w.Run(0.5);
    EXPECT_EQ(listener.calls, Calls{"initialised"});
    EXPECT_EQ(listener.grants.size(), 1u);
    // The purchase was handed over three times in all and granted once, on the answer that
    // completed it.
    EXPECT_EQ(listener.grants.begin()->second, 1);
}

TEST_F(PurchaseTest, ASecondAnswerForTheSamePurchaseDoesNotCompleteItTwice) {
    listener.answer = ProcessingResult::Pending;
    auto store = Ready();
    BuyAndWait(*store, kSmall);
    const Product bought = listener.lastPurchase;
    // The first confirmation finishes the purchase and says so. The second finds it done, answers
    // false and logs it.
    EXPECT_TRUE(store->ConfirmPendingPurchase(bought));
    EXPECT_FALSE(store->ConfirmPendingPurchase(bought));
    EXPECT_TRUE(log.Contains("already completed"));
    Product made_up = bought;
    // The product is real but the transaction is not, so the confirmation has to go by the
    // transaction.
    made_up.transactionId = "brx-0-999";
    EXPECT_FALSE(store->ConfirmPendingPurchase(made_up));

    // Neither this run nor the next hands it over again.
    listener.calls.clear();
    store->Initialize(StoreIds(), &listener);
    w.Run(0.5);
    store = Make();
    store->Initialize(StoreIds(), &listener);
    w.Run(0.5);
    EXPECT_EQ(listener.calls, (Calls{"initialised", "initialised"}));
    // And the pack can be bought again.
    store->InitiatePurchase(kSmall);
    w.Step();
    EXPECT_TRUE(store->Overlay()->IsShown());
}

TEST_F(PurchaseTest, TransactionIdsStayUniqueAcrossRuns) {
    std::vector<std::string> ids;
    for (int run = 0; run < 3; ++run) {
        auto store = Ready();
        // The purchase is completed before the next run starts, so a new id has to differ from
        // finished ones as well as from pending ones.
        BuyAndWait(*store, kSmall);
        ids.push_back(listener.lastPurchase.transactionId);
    }
    std::sort(ids.begin(), ids.end());
    // std::unique finds only neighbours that are equal, hence the sort. It returns the end when
    // nothing was repeated.
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

TEST(PurchaseJournalIds, ANewPurchaseNeverTakesAnIdTheJournalAlreadyHolds) {
    // A journal whose serial lags its own ids, as a restored or edited copy may.
    test::TempDir dir;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the journal loads it.
    std::ofstream(dir.File(PurchaseJournal::kFileName))
        << R"({"format":1,"nextSerial":2,"pending":[{"transaction":"brx-1700000000-2","product":"p"}],)"
        << R"("consumed":["brx-1700000000-3"]})";
    PurchaseJournal journal(dir.Path());
    ASSERT_TRUE(journal.Load());
    const std::string id = journal.Record("q", 1700000000);
    // The stored serial offers 2, but 2 is pending and 3 is consumed under the same time, so 4 is
    // the first free one. Reusing 2 would make one confirmation finish two purchases.
    EXPECT_EQ(id, "brx-1700000000-4");
    EXPECT_EQ(journal.MarkConsumed("brx-1700000000-2"), PurchaseJournal::Consume::Done);
    EXPECT_TRUE(journal.IsPending(id));
    // Loads from disk again: the consumed entry is gone and the new one was saved without a
    // separate call.
    PurchaseJournal again(dir.Path());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Pending(), (std::vector<PurchaseJournal::Entry>{{id, "q"}}));
}

TEST_F(PurchaseTest, ADamagedJournalIsSetAsideAndTheBackupKeepsTheUnfinishedPurchase) {
    listener.answer = ProcessingResult::Pending;
    {
        auto store = Ready();
        BuyAndWait(*store, kSmall);
        // A second change, so that the backup holds the pending purchase too.
        BuyAndWait(*store, kMiddle);
    }
    const std::string path = folder.File(PurchaseJournal::kFileName);
    // Damages the journal itself and leaves the backup beside it untouched.
    std::ofstream(path, std::ios::trunc) << "{ torn";
    listener.calls.clear();
    auto store = Make();
    store->Initialize(StoreIds(), &listener);
    w.Run(0.5);
    // The backup is older than the last change, so it gives back the first pending purchase and
    // not the second.
    EXPECT_EQ(listener.calls, (Calls{"initialised", "process:" + kSmall}));
    EXPECT_TRUE(log.Contains("damaged file"));
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        keptAside |= entry.path().filename().string().find(".bad-") != std::string::npos;
    // The unreadable journal is kept under another name and not deleted, so its content can still
    // be looked at.
    EXPECT_TRUE(keptAside);
}

TEST_F(PurchaseTest, DestroyingTheStandInTakesItsSheetAway) {
    auto store = Ready();
    store->InitiatePurchase(kSmall);
    w.Step();
    store.reset();
    w.Step();
    EXPECT_EQ(w.world.Find("PurchaseOverlay"), nullptr);
    EXPECT_FALSE(ServiceOverlay::AnyShown(w.world));
}

}  // namespace
}  // namespace brindlex
