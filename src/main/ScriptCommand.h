#pragma once
// The scripted player's command table. A command is a word and its parser: the
// parser checks the line's arguments once, when the script is read, and gives
// the action the player runs when it reaches the line. Other files add
// commands with ScriptCommands::Register (e.g. "cheat ..."), and list their
// registering function in ScriptCommands::RegisterAll so every run has them.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/InputEvent.h"

namespace engine {
class World;
}

namespace brindlex {

// Exit codes of a scripted run besides 0 (passed) and 1 (the run itself failed).
inline constexpr int kScriptBadStep = 2;     // a malformed line, or a step that cannot be done
inline constexpr int kScriptExpectFailed = 3;

// What an action can do to the run.
class ScriptContext {
public:
    virtual ~ScriptContext() = default;

    virtual engine::World& World() = 0;
    // Delivered in this frame, through the main loop like the platform's own input.
    virtual void SendInput(const engine::InputEvent& event) = 0;
    // Delivered in the frame the wait this line asks for ends (a key or touch let go).
    virtual void SendInputAfterWait(const engine::InputEvent& event) = 0;
    // The next line runs after `frames` more frames / once real time has moved `seconds`.
    virtual void WaitFrames(long long frames) = 0;
    virtual void WaitSeconds(double seconds) = 0;
    // Ends the run with `exitCode`; the reason is printed with the line's place.
    virtual void Fail(int exitCode, const std::string& reason) = 0;
    // Ends the run as passed.
    virtual void Quit() = 0;
    // False with `error` when there is no window or the file was not written.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

using ScriptAction = std::function<void(ScriptContext&)>;
// Returns the action, or nullopt with `error` saying what is wrong with the arguments.
using ScriptParse =
    std::function<std::optional<ScriptAction>(const std::vector<std::string>& args, std::string& error)>;

struct ScriptCommand {
    std::string usage;  // e.g. "tap X Y"
    ScriptParse parse;
};

class ScriptCommands {
public:
    // Replaces a command of the same word.
    static void Register(const std::string& word, ScriptCommand command);
    // Null for an unknown word.
    static const ScriptCommand* Find(const std::string& word);
    static std::vector<std::string> Usages();

private:
    static std::map<std::string, ScriptCommand>& Table();
    // Every file's registering function, run once on first use.
    static void RegisterAll();
};

// The commands every run knows (wait, frames, tap, click, key, hold, pause,
// resume, language, screenshot, expect-screen, quit).
void RegisterCoreScriptCommands();
// The console's cheats as "cheat NAME ARGS" (money, diamond, stage, clear-stage, ...).
void RegisterCheatScriptCommands();

// Parsing helpers for command parsers.
bool ParseScriptNumber(const std::string& text, double& out);
bool ParseScriptCount(const std::string& text, long long& out);
// The longest wait a line may ask for: a longer one is a typing slip that
// would keep the run going for ever.
inline constexpr double kScriptMaxSeconds = 24.0 * 60.0 * 60.0;
inline constexpr long long kScriptMaxFrames = 24LL * 60 * 60 * 60;
// `word` in quotes for an error message: cut short, and bytes that are not
// printable shown as \xNN, so a binary or runaway line stays readable.
std::string QuotedScriptWord(const std::string& word);

}  // namespace brindlex
