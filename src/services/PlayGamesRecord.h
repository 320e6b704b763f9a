#pragma once
// The local Play Games stand-in's memory of completed achievements:
// "playgames.json" in the persistent data folder, {"completed": [ids...]},
// written crash-safely like the saves (temporary file, flush, rename, backup).
// A damaged file is set aside (logged) and the backup, else an empty record,
// is used.

#include <set>
#include <string>

#include "persist/SafeSaveFile.h"

namespace brindlex {

class PlayGamesRecord {
public:
    static constexpr const char* kFileName = "playgames.json";

    explicit PlayGamesRecord(std::string path);

    // Reads the file (missing: empty record).
    void Load();
    bool IsCompleted(const std::string& id) const { return mCompleted.count(id) != 0; }
    const std::set<std::string>& Completed() const { return mCompleted; }
    // Marks the id and writes the file; false (logged, the mark undone) when
    // the file could not be written.
    bool Complete(const std::string& id);
    const std::string& Path() const { return mFile.Path(); }

private:
    SafeSaveFile mFile;
    std::set<std::string> mCompleted;
};

}  // namespace brindlex
