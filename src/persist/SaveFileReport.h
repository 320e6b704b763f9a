#pragma once
// Reads a save file or a cool-down file for people: as JSON whose keys are
// the record field names, or as a verdict on whether the file is valid.

#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace brindlex {

class SaveFileReport {
public:
    enum class Kind { GameSave, SkillCoolDown };

    struct Result {
        bool valid = false;
        Kind kind = Kind::GameSave;
        std::string message;   // why not, or a one-line summary
        nlohmann::ordered_json fields;  // the decoded record when valid, in field order
    };

    // The cool-down file has a fixed length; anything else is taken as a save file.
    static Kind GuessKind(std::span<const std::uint8_t> bytes);
    static Result Inspect(std::span<const std::uint8_t> bytes);
    static Result Inspect(std::span<const std::uint8_t> bytes, Kind kind);
    static Result InspectFile(const std::string& path);

    // Command line: "dump FILE" or "check FILE"; returns the exit code
    // (0 valid, 1 invalid, 2 usage) and writes to the given streams.
    static int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace brindlex
