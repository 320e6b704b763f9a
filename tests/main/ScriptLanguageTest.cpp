// The script's language line changes the language of the open screens as the
// option screen does: their texts, not only their fonts.
#include <gtest/gtest.h>

#include "engine/render/Text.h"
#include "engine/ui/Label.h"
#include "main/ScriptCommand.h"
#include "main/ScriptParser.h"
#include "persist/GPrefs.h"
#include "present/SceneObjectUtil.h"
#include "rules/GFunction.h"
#include "screens/GameWorld.h"
#include "screens/UI003_Title.h"

namespace brindlex {
namespace {

// Only the language line runs here; it asks nothing of the run around it.
class NoRun : public ScriptContext {
public:
    // Keeps only a reference, so the world must outlive the context. Run() meets this by making
    // the context a local while the fixture holds the world.
    explicit NoRun(engine::World& world) : mWorld(world) {}
    engine::World& World() override { return mWorld; }
    void SendInput(const engine::InputEvent&) override {}
    void SendInputAfterWait(const engine::InputEvent&) override {}
    void WaitFrames(long long) override {}
    void WaitSeconds(double) override {}
    // A failing step becomes a test failure at once, but the steps after it still run.
    void Fail(int, const std::string& reason) override { ADD_FAILURE() << reason; }
    void Quit() override {}
    bool Screenshot(const std::string&, std::string&) override { return false; }

private:
    engine::World& mWorld;
};

class ScriptLanguage : public test::GameWorld {
protected:
    void SetUp() override {
        test::GameWorld::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it touches the preferences.
        if (IsSkipped()) return;
        // Sets a known starting language, whatever an earlier test left stored.
        GPrefs::Language(ELanguage::English);
    }
    void Run(const std::string& line) {
        std::string error;
        auto steps = ParseScript(line + "\n", "t.txt", error);
        ASSERT_TRUE(steps) << error;
        NoRun context(world);
        // The actions run back to back with no frame between them, so the checks after Run() see
        // only what the language line changes immediately.
        for (ScriptStep& step : *steps) step.action(context);
    }
    // Looks the label up anew on each call and gives null when the object or its Label is missing.
    // The title screen must already exist.
    static engine::Label* TitleLabel(const char* name) {
        engine::SceneObject* o = SceneObjectUtil::FindChildSceneObjectByName(UI003_Title::Inst()->Owner(), name);
        return o ? o->GetComponent<engine::Label>() : nullptr;
    }
};

TEST_F(ScriptLanguage, TheOpenScreensTakeTheTextsAndFontsOfTheNewLanguage) {
    StartAndLoad();
    UI003_Title* title = UI003_Title::Inst();
    ASSERT_TRUE(RunUntil([title] { return title->IsLoadOK(); }));
    // Checks the lookup once here because the lines below dereference it without a test.
    ASSERT_NE(TitleLabel("Label_language"), nullptr);
    const std::string english = TitleLabel("Label_language")->Text();

    Run("language jp");
    EXPECT_EQ(GPrefs::Language(), ELanguage::Japan);
    EXPECT_EQ(TitleLabel("Label_language")->Text(), GFunction::GetCommStr(60008));
    // Without this, a string table that gave the same text for both languages would pass the line
    // above.
    EXPECT_NE(TitleLabel("Label_language")->Text(), english);
    // The font is checked on a second label, so the change has to reach more than the one whose
    // text is compared.
    EXPECT_EQ(TitleLabel("Label_start")->Font(), engine::fonts::kJapaneseBold);

    Run("language en");
    EXPECT_EQ(TitleLabel("Label_language")->Text(), english);
}

}  // namespace
}  // namespace brindlex
