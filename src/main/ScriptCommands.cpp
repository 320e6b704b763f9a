/*
 * Maps script words to their commands and gives the parse functions strict number checks and
 * printable quoting for error messages. Register, Find and Usages each run RegisterAll first, so
 * the table fills on first use and needs no set-up call.
 */
#include "main/ScriptCommand.h"

#include <charconv>
#include <cmath>

namespace brindlex {

std::map<std::string, ScriptCommand>& ScriptCommands::Table() {
    static std::map<std::string, ScriptCommand> table;
    return table;
}

void ScriptCommands::RegisterAll() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, since registering a command comes back here through Register;
    // set after them, it would recurse without end.
    done = true;
    RegisterCoreScriptCommands();
    RegisterCheatScriptCommands();
}

void ScriptCommands::Register(const std::string& word, ScriptCommand command) {
    RegisterAll();
    Table()[word] = std::move(command);
}

const ScriptCommand* ScriptCommands::Find(const std::string& word) {
    RegisterAll();
    const auto it = Table().find(word);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptCommands::Usages() {
    RegisterAll();
    std::vector<std::string> out;
    for (const auto& [word, command] : Table()) out.push_back(command.usage);
    return out;
}

bool ParseScriptNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be used up, so "5s" fails. from_chars also reads "inf" and "nan", which
    // isfinite refuses.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::string QuotedScriptWord(const std::string& word) {
    constexpr std::size_t kShown = 40;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    std::size_t i = 0;
    // The opening quote counts towards the size, so 40 plain characters fit: a 50-letter word
    // shows 40 of them and then "... (50 bytes)".
    for (; i < word.size() && out.size() <= kShown; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    out += "'";
    if (i < word.size()) out += "... (" + std::to_string(word.size()) + " bytes)";
    return out;
}

bool ParseScriptCount(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

}  // namespace brindlex
