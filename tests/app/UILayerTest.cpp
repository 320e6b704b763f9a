/*
 * Tests the depth order of screen layers, the replacement of "@id@" texts and the helpers that tie
 * screens to the UI camera. The layer tests step a real World: a step lets a new layer take its
 * depth and delivers queued touches, and a smaller depth is nearer the front. The translation
 * tests fill the static tables of GData, which are reset before and after each test. The camera
 * tests build the objects "UI Root (2D)" and "Camera" by name, since the helpers have to find them
 * in the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/UILayer.h"
#include "app/UITranslateUtil.h"
#include "app/UIUtil.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/UiEventSystem.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Label.h"
#include "rules/GData.h"
#include "rules/Records.h"

namespace brindlex {
namespace {

class UILayers : public ::testing::Test {
protected:
    engine::World world;
    engine::UiEventSystem* events = world.CreateObject("events")->AddComponent<engine::UiEventSystem>();

    // A touchable button of `layer` at canvas x.
    engine::SceneObject* Button(UILayer* layer, float x) {
        engine::SceneObject* b = layer->Owner()->CreateChild("button");
        b->SetLocalPosition({x, 0, 0});
        // With a size of 100, buttons at -200 and 200 leave x = 0 free for a touch that hits
        // nothing.
        b->AddComponent<engine::BoxCollider>()->SetSize({100, 100});
        return b;
    }
    // Press and release go into separate steps, so each is handled in a frame of its own.
    void TouchAt(float x) {
        world.Input().Push(engine::InputEvent::PointerDown({x, 0}));
        world.Step();
        world.Input().Push(engine::InputEvent::PointerUp({x, 0}));
        world.Step();
    }

    UILayer* Open(const std::string& name, LayerKind kind = LayerKind::Normal) {
        UILayer* layer = world.CreateObject(name)->AddComponent<UILayer>();
        // Written before the first step because Start uses the kind to pick the depth. Once a
        // layer is arranged, SetKind is the call that moves it.
        layer->mPK = kind;
        world.Step();  // Start arranges it
        return layer;
    }
};

TEST_F(UILayers, SingleNormalLayerSitsAt26) {
    EXPECT_FLOAT_EQ(Open("a")->Depth(), 26.0f);
    EXPECT_FLOAT_EQ(Open("top", LayerKind::Top)->Depth(), -34.0f) << "kinds never compete";
}

TEST_F(UILayers, LaterLayersStepForwardAndATouchBringsOneToTheFront) {
    UILayer* first = Open("first");
    UILayer* second = Open("second");
    EXPECT_FLOAT_EQ(first->Depth(), 26.0f);
    EXPECT_FLOAT_EQ(second->Depth(), 22.0f);

    Button(first, -200);
    Button(second, 200);
    // A layer brought forward goes 4 in front of the foremost one: second is at 22, so first moves
    // from 26 to 18. Later touches go on from there, 18 - 4 = 14 and 14 - 4 = 10, and the layer
    // left behind keeps its depth.
    TouchAt(-200);
    EXPECT_FLOAT_EQ(first->Depth(), 18.0f);
    TouchAt(-200);
    EXPECT_FLOAT_EQ(first->Depth(), 18.0f) << "a layer that already had the touch stays";
    TouchAt(0);  // nothing there: nothing changes
    TouchAt(200);
    EXPECT_FLOAT_EQ(second->Depth(), 14.0f);
    TouchAt(-200);
    EXPECT_FLOAT_EQ(first->Depth(), 10.0f) << "focus moved away and back";
}

TEST_F(UILayers, FullRangePushesEveryOtherLayerBack) {
    std::vector<UILayer*> layers;
    for (int i = 0; i < 14; ++i) layers.push_back(Open("l" + std::to_string(i)));
    // Fourteen layers use up the range: 26 - 13 * 4 = -26. The next one does not go to -30; the
    // others all return to 26 and it takes 26 - 4 = 22.
    EXPECT_FLOAT_EQ(layers.back()->Depth(), -26.0f);
    UILayer* extra = Open("extra");
    EXPECT_FLOAT_EQ(extra->Depth(), 22.0f);
    for (UILayer* l : layers) EXPECT_FLOAT_EQ(l->Depth(), 26.0f);
}

TEST_F(UILayers, ChangingTheKindRearrangesAndKeepsXY) {
    UILayer* layer = Open("a");
    layer->Owner()->SetLocalPosition({5, 7, layer->Depth()});
    layer->SetKind(LayerKind::Bottom);
    // A lone Bottom layer sits at 46, where a lone Normal one sits at 26; only z may change.
    EXPECT_EQ(layer->Owner()->LocalPosition(), (engine::Vec3{5, 7, 46}));
}

// A text table with rows 1, 3 and 12, so that a wrong id shows as a wrong text,
// and a row -1 that no layout id may reach.
class UITranslate : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetAll();
        for (const auto& [id, text] : {std::pair{1, "One"}, {3, "Three"}, {12, "Twelve"}, {-1, "Minus one"}}) {
            TTextData row(true);
            row.textID = id;
            // Every language column gets the same text, so the results do not depend on the
            // language in use.
            row.textStr = row.textStr_CN = row.textStr_JP = row.textStr_EN = text;
            GData::mDic_CommonStrData[id] = row;
        }
    }
    void TearDown() override { GData::ResetAll(); }
};

TEST_F(UITranslate, OnlyWholeNumericAtTextsAreReplaced) {
    // A text stays as it is unless it is digits between two @ signs. "@-1@" is refused for its
    // sign, as a row -1 exists. "@4294967297@" is 2^32 + 1, which would wrap to 1 in 32 bits and
    // wrongly give "One".
    const char* unchanged[] = {"", "@@", "@1", "@12x@", "@12", "12@", "hello", "@-3@", "@-1@", "@4294967297@"};
    for (const char* text : unchanged) EXPECT_EQ(UITranslateUtil::Translate(text), text) << text;
    EXPECT_EQ(UITranslateUtil::Translate("@12@"), "Twelve");
    EXPECT_EQ(UITranslateUtil::Translate("@3@"), "Three");
    // Leading zeros are read as decimal; read as octal, 012 would be 10, which has no row.
    EXPECT_EQ(UITranslateUtil::Translate("@012@"), "Twelve");
    EXPECT_EQ(UITranslateUtil::Translate("@1@"), "One");
    EXPECT_EQ(UITranslateUtil::Translate("@7@"), "") << "an id without a row gives the empty text";
    // 2^32 - 1 still counts as an id, so the text is replaced, but as an int32 it would turn into
    // -1 and find "Minus one".
    EXPECT_EQ(UITranslateUtil::Translate("@4294967295@"), "") << "past int32: no row, not row -1";
}

TEST_F(UITranslate, AutoTranslateReachesInactiveLabels) {
    engine::World world;
    engine::SceneObject* root = world.CreateObject("screen");
    engine::SceneObject* hidden = root->CreateChild("hidden");
    // Switched off before the translation, so the label is reached only if the walk includes
    // inactive objects.
    hidden->SetActive(false);
    auto* label = hidden->AddComponent<engine::Label>();
    label->SetText("@12@");
    auto* plain = root->AddComponent<engine::Label>();
    plain->SetText("Score");
    UIUtil::AutoTranslate(root);
    EXPECT_EQ(label->Text(), "Twelve");
    EXPECT_EQ(plain->Text(), "Score");
}

TEST(UIUtilCamera, ActiveAnchorsFollowTheUICamera) {
    engine::World world;
    engine::SceneObject* camera = world.CreateObject("UI Root (2D)")->CreateChild("Camera");
    engine::SceneObject* layout = world.CreateObject("layout");
    auto* active = layout->CreateChild("a")->AddComponent<engine::Anchor>();
    engine::SceneObject* off = layout->CreateChild("b");
    auto* inactive = off->AddComponent<engine::Anchor>();
    // An inactive anchor is passed over and keeps its null camera, unlike the inactive labels that
    // AutoTranslate does reach.
    off->SetActive(false);
    UIUtil::CorrectCamera(layout);
    EXPECT_EQ(active->UiCamera(), camera);
    EXPECT_EQ(inactive->UiCamera(), nullptr);
}

TEST(UIUtilCamera, ScreensGoUnderTheUICameraOrStayAtTheRoot) {
    engine::World world;
    engine::SceneObject* orphan = world.CreateObject("orphan");
    {
        // The world has no UI camera yet. The capture lives only in this block, so the one warning
        // counted comes from this call.
        engine::LogCapture log;
        UIUtil::InitUISceneObject(orphan);
        EXPECT_EQ(orphan->Parent(), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
    engine::SceneObject* camera = world.CreateObject("UI Root (2D)")->CreateChild("Camera");
    engine::SceneObject* screen = world.CreateObject("screen");
    // A position other than zero, so the check below shows that the move under the camera also
    // resets it.
    screen->SetLocalPosition({3, 4, 5});
    UIUtil::InitUISceneObject(screen);
    EXPECT_EQ(screen->Parent(), camera);
    EXPECT_EQ(screen->LocalPosition(), engine::Vec3::Zero());
    EXPECT_EQ(UIUtil::CameraFor2DUI(), camera);
}

}  // namespace
}  // namespace brindlex
