/*
 * Builds a main screen as a tree of JSON nodes and returns it as text. The small helpers each make
 * one component, Node joins components and children under a name, and At adds a position to a
 * finished node. Bar, Pile, SkillButton and Bubble put together the parts that occur more than
 * once, and MainScreenContractLayout nests everything under one root. No state is kept between
 * calls, so two calls give the same text.
 */
#include "ContractLayout.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

namespace brindlex::test {

namespace {
using json = nlohmann::json;

// The "active" key is written only for nodes that start hidden; a node without the key is one that
// was passed as active.
json Node(const std::string& name, json components = json::array(), json children = json::array(),
          bool active = true) {
    // An empty pair of braces passed for a json argument makes a null value, not an empty array.
    // Calls such as Node("Obj_Wall", {}, ...) rely on this step to still get a "components" list,
    // and the next line does the same for "children".
    if (components.is_null()) components = json::array();
    if (children.is_null()) children = json::array();
    json n{{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
    if (!active) n["active"] = false;
    return n;
}
// Works on its own copy of the node, so it can wrap any finished Node call. Nodes that do not go
// through here have no "position" key at all.
json At(json node, double x, double y) {
    node["position"] = {x, y};
    return node;
}
json Sprite() { return {{"type", "Sprite"}, {"sprite", "white"}, {"size", {40, 40}}}; }
json Label() { return {{"type", "Label"}, {"text", ""}}; }
json Texture() { return {{"type", "Texture"}}; }
json Collider() { return {{"type", "BoxCollider"}, {"size", {40, 40}}}; }
json Effect(double duration = 0.5) { return {{"type", "ParticleEffect"}, {"duration", duration}, {"rate", 0}}; }
// Disabled unless asked for, the opposite of TweenPos: a rotation placed in the layout rests until
// something switches it on, while a position tween is enabled from the start.
json TweenRot(bool enabled = false) {
    return {{"type", "TweenRotation"}, {"from", {0, 0, 0}}, {"to", {0, 0, -20}}, {"duration", 0.075},
            {"enabled", enabled}};
}
json TweenPos(bool enabled = true) {
    return {{"type", "TweenPosition"}, {"from", {0, 0, 0}}, {"to", {0, 100, 0}}, {"duration", 1.0},
            {"enabled", enabled}};
}
// Each state gets a length and an empty track list, so it has a name and takes time but animates
// nothing. For example {{"Po_in", 1.0}} becomes a "Po_in" entry with length 1.0 and no tracks.
json Animator(std::initializer_list<std::pair<const char*, double>> states) {
    json s = json::object();
    for (const auto& [name, length] : states) s[name] = {{"length", length}, {"tracks", json::array()}};
    return {{"type", "Animator"}, {"states", s}};
}
json Bar(const std::string& name) {
    // The outermost braces make the component list and the next ones the component itself. The
    // "foreground" value repeats the name of the child node below, so the two must be changed
    // together.
    return Node(name, {{{"type", "ProgressBar"}, {"value", 1}, {"foreground", "Foreground"}}},
                {Node("Foreground", {Sprite()})});
}
// Gives both piles nine sheets named "01" to "09", each with its own star effect; smoke is added
// to the first pile alone. The leading "0" is fixed text, so the naming holds for one digit
// numbers only.
json Pile(const std::string& name, const char* state) {
    json children = json::array();
    if (name == "Obj_work01") children.push_back(Node("smoke01", {Effect()}));
    for (int p = 1; p <= 9; ++p)
        children.push_back(Node("0" + std::to_string(p), {Sprite(), TweenRot()}, {Node("Effect_star", {Effect()})}));
    return Node(name, {Animator({{state, 0.4}})}, children);
}
// Buttons stand 90 apart: k = 1 lands at x -240 and k = 4 at x 30, left of the achievement button
// at 100. With 40 wide colliders they do not overlap. "USE", "mask" and "Effect_ working" start
// hidden, and the space inside that last name is part of it.
json SkillButton(int k) {
    return At(Node("BTN_skill0" + std::to_string(k), {Sprite(), Collider()},
                {Node("Effect", {Effect()}), Node("USE", {Sprite()}, {}, false), Bar("Progress Bar"), Bar("Bar"),
                 Node("mask", {Sprite()}, {}, false), Node("Texture", {Texture()}), Node("useless_mask", {Sprite()}),
                 Node("Effect_ working", {Sprite()}, {}, false)}),
              -330 + 90 * k, 0);
}
// The bubble's own tween starts enabled while the one on its label starts disabled, so the two can
// be told apart by their state.
json Bubble() { return Node("obj_text", {TweenPos()}, {Node("Label", {Label(), TweenPos(false)})}); }
}  // namespace

std::string MainScreenContractLayout() {
    // Carries three tweens beside the text: position and alpha start enabled, scale starts
    // disabled. A copy put back to its laid out state must restore this mix and not simply enable
    // them all.
    json damageLabel = Node("Label_Damage",
                            {Label(), TweenPos(), {{"type", "TweenAlpha"}, {"from", 1}, {"to", 0}, {"duration", 0.8}},
                             {{"type", "TweenScale"}, {"from", {1, 1, 1}}, {"to", {1.5, 1.5, 1}}, {"enabled", false}}});
    // Child order is kept in the output because children are arrays. The top panel has depth 50
    // against the root's 1, and the popups and the waiting indicator inside it start inactive, as
    // do "up_Animals" and some parts of the skill buttons.
    json root = Node(
        "UI001_Main", {{{"type", "Panel"}, {"depth", 1}}},
        {
            Node("Panel_layer_Back", {}, {Node("Texture_floor", {Texture()}), Node("Texture_floor_1", {Texture()})}),
            Node("Sprite_Table", {Sprite(), TweenRot()}),
            Node("Btn_ClickMask", {{{"type", "Sprite"}, {"sprite", "white"}, {"size", {720, 900}}, {"alpha", 0}},
                                   {{"type", "BoxCollider"}, {"size", {720, 900}}}}),
            Node("Obj_Wall", {},
                 {At(Node("Sprite_Wall", {Sprite(), Collider()}), -300, -300),
                  Node("WorkParent", {}, {Pile("Obj_work01", "work01"), Pile("Obj_work02", "work02")})}),
            At(Node("Obj_BackAnimals", {},
                 {Node("Animals", {Animator({{"Default State", 0.2}, {"Animal_move_01", 3}, {"Animal_move_03", 3}})},
                       {Node("Sprite_Animals", {Sprite(), Collider()}), Bubble()}),
                  Node("up_Animals", {Animator({{"Animal_up", 3}}), Sprite(), Collider()}, {Bubble()}, false)}), -200, 250),
            Node("Obj_Mode hint", {Animator({{"Mode hint", 1.0}})},
                 {Node("Label_mode", {Label()}), Node("bold", {Sprite()})}),
            At(Node("Obj_Mobile", {Collider()}, {Node("Particle System", {Effect()}), Node("Background", {Sprite()})}), 300, 300),
            Node("Obj_Po", {Animator({{"Po_in", 1.0}})},
                 {Node("Sprite_PoHand_R", {Sprite(), TweenRot()}), Node("Sprite_PoHand_L", {Sprite(), TweenRot()}),
                  Node("Sprite_Popart_p01", {Texture()}), Node("Sprite_Popart_p02", {Sprite()}),
                  Node("Animator_Po_eye", {Animator({{"blink", 2.0}})}), Node("Sprite_Po_eyebow", {Sprite()}),
                  Node("Sprite_Po_eye", {Sprite()}), Node("Sprite_Po_eye01", {Sprite()}),
                  Node("Sprite_Po_mouth", {Sprite()}), Node("Sprite_Po_makeup", {Sprite()}),
                  Node("Sprite_Po_body", {Sprite()}), Node("Effect_type", {Effect()})}),
            At(Node("Obj_WorkHpBar", {},
                 {Bar("Bar"), Node("icon_work", {Sprite()}), Node("Label_level", {Label()}),
                  Node("Label_Nextlevel", {Label()}), Node("Label_money", {Label()}), Node("Effect_boss", {Effect()}),
                  Node("time", {}, {Node("Label_time", {Label()})}), Node("Label_hp", {Label()}),
                  Node("Button_boss", {Sprite(), Collider()})}), 0, 500),
            At(Node("Obj_ButtonList", {},
                 {SkillButton(1), SkillButton(2), SkillButton(3), SkillButton(4),
                  At(Node("BTN_achievement", {Sprite(), Collider()}), 100, 0),
                  At(Node("Button_record", {Sprite(), Collider()}, {Node("Sprite_New", {Sprite()})}), 180, 0),
                  At(Node("BTN_option", {Sprite(), Collider()}), 260, 0),
                  At(Node("BTN_buy", {Sprite(), Collider()}), 340, 0)}), 0, -560),
            Node("Effect_power  hit", {Effect()}), Node("Effect_power", {Effect()}), Node("Effect_hurry", {Effect()}),
            Node("Effect_wealth", {Effect()}), Node("Effect_hit", {Effect()}), Node("Effect_clear up", {Effect()}),
            Node("Effect_coin", {Effect(1.0)}), Node("Effect_boss come", {Effect()}),
            Node("Boss coming", {Animator({{"Boss coming", 1.0}})}), Node("Sprite_Mask", {Sprite()}),
            At(Node("Obj_Boss", {},
                 {Bubble(), Node("boss02a", {Sprite(), Collider()}), Node("boss02b", {Sprite(), Collider()})}), 200, 250),
            At(Node("Obj_Bird", {}, {Node("Obj_Bird_Base", {Sprite(), Collider()})}), -300, 400),
            Node("Panel_Layer_Top", {{{"type", "Panel"}, {"depth", 50}}},
                 {Node("obj_damage", {TweenPos()}, {damageLabel}),
                  Node("obj_money", {TweenPos()}, {Node("Label_money", {Label()}), Node("Sprite_coin", {Sprite()})}),
                  Node("obj_diamond", {TweenPos()}, {Node("Label", {Label()}), Node("Sprite", {Sprite()})}),
                  Node("obj_text", {TweenPos()}, {Node("Label", {Label()})}),
                  Node("obj_Heavydamage", {TweenPos()}, {Node("Label_Damage", {Label(), TweenPos()})}),
                  Node("Loading", {Sprite()}, {}, false),
                  Node("fail", {Sprite(), Collider(), Animator({{"fail", 0.5}})},
                       {Node("BTN_AD", {Sprite(), Collider()}, {Node("Label", {Label()})})}, false),
                  Node("Clear", {Sprite(), Collider(), Animator({{"clear", 0.5}})},
                       {Node("Label_dimond", {Label()}),
                        Node("BTN_AD", {Sprite(), Collider()}, {Node("Label", {Label()})})},
                       false)}),
        });
    return json{{"root", root}}.dump();
}

}  // namespace brindlex::test
