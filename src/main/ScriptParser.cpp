/*
 * Turns script text into steps ready to play. LoadScriptFile reads the file whole and hands it to
 * ParseScript, which looks up the first word of each line in ScriptCommands and lets that
 * command's parse function check the rest. The first bad line ends the reading with no steps
 * returned, so no part of a faulty script gets played.
 */
#include "main/ScriptParser.h"

#include <fstream>
#include <sstream>

namespace brindlex {

namespace {
// Scripts are written by hand; anything this long is not one.
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        // Only the first character of a word counts, so "a#b" stays a word while "a #b" loses its
        // second one.
        if (word[0] == '#') break;
        words.push_back(word);
    }
    return words;
}
}  // namespace

std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, const std::string& fileName,
                                                   std::string& error) {
    std::vector<ScriptStep> steps;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Words would skip the \r as white space anyway; it is cut to keep it out of the step's
        // stored text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = fileName + ":" + std::to_string(number);
        if (line.find('\0') != std::string::npos) {
            error = where + ": not a text line";
            return std::nullopt;
        }
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        const ScriptCommand* command = ScriptCommands::Find(words[0]);
        if (!command) {
            error = where + ": unknown command " + QuotedScriptWord(words[0]);
            return std::nullopt;
        }
        std::string why;
        std::optional<ScriptAction> action = command->parse({words.begin() + 1, words.end()}, why);
        if (!action) {
            error = where + ": " + why;
            return std::nullopt;
        }
        steps.push_back({where, line, std::move(*action)});
    }
    return steps;
}

std::optional<std::vector<ScriptStep>> LoadScriptFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    // The last read comes up short and fails, yet gcount still tells how much arrived: 100000
    // bytes come as 65536 and then 34464.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (text.size() > kMaxScriptBytes) {
            error = path + ": too large for a script";
            return std::nullopt;
        }
    }
    // Reaching the end sets eof and fail, not bad. Bad means a read error, and the text so far
    // must not pass for the whole script.
    if (file.bad()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return ParseScript(text, path, error);
}

}  // namespace brindlex
