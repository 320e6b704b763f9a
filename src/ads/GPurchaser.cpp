/*
 * Sells the three diamond packs and grants completed purchases. Start loads the grant record and
 * initialises the service, which answers through OnInitialized; BuyConsumable then starts a
 * purchase that comes back through ProcessPurchase or OnPurchaseFailed. ProcessPurchase grants
 * through Complete at once, or queues the product in mWaiting until Update sees the save loaded. A
 * pack's position in the settings' id list also selects its metadata, its diamond amount and its
 * analytics event, so these orders must match.
 */
#include "ads/GPurchaser.h"

#include "ads/PurchaseGrants.h"
#include "debug/DebugGUI.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "persist/GSaveDataManager.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "screens/UI002_SkillAndEqip.h"
#include "screens/UI008_Msg.h"
#include "screens/UI011_Shop.h"
#include "services/EventAnalysis.h"
#include "services/PlayUtil.h"
#include "services/ServiceHub.h"
#include "services/ServiceSettings.h"

namespace brindlex::IAPSys {

namespace {
constexpr int kTextFailTitle = 30118;
constexpr int kTextFailBody = 30119;

void Note(const std::string& line) { DebugGUI::Inst().Log(line); }
}  // namespace

GPurchaser::GPurchaser() = default;
GPurchaser::~GPurchaser() = default;

GPurchaser* GPurchaser::mInst() { return sInst.Get(); }

bool GPurchaser::IsInitOK() { return isInitOK; }

std::array<std::string, GPurchaser::kProductCount> GPurchaser::mProductIDList_Android() {
    return ServiceSettings::Current().store.productIds;
}

std::array<std::string, GPurchaser::kProductCount> GPurchaser::mProductIDList_Apple() {
    return ServiceSettings::Current().store.productIdsApple;
}

IPurchaseService* GPurchaser::Service() {
    ServiceHub* hub = ServiceHub::Current();
    return hub ? hub->purchases.get() : nullptr;
}

bool GPurchaser::SaveIsLoaded() { return GSaveDataManager::IsExist() && GSaveDataManager::Inst()->HasLoadedThisRun(); }

void GPurchaser::Start() {
    // A fresh run (or a test's second world) starts from "not ready".
    isInitOK = false;
    mGrants = std::make_unique<PurchaseGrants>(engine::PlatformPaths::PersistentDataPath());
    mGrants->Load();
    // The grant record is loaded before this, because the service may hand over purchases as soon
    // as it is initialised. isInitOK is also reset earlier, so that an immediate OnInitialized is
    // not undone.
    if (m_StoreController == nullptr) InitializePurchasing();
    sInst = this;
}

void GPurchaser::OnDestroy() {
    // A replaced instance must not clear the state of the one that took over.
    if (sInst.Get() == this) {
        sInst = engine::Handle<GPurchaser>();
        isInitOK = false;
    }
}

// The service stored by OnInitialized must still be the one of the current hub. The generation is
// compared as well as the pointer, because a new service can be given the address of an old one.
bool GPurchaser::IsInitialized() const {
    IPurchaseService* service = Service();
    return m_StoreController != nullptr && service == m_StoreController && mHubGeneration == ServiceHub::Generation() &&
           service->IsInitialized();
}

void GPurchaser::InitializePurchasing() {
    if (IsInitialized()) return;
    IPurchaseService* service = Service();
    if (service == nullptr) {
        Note("InitializePurchasing: no purchase service in this run");
        return;
    }
    const auto ids = mProductIDList_Android();
    service->Initialize(std::vector<std::string>(ids.begin(), ids.end()), this);
}

void GPurchaser::OnInitialized(const std::vector<Product>& products) {
    Note("OnInitialized: PASS");
    m_StoreController = Service();
    mHubGeneration = ServiceHub::Generation();
    const auto ids = mProductIDList_Android();
    // Slots follow the order of the ids, not of the products the store returns; a pack the store
    // does not list is left with empty metadata.
    for (int k = 0; k < kProductCount; ++k) {
        mProductMetadataList[k] = {};
        for (const Product& p : products)
            if (p.id == ids[k]) mProductMetadataList[k] = p.metadata;
    }
    isInitOK = true;
}

void GPurchaser::OnInitializeFailed(InitializationFailureReason reason) {
    Note(std::string("OnInitializeFailed InitializationFailureReason:") + ReasonName(reason));
    isInitOK = false;
}

void GPurchaser::BuyConsumable(int idx) {
    const auto ids = mProductIDList_Android();
    if (idx < 0 || idx >= kProductCount) {
        Note("BuyConsumable: no product " + std::to_string(idx));
        return;
    }
    BuyProductID(ids[idx]);
}

void GPurchaser::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        Note("BuyProductID FAIL. Not initialized.");
        return;
    }
    const Product* product = m_StoreController->FindProduct(productId);
    if (product == nullptr || !product->availableToPurchase) {
        Note("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        return;
    }
    Note("Purchasing product asychronously: '" + product->id + "'");
    m_StoreController->InitiatePurchase(productId);
}

// Gives -1 for an id that is not in the settings; Complete then grants nothing.
int GPurchaser::IndexOf(const std::string& productId) const {
    const auto ids = mProductIDList_Android();
    for (int k = 0; k < kProductCount; ++k)
        if (ids[k] == productId) return k;
    return -1;
}

ProcessingResult GPurchaser::ProcessPurchase(const PurchaseEventArgs& args) {
    if (!SaveIsLoaded()) {
        // Granted onto the save once it is read (Update), then confirmed.
        Note("ProcessPurchase: '" + args.purchasedProduct.id + "' waits for the save game");
        mWaiting.push_back(args.purchasedProduct);
        return ProcessingResult::Pending;
    }
    Complete(args.purchasedProduct);
    return ProcessingResult::Complete;
}

void GPurchaser::Update() {
    if (mWaiting.empty() || !SaveIsLoaded()) return;
    // Moved out before the loop, so a purchase handed over during a grant joins the next round
    // instead of changing the list being walked. Confirming follows Complete, which has asked for
    // the save by then.
    const std::vector<Product> waiting = std::move(mWaiting);
    mWaiting.clear();
    for (const Product& product : waiting) {
        Complete(product);
        if (IPurchaseService* service = Service()) service->ConfirmPendingPurchase(product);
    }
}

// Labels are refreshed and the game is saved on each path, also for an unknown product or one
// granted before. A purchase without a transaction id skips both the repeat check and the record.
void GPurchaser::Complete(const Product& product) {
    const int k = IndexOf(product.id);
    TPlayerData& player = GData::PlayerData;
    if (k < 0) {
        Note("ProcessPurchase: ERROR. Product: '" + product.id + "'");
    } else if (!product.transactionId.empty() && mGrants && mGrants->IsGranted(product.transactionId, player.TotalDiamond)) {
        Note("ProcessPurchase: '" + product.transactionId + "' was granted before; not again");
    } else {
        Note("ProcessPurchase: PASS. Product: '" + product.id + "'");
        // The recorded total is worked out before GetDiamond runs: a total of 100 and a pack of,
        // say, 50 record 150. If the game stops and the save still shows 100, the purchase is
        // granted again; if it shows 150, it is not.
        const double diamonds = GConst::IAP_DIAMOND_MAGNIFIED[k];
        // Recorded first: should the game stop before the save below, the
        // record shows the save never reached the grant and it is made again.
        if (!product.transactionId.empty() && mGrants) mGrants->Record(product.transactionId, player.TotalDiamond + diamonds);
        EventAnalysis::FirebaseDiamondPurchaseEvent(k);
        PlayUtil::SendDiamondPurchaseAnalytics(k);
        GFunction::GetDiamond(diamonds);
    }
    if (UI011_Shop::ExistAndVisible()) UI011_Shop::Inst()->UpdateDiamond();
    if (UI002_SkillAndEqip::ExistAndVisible()) UI002_SkillAndEqip::Inst()->SetPageLabel();
    if (GSaveDataManager* saves = GSaveDataManager::Inst()) {
        saves->SaveGameData();
        saves->Flush();  // on disk before the store is told to consume the purchase
    }
}

void GPurchaser::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    Note("OnPurchaseFailed: FAIL. Product: '" + product.id + "', PurchaseFailureReason: " + ReasonName(reason));
    if (UI008_Msg* msg = UI008_Msg::Inst())
        msg->ShowOKBtnMsg(GFunction::GetCommStr(kTextFailTitle), GFunction::GetCommStr(kTextFailBody), EMsgKind::None,
                          nullptr, std::vector<int>{});
    if (UI011_Shop::ExistAndVisible()) UI011_Shop::Inst()->Show(false);
}

}  // namespace brindlex::IAPSys
