/*
 * Plays the part of a store on one frame clock: calls from the game set deadlines or queue
 * answers, and Tick, run by the overlay's frame callback, gives them to the listener. Initialize
 * must come first; once its delay is over, the product list is built and purchases still open in
 * the journal are delivered. InitiatePurchase then opens the sheet, Buy or Cancel settles it, and
 * a confirmed purchase waits in mFlow until Tick passes it to Answer. mFlow holds one purchase at
 * a time, while the journal remembers paid ones until they are consumed.
 */
#include "services/PurchaseStandIn.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"
#include "services/PurchaseOverlay.h"

namespace brindlex {

namespace {

// Negative, infinite and NaN delays all become 0, so the answer comes at the next tick; a deadline
// of NaN or infinity would never be reached.
double NonNegative(double seconds) { return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0; }

}  // namespace

PurchaseStandIn::PurchaseStandIn(const StoreSettings& store, const PurchaseSettings& settings,
                                 const std::string& dataFolder)
    : mStore(store), mSettings(settings), mJournal(dataFolder) {
    mSettings.initDelay = NonNegative(mSettings.initDelay);
    mSettings.answerDelay = NonNegative(mSettings.answerDelay);
    if (mSettings.outcome == "complete") {
        mOutcome = Outcome::Complete;
    } else if (mSettings.outcome == "cancel") {
        mOutcome = Outcome::Cancel;
    } else {
        // The match is exact, so "Complete" with a capital also lands here and makes purchases
        // fail.
        if (mSettings.outcome != "fail")
            engine::Log::Warning("purchases: unknown outcome setting; confirmed purchases fail");
        mOutcome = Outcome::Fail;
    }
    mJournal.Load();
    if (engine::World::Current()) EnsureOverlay();
}

PurchaseStandIn::~PurchaseStandIn() {
    if (PurchaseOverlay* overlay = mOverlay.Get()) {
        // Both callbacks capture this, so they are emptied before the overlay is removed.
        overlay->onBuy = nullptr;
        overlay->onCancel = nullptr;
        ServiceOverlay::Remove(overlay);
    }
}

PurchaseOverlay* PurchaseStandIn::EnsureOverlay() {
    bool made = false;
    PurchaseOverlay* overlay = ServiceOverlay::Ensure(mOverlay, "PurchaseOverlay", &made);
    // Callbacks are attached just once per overlay object. When an overlay is replaced, the new
    // one reports made and gets its own set.
    if (made) {
        overlay->onFrame = [this] { Tick(); };
        overlay->onBack = [this] { Cancel(); };
        overlay->onBuy = [this] { Buy(); };
        overlay->onCancel = [this] { Cancel(); };
    }
    return overlay;
}

// Deadlines are measured on the world's frame time, which reads as 0 while there is no overlay or
// world.
double PurchaseStandIn::Now() const {
    const PurchaseOverlay* overlay = mOverlay.Get();
    return overlay && overlay->GetWorld() ? overlay->GetWorld()->Times().frameTime : 0.0;
}

// Journal entries need calendar time rather than frame time; the system clock steps in when no
// world can supply it.
std::int64_t PurchaseStandIn::UnixNow() const {
    const PurchaseOverlay* overlay = mOverlay.Get();
    const engine::WallTime now = overlay && overlay->GetWorld() ? overlay->GetWorld()->WallNow()
                                                                : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

Product PurchaseStandIn::CatalogueProduct(const std::string& productId) const {
    Product p;
    p.id = productId;
    // Prices are matched to ids by position, so both lists must run in step. An unknown id comes
    // back with just its id filled in, and a repeated id takes its last price.
    for (std::size_t k = 0; k < mStore.productIds.size(); ++k)
        if (mStore.productIds[k] == productId) {
            p.metadata = {mStore.currency, mStore.localizedPrices[k]};
            p.availableToPurchase = true;
        }
    return p;
}

// The pointer refers into mProducts and goes stale when the next initialisation rebuilds that
// list.
const Product* PurchaseStandIn::FindProduct(const std::string& productId) const {
    const auto it =
        std::find_if(mProducts.begin(), mProducts.end(), [&](const Product& p) { return p.id == productId; });
    return it == mProducts.end() ? nullptr : &*it;
}

void PurchaseStandIn::Initialize(const std::vector<std::string>& productIds, IPurchaseListener* listener) {
    if (listener == nullptr) {
        engine::Log::Error("purchases: initialise without a listener ignored");
        return;
    }
    // Stored before the checks below, so a second call during initialisation replaces the listener
    // but keeps the ids of the first.
    mListener = listener;
    if (EnsureOverlay() == nullptr) return;  // logged: no frame loop to answer from
    if (mInit == InitState::Initializing) {
        engine::Log::Info("purchases: already initialising");
        return;
    }
    // Reached from Ready and Failed too: initialising again is allowed, and purchases are refused
    // until it has finished.
    mRequestedIds = productIds;
    mInit = InitState::Initializing;
    mInitAt = Now() + mSettings.initDelay;
}

void PurchaseStandIn::FinishInitialization() {
    mProducts.clear();
    if (!mSettings.initSucceeds) {
        mInit = InitState::Failed;
        mListener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    // Unknown ids stay in the list as unavailable products. With three ids of which one is
    // unknown, initialisation succeeds and the listener receives three entries.
    for (const std::string& id : mRequestedIds) {
        mProducts.push_back(CatalogueProduct(id));
        if (!mProducts.back().availableToPurchase) engine::Log::Warning("purchases: the store has no product ", id);
    }
    // none_of is true for an empty list, so asking for no ids at all also ends as
    // NoProductsAvailable.
    if (std::none_of(mProducts.begin(), mProducts.end(), [](const Product& p) { return p.availableToPurchase; })) {
        mProducts.clear();
        mInit = InitState::Failed;
        mListener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    // The state is set before the listener is called, so a purchase started inside OnInitialized
    // is accepted.
    mInit = InitState::Ready;
    mListener->OnInitialized(mProducts);
    // Purchases paid for but never answered "complete" (the game may have quit in between).
    const std::vector<PurchaseJournal::Entry> unfinished = mJournal.Pending();
    // The loop runs over a local copy because Deliver, or the listener confirming a purchase,
    // changes the journal's pending entries on the way.
    for (const PurchaseJournal::Entry& entry : unfinished) Deliver(entry);
}

// The product is taken by value because the call runs at a later tick, when mFlow or mProducts may
// have changed. The listener is looked up then too, so a replacement gets the answer.
void PurchaseStandIn::PostFailure(Product product, PurchaseFailureReason reason) {
    mPosted.Post([this, product = std::move(product), reason] {
        if (mListener) mListener->OnPurchaseFailed(product, reason);
    });
}

// Refusals are posted rather than reported from inside this call. They wait for Tick, so without
// an overlay they stay queued until a later call manages to make one.
void PurchaseStandIn::InitiatePurchase(const std::string& productId) {
    PurchaseOverlay* overlay = EnsureOverlay();
    Product requested = CatalogueProduct(productId);
    if (mInit != InitState::Ready || overlay == nullptr) {
        engine::Log::Warning("purchases: purchase before initialisation refused");
        PostFailure(requested, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    const Product* product = FindProduct(productId);
    if (product == nullptr || !product->availableToPurchase) {
        engine::Log::Warning("purchases: unknown or unavailable product ", productId);
        // The catalogue may list a product that was not asked for at initialisation; it is
        // reported as unavailable all the same.
        requested.availableToPurchase = false;
        PostFailure(requested, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    // An open flow blocks every product, whereas an unconsumed journal entry blocks just its own
    // product.
    if (mFlow || mJournal.HasPendingFor(productId)) {
        engine::Log::Warning("purchases: an earlier purchase is not finished; ", productId, " refused");
        PostFailure(*product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    Flow flow;
    flow.product = *product;
    mFlow = std::move(flow);
    overlay->Ask(product->id, product->metadata.localizedPriceString, product->metadata.isoCurrencyCode);
}

void PurchaseStandIn::Buy() {
    // A second press must not record the same purchase twice.
    if (!mFlow || mFlow->confirmed) return;
    PurchaseOverlay* overlay = mOverlay.Get();
    switch (mOutcome) {
        case Outcome::Complete:
            // Recorded before anything is awaited: from here on the purchase is paid for.
            mFlow->transactionId = mJournal.Record(mFlow->product.id, UnixNow());
            // An empty id means the purchase was not recorded. It ends as a failure here, since
            // Deliver hands over only what the journal lists as pending.
            if (mFlow->transactionId.empty()) {
                // Copied first, because the reset destroys the flow that holds it.
                Product product = mFlow->product;
                mFlow.reset();
                if (overlay) overlay->Close();
                PostFailure(product, PurchaseFailureReason::PurchasingUnavailable);
                return;
            }
            break;
        case Outcome::Cancel: mFlow->failure = PurchaseFailureReason::UserCancelled; break;
        case Outcome::Fail: mFlow->failure = PurchaseFailureReason::PaymentDeclined; break;
    }
    // From here on Buy and Cancel do nothing, and Tick ends the flow. With the clock at 10.0 and a
    // delay of 1.5, the answer comes on the first tick at 11.5 or later.
    mFlow->confirmed = true;
    mFlow->answerAt = Now() + mSettings.answerDelay;
    if (overlay) overlay->ShowProcessing();
}

// Works only before confirmation, when nothing has been written to the journal, so there is no
// entry to undo.
void PurchaseStandIn::Cancel() {
    if (!mFlow || mFlow->confirmed) return;  // once paid for, the answer is awaited
    Product product = mFlow->product;
    mFlow.reset();
    if (PurchaseOverlay* overlay = mOverlay.Get()) overlay->Close();
    PostFailure(product, PurchaseFailureReason::UserCancelled);
}

void PurchaseStandIn::Answer(Flow flow) {
    // The failure chosen in Buy decides the route; without one the purchase was recorded and goes
    // to Deliver.
    if (flow.failure) {
        if (mListener) mListener->OnPurchaseFailed(flow.product, *flow.failure);
        return;
    }
    Deliver({flow.transactionId, flow.product.id});
}

// Serves both fresh purchases and those left from an earlier run. Without a listener the entry
// simply stays pending.
void PurchaseStandIn::Deliver(const PurchaseJournal::Entry& entry) {
    // The listener may have consumed it meanwhile (through ConfirmPendingPurchase).
    if (mListener == nullptr || !mJournal.IsPending(entry.transactionId)) return;
    // Rebuilt from the catalogue, so a product that has since left it is still delivered, though
    // without a price.
    Product product = CatalogueProduct(entry.productId);
    product.transactionId = entry.transactionId;
    const ProcessingResult result = mListener->ProcessPurchase({product});
    // The entry stays in the journal: it blocks new purchases of this product until confirmed and
    // is offered again at the next initialisation.
    if (result == ProcessingResult::Pending) {
        engine::Log::Info("purchases: ", entry.transactionId, " left pending by the game");
        return;
    }
    // AlreadyConsumed passes silently, as the listener may have confirmed the purchase inside
    // ProcessPurchase.
    if (mJournal.MarkConsumed(entry.transactionId) == PurchaseJournal::Consume::NotWritten)
        engine::Log::Error("purchases: consuming ", entry.transactionId, " could not be written");
}

bool PurchaseStandIn::ConfirmPendingPurchase(const Product& product) {
    switch (mJournal.MarkConsumed(product.transactionId)) {
        case PurchaseJournal::Consume::Done: return true;
        // The caller still gets true when the write fails; the log holds the only trace of it.
        case PurchaseJournal::Consume::NotWritten:
            engine::Log::Error("purchases: consuming ", product.transactionId, " could not be written");
            return true;
        case PurchaseJournal::Consume::AlreadyConsumed:
            engine::Log::Warning("purchases: ", product.transactionId, " was already completed; not consumed again");
            return false;
        case PurchaseJournal::Consume::Unknown: break;
    }
    engine::Log::Warning("purchases: no pending purchase \"", product.transactionId, "\" to confirm");
    return false;
}

void PurchaseStandIn::Tick() {
    // Queued answers go out first; anything the listener causes to be posted meanwhile waits for
    // the next tick.
    mPosted.Run();
    if (mInit == InitState::Initializing && Now() >= mInitAt && mListener) FinishInitialization();
    if (mFlow && mFlow->confirmed && Now() >= mFlow->answerAt) {
        // The flow is moved out and the sheet closed before the listener hears the answer. A
        // purchase of another product started in that callback would otherwise be refused, or have
        // its new sheet closed at once.
        Flow flow = std::move(*mFlow);
        mFlow.reset();
        if (PurchaseOverlay* overlay = mOverlay.Get()) overlay->Close();
        Answer(std::move(flow));
    }
}

}  // namespace brindlex
