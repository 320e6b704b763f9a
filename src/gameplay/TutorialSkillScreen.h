#pragma once
// What the tutorial and the ad rewards do on the skill and equipment screen,
// through a link the screen fills when it joins the game. Until then showing
// goes through the screen directory and the rest is logged and skipped.

#include <functional>

namespace brindlex {

class TutorialSkillScreen {
public:
    struct Ops {
        std::function<void(int skillidx)> levelUp;                // DoSkillLevelUpBySkillIdx
        std::function<void()> changePageToEquipment;              // ChangePage_Equip
        std::function<void(int skillidx, int slot)> useEquipment;  // DoUseEquipmentBySkillIdx
        std::function<void()> refreshPageLabel;                   // SetPageLabel, when visible
    };
    static Ops& Link();

    static void Show(bool isShow);
    static bool Visible();
    static void LevelUp(int skillidx);
    static void ChangePageToEquipment();
    static void UseEquipment(int skillidx, int slot);
    // Only while the screen is visible.
    static void RefreshPageLabel();
};

}  // namespace brindlex
