/*
 * Loads screen layouts from JSON text and files and checks the object tree they produce, or the
 * error they give. The good layout is built under a camera, inspected and then run for a while, so
 * that its animator and tween act on the loaded objects. The broken ones must return an error
 * naming the file and the place inside it, log the same text and leave no objects behind. The last
 * test adds a component type of its own through the loader's registry.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestWorld.h"
#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweens.h"

using namespace engine;

namespace {

// Mixes the forms the loader accepts: positions with two or three numbers, colours as hex text or
// number lists, and handlers as one name or a list. The Bar's component names its child Fill,
// which appears only later in the text. BTN_OK has a scale of its own as well as a tween that
// writes the scale.
const char* kGood = R"({
  "root": {
    "name": "UI005_Test",
    "components": [{"type": "Panel", "depth": 3}],
    "children": [
      {"name": "Label_title", "position": [0, 500],
       "components": [{"type": "Label", "text": "@1001@", "font": "SC", "fontSize": 40, "color": "ff0000", "maxWidth": 500}]},
      {"name": "BTN_OK", "position": [-100, -300, 0], "scale": [2, 2, 1],
       "components": [
         {"type": "Sprite", "sprite": "200x80", "depth": 4},
         {"type": "BoxCollider"},
         {"type": "Button", "onClick": "Btn_Click_OK", "pressed": [1, 0, 0, 1]},
         {"type": "EventTrigger", "onLongPress": ["Hold"]},
         {"type": "TweenScale", "from": [1, 1, 1], "to": [1.2, 1.2, 1], "duration": 0.5, "style": "PingPong", "easing": "QuadOut"}
       ]},
      {"name": "Bar", "components": [{"type": "ProgressBar", "value": 0.25, "foreground": "Fill"}],
       "children": [{"name": "Fill", "components": [{"type": "Sprite", "sprite": "300x20"}]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "ParticleEffect", "sprite": "8x8", "burst": 5}]},
      {"name": "Po", "components": [{"type": "Animator", "default": "idle", "states": {
         "idle": {"length": 2, "loop": true, "tracks": [
            {"path": "Hand", "property": "rotation", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 0, 10]}]},
            {"path": "Hand", "property": "sprite", "keys": [{"t": 0, "v": "hand_a"}, {"t": 1, "v": "hand_b"}]}]}}}],
       "children": [{"name": "Hand", "components": [{"type": "Sprite", "sprite": "hand_a"}]}]}
    ]
  }
})";

TEST(LayoutLoader, BuildsTheTreeWithItsWidgets) {
    uitest::UiTestWorld ui;
    SceneObject* camera = ui.world.CreateObject("Camera");
    const LayoutResult result = LayoutLoader::LoadText(kGood, "test.json", ui.world, camera);
    // Stops here on failure, since everything below goes through the root.
    ASSERT_TRUE(result) << result.error;
    SceneObject* root = result.root;
    EXPECT_EQ(root->Parent(), camera);
    EXPECT_TRUE(root->ActiveSelf());
    auto* title = root->FindChild("Label_title")->GetComponent<Label>();
    ASSERT_NE(title, nullptr);
    // The text is kept as written, with the @ signs; the loader replaces nothing in it.
    EXPECT_EQ(title->Text(), "@1001@");
    EXPECT_EQ(title->Font(), "SC");
    EXPECT_EQ(title->GetColor(), (Color{1, 0, 0, 1}));
    SceneObject* ok = root->FindChild("BTN_OK");
    EXPECT_EQ(ok->LocalPosition(), (Vec3{-100, -300, 0}));
    // Only the method name is stored. Loading succeeds although no object here offers Btn_Click_OK
    // or Hold.
    EXPECT_EQ(ok->GetComponent<Button>()->onClick.at(0).Method(), "Btn_Click_OK");
    EXPECT_EQ(ok->GetComponent<EventTrigger>()->onLongPress.at(0).Method(), "Hold");
    EXPECT_EQ(ok->GetComponent<TweenScale>()->style, Tweener::Style::PingPong);
    EXPECT_EQ(ok->GetComponent<TweenScale>()->easing, Easing::QuadOut);
    auto* fill = root->FindChild("Bar/Fill")->GetComponent<Sprite>();
    // The bar found a child by name, so the children must be built before such references are
    // resolved. Its value 0.25 ends up as the fill amount of the child's sprite.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
    EXPECT_EQ(root->FindChild("Bar")->GetComponent<ProgressBar>()->Foreground(), fill);
    EXPECT_FALSE(root->FindChild("Hidden")->ActiveSelf());

    // The idle clip is 2 s long and its last keys are at 1 s, so at 1.2 s the hand holds 10
    // degrees and shows hand_b. Running past 2 s would loop back to the first keys.
    ui.Run(1.2);
    EXPECT_NEAR(root->FindChild("Po/Hand")->LocalEulerAngles().z, 10.0f, 0.01f);
    EXPECT_EQ(root->FindChild("Po/Hand")->GetComponent<Sprite>()->SpriteName(), "hand_b");
    // The collider takes the sprite's size (200 x 80) under the tweened scale (1 to 1.2).
    EXPECT_TRUE(ok->GetComponent<BoxCollider>()->Contains({-100 + 95, -300 + 38}));
    // At scale 1 the box reaches 100 by 40 from its centre and at 1.2 it reaches 120 by 48, so the
    // first point is inside and this one outside at every moment of the tween. With the layout's
    // own scale of 2 it would reach 200 and this point would be a hit.
    EXPECT_FALSE(ok->GetComponent<BoxCollider>()->Contains({-100 + 125, -300}));
}

TEST(LayoutLoader, BrokenLayoutsNameFileAndPlace) {
    struct Case {
        const char* text;
        // A part of the expected message. The place is a path through the JSON with array indexes
        // from zero, so children/1/components/0 is the first component of the second child. For
        // the top-level value the path is empty, which leaves two colons in a row.
        const char* where;
    } cases[] = {
        {"{ \"root\": ", "broken.json: not valid JSON"},
        {"[1, 2]", "broken.json: : expected an object"},
        {"{}", "broken.json: /root: missing"},
        {R"({"root": {"components": []}})", "/root/name: missing"},
        {R"({"root": {"name": "A", "children": [{"name": "B"}, {"name": "C", "components": [{"type": "Sprite", "color": "red"}]}]}})",
         "broken.json: /root/children/1/components/0/color: expected a colour"},
        {R"({"root": {"name": "A", "components": [{"type": "Wobbler"}]}})", "/root/components/0/type: unknown component type \"Wobbler\""},
        {R"({"root": {"name": "A", "components": [{"type": "ProgressBar", "foreground": "Nope"}]}})", "/root/components/0/foreground: no child \"Nope\""},
        {R"({"root": {"name": "A", "position": [1, "x"]}})", "/root/position: expected"},
        {R"({"root": {"name": "A", "components": [{"type": "TweenAlpha", "easing": "Wobbly"}]}})", "/root/components/0/easing"},
        {R"({"root": {"name": "A", "components": [{"type": "Animator", "states": {"run": {"tracks": [{"property": "position", "keys": [{"t": 1, "v": [0, 0]}, {"t": 0, "v": [1, 1]}]}]}}}]}})",
         "/root/components/0/states/run/tracks/0/keys/1/t: keys must be in time order"},
        {R"({"root": {"name": "A", "components": [{"type": "Label", "fontSize": 1e9}]}})", "/root/components/0/fontSize"},
        {R"({"root": {"name": "A", "components": [{"type": "Sprite", "depth": 18446744073709551615}]}})", "/root/components/0/depth"},
        {R"({"root": {"name": "A", "components": [{"type": "Button", "onClick": [3]}]}})", "/root/components/0/onClick: expected method names"},
    };
    // Each case gets its own world and log, so leftovers or messages from one cannot affect the
    // next.
    for (const auto& c : cases) {
        uitest::UiTestWorld ui;
        LogCapture log;
        // Without a parent, anything left over from a failed load would show up among the world's
        // roots.
        const LayoutResult result = LayoutLoader::LoadText(c.text, "broken.json", ui.world);
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find(c.where), std::string::npos) << result.error;
        EXPECT_TRUE(log.Contains(c.where)) << c.where;
        // Destroyed objects may stay listed until the flush, so the roots are counted after it.
        ui.world.FlushDestroyed();
        EXPECT_TRUE(ui.world.Roots().empty()) << c.text;  // nothing half-built is left
    }
}

TEST(LayoutLoader, DeepNestingAndMissingFilesAreErrors) {
    uitest::UiTestWorld ui;
    LogCapture log;
    std::string deep = R"({"root": )";
    // Each round opens an object and its children array, and the second loop closes both. With the
    // leaf this makes 61 nested objects in valid JSON, so only the loader's depth limit can refuse
    // it.
    for (int i = 0; i < 60; ++i) deep += R"({"name": "n", "children": [)";
    deep += R"({"name": "leaf"})";
    for (int i = 0; i < 60; ++i) deep += "]}";
    deep += "}";
    EXPECT_NE(LayoutLoader::LoadText(deep, "deep.json", ui.world).error.find("nested too deep"), std::string::npos);
    // Here the nesting is in plain arrays, so the reader must cope with it before any layout
    // object is seen. Only the file name is required in the message, not a certain wording.
    EXPECT_NE(LayoutLoader::LoadText(std::string(2000, '[') + std::string(2000, ']'), "brackets.json", ui.world)
                  .error.find("brackets.json"),
              std::string::npos);
    // The macro must expand to a string literal, since it is joined to the path at compile time.
    const LayoutResult missing = LayoutLoader::LoadFile(BRX_TEST_DATA_DIR "/ui/none.json", ui.world);
    EXPECT_NE(missing.error.find("none.json: cannot open"), std::string::npos);
    // Unlike none.json this file can be opened, so the error has to come from parsing and not from
    // opening.
    const LayoutResult file = LayoutLoader::LoadFile(BRX_TEST_DATA_DIR "/ui/truncated.json", ui.world);
    EXPECT_NE(file.error.find("truncated.json: not valid JSON"), std::string::npos);
}

TEST(LayoutLoader, GameComponentsCanBeRegistered) {
    struct Marker : Component {
        int kind = 0;
    };
    // Registered before the layout is read, as an unknown type is an error. The call takes no
    // world, and the function gets the object being built and the component's fields; kind falls
    // back to 0 if the layout leaves it out.
    LayoutLoader::RegisterComponent("Marker", [](SceneObject& o, LayoutFields& f) {
        o.AddComponent<Marker>()->kind = f.Integer("kind", 0);
    });
    uitest::UiTestWorld ui;
    const LayoutResult r = LayoutLoader::LoadText(R"({"root": {"name": "A", "components": [{"type": "Marker", "kind": 2}]}})",
                                                  "m.json", ui.world);
    ASSERT_TRUE(r) << r.error;
    // Two differs from both the member's initial value and the fallback, so it can only have come
    // from the layout.
    EXPECT_EQ(r.root->GetComponent<Marker>()->kind, 2);
}

}  // namespace
