/*
 * Passes tutorial steps on to the skill screen's single instance. The steps that act on the screen
 * go through Up, which yields null and logs the skipped step unless the screen exists and is
 * visible. Show and RefreshPageLabel make their own tests and log nothing.
 */
#include "gameplay/TutorialSkillScreen.h"

#include "engine/Log.h"
#include "screens/UI002_SkillAndEqip.h"

namespace brindlex {

namespace {
UI002_SkillAndEqip* Up(const char* what) {
    if (UI002_SkillAndEqip::ExistAndVisible()) return UI002_SkillAndEqip::Inst();
    engine::Log::Info("Skill screen not up: ", what, " skipped");
    return nullptr;
}
}  // namespace

void TutorialSkillScreen::Show(bool isShow) {
    // Showing goes to Inst() without a test, while hiding asks IsExist first, since there is
    // nothing to hide before the screen was made.
    if (isShow) UI002_SkillAndEqip::Inst()->Show(true);
    else if (UI002_SkillAndEqip::IsExist()) UI002_SkillAndEqip::Inst()->Show(false);
}

bool TutorialSkillScreen::Visible() { return UI002_SkillAndEqip::ExistAndVisible(); }

void TutorialSkillScreen::LevelUp(int skillidx) {
    if (UI002_SkillAndEqip* s = Up("level-up")) s->DoSkillLevelUpBySkillIdx(skillidx);
}

void TutorialSkillScreen::ChangePageToEquipment() {
    if (UI002_SkillAndEqip* s = Up("equipment page")) s->ChangePage_Equip(nullptr);
}

void TutorialSkillScreen::UseEquipment(int skillidx, int slot) {
    if (UI002_SkillAndEqip* s = Up("wearing a suit")) s->DoUseEquipmentBySkillIdx(skillidx, slot);
}

void TutorialSkillScreen::RefreshPageLabel() {
    if (UI002_SkillAndEqip::ExistAndVisible()) UI002_SkillAndEqip::Inst()->SetPageLabel();
}

}  // namespace brindlex
