// Scripts for the scripted player: whatever the text, parsing ends in steps
// or in an error that names the file and line; a parse never throws.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "main/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    const std::string name = "fuzz.script";
    std::string error;
    const auto steps = brindlex::ParseScript(fuzzsupport::Text(data, size), name, error);
    if (!steps) {
        fuzzsupport::Require(error.rfind(name + ":", 0) == 0, "error without file and line");
        return 0;
    }
    std::size_t lines = 1;
    for (std::size_t i = 0; i < size; ++i) lines += data[i] == '\n';
    fuzzsupport::Require(steps->size() <= lines, "more steps than lines");
    for (const auto& step : *steps) {
        fuzzsupport::Require(step.where.rfind(name + ":", 0) == 0, "step without file and line");
        fuzzsupport::Require(step.text.find('\0') == std::string::npos, "step text holding a zero byte");
    }
    return 0;
}
