#include <gtest/gtest.h>

#include "MainWorld.h"
#include "engine/render/Text.h"
#include "engine/ui/Label.h"
#include "persist/GPrefs.h"
#include "screens/UI010_Option.h"

namespace brindlex {
namespace {

using LanguageChange = test::MainWorld;

// The option screen over the real main screen: the main screen's layout texts
// and fonts follow at once.
TEST_F(LanguageChange, TheMainScreenUnderTheOptionsChangesWithTheLanguage) {
    GPrefs::Language(ELanguage::English);
    UI001_Main* main = StartToMainScreen();
    UI010_Option* option = UI010_Option::Inst();
    option->Show(true);
    ASSERT_TRUE(RunUntil([option] { return option->IsLoaded() && option->Visible(); }, 120));
    engine::Label* failTitle = Find(main, "fail/Obj_plate/Label_title")->GetComponent<engine::Label>();
    ASSERT_EQ(failTitle->Text(), "Deadline Missed!");

    option->Click_ChangeLanguage(SceneObjectUtil::FindChildSceneObjectByName(option->Owner(), "BTN_jp"));
    EXPECT_EQ(GPrefs::Language(), ELanguage::Japan);
    EXPECT_EQ(failTitle->Text(), "締切オーバー！");
    EXPECT_EQ(failTitle->Font(), engine::fonts::kJapaneseBold);
}

}  // namespace
}  // namespace brindlex
