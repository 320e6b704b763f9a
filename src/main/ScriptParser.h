#pragma once
// Reads a script: one command per line, words split by spaces; blank lines and
// everything from a word starting with '#' are ignored. Every line is checked
// before anything runs.

#include <optional>
#include <string>
#include <vector>

#include "main/ScriptCommand.h"

namespace brindlex {

struct ScriptStep {
    std::string where;  // "FILE:LINE"
    std::string text;   // the line as written, for messages
    ScriptAction action;
};

// The steps, or nullopt with `error` as "FILE:LINE: reason".
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, const std::string& fileName,
                                                   std::string& error);
std::optional<std::vector<ScriptStep>> LoadScriptFile(const std::string& path, std::string& error);

}  // namespace brindlex
