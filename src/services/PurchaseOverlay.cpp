/*
 * Shows one purchase at a time on a sheet with two states: asking, with Buy and Cancel, and
 * processing, with a spinner in their place. Build creates the parts of both states, and Ask and
 * ShowProcessing switch between them by activating objects. The sheet decides nothing itself: a
 * press only calls onBuy or onCancel, and the owner then calls ShowProcessing or Close.
 */
#include "services/PurchaseOverlay.h"

#include "engine/SceneObject.h"
#include "engine/ui/Easing.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweens.h"

namespace brindlex {

namespace c = overlay_colors;

void PurchaseOverlay::Build() {
    engine::SceneObject* root = Root();
    engine::SceneObject* sheet = AddPlate(root, "Sheet", {0, 0, 0}, 580, 540, 2);
    AddLabel(sheet, "Label_Title", "Confirm purchase", {0, 210, 0}, 40, c::kInk, 4, true);
    AddSprite(sheet, "Rule", "white", {0, 165, 0}, 480, 4, c::kBorder, 4);
    mProduct = AddLabel(sheet, "Label_Product", "", {0, 115, 0}, 26, c::kInk, 4);
    mPrice = AddLabel(sheet, "Label_Price", "", {0, 35, 0}, 60, c::kInk, 4, true);
    mNote = AddLabel(sheet, "Label_Note", "", {0, -35, 0}, 24, c::kBorder, 4);
    AddLabel(sheet, "Label_Test", "Test store: nothing is charged", {0, -75, 0}, 24, c::kBorder, 4);

    // The handler looks at onCancel when pressed, not now, so the owner may set or replace it
    // after Build. An unset one makes the press do nothing.
    mCancel = AddButton(sheet, "BTN_Cancel", "btn_red_s", {-130, -180, 0}, 200, 80, "Cancel", 4, [this] {
        if (onCancel) onCancel();
    });
    mBuy = AddButton(sheet, "BTN_Buy", "btn_green_s", {130, -180, 0}, 200, 80, "Buy", 4, [this] {
        if (onBuy) onBuy();
    });

    // Placed at the same height as the buttons, -180, because the two are not shown together.
    mWaiting = sheet->CreateChild("Waiting");
    mWaiting->SetLocalPosition({0, -180, 0});
    engine::Sprite* ring = AddSprite(mWaiting, "Spinner", "loading", {-130, 0, 0}, 64, 64, c::kInk, 4);
    auto* spin = ring->Owner()->AddComponent<engine::TweenRotation>();
    spin->from = {0, 0, 0};
    // One full turn in 1.2 seconds. The end angle looks the same as the start, so the loop shows
    // no jump.
    spin->to = {0, 0, -360};
    spin->duration = 1.2f;
    spin->style = engine::Tweener::Style::Loop;
    AddLabel(mWaiting, "Label", "Processing…", {40, 0, 0}, 32, c::kInk, 4);
    mWaiting->SetActive(false);
}

void PurchaseOverlay::Ask(const std::string& productId, const std::string& price, const std::string& currency) {
    mProduct->SetText(productId);
    mPrice->SetText(price);
    mNote->SetText("Price in " + currency);
    // The last purchase may have ended in the processing state, so both buttons and the spinner
    // are put back each time.
    mBuy->SetActive(true);
    mCancel->SetActive(true);
    mWaiting->SetActive(false);
    SetShown(true);
}

void PurchaseOverlay::ShowProcessing() {
    mBuy->SetActive(false);
    mCancel->SetActive(false);
    mWaiting->SetActive(true);
}

// The spinner's own active flag is the state; no separate variable has to be kept in step. Close
// does not reset it, the next Ask does.
bool PurchaseOverlay::IsProcessing() const { return mWaiting->ActiveSelf(); }

void PurchaseOverlay::Close() { SetShown(false); }

}  // namespace brindlex
