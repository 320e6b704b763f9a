#pragma once
// The five progress files of a save folder (the save, the cool-downs, the
// preferences, the Play Games record and the analytics queue) read through
// the game's own loaders, with everything they report: after a kill, a file
// that a loader rejects, sets aside or replaces from its backup is lost
// progress, whatever the game does next.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rules/Records.h"

namespace brindlex::test {

struct ProgressRecord {
    bool saveLoaded = false;
    int stage = 0;         // as the save file holds it
    int highestStage = 0;  // the highest stage ever reached, which play never lowers
    double lifetimeCoins = 0;  // every coin ever earned: grows while farming before a boss, too
    // The loader put a complete save left by a kill in place of the older file.
    bool unfinishedSaveCompleted = false;
    std::string deviceId;
    std::set<std::string> achievements;
    std::set<std::string> eventIds;
    int tornEventLines = 0;  // a last analytics line cut by the kill (never a whole event)
    std::vector<std::string> problems;
};

class ProgressReader {
public:
    // `saveTool` is brindlex-save; `scratch` a folder it may empty and reuse.
    ProgressReader(std::string saveTool, std::string scratch);

    // Reads a copy of `folder` (the loaders repair what they find; the
    // folder itself is left for the game to repair on its own restart).
    ProgressRecord Read(const std::string& folder) const;

private:
    void ReadSaves(const std::string& copy, ProgressRecord& record) const;
    void CheckWithTool(const std::string& copy, ProgressRecord& record) const;

    std::string mSaveTool;
    std::string mScratch;
};

// A save or cool-down layout read straight from one file, no repair; nullopt
// when the file is missing or not a whole save.
std::optional<TPlayerData> DecodeSaveFile(const std::string& path);
int HighestStageOf(const TPlayerData& player);

// What `after` lost of `before`: each a sentence.
std::vector<std::string> LostSince(const ProgressRecord& before, const ProgressRecord& after);

// The lines of a game run's log that report a progress file damaged, rejected,
// taken from a backup or not written, and every error line.
std::vector<std::string> LoadProblemsInLog(const std::string& logText);

}  // namespace brindlex::test
