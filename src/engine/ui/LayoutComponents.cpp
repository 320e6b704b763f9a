/*
 * Turns the JSON fields of one layout component into a live component on a scene object.
 * BuiltInLayoutComponents maps type names to factories; a factory adds its component first and
 * then fills it through the LayoutFields reader, where a missing key gives a default. A bad value
 * throws LayoutError out of the factory, so a component can be left half set and the caller has to
 * discard the tree. Button and ProgressBar refer to other objects that may not be built yet, so
 * they queue that step with AfterBuild. Fields common to widgets and to tweens go through
 * ReadWidget and ReadTweener.
 */
#include "engine/ui/LayoutComponents.h"

#include "engine/SceneObject.h"
#include "engine/input/UiEventSystem.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Animator.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/WidgetGallery.h"

namespace engine {

namespace {

// Reads the fields that visible widgets share. Colour, depth and size fall back to what the widget
// already holds, so defaults set by its constructor survive a layout that leaves them out.
void ReadWidget(Widget& w, LayoutFields& f) {
    w.SetColor(f.ColorValue("color", w.GetColor()));
    // Applied after the colour and only when the key is present; otherwise the 1.0f fallback would
    // be written to widgets that never asked for an alpha.
    if (f.Has("alpha")) w.SetAlpha(f.Number("alpha", 1.0f));
    w.SetDepth(f.Integer("depth", w.Depth()));
    const Point2 size = f.Vector2("size", {w.Width(), w.Height()});
    if (size.x < 0.0f || size.y < 0.0f) f.Fail("size", "sizes cannot be negative");
    w.SetSize(size.x, size.y);
    w.SetEnabled(f.Bool("enabled", true));
}

// Makes one delegate per method name, in file order. A missing key gives an empty list, so
// assigning the result leaves that event without handlers.
EventDelegateList Delegates(const LayoutFields& f, const std::string& key) {
    EventDelegateList list;
    for (const auto& m : f.Methods(key)) list.emplace_back(m);
    return list;
}

// Another object of the layout by path below `object` ("" = itself).
SceneObject* Below(SceneObject& object, const LayoutFields& f, const std::string& key, const std::string& path) {
    if (path.empty()) return &object;
    SceneObject* found = object.FindChild(path);
    // Fail throws, so callers may use the returned pointer without a null check.
    if (found == nullptr) f.Fail(key, "no child \"" + path + "\" below " + object.Name());
    return found;
}

void AddSprite(SceneObject& o, LayoutFields& f) {
    auto* s = o.AddComponent<Sprite>();
    ReadWidget(*s, f);
    s->SetSpriteName(f.String("sprite", ""));
    // Names are matched exactly, case included: "Horizontal" works, "horizontal" fails with the
    // list of accepted names.
    const std::string fill = f.String("fill", "None");
    if (fill == "None") s->SetFillMode(Sprite::Fill::None);
    else if (fill == "Horizontal") s->SetFillMode(Sprite::Fill::Horizontal);
    else if (fill == "Vertical") s->SetFillMode(Sprite::Fill::Vertical);
    else if (fill == "Radial360") s->SetFillMode(Sprite::Fill::Radial360);
    else f.Fail("fill", "expected None, Horizontal, Vertical or Radial360");
    s->SetFillAmount(f.Number("fillAmount", 1.0f));
    s->SetInvertFill(f.Bool("invertFill", false));
}

void AddLabel(SceneObject& o, LayoutFields& f) {
    auto* l = o.AddComponent<Label>();
    ReadWidget(*l, f);
    l->SetText(f.String("text", ""));
    l->SetFont(f.String("font", l->Font()));
    const int size = f.Integer("fontSize", l->FontSize());
    // This check has to come before SetFontSize, which silently raises anything below 1 to 1 and
    // would hide a bad value such as 0.
    if (size < 1 || size > 512) f.Fail("fontSize", "expected 1 to 512");
    l->SetFontSize(size);
    const std::string align = f.String("align", "Center");
    if (align == "Left") l->SetAlignment(TextAlign::Left);
    else if (align == "Center") l->SetAlignment(TextAlign::Center);
    else if (align == "Right") l->SetAlignment(TextAlign::Right);
    else f.Fail("align", "expected Left, Center or Right");
    // A negative width is no error here: SetMaxWidth turns it into 0, which means no wrapping.
    l->SetMaxWidth(f.Number("maxWidth", 0.0f));
    l->SetRichText(f.Bool("richText", true));
    // Comes after SetText because setting a text restarts the reveal. Without the key the rate
    // stays 0 and the whole text shows at once.
    if (f.Has("typewriter")) l->StartTypewriter(f.Number("typewriter", 0.0f));
}

void AddTexture(SceneObject& o, LayoutFields& f) {
    auto* t = o.AddComponent<TextureWidget>();
    ReadWidget(*t, f);
    const std::string name = f.String("texture", "");
    if (!name.empty()) {
        // The name is kept even when there is no sprite source to look it up in; in that case
        // SetTexture is not called.
        t->mWhatINeed = name;
        if (SpriteSource* sprites = UiContext::Sprites()) t->SetTexture(sprites->Find(name).texture);
    }
    if (f.Has("material")) {
        const auto& raw = f.Raw("material");
        if (!raw.is_object()) f.Fail("material", "expected an object");
        // A LayoutFields needs a queue to refer to. The nested reader only reads values, so this
        // one stays empty, but it must outlive the reader.
        std::vector<std::function<void()>> none;
        // Reading the nested object through its own pointer makes errors name the inner field, for
        // example /root/components/0/material/color.
        LayoutFields m(raw, f.PointerOf("material"), none);
        auto material = std::make_shared<Material>(m.String("shader", "Unlit/Transparent Colored"));
        material->SetColor(m.ColorValue("color", Color::White()));
        SpriteSource* sprites = UiContext::Sprites();
        for (const char* slot : {"mainTexture", "alphaTexture"}) {
            // The slot is read before the test for a sprite source, so a value of the wrong type
            // is reported even when no texture can be looked up.
            const std::string texture = m.String(slot, "");
            if (texture.empty() || sprites == nullptr) continue;
            material->SetTexture(std::string(slot) == "mainTexture" ? Material::kMainTexture : Material::kAlphaTexture,
                                 sprites->Find(texture).texture);
        }
        t->SetMaterial(std::move(material));
    }
}

// Reads and checks the fields at once, and leaves only the lookup of the tween target and the
// calls that follow it for later.
void AddButton(SceneObject& o, LayoutFields& f) {
    auto* b = o.AddComponent<Button>();
    b->hover = f.ColorValue("hover", b->hover);
    b->pressed = f.ColorValue("pressed", b->pressed);
    b->disabledColor = f.ColorValue("disabled", b->disabledColor);
    b->duration = f.Number("duration", b->duration);
    b->onClick = Delegates(f, "onClick");
    const bool enabled = f.Bool("isEnabled", true);
    const std::string target = f.String("tweenTarget", "");
    const bool hasDefault = f.Has("default");
    const Color def = f.ColorValue("default", Color::White());
    // The reader is captured by copy because the caller's one is gone when this runs. The copy
    // still refers to the JSON document and the queue, which LoadText keeps alive until the queue
    // has run.
    f.AfterBuild([b, &o, f, target, enabled, hasDefault, def]() mutable {
        b->SetTweenTarget(Below(o, f, "tweenTarget", target));
        // Guarded by hasDefault so that the white fallback never replaces a colour the layout did
        // not mention.
        if (hasDefault) b->SetDefaultColor(def);
        if (!enabled) b->SetIsEnabled(false);
    });
}

void AddTrigger(SceneObject& o, LayoutFields& f) {
    auto* t = o.AddComponent<EventTrigger>();
    t->onClick = Delegates(f, "onClick");
    t->onLongPress = Delegates(f, "onLongPress");
    t->onPress = Delegates(f, "onPress");
    t->onRelease = Delegates(f, "onRelease");
}

void AddCollider(SceneObject& o, LayoutFields& f) {
    auto* c = o.AddComponent<BoxCollider>();
    c->SetCenter(f.Vector2("center", {}));
    c->SetSize(f.Vector2("size", {}));
    c->SetEnabled(f.Bool("enabled", true));
}

void AddPanel(SceneObject& o, LayoutFields& f) {
    auto* p = o.AddComponent<Panel>();
    p->SetDepth(f.Integer("depth", 0));
    p->SetAlpha(f.Number("alpha", 1.0f));
}

// Finds the bar's foreground sprite by path once the tree exists; an empty path means the bar's
// own object.
void AddProgressBar(SceneObject& o, LayoutFields& f) {
    auto* bar = o.AddComponent<ProgressBar>();
    const float value = f.Number("value", 1.0f);
    const std::string path = f.String("foreground", "");
    f.AfterBuild([bar, &o, f, path, value]() mutable {
        SceneObject* fg = Below(o, f, "foreground", path);
        // Must wait for the finished tree even for the own object: a ProgressBar listed before the
        // Sprite in the same "components" list would not find it yet.
        Sprite* sprite = fg->GetComponent<Sprite>();
        if (sprite == nullptr) f.Fail("foreground", "\"" + path + "\" has no Sprite");
        bar->SetForeground(sprite);
        bar->SetValue(value);
    });
}

void AddAnchor(SceneObject& o, LayoutFields& f) {
    auto* a = o.AddComponent<Anchor>();
    // ParseSide writes the result straight into the component and returns false for a name it does
    // not know.
    if (!Anchor::ParseSide(f.String("side", "Center"), a->side))
        f.Fail("side", "expected BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom or Center");
    a->pixelOffset = f.Vector2("offset", {});
    a->relativeOffset = f.Vector2("relativeOffset", {});
    a->runOnlyOnce = f.Bool("runOnlyOnce", false);
}

// Reads the timing and style fields common to the tweens. The factories call it after setting
// their end values, so the tween is enabled or disabled last, with its fields in place.
void ReadTweener(Tweener& t, LayoutFields& f) {
    t.duration = f.Number("duration", 1.0f);
    t.delay = f.Number("delay", 0.0f);
    // Zero is accepted for both. When both are negative the message names "duration".
    if (t.duration < 0.0f || t.delay < 0.0f) f.Fail(t.duration < 0.0f ? "duration" : "delay", "cannot be negative");
    t.group = f.Integer("group", 0);
    const std::string style = f.String("style", "Once");
    if (style == "Once") t.style = Tweener::Style::Once;
    else if (style == "Loop") t.style = Tweener::Style::Loop;
    else if (style == "PingPong") t.style = Tweener::Style::PingPong;
    else f.Fail("style", "expected Once, Loop or PingPong");
    if (!ParseEasing(f.String("easing", "Linear"), t.easing)) f.Fail("easing", "unknown easing");
    t.onFinished = Delegates(f, "onFinished");
    t.SetEnabled(f.Bool("enabled", true));
}

// Shared by the position, rotation and scale tweens. The default serves both ends and also
// supplies z for a two-number value: "to": [2, 2] becomes (2, 2, 1) for a scale tween but (2, 2,
// 0) for a position tween.
template <class T, class V>
void AddVectorTween(SceneObject& o, LayoutFields& f, V def) {
    auto* t = o.AddComponent<T>();
    t->from = f.Vector3("from", def);
    t->to = f.Vector3("to", def);
    ReadTweener(*t, f);
}

void AddTweenAlpha(SceneObject& o, LayoutFields& f) {
    auto* t = o.AddComponent<TweenAlpha>();
    // Both ends default to 1, so a layout that gives only "from": 0 gets a tween from 0 to 1.
    t->from = f.Number("from", 1.0f);
    t->to = f.Number("to", 1.0f);
    ReadTweener(*t, f);
}

void AddTweenColor(SceneObject& o, LayoutFields& f) {
    auto* t = o.AddComponent<TweenColor>();
    t->from = f.ColorValue("from", Color::White());
    t->to = f.ColorValue("to", Color::White());
    ReadTweener(*t, f);
}

// Reads one key, taking "v" in the form the property calls for: a vector, a number, a flag or a
// sprite name. Only the matching member of the key is filled; the others keep their defaults.
AnimationKey ReadKey(const LayoutFields& k, AnimatedProperty property) {
    AnimationKey key;
    key.time = k.Number("t", 0.0f);
    // The value is required although the time is not. Falling back here would quietly animate to a
    // default.
    if (!k.Has("v")) k.Fail("v", "missing key value");
    switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Scale:
        // The fallback can only matter for z: [2, 2] gives z 1 for a scale and z 0 for a position
        // or rotation.
        key.vector = k.Vector3("v", property == AnimatedProperty::Scale ? Vec3::One() : Vec3::Zero());
        break;
    case AnimatedProperty::Alpha: key.number = k.Number("v", 1.0f); break;
    case AnimatedProperty::Active: key.flag = k.Bool("v", true); break;
    case AnimatedProperty::Sprite: key.name = k.String("v", ""); break;
    }
    return key;
}

// Builds one clip per entry of "states", going down through tracks and keys with a reader for each
// level, so an error carries the full pointer, such as .../tracks/0/keys/2/t.
void AddAnimator(SceneObject& o, LayoutFields& f) {
    auto* a = o.AddComponent<Animator>();
    std::vector<std::function<void()>> none;
    if (!f.Has("states") || !f.Raw("states").is_object()) f.Fail("states", "expected an object of named states");
    // nlohmann::json keeps object keys sorted, so states are added in key order, not in the order
    // they have in the file.
    for (const auto& [state, body] : f.Raw("states").items()) {
        const std::string at = f.PointerOf("states") + "/" + state;
        // Thrown directly because a reader for this value can only be made once it is known to be
        // an object.
        if (!body.is_object()) throw LayoutError(at, "expected a clip object");
        LayoutFields c(body, at, none);
        auto clip = std::make_shared<AnimationClip>();
        clip->name = state;
        clip->length = c.Number("length", 1.0f);
        if (clip->length < 0.0f) c.Fail("length", "cannot be negative");
        clip->loop = c.Bool("loop", false);
        if (c.Has("tracks")) {
            const auto& tracks = c.Raw("tracks");
            if (!tracks.is_array()) c.Fail("tracks", "expected a list");
            for (std::size_t i = 0; i < tracks.size(); ++i) {
                const std::string tat = at + "/tracks/" + std::to_string(i);
                if (!tracks[i].is_object()) throw LayoutError(tat, "expected a track object");
                LayoutFields t(tracks[i], tat, none);
                AnimationTrack track;
                track.path = t.String("path", "");
                if (!ParseAnimatedProperty(t.RequiredString("property"), track.property))
                    t.Fail("property", "expected position, rotation, scale, alpha, active or sprite");
                if (!t.Has("keys") || !t.Raw("keys").is_array()) t.Fail("keys", "expected a list of keys");
                const auto& keys = t.Raw("keys");
                // Starts below zero so that a first key at time 0 passes.
                float last = -1.0f;
                for (std::size_t k = 0; k < keys.size(); ++k) {
                    const std::string kat = tat + "/keys/" + std::to_string(k);
                    if (!keys[k].is_object()) throw LayoutError(kat, "expected {\"t\": time, \"v\": value}");
                    LayoutFields kf(keys[k], kat, none);
                    AnimationKey key = ReadKey(kf, track.property);
                    // Equal times are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 fails at the
                    // third key.
                    if (key.time < last) kf.Fail("t", "keys must be in time order");
                    last = key.time;
                    track.keys.push_back(std::move(key));
                }
                clip->tracks.push_back(std::move(track));
            }
        }
        a->AddState(state, std::move(clip));
    }
    // Resolved after the loop, because the name must match a state added above. Without the key
    // the animator's own default is used and checked in the same way; an empty name skips both
    // steps.
    const std::string def = f.String("default", a->DefaultState());
    if (!def.empty() && !a->HasState(def)) f.Fail("default", "no state named \"" + def + "\"");
    if (!def.empty()) a->SetDefaultState(def);
    a->speed = f.Number("speed", 1.0f);
    a->SetEnabled(f.Bool("enabled", true));
}

// Most fields fall back to the component's own initial values, so a layout lists only what
// differs.
void AddParticles(SceneObject& o, LayoutFields& f) {
    auto* p = o.AddComponent<ParticleEffect>();
    ReadWidget(*p, f);
    p->spriteName = f.String("sprite", "");
    p->duration = f.Number("duration", p->duration);
    p->loop = f.Bool("loop", p->loop);
    p->playOnAwake = f.Bool("playOnAwake", p->playOnAwake);
    p->burst = f.Integer("burst", p->burst);
    p->rate = f.Number("rate", p->rate);
    p->lifetime = f.Number("lifetime", p->lifetime);
    p->speedMin = f.Number("speedMin", p->speedMin);
    p->speedMax = f.Number("speedMax", p->speedMax);
    p->direction = f.Number("direction", p->direction);
    p->spread = f.Number("spread", p->spread);
    p->gravity = f.Vector2("gravity", p->gravity);
    p->startColor = f.ColorValue("startColor", p->startColor);
    p->endColor = f.ColorValue("endColor", p->endColor);
    p->startSize = f.Number("startSize", p->startSize);
    p->endSize = f.Number("endSize", p->endSize);
    p->maxParticles = f.Integer("maxParticles", p->maxParticles);
    // One check after all the reads. The empty key makes the error point at the component as a
    // whole, since it does not tell which of the three values is out of range.
    if (p->burst < 0 || p->rate < 0.0f || p->maxParticles < 0 || p->maxParticles > 5000)
        f.Fail("", "burst, rate and maxParticles must be from 0 (maxParticles up to 5000)");
}

}  // namespace

// Builds a new map on each call; the loader keeps one and adds registered types to it. "Texture"
// and "TextureWidget" are two names for the same factory. The lambdas either choose a tween's
// default vector or add a component that reads no fields.
std::map<std::string, LayoutComponentFactory> BuiltInLayoutComponents() {
    return {
        {"Sprite", AddSprite},
        {"Label", AddLabel},
        {"Texture", AddTexture},
        {"TextureWidget", AddTexture},
        {"Panel", AddPanel},
        {"Button", AddButton},
        {"EventTrigger", AddTrigger},
        {"BoxCollider", AddCollider},
        {"ProgressBar", AddProgressBar},
        {"Anchor", AddAnchor},
        {"TweenPosition", [](SceneObject& o, LayoutFields& f) { AddVectorTween<TweenPosition>(o, f, Vec3::Zero()); }},
        {"TweenRotation", [](SceneObject& o, LayoutFields& f) { AddVectorTween<TweenRotation>(o, f, Vec3::Zero()); }},
        {"TweenScale", [](SceneObject& o, LayoutFields& f) { AddVectorTween<TweenScale>(o, f, Vec3::One()); }},
        {"TweenAlpha", AddTweenAlpha},
        {"TweenColor", AddTweenColor},
        {"Animator", AddAnimator},
        {"ParticleEffect", AddParticles},
        {"UiEventSystem", [](SceneObject& o, LayoutFields&) { o.AddComponent<UiEventSystem>(); }},
        {"WidgetGallery", [](SceneObject& o, LayoutFields&) { o.AddComponent<WidgetGallery>(); }},
    };
}

}  // namespace engine
