/*
 * Registers the everyday script words, such as wait, tap and expect-screen. Each word has a parse
 * function that runs while the script is read: it checks the arguments and either fills the error
 * text or returns an action holding copies of the checked values. The action runs later, during
 * play, and works through the ScriptContext or on the open screens. Mistakes in the text thus show
 * before play starts, while what depends on the game, such as a click target, is settled when the
 * step runs.
 */
#include <sstream>

#include "app/ScreenRegistry.h"
#include "engine/World.h"
#include "engine/input/HitTest.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/CanvasTransform.h"
#include "main/ScreenTarget.h"
#include "main/ScriptCommand.h"
#include "present/SceneObjectUtil.h"
#include "screens/LanguageRefresh.h"

namespace brindlex {

namespace {

using Args = std::vector<std::string>;

bool WantArgs(const Args& args, std::size_t count, const char* usage, std::string& error) {
    if (args.size() == count) return true;
    error = std::string("expected '") + usage + "'";
    return false;
}

// Returns the press kind and puts the matching release in `up`, which is left untouched for an
// unknown name.
std::optional<engine::InputKind> KeyNamed(const std::string& name, engine::InputKind& up) {
    if (name == "back") {
        up = engine::InputKind::BackKeyUp;
        return engine::InputKind::BackKey;
    }
    if (name == "debug") {
        up = engine::InputKind::DebugKeyUp;
        return engine::InputKind::DebugKey;
    }
    return std::nullopt;
}

// getline keeps empty middle parts, so "A//B" gives "A", "" and "B", but it yields nothing after a
// final slash: "A/" is one part, which click refuses as too short.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/')) parts.push_back(part);
    return parts;
}

// The press goes into this frame's queue and the release is held back until the one-frame wait is
// over, so the game gets them in two different frames.
void Tap(ScriptContext& ctx, engine::Point2 at) {
    ctx.SendInput(engine::InputEvent::PointerDown(at, 0));
    ctx.SendInputAfterWait(engine::InputEvent::PointerUp(at, 0));
    ctx.WaitFrames(1);
}

std::optional<ELanguage> LanguageNamed(const std::string& name) {
    if (name == "tw") return ELanguage::Taiwan;
    if (name == "cn") return ELanguage::China;
    if (name == "jp") return ELanguage::Japan;
    if (name == "en") return ELanguage::English;
    return std::nullopt;
}

void Register(const std::string& word, const std::string& usage, ScriptParse parse) {
    ScriptCommands::Register(word, {usage, std::move(parse)});
}

}  // namespace

void RegisterCoreScriptCommands() {
    Register("wait", "wait SECONDS", [](const Args& a, std::string& e) -> std::optional<ScriptAction> {
        double s = 0;
        if (!WantArgs(a, 1, "wait SECONDS", e)) return std::nullopt;
        // The parse must come first, as it fills s; it has also refused nan, which would slip
        // through both range tests.
        if (!ParseScriptNumber(a[0], s) || s < 0 || s > kScriptMaxSeconds) {
            e = "wait needs a number of seconds up to a day, not " + QuotedScriptWord(a[0]);
            return std::nullopt;
        }
        return [s](ScriptContext& ctx) { ctx.WaitSeconds(s); };
    });
    Register("frames", "frames N", [](const Args& a, std::string& e) -> std::optional<ScriptAction> {
        long long n = 0;
        if (!WantArgs(a, 1, "frames N", e)) return std::nullopt;
        // ParseScriptCount has already refused negatives. "frames 0" is accepted and sets no wait,
        // so the next line runs in the same frame.
        if (!ParseScriptCount(a[0], n) || n > kScriptMaxFrames) {
            e = "frames needs a whole number up to a day of frames, not " + QuotedScriptWord(a[0]);
            return std::nullopt;
        }
        return [n](ScriptContext& ctx) { ctx.WaitFrames(n); };
    });
    Register("tap", "tap X Y", [](const Args& a, std::string& e) -> std::optional<ScriptAction> {
        double x = 0, y = 0;
        if (!WantArgs(a, 2, "tap X Y", e)) return std::nullopt;
        if (!ParseScriptNumber(a[0], x) || !ParseScriptNumber(a[1], y)) {
            e = "tap needs two numbers (canvas units)";
            return std::nullopt;
        }
        // The origin is the middle of the canvas, and a point exactly on the edge passes. The test
        // is made on the doubles, so a huge number is refused before it is narrowed to float.
        if (std::abs(x) > engine::kCanvasWidth / 2 || std::abs(y) > engine::kCanvasHeight / 2) {
            e = "tap point is off the canvas (x -360..360, y -640..640)";
            return std::nullopt;
        }
        const engine::Point2 at{static_cast<float>(x), static_cast<float>(y)};
        return [at](ScriptContext& ctx) { Tap(ctx, at); };
    });
    Register("click", "click SCREEN/NAME", [](const Args& a, std::string& e) -> std::optional<ScriptAction> {
        if (!WantArgs(a, 1, "click SCREEN/NAME", e)) return std::nullopt;
        std::vector<std::string> path = SplitPath(a[0]);
        bool empty = path.size() < 2;
        for (const auto& part : path) empty = empty || part.empty();
        if (empty) {
            e = "click needs SCREEN/NAME, not " + QuotedScriptWord(a[0]);
            return std::nullopt;
        }
        // The target is looked up when the step runs, since the screen need not be open while the
        // script is read. `text` keeps the path as written for the message.
        return [path, text = a[0]](ScriptContext& ctx) {
            std::string reason;
            if (auto at = ClickTarget(ctx.World(), path, text, reason)) Tap(ctx, *at);
            else ctx.Fail(kScriptBadStep, "cannot click " + text + ": " + reason);
        };
    });
    Register("key", "key back|debug", [](const Args& a, std::string& e) -> std::optional<ScriptAction> {
        engine::InputKind up{};
        if (!WantArgs(a, 1, "key back|debug", e)) return std::nullopt;
        const auto key = KeyNamed(a[0], up);
        if (!key) {
            e = "unknown key " + QuotedScriptWord(a[0]) + " (back or debug)";
            return std::nullopt;
        }
        return [down = *key, up](ScriptContext& ctx) {
            ctx.SendInput(engine::InputEvent::Key(down));
            ctx.SendInputAfterWait(engine::InputEvent::Key(up));
            ctx.WaitFrames(1);
        };
    });
    Register("hold", "hold back|debug SECONDS", [](const Args& a, std::string& e) -> std::optional<ScriptAction> {
        engine::InputKind up{};
        double s = 0;
        if (!WantArgs(a, 2, "hold back|debug SECONDS", e)) return std::nullopt;
        const auto key = KeyNamed(a[0], up);
        if (!key) {
            e = "unknown key " + QuotedScriptWord(a[0]) + " (back or debug)";
            return std::nullopt;
        }
        if (!ParseScriptNumber(a[1], s) || s < 0 || s > kScriptMaxSeconds) {
            e = "hold needs a number of seconds up to a day, not " + QuotedScriptWord(a[1]);
            return std::nullopt;
        }
        // Differs from key in the wait alone: the release stays pending until the seconds have
        // passed, and no later line runs meanwhile.
        return [down = *key, up, s](ScriptContext& ctx) {
            ctx.SendInput(engine::InputEvent::Key(down));
            ctx.SendInputAfterWait(engine::InputEvent::Key(up));
            ctx.WaitSeconds(s);
        };
    });
    for (const auto& [word, kind] : {std::pair{"pause", engine::InputKind::Pause},
                                     std::pair{"resume", engine::InputKind::Resume}}) {
        // The function is called after the loop has ended, so it takes its own copies of the word
        // and the kind.
        Register(word, word, [word = std::string(word), kind = kind](const Args& a, std::string& e)
                                 -> std::optional<ScriptAction> {
            if (!WantArgs(a, 0, word.c_str(), e)) return std::nullopt;
            // No wait is set, so the following line runs in the same frame.
            return [kind](ScriptContext& ctx) { ctx.SendInput(engine::InputEvent::Key(kind)); };
        });
    }
    Register("language", "language tw|cn|jp|en", [](const Args& a, std::string& e) -> std::optional<ScriptAction> {
        if (!WantArgs(a, 1, "language tw|cn|jp|en", e)) return std::nullopt;
        const auto language = LanguageNamed(a[0]);
        if (!language) {
            e = "unknown language " + QuotedScriptWord(a[0]) + " (tw, cn, jp or en)";
            return std::nullopt;
        }
        // As the option screen does it: the open screens' texts follow, not only their fonts.
        return [lang = *language](ScriptContext&) { ChangeLanguageOfOpenScreens(lang); };
    });
    Register("screenshot", "screenshot FILE", [](const Args& a, std::string& e) -> std::optional<ScriptAction> {
        if (!WantArgs(a, 1, "screenshot FILE", e)) return std::nullopt;
        // Without a screenshot writer this fails the step and ends the run; the picture is not
        // quietly skipped.
        return [path = a[0]](ScriptContext& ctx) {
            std::string error;
            if (!ctx.Screenshot(path, error)) ctx.Fail(kScriptBadStep, "screenshot " + path + ": " + error);
        };
    });
    Register("expect-screen", "expect-screen NAME", [](const Args& a, std::string& e) -> std::optional<ScriptAction> {
        if (!WantArgs(a, 1, "expect-screen NAME", e)) return std::nullopt;
        // Looks once, at the moment the step runs, and does not wait for a screen to come up, so a
        // script may need a wait line before this one. A misspelt name also fails here, not while
        // the script is read.
        return [name = a[0]](ScriptContext& ctx) {
            const ScreenRegistry::Entry* screen = ScreenRegistry::Find(name);
            if (!screen || !screen->visible() || !screen->loaded())
                ctx.Fail(kScriptExpectFailed, "screen " + name + " is not visible (visible: " + VisibleScreens() + ")");
        };
    });
    Register("quit", "quit", [](const Args& a, std::string& e) -> std::optional<ScriptAction> {
        if (!WantArgs(a, 0, "quit", e)) return std::nullopt;
        // Lines after this one are still checked when the script is read, but they do not run.
        return [](ScriptContext& ctx) { ctx.Quit(); };
    });
}

}  // namespace brindlex
