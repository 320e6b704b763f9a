#pragma once
// The diamond packs: initialises the purchase service of the run with the
// three product ids of the store settings, keeps their store metadata for the
// shop's price labels, starts purchases and grants the diamonds of a completed
// one. One instance, a component made at start-up.
//
// A completed purchase is granted once: its transaction id is recorded (see
// PurchaseGrants) before the grant and the game is saved at once. The store
// may hand purchases over while the save is still being read at start-up;
// those wait (answered "pending") until the save is in, then are granted and
// confirmed, so they are never granted onto the new-player record that the
// load replaces.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "services/IPurchaseService.h"

namespace brindlex::IAPSys {

class PurchaseGrants;

class GPurchaser : public engine::Component, public IPurchaseListener {
public:
    static constexpr int kProductCount = 3;

    GPurchaser();
    ~GPurchaser() override;

    // The live instance (null before its start and after destroy).
    static GPurchaser* mInst();
    // The service is initialised and the metadata is loaded.
    static bool IsInitOK();
    // The store ids of the three packs, from the store settings of the run.
    static std::array<std::string, kProductCount> mProductIDList_Android();
    static std::array<std::string, kProductCount> mProductIDList_Apple();

    std::array<ProductMetadata, kProductCount> mProductMetadataList;

    void InitializePurchasing();
    bool IsInitialized() const;
    void BuyConsumable(int idx);
    void BuyProductID(const std::string& productId);

    // IPurchaseListener
    void OnInitialized(const std::vector<Product>& products) override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    ProcessingResult ProcessPurchase(const PurchaseEventArgs& args) override;
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

    // Purchases waiting for the save to be read.
    std::size_t WaitingCount() const { return mWaiting.size(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static IPurchaseService* Service();
    static bool SaveIsLoaded();
    // Grants (unless already granted), refreshes the labels and saves.
    void Complete(const Product& product);
    int IndexOf(const std::string& productId) const;

    IPurchaseService* m_StoreController = nullptr;
    // The hub whose service m_StoreController is (a new hub means a new service).
    std::uint64_t mHubGeneration = 0;
    std::unique_ptr<PurchaseGrants> mGrants;
    std::vector<Product> mWaiting;
    inline static engine::Handle<GPurchaser> sInst;
    inline static bool isInitOK = false;
};

}  // namespace brindlex::IAPSys
