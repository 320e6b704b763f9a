#pragma once
// The start-up data load through the resource manager: the resource map, then
// the tables "skill", "maxskill", "CommonStr" and "adreward" into GData, one
// after the other. GData::LoadingProgress goes 1 to 4 with the tables and
// GData::mIsLoaded is set after the last one; a table that does not load
// stops the chain there (logged), so the counter shows how far it came.

#include <memory>

#include "engine/FrameTask.h"

namespace brindlex {

struct RMSStartupResult {
    bool mapLoaded = false;
    int tablesLoaded = 0;  // 0 to 4
};

class RMSStartupLoad {
public:
    // If GData::mIsLoaded is already set the tables are not loaded again.
    // `result` (optional) tells the caller how far it came.
    static engine::FrameTask LoadMapAndTables(std::shared_ptr<RMSStartupResult> result = nullptr);
    // The map only (the wait of the start-up before the tables).
    static engine::FrameTask LoadMap();
    // The four tables; the map is loaded first if it is not yet.
    static engine::FrameTask LoadTables(std::shared_ptr<RMSStartupResult> result = nullptr);
};

}  // namespace brindlex
