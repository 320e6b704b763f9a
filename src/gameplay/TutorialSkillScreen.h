#pragma once
// What the tutorial and the ad rewards do on the skill and equipment screen.
// Each operation needs the screen up (or, for Show, makes it); a call while it
// is not there is logged and skipped, so a tutorial step never stops on it.

namespace brindlex {

class TutorialSkillScreen {
public:
    static void Show(bool isShow);
    static bool Visible();
    static void LevelUp(int skillidx);
    static void ChangePageToEquipment();
    static void UseEquipment(int skillidx, int slot);
    // The diamond label, only while the screen is visible.
    static void RefreshPageLabel();
};

}  // namespace brindlex
