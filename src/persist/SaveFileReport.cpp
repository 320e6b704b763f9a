/*
 * Decodes a progress file into a throwaway record and shows it as JSON or as a one-line verdict,
 * leaving the file itself as it was. Run parses the command line, settles the kind from the option
 * or else from the file name, and passes the path to InspectFile, which reads the bytes for
 * Inspect. Inspect uses the same strict SaveGameLayout decoders as SaveGameStore, so both judge
 * the bytes by one rule. The JSON helpers run only after a decode has succeeded.
 */
#include "persist/SaveFileReport.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <vector>

#include "engine/FileSystem.h"
#include "persist/PacketData.h"
#include "persist/SaveGameLayout.h"
#include "persist/SaveGameStore.h"

namespace brindlex {

namespace {

const char* KindName(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc: return "Utc";
        case DateTimeKind::Local: return "Local";
        case DateTimeKind::Unspecified: break;
    }
    return "Unspecified";
}

// "yyyy-MM-ddTHH:mm:ss.fffffff" of a tick count (no time-zone conversion).
std::string TicksText(std::int64_t ticks) {
    // Integer division rounds toward zero, so a time before the Unix epoch with a part second
    // needs one second less. One tick before the epoch has quotient 0 and remainder -1, which
    // gives second -1 and a fraction of TicksPerSecond - 1; the fraction is thus never negative.
    const std::int64_t unixSeconds = (ticks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond -
                                     ((ticks - DateTime::UnixEpochTicks) % DateTime::TicksPerSecond < 0 ? 1 : 0);
    const std::int64_t fraction = ticks - DateTime::UnixEpochTicks - unixSeconds * DateTime::TicksPerSecond;
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // gmtime_r returns null when the year does not fit its field; the placeholder keeps the zeroed
    // tm from being printed as a date.
    if (gmtime_r(&t, &tm) == nullptr) return "?";
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<long long>(fraction));
    return text;
}

nlohmann::ordered_json DateTimeJson(const DateTime& d) {
    // The text ignores the kind, so a Utc and a Local value with equal ticks print the same Text
    // and differ only in Kind.
    return {{"Ticks", d.Ticks}, {"Kind", KindName(d.Kind)}, {"Text", TicksText(d.Ticks)}};
}

// Keys are added in the order EncodeGameSave writes the fields, and ordered_json keeps that order.
// The cool-downs are left out because DecodeGameSave does not fill them, so they would only show
// the values the record was constructed with.
nlohmann::ordered_json SaveJson(const TPlayerData& p) {
    nlohmann::ordered_json skills = nlohmann::ordered_json::array();
    for (const TSkillData& s : p.SkillList) {
        // A brace list made up of pairs that start with a string becomes a JSON object, so each
        // skill is an object inside the array.
        skills.push_back({{"Id", s.Id},
                          {"Idx", s.Idx},
                          {"DisplayLv", s.DisplayLv},
                          {"Para1", s.Para1},
                          {"Para2", s.Para2},
                          {"Para3", s.Para3},
                          {"NextLvId", s.NextLvId},
                          {"UpdateResourceKind", s.UpdateResourceKind},
                          {"HowMuchToUpdate", s.HowMuchToUpdate},
                          {"IconName", s.IconName}});
    }
    return {{"Money", p.Money},
            {"Diamond", p.Diamond},
            {"SkillList", skills},
            {"CurrentStageId", p.CurrentStageId},
            {"CurrentBGIdx", p.CurrentBGIdx},
            {"EquipSuitSkillIdx", p.EquipSuitSkillIdx},
            {"CountOfAchievements", p.CountOfAchievements},
            {"IsFirstTimePlay", p.IsFirstTimePlay},
            {"GotCGList", p.GotCGList},
            {"IsNewList", p.IsNewList},
            {"IsTeachList", p.IsTeachList},
            {"TotalMoney", p.TotalMoney},
            {"TotalDiamond", p.TotalDiamond},
            {"TotalGameTime", p.TotalGameTime},
            {"ShowADTimesByStage", p.ShowADTimesByStage},
            {"IsGoToAppStore", p.IsGoToAppStore}};
}

// The cool-down file holds no skill ids: an entry's place in the array is all that ties it to a
// skill.
nlohmann::ordered_json CoolDownJson(const TPlayerData& p) {
    nlohmann::ordered_json skills = nlohmann::ordered_json::array();
    for (const TSkillData& s : p.SkillList)
        skills.push_back({{"CoolDown", s.CoolDown}, {"CoolDownOver", DateTimeJson(s.CoolDownOver)}});
    return {{"SkillList", skills}};
}

}  // namespace

std::optional<SaveFileReport::Kind> SaveFileReport::KindOfName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    auto named = [&name](const std::string& file) {
        // The dot must follow the full name: "gamesave.dat.tmp" matches, "gamesave.data" does not.
        // Testing the length first keeps the index of that character in range.
        return name == file || (name.size() > file.size() && name.compare(0, file.size(), file) == 0 &&
                                name[file.size()] == '.');
    };
    if (named(SaveGameStore::GAME_SAVE_FILENAME)) return Kind::GameSave;
    if (named(SaveGameStore::SKILLCOOLDOWN_SAVE_FILENAME)) return Kind::SkillCoolDown;
    return std::nullopt;
}

std::optional<SaveFileReport::Kind> SaveFileReport::ParseKind(const std::string& text) {
    if (text == "save") return Kind::GameSave;
    if (text == "cooldown") return Kind::SkillCoolDown;
    return std::nullopt;
}

SaveFileReport::Result SaveFileReport::Inspect(std::span<const std::uint8_t> bytes, Kind kind) {
    Result result;
    result.kind = kind;
    PacketData packet;
    packet.PushBytes(bytes);
    // The decoders fill this local record, so inspecting a file cannot alter a game in progress.
    TPlayerData player(true);
    std::string why;
    const bool isSave = kind == Kind::GameSave;
    result.valid = isSave ? SaveGameLayout::DecodeGameSave(packet, player, why)
                          : SaveGameLayout::DecodeSkillCoolDown(packet, player, why);
    const std::string what = isSave ? "save file" : "cool-down file";
    if (!result.valid) {
        result.message = "invalid " + what + " (" + std::to_string(bytes.size()) + " bytes): " + why;
        return result;
    }
    result.fields = isSave ? SaveJson(player) : CoolDownJson(player);
    // Only a save has a stage to show, as in ", stage 19". It is the stage as stored, so a game
    // saved on boss stage 20 reports 19.
    result.message = "valid " + what + " (" + std::to_string(bytes.size()) + " bytes" +
                     (isSave ? ", stage " + std::to_string(player.CurrentStageId) : std::string()) + ")";
    return result;
}

SaveFileReport::Result SaveFileReport::InspectFile(const std::string& path, Kind kind) {
    // This limit is higher than the 1 MiB SafeSaveFile allows, so an oversized file up to 16 MiB
    // still gets the decoder's reason instead of a plain read failure.
    auto bytes = engine::fs_util::ReadWholeFile(path, 16 * 1024 * 1024);
    if (!bytes) {
        Result result;
        result.kind = kind;
        result.message = "invalid: cannot read " + path;
        return result;
    }
    return Inspect(*bytes, kind);
}

int SaveFileReport::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const std::string usage = "usage: brindlex-save [--kind save|cooldown] dump|check FILE";
    std::vector<std::string> words;
    std::optional<std::string> kindText;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A last "--kind" with no value, or a second kind option, fails these tests and falls to
        // the general "--" branch, which prints the usage and returns 2.
        if (arg == "--kind" && i + 1 < argc && !kindText) {
            kindText = argv[++i];
        } else if (arg.rfind("--kind=", 0) == 0 && !kindText) {
            // Skips the 7 characters of "--kind=". With nothing after them the text is empty, and
            // ParseKind refuses it below.
            kindText = arg.substr(7);
        } else if (arg.rfind("--", 0) == 0) {
            err << usage << "\n";
            return 2;
        } else {
            words.push_back(arg);
        }
    }
    if (words.size() != 2 || (words[0] != "dump" && words[0] != "check")) {
        err << usage << "\n";
        return 2;
    }
    const std::string& command = words[0];
    const std::string& path = words[1];
    std::optional<Kind> kind;
    // A kind given by option wins over the file name, which lets a renamed file be read.
    if (kindText) {
        kind = ParseKind(*kindText);
        if (!kind) {
            err << "unknown kind \"" << *kindText << "\": give save or cooldown\n" << usage << "\n";
            return 2;
        }
    } else {
        kind = KindOfName(path);
        if (!kind) {
            err << path << ": cannot tell a save file from a cool-down file by this name (the game writes "
                << SaveGameStore::GAME_SAVE_FILENAME << " and " << SaveGameStore::SKILLCOOLDOWN_SAVE_FILENAME
                << "); give --kind save or --kind cooldown\n";
            return 2;
        }
    }
    const Result result = InspectFile(path, *kind);
    if (command == "check") {
        (result.valid ? out : err) << path << ": " << result.message << "\n";
        return result.valid ? 0 : 1;
    }
    if (!result.valid) {
        err << path << ": " << result.message << "\n";
        return 1;
    }
    // An icon name may hold bytes that are not valid UTF-8. The default handler would throw on
    // them; this one writes a replacement character.
    out << result.fields.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace brindlex
