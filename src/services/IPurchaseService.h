#pragma once
// The in-app purchase service as the game uses it: initialise with the ids of
// consumable products and a listener, then buy products by id. The service
// answers through the listener, on the main thread from the frame loop, never
// from inside the call that caused the answer.
//
// A paid purchase is handed to ProcessPurchase until the listener answers
// Complete, which consumes it; it is handed over again on every later
// initialisation (also after the game was quit before it answered) while the
// answer is Pending. Each purchase carries a transaction id unique to it: a
// listener that grants should keep the ids it has granted, because a crash
// between its grant and the service recording the answer hands the same
// purchase over once more.

#include <string>
#include <vector>

namespace brindlex {

struct ProductMetadata {
    std::string isoCurrencyCode;       // ISO 4217, e.g. "USD"
    std::string localizedPriceString;  // as the store shows it, e.g. "$1.99"
};

struct Product {
    std::string id;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    std::string transactionId;  // set on a product handed to ProcessPurchase
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
// The reason's name, e.g. "UserCancelled".
const char* ReasonName(InitializationFailureReason reason);
const char* ReasonName(PurchaseFailureReason reason);

enum class ProcessingResult { Complete, Pending };

struct PurchaseEventArgs {
    Product purchasedProduct;
};

class IPurchaseListener {
public:
    virtual ~IPurchaseListener() = default;
    // Products in the order of the ids given to Initialize.
    virtual void OnInitialized(const std::vector<Product>& products) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual ProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class IPurchaseService {
public:
    virtual ~IPurchaseService() = default;

    // Consumable products by store id. The listener is not owned and must
    // outlive the service or be replaced by a later Initialize.
    virtual void Initialize(const std::vector<std::string>& productIds, IPurchaseListener* listener) = 0;
    virtual bool IsInitialized() const = 0;
    // The products as of the last successful initialisation (empty before).
    virtual const std::vector<Product>& Products() const = 0;
    // Null for an id that is not among Products(); valid until the next initialisation.
    virtual const Product* FindProduct(const std::string& productId) const = 0;
    // Starts a purchase; the answer is ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Consumes a purchase the listener answered Pending. False (logged) when
    // that transaction is not pending, e.g. already consumed.
    virtual bool ConfirmPendingPurchase(const Product& product) = 0;
};

}  // namespace brindlex
