#pragma once
// Reads a save file or a cool-down file for people: as JSON whose keys are
// the record field names, or as a verdict on whether the file is valid.

#include <cstdint>
#include <optional>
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

    // The kind the game's own file names say, also for their backups and
    // set-aside copies ("gamesave.dat.bak"); none for any other name. The
    // bytes never decide: a cut save can have the cool-down file's length.
    static std::optional<Kind> KindOfName(const std::string& path);
    // "save" or "cooldown", the values of --kind.
    static std::optional<Kind> ParseKind(const std::string& text);

    static Result Inspect(std::span<const std::uint8_t> bytes, Kind kind);
    static Result InspectFile(const std::string& path, Kind kind);

    // Command line: "[--kind save|cooldown] dump|check FILE"; without --kind
    // the file name gives the kind. Returns the exit code (0 valid,
    // 1 invalid, 2 usage or a kind it cannot tell) and writes to the streams.
    static int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace brindlex
