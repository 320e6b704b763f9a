/*
 * Holds one process-wide map from resource name to loaded asset. PreLoadObj fills it across frames
 * by loading through RMS into a temporary ResObj, while the other methods read, add to or empty
 * the same map at once.
 */
#include "resources/RMSPreLoadMgr.h"

#include "engine/Log.h"
#include "resources/RMS.h"
#include "resources/RMSGlobal.h"

namespace brindlex {

namespace {
// Suffixes of the colour and alpha halves of a character picture.
const std::string kCardRgb = "_rgb";
const std::string kCardAlpha = "_alpha";
}  // namespace

std::map<std::string, std::shared_ptr<engine::Asset>>& RMSPreLoadMgr::mCacheObjDic() {
    static std::map<std::string, std::shared_ptr<engine::Asset>> cache;
    return cache;
}

engine::FrameTask RMSPreLoadMgr::PreLoadObj(std::string resName) {
    if (ChkResObj(resName)) co_return;
    RMS* rms = RMS::Inst();
    if (!rms) co_return;
    auto holder = std::make_shared<ResObj>();
    const std::string path = rms->FindBundlePath(resName);
    // For a name "hero" in such a folder both "hero_rgb" and "hero_alpha" must exist; otherwise
    // the task ends here with nothing cached.
    if (RMSGlobal::ChkIsCardPicFolder(path) &&
        !(rms->ChkResExists(resName + kCardRgb) && rms->ChkResExists(resName + kCardAlpha)))
        co_return;
    co_yield rms->LoadEx(resName, holder, nullptr, nullptr);
    // Checked again because the name may have been added while this task was suspended. A null
    // result is not stored, so a later call can try the load again.
    if (!ChkResObj(resName) && holder->loadedObj) AddResObj(resName, holder->loadedObj);
    holder->DelObj();
}

std::shared_ptr<engine::Asset> RMSPreLoadMgr::GetResObj(const std::string& resName) {
    auto it = mCacheObjDic().find(resName);
    return it == mCacheObjDic().end() ? nullptr : it->second;
}

void RMSPreLoadMgr::AddResObj(const std::string& resName, std::shared_ptr<engine::Asset> resObj) {
    mCacheObjDic().emplace(resName, std::move(resObj));
}

bool RMSPreLoadMgr::ChkResObj(const std::string& resName) { return mCacheObjDic().count(resName) != 0; }

void RMSPreLoadMgr::ClearResObjs() { mCacheObjDic().clear(); }

}  // namespace brindlex
