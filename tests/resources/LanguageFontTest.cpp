/*
 * Checks that a screen's labels switch to the font of the stored language. The fixture builds a
 * GChangeLanguageSys with three reference labels, and a separate screen object for the labels
 * under test. A test stores a language through GPrefs and then calls ReplaceAllFonts() directly or
 * through ScreenHooks::Fonts(); a label changes if its font is one of the reference fonts and
 * stays as it is otherwise. Preferences and the hook are static state, so they are cleared around
 * the tests. The last test builds the same component from layout text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/ScreenHooks.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "persist/GPrefs.h"
#include "resources/GChangeLanguageSys.h"

namespace {

using brindlex::ELanguage;
using brindlex::GChangeLanguageSys;
using brindlex::GPrefs;
using engine::Label;
using engine::SceneObject;

// Reference fonts with names of their own, so that the swap is seen to follow
// the reference labels rather than the engine's face names.
constexpr const char* kTW = "Ref-TW";
constexpr const char* kCN = "Ref-CN";
constexpr const char* kJP = "Ref-JP";

// `clock` stands before `world`, which keeps a pointer to it and so has to be destroyed first.
// `sys` and `screen` point to objects of that world and are not deleted here.
struct LanguageFontTest : ::testing::Test {
    engine::FakeClock clock;
    engine::World world{&clock};
    GChangeLanguageSys* sys = nullptr;
    SceneObject* screen = nullptr;

    static std::string PrefPath() {
        // One folder per test process: ctest runs the tests of this file side by side.
        const std::filesystem::path dir =
            std::filesystem::path(BRX_BINARY_DIR) / "test_tmp" / ("language_font_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return (dir / "prefs.json").string();
    }

    void SetUp() override {
        // Opens the test's own file before DeleteAll(), so that no other store is cleared. With
        // nothing stored, a test starts without a language.
        engine::PrefStore::Instance().Open(PrefPath());
        engine::PrefStore::Instance().DeleteAll();
        SceneObject* refs = world.CreateObject("GChangeLanguageSys");
        sys = refs->AddComponent<GChangeLanguageSys>();
        // The component takes its fonts from these labels: whatever face TW, CN and JP show is
        // what the swap looks for and puts in.
        sys->mLabel_TW = AddLabel(refs, "TW", kTW);
        sys->mLabel_CN = AddLabel(refs, "CN", kCN);
        sys->mLabel_JP = AddLabel(refs, "JP", kJP);
        // Stands beside the reference object and not below it, so replacing the fonts of the
        // screen does not reach the reference labels.
        screen = world.CreateObject("UI009_Option");
    }
    void TearDown() override {
        engine::PrefStore::Instance().DeleteAll();
        // The hook is static and outlives this test's world, so it is emptied here.
        brindlex::ScreenHooks::Fonts() = nullptr;
    }

    // Puts the label on a new child of `parent`; the pointer is for access and need not be
    // deleted.
    static Label* AddLabel(SceneObject* parent, const char* name, const std::string& font) {
        Label* label = parent->CreateChild(name)->AddComponent<Label>();
        label->SetFont(font);
        return label;
    }
};

// `stored` is a plain int, so that the table can also hold values that are no language.
struct LanguageCase {
    int stored;
    const char* expected;
};

struct LanguageFontTableTest : LanguageFontTest, ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageFontTableTest, ReferenceFontsTakeTheLanguagesFontOthersStay) {
    const auto [stored, expected] = GetParam();
    // The case 0 leaves the preference unwritten, which tests a first start and not a stored None.
    if (stored != static_cast<int>(ELanguage::None)) GPrefs::Language(static_cast<ELanguage>(stored));
    Label* tw = AddLabel(screen, "Title", kTW);
    Label* cn = AddLabel(screen, "Body", kCN);
    SceneObject* hidden = screen->CreateChild("Page2");
    Label* jp = AddLabel(hidden, "Note", kJP);
    // The swap has to reach labels on inactive pages too, or they would show the old font once
    // opened.
    hidden->SetActive(false);
    // Not one of the three reference fonts, so it must come through unchanged.
    Label* bold = AddLabel(screen, "Price", "TC-Bold");
    Label* face = AddLabel(screen, "Face", "SC");  // an engine face that is not a reference font

    sys->ReplaceAllFonts(screen);

    EXPECT_EQ(tw->Font(), expected);
    EXPECT_EQ(cn->Font(), expected);
    EXPECT_EQ(jp->Font(), expected);
    EXPECT_EQ(bold->Font(), "TC-Bold");
    EXPECT_EQ(face->Font(), "SC");
    // The reference labels themselves live outside the screen and keep their fonts.
    EXPECT_EQ(sys->mLabel_TW->Font(), kTW);
    EXPECT_EQ(sys->mLabel_CN->Font(), kCN);
    EXPECT_EQ(sys->mLabel_JP->Font(), kJP);
}

// Just 2 and 3 lead to another font; English, a missing value and values out of range fall back to
// the TW font.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageFontTableTest,
                         ::testing::Values(LanguageCase{0, kTW},    // never stored
                                           LanguageCase{1, kTW},    // Taiwan
                                           LanguageCase{2, kCN},    // China
                                           LanguageCase{3, kJP},    // Japan
                                           LanguageCase{4, kTW},    // English
                                           LanguageCase{77, kTW},   // damaged value
                                           LanguageCase{-3, kTW}),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores but no minus
                             // sign, so -3 becomes 1000 + 3 and the test is called Stored1003.
                             return "Stored" + std::to_string(info.param.stored < 0 ? 1000 - info.param.stored
                                                                                    : info.param.stored);
                         });

TEST_F(LanguageFontTest, SwitchingBackAndForthFollowsTheStoredLanguage) {
    Label* label = AddLabel(screen, "Title", kTW);
    // A swap starts from the font the last one left: Ref-TW, Ref-JP, Ref-CN, Ref-TW, Ref-JP. This
    // works because the font of any reference label is recognised, not just the one the screen was
    // built with.
    for (ELanguage lang : {ELanguage::Japan, ELanguage::China, ELanguage::English, ELanguage::Japan}) {
        GPrefs::Language(lang);
        sys->ReplaceAllFonts(screen);
        EXPECT_EQ(label->Font(), sys->FontOf(lang));
    }
    EXPECT_EQ(label->Font(), kJP);
}

TEST_F(LanguageFontTest, ScreensReachTheSwapThroughTheirHook) {
    GPrefs::Language(ELanguage::China);
    Label* label = AddLabel(screen, "Title", kTW);
    // The test installs nothing itself: adding the component in SetUp() has to fill the hook.
    ASSERT_TRUE(brindlex::ScreenHooks::Fonts());
    brindlex::ScreenHooks::Fonts()(screen);
    EXPECT_EQ(label->Font(), kCN);
    brindlex::ScreenHooks::Fonts()(nullptr);  // nothing to do, no crash

    // Without the component the hook does nothing.
    world.Destroy(sys->Owner());
    // Carries out the destruction now, so that Inst() and the hook are tested with the component
    // gone.
    world.FlushDestroyed();
    EXPECT_EQ(GChangeLanguageSys::Inst(), nullptr);
    // Asks for another language first. A hook that still worked would turn the label to Ref-JP, so
    // the unchanged Ref-CN shows that it did nothing.
    GPrefs::Language(ELanguage::Japan);
    brindlex::ScreenHooks::Fonts()(screen);
    EXPECT_EQ(label->Font(), kCN);
}

TEST_F(LanguageFontTest, MissingReferenceLabelFallsBackToTheEnginesFace) {
    // Takes away the target font alone. The label's own Ref-CN is still a reference font, so it is
    // recognised and gets the engine's Japanese face.
    sys->mLabel_JP = nullptr;
    GPrefs::Language(ELanguage::Japan);
    Label* label = AddLabel(screen, "Title", kCN);
    sys->ReplaceAllFonts(screen);
    EXPECT_EQ(label->Font(), engine::fonts::kJapanese);
}

TEST_F(LanguageFontTest, LayoutNamesTheReferenceLabels) {
    // The loader has to know the type name before it reads a layout that uses it.
    GChangeLanguageSys::RegisterLayoutComponent();
    // The label fields are paths from the object that carries the component: "TW" is a direct
    // child, "Deep/JP" a label one level further down.
    const std::string layout = R"({ "root": { "name": "LanguageFonts",
        "components": [ { "type": "GChangeLanguageSys", "labelTW": "TW", "labelCN": "CN", "labelJP": "Deep/JP" } ],
        "children": [
          { "name": "TW", "components": [ { "type": "Label", "font": "TC" } ] },
          { "name": "CN", "components": [ { "type": "Label", "font": "SC" } ] },
          { "name": "Deep", "children": [ { "name": "JP", "components": [ { "type": "Label", "font": "JP" } ] } ] } ] } })";
    const engine::LayoutResult result = engine::LayoutLoader::LoadText(layout, "fonts.json", world);
    ASSERT_TRUE(result) << result.error;
    // Taken from the loaded root, because the world already holds the component made in SetUp().
    auto* loaded = result.root->GetComponent<GChangeLanguageSys>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->FontOf(ELanguage::Japan), "JP");
    EXPECT_EQ(loaded->FontOf(ELanguage::China), "SC");
    // English has no label of its own and takes the font of labelTW.
    EXPECT_EQ(loaded->FontOf(ELanguage::English), "TC");

    const std::string broken = R"({ "root": { "name": "Broken",
        "components": [ { "type": "GChangeLanguageSys", "labelTW": "Nope" } ] } })";
    engine::LogCapture log;
    // A path that leads to no label must fail the whole load. The log names the missing path and
    // the returned error names the field, so the faulty entry can be found.
    const engine::LayoutResult bad = engine::LayoutLoader::LoadText(broken, "broken.json", world);
    EXPECT_FALSE(bad);
    EXPECT_TRUE(log.Contains("no label \"Nope\""));
    EXPECT_NE(bad.error.find("labelTW"), std::string::npos) << bad.error;
}

}  // namespace
