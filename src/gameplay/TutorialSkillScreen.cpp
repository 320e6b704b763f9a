#include "gameplay/TutorialSkillScreen.h"

#include "app/ScreenDirectory.h"
#include "engine/Log.h"

namespace brindlex {

namespace {
constexpr const char* kScreen = "UI002_SkillAndEqip";
}

TutorialSkillScreen::Ops& TutorialSkillScreen::Link() {
    static Ops ops;
    return ops;
}

void TutorialSkillScreen::Show(bool isShow) { ScreenDirectory::Show(kScreen, isShow); }

bool TutorialSkillScreen::Visible() { return ScreenDirectory::ExistAndVisible(kScreen); }

void TutorialSkillScreen::LevelUp(int skillidx) {
    if (Link().levelUp) Link().levelUp(skillidx);
    else engine::Log::Info("Skill screen not linked: level-up of skill ", skillidx, " skipped");
}

void TutorialSkillScreen::ChangePageToEquipment() {
    if (Link().changePageToEquipment) Link().changePageToEquipment();
    else engine::Log::Info("Skill screen not linked: equipment page skipped");
}

void TutorialSkillScreen::UseEquipment(int skillidx, int slot) {
    if (Link().useEquipment) Link().useEquipment(skillidx, slot);
    else engine::Log::Info("Skill screen not linked: suit ", skillidx, " in slot ", slot, " skipped");
}

void TutorialSkillScreen::RefreshPageLabel() {
    if (Visible() && Link().refreshPageLabel) Link().refreshPageLabel();
}

}  // namespace brindlex
