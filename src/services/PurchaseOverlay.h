#pragma once
// The local store's confirmation sheet: which product, its price, and Buy or
// Cancel; after Buy it waits for the store's answer with a spinner. It shows
// what its service tells it; the buttons and the back key go back to the
// service through onBuy and onCancel.

#include <functional>
#include <string>

#include "services/ServiceOverlay.h"

namespace engine {
class Label;
}

namespace brindlex {

class PurchaseOverlay : public ServiceOverlay {
public:
    std::function<void()> onBuy;
    std::function<void()> onCancel;

    void Ask(const std::string& productId, const std::string& price, const std::string& currency);
    // The player bought: the buttons give way to "Processing".
    void ShowProcessing();
    void Close();

    bool IsProcessing() const;
    engine::SceneObject* BuyButton() const { return mBuy; }
    engine::SceneObject* CancelButton() const { return mCancel; }
    const engine::Label* ProductLabel() const { return mProduct; }
    const engine::Label* PriceLabel() const { return mPrice; }

protected:
    void Build() override;

private:
    engine::SceneObject* mBuy = nullptr;
    engine::SceneObject* mCancel = nullptr;
    engine::SceneObject* mWaiting = nullptr;
    engine::Label* mProduct = nullptr;
    engine::Label* mPrice = nullptr;
    engine::Label* mNote = nullptr;
};

}  // namespace brindlex
