/*
 * Turns the state of a save folder into a record that can be compared before and after a kill. The
 * reader copies the folder to scratch and runs the game's loaders on the copy, each under a log
 * capture whose warnings and errors become problems unless a kill explains them. The saves come
 * first, because the external tool then compares its own reading with the stage they yielded. Two
 * records are afterwards compared for lost progress, and the log of a real game run is filtered by
 * the same excuses.
 */
#include "crash/ProgressFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "crash/GameProcess.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "persist/PacketData.h"
#include "persist/SaveGameLayout.h"
#include "persist/SaveGameStore.h"
#include "rules/GEnums.h"
#include "services/AnalyticsStore.h"
#include "services/DeviceId.h"
#include "services/PlayGamesRecord.h"

namespace brindlex::test {

namespace fs = std::filesystem;

namespace {

// What a loader may say after a kill without anything being lost: a save
// flushed but not yet renamed is finished, an analytics line cut mid-write
// (never reported as written) is dropped.
bool IsUnfinishedSave(const std::string& text) {
    // Matched by wording: if the loader's message changes, a harmless finish counts as a problem
    // and `unfinishedSaveCompleted` stays false.
    return text.find("unfinished save completed as") != std::string::npos;
}
bool IsTornEventLine(const std::string& text) {
    // The "Analytics:" part keeps a torn line reported by another component from being excused.
    return text.find("Analytics:") != std::string::npos &&
           (text.find("ends in a torn line") != std::string::npos ||
            text.find("ended in a torn line") != std::string::npos);
}

// Keeps lines of Warning level and above, prefixed with `what`. With `allowed` null nothing is
// excused; otherwise the text alone decides, whatever the level.
void Report(ProgressRecord& record, const std::string& what, const engine::LogCapture& capture,
            bool (*allowed)(const std::string&) = nullptr) {
    for (const auto& line : capture.Lines()) {
        if (line.level < engine::LogLevel::Warning) continue;
        if (allowed && allowed(line.text)) continue;
        record.problems.push_back(what + ": [" + engine::LogLevelName(line.level) + "] " + line.text);
    }
}

// The platform path the save store reads from, set for one read.
class PersistentPathAt {
public:
    // The old path is taken in the initializer, before the body replaces it, so the destructor can
    // put it back on every way out of the scope.
    explicit PersistentPathAt(const std::string& path) : mOld(engine::PlatformPaths::PersistentDataPath()) {
        engine::PlatformPaths::SetPersistentDataPath(path);
    }
    ~PersistentPathAt() { engine::PlatformPaths::SetPersistentDataPath(mOld); }

private:
    std::string mOld;
};

bool Exists(const std::string& path) { return engine::fs_util::FileExists(path); }

}  // namespace

// Nullopt stands for an unreadable file and for a refused layout alike; the decoder's reason in
// `why` is not passed on.
std::optional<TPlayerData> DecodeSaveFile(const std::string& path) {
    auto bytes = engine::fs_util::ReadWholeFile(path, 1024 * 1024);
    if (!bytes) return std::nullopt;
    PacketData packet;
    packet.PushBytes(*bytes);
    TPlayerData player(true);
    std::string why;
    if (!SaveGameLayout::DecodeGameSave(packet, player, why)) return std::nullopt;
    return player;
}

// The highest stage is kept among the achievement counters, at the index of `MaxOfStage`, not in a
// field of its own.
int HighestStageOf(const TPlayerData& player) {
    return static_cast<int>(player.CountOfAchievements[static_cast<std::size_t>(EAchievementKind::MaxOfStage)]);
}

ProgressReader::ProgressReader(std::string saveTool, std::string scratch)
    : mSaveTool(std::move(saveTool)), mScratch(std::move(scratch)) {}

ProgressRecord ProgressReader::Read(const std::string& folder) const {
    ProgressRecord record;
    std::error_code ec;
    // Emptying comes first because the copy has no overwrite option and would fail on a file left
    // by an earlier read. `ec` is tested once, after the copy, so it holds the copy's result.
    fs::remove_all(mScratch, ec);
    fs::create_directories(mScratch, ec);
    fs::copy(folder, mScratch, fs::copy_options::recursive, ec);
    if (ec) {
        record.problems.push_back("cannot copy " + folder + ": " + ec.message());
        return record;
    }
    // Must run before the tool check, which needs `saveLoaded` and `stage` from it and then sees
    // the files as the loaders left them.
    ReadSaves(mScratch, record);
    CheckWithTool(mScratch, record);

    const std::string prefsPath = mScratch + "/" + engine::PrefStore::kDefaultFileName;
    // No preference file is no problem in itself: the device id stays empty, and LostSince reports
    // that if there was one before.
    if (Exists(prefsPath)) {
        // The capture has to exist before the file is opened, or the loader's complaints would be
        // missed. No excuse is passed below, so any warning counts.
        engine::LogCapture capture;
        engine::PrefStore prefs;
        prefs.Open(prefsPath);
        record.deviceId = prefs.GetString(DeviceId::kPrefKey);
        Report(record, engine::PrefStore::kDefaultFileName, capture);
    }
    {
        engine::LogCapture capture;
        PlayGamesRecord playGames(mScratch + "/" + PlayGamesRecord::kFileName);
        playGames.Load();
        record.achievements = playGames.Completed();
        // Or-ed into the flag, so a finished save already noted by ReadSaves is not cleared when
        // this record loads quietly.
        for (const auto& line : capture.Lines()) record.unfinishedSaveCompleted |= IsUnfinishedSave(line.text);
        Report(record, PlayGamesRecord::kFileName, capture, &IsUnfinishedSave);
    }
    {
        engine::LogCapture capture;
        // Read before the store is opened for writing below, since that opening cuts the torn tail
        // counted here.
        const auto events = AnalyticsStore::ReadEvents(mScratch + "/" + AnalyticsStore::kFileName);
        for (const auto& event : events.events) record.eventIds.insert(event.id);
        for (const auto& line : capture.Lines()) record.tornEventLines += IsTornEventLine(line.text);
        Report(record, AnalyticsStore::kFileName, capture, &IsTornEventLine);
    }
    {
        // The writer's own opening: it cuts a torn tail and checks the upload position.
        engine::LogCapture capture;
        {
            AnalyticsStore store(mScratch);
            // The store ends with this inner scope, before the report, so anything logged while it
            // closes is captured too.
            store.Flush();
        }
        // Torn lines are excused but not counted again, so one cut line stays a count of 1.
        Report(record, std::string(AnalyticsStore::kFileName) + " (opened for writing)", capture, &IsTornEventLine);
    }
    return record;
}

void ProgressReader::ReadSaves(const std::string& copy, ProgressRecord& record) const {
    // Has to stay alive through the path lookups and loads below, which depend on the platform
    // path.
    const PersistentPathAt at(copy);
    engine::LogCapture capture;
    TPlayerData player(true);
    SaveGameStore store(player);
    const std::string savePath = SaveGameStore::GetSavePath(false);
    const std::string coolDownPath = SaveGameStore::GetSkillCDDataPath(false);
    record.saveLoaded = store.LoadGameData() == ELoadDataPath::Persistent;
    // Neither a save nor a backup means a folder without progress yet, which is no problem.
    if (!record.saveLoaded && (Exists(savePath) || Exists(savePath + ".bak")))
        record.problems.push_back("a save file is there but none loads");
    // Looked up before loading, because a loader may set a damaged file aside under another name.
    const bool hadCoolDowns = Exists(coolDownPath) || Exists(coolDownPath + ".bak");
    // The load stands left of the && so that it runs, and logs, even when no cool-down file was
    // found.
    if (store.LoadSkillCDData() != ELoadDataPath::Persistent && hadCoolDowns)
        record.problems.push_back("a cool-down file is there but none loads");
    for (const auto& line : capture.Lines()) record.unfinishedSaveCompleted |= IsUnfinishedSave(line.text);
    Report(record, "saves", capture, &IsUnfinishedSave);
    // Without a loaded save the record keeps its zeros rather than the values of a newly made
    // player.
    if (record.saveLoaded) {
        record.stage = player.CurrentStageId;
        record.highestStage = HighestStageOf(player);
        record.lifetimeCoins = player.TotalMoney;
    }
}

// A second opinion on the same files from a separate program: a save the game accepts must also be
// accepted by the tool, with the same stage.
void ProgressReader::CheckWithTool(const std::string& copy, ProgressRecord& record) const {
    const std::string savePath = copy + "/data/" + SaveGameStore::GAME_SAVE_FILENAME;
    const std::string coolDownPath = copy + "/data/" + SaveGameStore::SKILLCOOLDOWN_SAVE_FILENAME;
    std::string out;
    if (record.saveLoaded) {
        if (RunToEnd({mSaveTool, "dump", savePath}, out) != 0) {
            record.problems.push_back("brindlex-save dump refuses the save the game loads");
        } else {
            // The last argument turns exceptions off: broken JSON gives a discarded value, which
            // is no object, so `stage` becomes `end()` and the mismatch is reported.
            const auto dump = nlohmann::json::parse(out, nullptr, false);
            const auto stage = dump.is_object() ? dump.find("CurrentStageId") : dump.end();
            if (stage == dump.end() || !stage->is_number_integer() || stage->get<int>() != record.stage)
                record.problems.push_back("brindlex-save reads another stage than the game's loader");
        }
    }
    // Does not depend on the save having loaded; only the exit status matters here.
    if (Exists(coolDownPath) && RunToEnd({mSaveTool, "check", coolDownPath}, out) != 0)
        record.problems.push_back("brindlex-save check refuses the cool-down file");
}

std::vector<std::string> LostSince(const ProgressRecord& before, const ProgressRecord& after) {
    std::vector<std::string> lost;
    // The three comparisons below ask for a loaded save, so a lost save is named once and not
    // again as lost stage and coins.
    if (before.saveLoaded && !after.saveLoaded) lost.push_back("the save no longer loads");
    if (after.saveLoaded && after.stage < before.stage)
        lost.push_back("the stage went back from " + std::to_string(before.stage) + " to " +
                       std::to_string(after.stage));
    if (after.saveLoaded && after.lifetimeCoins < before.lifetimeCoins)
        lost.push_back("the coins earned in all went back from " + std::to_string(before.lifetimeCoins) + " to " +
                       std::to_string(after.lifetimeCoins));
    if (after.saveLoaded && after.highestStage < before.highestStage)
        lost.push_back("the highest stage went back from " + std::to_string(before.highestStage) + " to " +
                       std::to_string(after.highestStage));
    // An empty earlier id means there was none to lose; otherwise any difference counts, an empty
    // id included.
    if (!before.deviceId.empty() && after.deviceId != before.deviceId)
        lost.push_back("the device id changed from '" + before.deviceId + "' to '" + after.deviceId + "'");
    for (const auto& id : before.achievements)
        if (!after.achievements.count(id)) lost.push_back("the completed achievement " + id + " is gone");
    int missing = 0;
    std::string first;
    // The post-increment runs only for a missing id, so `first` is set once. With e1, e2, e3
    // before and e3 after, `missing` ends at 2 and `first` is e1. The set is sorted as text, so
    // the first is not necessarily the oldest.
    for (const auto& id : before.eventIds)
        if (!after.eventIds.count(id) && missing++ == 0) first = id;
    if (missing > 0)
        lost.push_back(std::to_string(missing) + " analytics events are gone (the first: '" + first + "')");
    return lost;
}

std::vector<std::string> LoadProblemsInLog(const std::string& logText) {
    // Words must be lower case, as they are sought in a lowered copy of the line.
    static const char* const kAbout[] = {"gamesave",  "skillcooldown", "prefs.json", "preference", "playgames",
                                         "play games", "analytics",     "progress",   "backup",     "damaged",
                                         "save",       "device id"};
    std::vector<std::string> problems;
    std::istringstream in(logText);
    std::string line;
    while (std::getline(in, line)) {
        // Errors are taken before any excuse or word is tried, whatever they are about. `rfind`
        // from position 0 matches only at the start of the line.
        if (line.rfind("[error]", 0) == 0) {
            problems.push_back(line);
            continue;
        }
        if (line.rfind("[warning]", 0) != 0) continue;
        // Has to precede the word search, since these excused lines themselves contain "save" and
        // "analytics".
        if (IsUnfinishedSave(line) || IsTornEventLine(line)) continue;
        // An exit before start-up read the save rightly leaves the files alone.
        if (line.find("exit before the save file was read") != std::string::npos) continue;
        // Only the copy is lowered; the line is returned as logged.
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (std::any_of(std::begin(kAbout), std::end(kAbout),
                        [&lower](const char* word) { return lower.find(word) != std::string::npos; }))
            problems.push_back(line);
    }
    return problems;
}

}  // namespace brindlex::test
