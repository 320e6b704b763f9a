#pragma once
// The in-app purchase service of local builds: the build's three consumable
// products with their ISO currency and localized prices, a confirmation sheet
// above every screen, and an answer after the set delay that completes,
// cancels or fails as the settings say.
//
// A confirmed purchase is written to the purchase journal in the data folder
// before the store's answer is awaited, so quitting in between loses nothing:
// the next initialisation hands it to ProcessPurchase, and so does every
// later one until the game answers "complete". A consumed purchase is never
// handed over or consumed again.
//
// Like the video stand-in it ticks through its overlay object in the current
// world, made at construction or at the first call that finds a world.

#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "services/IPurchaseService.h"
#include "services/PurchaseJournal.h"
#include "services/ServiceEvent.h"
#include "services/ServiceSettings.h"

namespace brindlex {

class PurchaseOverlay;

class PurchaseStandIn final : public IPurchaseService {
public:
    PurchaseStandIn(const StoreSettings& store, const PurchaseSettings& settings, const std::string& dataFolder);
    ~PurchaseStandIn() override;
    PurchaseStandIn(const PurchaseStandIn&) = delete;
    PurchaseStandIn& operator=(const PurchaseStandIn&) = delete;

    void Initialize(const std::vector<std::string>& productIds, IPurchaseListener* listener) override;
    bool IsInitialized() const override { return mInit == InitState::Ready; }
    const std::vector<Product>& Products() const override { return mProducts; }
    const Product* FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    bool ConfirmPendingPurchase(const Product& product) override;

    // What the sheet's buttons do; the back key cancels.
    void Buy();
    void Cancel();

    PurchaseOverlay* Overlay() const { return mOverlay.Get(); }
    const PurchaseJournal& Journal() const { return mJournal; }

private:
    enum class InitState { None, Initializing, Ready, Failed };
    enum class Outcome { Complete, Cancel, Fail };
    struct Flow {
        Product product;
        bool confirmed = false;
        double answerAt = 0.0;
        std::optional<PurchaseFailureReason> failure;
        std::string transactionId;
    };

    PurchaseOverlay* EnsureOverlay();
    void Tick();
    void FinishInitialization();
    void Answer(Flow flow);
    void Deliver(const PurchaseJournal::Entry& entry);
    void PostFailure(Product product, PurchaseFailureReason reason);
    Product CatalogueProduct(const std::string& productId) const;
    double Now() const;
    std::int64_t UnixNow() const;

    StoreSettings mStore;
    PurchaseSettings mSettings;
    Outcome mOutcome = Outcome::Complete;
    PurchaseJournal mJournal;
    engine::Handle<PurchaseOverlay> mOverlay;
    DeferredCalls mPosted;

    IPurchaseListener* mListener = nullptr;
    InitState mInit = InitState::None;
    double mInitAt = 0.0;
    std::vector<std::string> mRequestedIds;
    std::vector<Product> mProducts;
    std::optional<Flow> mFlow;
};

}  // namespace brindlex
