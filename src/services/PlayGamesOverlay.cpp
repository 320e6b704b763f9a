/*
 * Draws the list of achievements on one large panel. Build makes the fixed parts once: title,
 * count line, an empty "List" object and the close button. ShowList then fills that object from
 * the achievements it is handed and shows the overlay, so the rows always come from its latest
 * call. Closing, by button or back key, hides the overlay and leaves the rows in place until the
 * next ShowList.
 */
#include "services/PlayGamesOverlay.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace brindlex {

namespace {
constexpr float kPlateWidth = 660.0f;
constexpr float kPlateHeight = 980.0f;
// Used twice for each row: the label's centre is -230 + 500 / 2 = 20, so the text runs from -230
// to 270, clear of the mark, which ends at -260 + 26 / 2 = -247.
constexpr float kRowTextWidth = 500.0f;
constexpr float kRowTop = 330.0f;
constexpr float kRowStep = 30.0f;
const engine::Color kFaded = overlay_colors::kBorder;
}  // namespace

void PlayGamesOverlay::Build() {
    // The game's own large cream panel, so the list looks like the game's menus.
    engine::SceneObject* plate =
        AddSprite(Root(), "Plate", "panel_large", {0, 0, 0}, kPlateWidth, kPlateHeight, overlay_colors::kWhite, 1)
            ->Owner();
    AddLabel(plate, "Label_title", "Achievements", {0, 430, 0}, 40, overlay_colors::kInk, 3, true);
    mCount = AddLabel(plate, "Label_count", "", {0, 385, 0}, 24, kFaded, 3);
    mRows = plate->CreateChild("List");
    // With these plate sizes the button's centre is at (290, 450), 40 in from the right and top
    // edges.
    mClose = AddButton(plate, "BTN_X", "btn_x", {kPlateWidth / 2 - 40, kPlateHeight / 2 - 40, 0}, 88, 88, "", 4,
                       [this] { Close(); });
    onBack = [this] { Close(); };
}

void PlayGamesOverlay::ShowList(const std::vector<PlayGamesAchievement>& list) {
    // Rows of an earlier showing go first, since the loop below makes a new child for each entry.
    for (const auto& row : mRows->Children()) GetWorld()->Destroy(row.get());
    int done = 0;
    for (const auto& a : list) done += a.completed ? 1 : 0;
    mCount->SetText(std::to_string(done) + " of " + std::to_string(list.size()) + " unlocked");
    // The label is a child of the list like the rows, so the next ShowList removes it too.
    if (list.empty()) AddLabel(mRows, "Label_empty", "No achievements yet", {0, 0, 0}, 28, kFaded, 3);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const bool completed = list[i].completed;
        engine::SceneObject* row = mRows->CreateChild(std::to_string(i));
        // Rows run downwards from the top: row 0 at 330, row 1 at 300, row 10 at 30.
        row->SetLocalPosition({0, kRowTop - kRowStep * static_cast<float>(i), 0});
        if (completed)
            AddSprite(row, "Sprite_done", "icon_hook", {-260, 0, 0}, 26, 26, overlay_colors::kWhite, 3);
        else
            AddSprite(row, "Sprite_open", "circle_white", {-260, 0, 0}, 18, 18, kFaded.WithAlpha(0.5f), 3);
        // A left-aligned block of fixed width, its left edge just right of the mark.
        auto* label = AddLabel(row, "Label_id", std::to_string(i + 1) + ".  " + list[i].id,
                               {-230 + kRowTextWidth / 2, 0, 0}, 22, completed ? overlay_colors::kInk : kFaded, 3);
        label->SetAlignment(engine::TextAlign::Left);
        label->SetMaxWidth(kRowTextWidth);
    }
    SetShown(true);
}

void PlayGamesOverlay::Close() {
    SetShown(false);
}

}  // namespace brindlex
