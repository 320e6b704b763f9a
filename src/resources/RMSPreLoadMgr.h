#pragma once
// A cache of loaded resources filled ahead of time; the texture loader looks
// here before it asks the resource manager. Lives for the whole run.

#include <map>
#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/FrameTask.h"

namespace brindlex {

class RMSPreLoadMgr {
public:
    // Loads a resource through the resource manager into the cache. A
    // character picture is loaded only when both its "_rgb" and "_alpha"
    // parts are in the map.
    static engine::FrameTask PreLoadObj(std::string resName);
    static std::shared_ptr<engine::Asset> GetResObj(const std::string& resName);
    // Keeps the first object stored under a name.
    static void AddResObj(const std::string& resName, std::shared_ptr<engine::Asset> resObj);
    static bool ChkResObj(const std::string& resName);
    static void ClearResObjs();

private:
    static std::map<std::string, std::shared_ptr<engine::Asset>>& mCacheObjDic();
};

}  // namespace brindlex
