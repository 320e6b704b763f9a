// "cheat ..." lines of the scripted player: the console's cheats, so a script
// can jump to any point of the game. Each cheat is one entry of the table; a
// cheat that cannot act (the main screen not up, a bad value) fails the line.

#include <string>
#include <vector>

#include "debug/GoldenFinger.h"
#include "main/ScriptCommand.h"

namespace brindlex {

namespace {

using Args = std::vector<std::string>;  // the words after the cheat's name
using Cheat = std::function<GoldenFinger::Result()>;

// One cheat: its words for the usage text and the parser that turns arguments into a call to run
// later.
struct CheatEntry {
    const char* name;
    const char* usage;  // after "cheat NAME"
    // Compared with the line's word count before `parse` runs, so a parser may index that many
    // arguments without checking.
    std::size_t argCount;
    // Null with `error` when the arguments are not what the cheat takes.
    std::function<Cheat(const Args&, std::string& error)> parse;
};

// Passes on ParseInt's result and adds the message that quotes the bad word; `error` is untouched
// on success.
std::optional<int> Int(const std::string& text, std::string& error) {
    auto v = GoldenFinger::ParseInt(text);
    if (!v) error = "'" + text + "' is not a whole number";
    return v;
}
std::optional<double> Decimal(const std::string& text, std::string& error) {
    auto v = GoldenFinger::ParseDecimal(text);
    if (!v) error = "'" + text + "' is not a number";
    return v;
}
// The optional tells a valid word from a bad one, and the bool inside tells which word it was.
// Matching is exact, including case.
std::optional<bool> Switch(const std::string& text, const char* on, const char* off, std::string& error) {
    if (text == on) return true;
    if (text == off) return false;
    error = "'" + text + "': expected " + on + " or " + off;
    return std::nullopt;
}
// Wraps a plain function as an entry whose parser cannot fail: the function pointer itself becomes
// the non-null Cheat.
CheatEntry NoArgs(const char* name, GoldenFinger::Result (*cheat)()) {
    return {name, "", 0, [cheat](const Args&, std::string&) -> Cheat { return cheat; }};
}

// Built on the first call and kept for the rest of the run, so references to entries stay valid.
// The order here is the order in the usage text.
const std::vector<CheatEntry>& Cheats() {
    static const std::vector<CheatEntry> cheats = {
        {"money", "AMOUNT", 1,
         [](const Args& a, std::string& e) -> Cheat {
             auto v = Decimal(a[0], e);
             if (!v) return nullptr;
             // The number is captured by value because the cheat runs later, when the argument
             // list it was read from is gone.
             return [v = *v] { return GoldenFinger::SetMoney(v); };
         }},
        {"diamond", "N", 1,
         [](const Args& a, std::string& e) -> Cheat {
             auto v = Int(a[0], e);
             if (!v) return nullptr;
             return [v = *v] { return GoldenFinger::SetDiamond(v); };
         }},
        {"stage", "N", 1,
         [](const Args& a, std::string& e) -> Cheat {
             auto v = Int(a[0], e);
             if (!v) return nullptr;
             return [v = *v] { return GoldenFinger::SetStage(v); };
         }},
        NoArgs("clear-stage", &GoldenFinger::ClearStage),
        NoArgs("clear-skill", &GoldenFinger::ClearSkill),
        NoArgs("clear-prefs", &GoldenFinger::ClearPrefs),
        NoArgs("call-ad", &GoldenFinger::CallAD),
        {"autoclick", "TAPS_PER_SECOND", 1,
         [](const Args& a, std::string& e) -> Cheat {
             auto v = Int(a[0], e);
             if (!v) return nullptr;
             return [v = *v] { return GoldenFinger::SetAutoClick(v); };
         }},
        {"achievement", "KIND VALUE", 2,
         [](const Args& a, std::string& e) -> Cheat {
             auto kind = Int(a[0], e);
             if (!kind) return nullptr;
             // Read only after the first argument passed, so `error` names the first bad word of
             // the line.
             auto value = Decimal(a[1], e);
             if (!value) return nullptr;
             return [k = *kind, v = *value] { return GoldenFinger::SetAchievementValue(k, v); };
         }},
        NoArgs("clear-achievements", &GoldenFinger::ClearAchievements),
        NoArgs("device-id", &GoldenFinger::DeviceId),
        NoArgs("toggle-ad", &GoldenFinger::ToggleShowAD),
        {"memory", "N on|off", 2,
         [](const Args& a, std::string& e) -> Cheat {
             auto n = Int(a[0], e);
             if (!n) return nullptr;
             auto got = Switch(a[1], "on", "off", e);
             // Tests whether a word was recognised, not its value: "off" gives an optional holding
             // false, which passes here and reaches SetMemory as false.
             if (!got) return nullptr;
             return [n = *n, got = *got] { return GoldenFinger::SetMemory(n, got); };
         }},
        {"tutorials", "done|reset", 1,
         [](const Args& a, std::string& e) -> Cheat {
             auto done = Switch(a[0], "done", "reset", e);
             // As with "memory", "reset" is a valid answer holding false, not a failure.
             if (!done) return nullptr;
             return [done = *done] { return GoldenFinger::SetTutorialsDone(done); };
         }},
    };
    return cheats;
}

// Joins the whole table into one line: "cheat money AMOUNT | diamond N | stage N | clear-stage |
// ...". The separator starts as a blank and becomes a bar after the first entry.
std::string Usage() {
    std::string usage = "cheat";
    const char* sep = " ";
    for (const CheatEntry& c : Cheats()) {
        usage += sep;
        usage += c.name;
        if (*c.usage) usage += std::string(" ") + c.usage;
        sep = " | ";
    }
    return usage;
}

}  // namespace

// Puts the whole table behind the single script word "cheat". The work is split in two: the outer
// function checks name, count and values when the script is read, and the action it returns calls
// the cheat when the player reaches the line. A mistyped argument is thus reported before anything
// has been changed by that line.
void RegisterCheatScriptCommands() {
    ScriptCommands::Register(
        "cheat", {Usage(), [](const Args& args, std::string& error) -> std::optional<ScriptAction> {
                      if (args.empty()) {
                          error = "expected '" + Usage() + "'";
                          return std::nullopt;
                      }
                      for (const CheatEntry& c : Cheats()) {
                          if (args[0] != c.name) continue;
                          // args[0] is the cheat's name, so it is left out of the count: "cheat
                          // memory 2 on" has 3 words here and 2 arguments.
                          if (args.size() - 1 != c.argCount) {
                              // The blank before the usage is added only when there is one, which
                              // gives 'cheat clear-stage' without a trailing space.
                              error = std::string("expected 'cheat ") + c.name + (*c.usage ? " " : "") + c.usage + "'";
                              return std::nullopt;
                          }
                          // The parser gets the words after the name, so its a[0] is this list's
                          // args[1]. A null Cheat means it has already filled `error`.
                          Cheat cheat = c.parse(Args(args.begin() + 1, args.end()), error);
                          if (!cheat) return std::nullopt;
                          // The action holds its own copies of the cheat and the name, so it
                          // depends on nothing from this call.
                          return [cheat, name = std::string(c.name)](ScriptContext& ctx) {
                              const GoldenFinger::Result r = cheat();
                              // Well-formed arguments can still be turned down by the cheat itself
                              // at this moment; that ends the run with the same exit code as a
                              // malformed line.
                              if (!r.ok) ctx.Fail(kScriptBadStep, "cheat " + name + ": " + r.message);
                          };
                      }
                      error = "unknown cheat '" + args[0] + "'";
                      return std::nullopt;
                  }});
}

}  // namespace brindlex
