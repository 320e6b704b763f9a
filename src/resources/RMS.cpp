/*
 * Loads run as static frame tasks that hold a handle to the manager instead of `this`, and look it
 * up again after a wait because the manager may be destroyed meanwhile. A load first waits for the
 * resource map, then turns the name into a path, then takes the asset from the built-in folder,
 * the object cache, the open package or a new fetch. Two pairs of flags steer this: mStartLoad and
 * mIsLoadOk gate the map, while mIsAbLoading lets one package fetch run at a time. Clearing is a
 * delayed task of its own that drops the open package and the cache, and Awake hooks it to the
 * closing of screens.
 */
#include "resources/RMS.h"
#include "engine/AsciiCase.h"

#include <exception>

#include "app/CoroutineManager.h"
#include "app/ScreenHooks.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/assets/UrlFetcher.h"
#include "resources/RMSGlobal.h"
#include "resources/ResourceLoaders.h"
#include "resources/ZLibUtil.h"
#include "rules/GDefine.h"

namespace brindlex {

namespace {
std::string Lower(std::string s) { return engine::AsciiLower(std::move(s)); }

// A caller's callback that throws must not end the loader's task in a wrong state.
void CallError(const ErrorEvent& errorevent) {
    // Callbacks are optional: the layout hook in Awake passes nullptr for both, and calling an
    // empty std::function would itself throw.
    if (!errorevent) return;
    try {
        errorevent(1);
    } catch (const std::exception& e) {
        engine::Log::Error("RMS: error callback threw: ", e.what());
    } catch (...) {
        engine::Log::Error("RMS: error callback threw");
    }
}

// LoadExTask and LoadExSync fill the holder after this returns, so swallowing an exception here
// also means that a throwing callback does not cost the caller its object.
void CallEnd(const EndEvent& endevent, const std::shared_ptr<engine::Asset>& obj) {
    if (!endevent) return;
    try {
        endevent(obj);
    } catch (const std::exception& e) {
        engine::Log::Error("RMS: end callback threw: ", e.what());
    } catch (...) {
        engine::Log::Error("RMS: end callback threw");
    }
}

// A coroutine of its own so that the hook in Awake, a plain function, can still return a task when
// there is no manager. The name is taken by value because the task may outlive the caller's
// string.
engine::FrameTask NoLoader(std::string name) {
    engine::Log::Error("RMS: no resource manager; layout ", name, " not loaded");
    co_return;
}

// One task for the whole process rather than one per manager. DoClearUnusedObj reads it to tell a
// clearing that really runs from a flag left behind by a stopped one.
std::shared_ptr<CoroutineEx>& ClearTask() {
    static std::shared_ptr<CoroutineEx> task;
    return task;
}
}  // namespace

// The map object exists from the start, so lookups before the first load find an empty map, not a
// null pointer.
RMS::RMS() : RD(std::make_shared<RMSData>()), mLoadType(GDefine::_LoadType) {}

// Returned by reference so that it can be replaced by assignment, as RMSDownLoad::LoadDataList
// does.
std::function<bool(const std::string&)>& RMS::SoundDownloadedCheck() {
    static std::function<bool(const std::string&)> check = [](const std::string& path) {
        return path.find(RMSGlobal::SOUND_PATH) == std::string::npos;
    };
    return check;
}

// Empty until something assigns it, so callers must test the function before calling it and then
// test the operation it returns.
std::function<std::shared_ptr<engine::AsyncOperation>()>& RMS::UnloadUnusedAssets() {
    static std::function<std::shared_ptr<engine::AsyncOperation>()> unload;
    return unload;
}

void RMS::Awake() {
    // The ".bytes" loader stands for the whole standard set: if it is there, the set is not
    // registered a second time.
    if (!engine::AssetLoaders::Default().Has(".bytes")) ResourceLoaders::RegisterStandard();
    // Screens load their layouts through the resource manager from now on.
    ScreenHooks::Loader() = [](const std::string& name, std::shared_ptr<ResObj> holder) -> engine::FrameTask {
        // Looked up on each call instead of captured, since the hook stays installed after this
        // manager is destroyed.
        RMS* rms = RMS::Inst();
        if (!rms) return NoLoader(name);
        return rms->LoadEx(name, std::move(holder), nullptr, nullptr);
    };
    // A closed screen's pictures go once it is hidden (the clearing waits a moment).
    ScreenHooks::Closed() = [] {
        if (RMS::IsExist()) RMS::Inst()->DoClearUnusedObj();
    };
    CoroutineManager::PackageLoadingReset = [] {
        if (RMS::IsExist()) RMS::Inst()->SetIsAbLoading(false);
    };
}

void RMS::OnDestroy() {
    if (mTempPackage) mTempPackage->Close();
    MonoSingleton<RMS>::OnDestroy();
}

// The root is compared on each call and the folder rebuilt when it differs, so a changed data path
// takes effect at the next load. A reference from an earlier call ends with that rebuild; do not
// keep it.
const engine::ResourceFolder& RMS::Folder() {
    const std::string root = engine::PlatformPaths::BuiltInDataPath() + "/" + RMSGlobal::RESOURCES_DIR;
    if (!mFolder || mFolder->Root() != root) mFolder = std::make_unique<engine::ResourceFolder>(root);
    return *mFolder;
}

// --- the map ---

void RMS::MapLoaded() {
    // Shared by all managers and counted up before use: the first map gets 1, its reload 2, and a
    // map loaded by a later manager 3. A manager whose map has not loaded yet reports 0.
    static std::uint64_t serials = 0;
    mIsLoadOk = true;
    mMapSerial = ++serials;
}

engine::FrameTask RMS::LoadRD() { return LoadMapTask(engine::Handle<RMS>(this), false); }
engine::FrameTask RMS::ReLoadRD() { return LoadMapTask(engine::Handle<RMS>(this), true); }

engine::FrameTask RMS::LoadMapTask(engine::Handle<RMS> self, bool reload) {
    RMS* rms = self.Get();
    if (!rms) co_return;
    if (reload) {
        // A load arriving meanwhile waits for this one instead of starting its own.
        rms->mStartLoad = true;
        // Holds back loads at the wait loop in LoadExTask until MapLoaded sets it again.
        rms->mIsLoadOk = false;
    } else {
        // Another task has started the first read. This one ends without waiting for it, so the
        // map may still be unready when it returns.
        if (rms->mStartLoad) co_return;
        rms->mStartLoad = true;
    }
    co_yield RMSData::Load(rms->RD, rms->mLoadType);
    // RMSData::Load only logs a failure, so this runs after a failed read too. Waiting loads then
    // go on and fail at the name lookup instead of waiting forever.
    if ((rms = self.Get())) rms->MapLoaded();
}

bool RMS::ChkResExists(const std::string& resName) const { return RD->ResDataAy().count(resName) != 0; }

std::string RMS::FindResPath(const std::string& resName) const {
    const auto& map = RD->ResDataAy();
    auto it = map.find(resName);
    if (it == map.end()) {
        engine::Log::Warning("FindResPath Error Not Find : ", resName);
        return "";
    }
    const std::string bundle = it->second.GetBundlePath();
    // Only the requested name is lower-cased. With AstbdlName "hero", the name "Hero" gives the
    // bundle path alone, while "Sword" gives the bundle path plus "/Sword".
    if (it->second.AstbdlName == Lower(resName)) return bundle;
    return bundle + "/" + resName;
}

// Unlike FindResPath this never appends the resource name: all resources of a package must give
// the same string, because it is compared with mTempPackageName to reuse the open package.
std::string RMS::FindBundlePath(const std::string& resName) const {
    const auto& map = RD->ResDataAy();
    auto it = map.find(resName);
    if (it == map.end()) {
        engine::Log::Warning("FindBundlePath Error Not Find : ", resName);
        return "";
    }
    return it->second.GetBundlePath();
}

// --- loading ---

engine::FrameTask RMS::LoadEx(std::string resName, std::shared_ptr<ResObj> obj, EndEvent endevent,
                              ErrorEvent errorevent) {
    return LoadExTask(engine::Handle<RMS>(this), std::move(resName), std::move(obj), std::move(endevent),
                      std::move(errorevent));
}

void RMS::LoadEx(const std::string& name, EndEvent endevent) { LoadEx(name, std::move(endevent), nullptr); }

void RMS::LoadEx(const std::string& name, EndEvent endevent, ErrorEvent errorevent) {
    // There is no holder here, so the object reaches the caller through endevent alone.
    CoroutineManager::StartCoroutineEx(LoadEx(name, nullptr, std::move(endevent), std::move(errorevent)), true);
}

engine::FrameTask RMS::LoadExTask(engine::Handle<RMS> self, std::string resName, std::shared_ptr<ResObj> obj,
                                  EndEvent endevent, ErrorEvent errorevent) {
    RMS* rms = self.Get();
    if (!rms) {
        engine::Log::Error("RMS: no resource manager to load ", resName);
        CallError(errorevent);
        co_return;
    }
    // The map first: the first load starts it, the others wait for it.
    if (!rms->mStartLoad) {
        // Set before the first wait, so that another load arriving while the map is being read
        // goes to the loop below and does not read the file again.
        rms->mStartLoad = true;
        co_yield RMSData::Load(rms->RD, rms->mLoadType);
        if ((rms = self.Get())) rms->MapLoaded();
    }
    // Checked once a frame. It covers both the first read and a reload, and ends as well when the
    // manager disappears.
    while (rms && !rms->mIsLoadOk) {
        co_yield nullptr;
        rms = self.Get();
    }
    if (!rms) {
        engine::Log::Error("RMS: resource manager gone while loading ", resName);
        CallError(errorevent);
        co_return;
    }

    std::shared_ptr<engine::Asset> result;
    if (rms->mLoadType == EDataLoadType::Resource) {
        const std::string path = rms->FindResPath(resName);
        if (path.empty()) {
            CallError(errorevent);
            rms->mIsAbLoading = false;
            co_return;
        }
        auto op = rms->Folder().LoadAsync(path);
        while (!op->IsDone()) co_yield nullptr;
        result = op->Result();
    } else {
        const std::string path = rms->FindBundlePath(resName);
        // A refused sound package counts as a failed load and is never requested.
        if (path.empty() || !SoundDownloadedCheck()(path)) {
            CallError(errorevent);
            rms->mIsAbLoading = false;
            co_return;
        }
        // On leaving this loop the load looks at the cache and the open package again. A load that
        // waited for a fetch of its own package therefore takes the asset from it without a second
        // request.
        while (rms && rms->mIsAbLoading) {
            co_yield nullptr;
            rms = self.Get();
        }
        if (!rms) {
            CallError(errorevent);
            co_return;
        }
        // A copy, with a null tempObj when the cache is off or lacks the name.
        const ObjCache entry = rms->FindObjData(resName);
        if (entry.tempObj) {
            result = entry.tempObj;
            rms->mIsAbLoading = false;
        } else if (rms->mTempPackage && rms->mTempPackageName == path) {
            // The package from an earlier load is still open and has the same path, so no request
            // is needed.
            result = rms->mTempPackage->TakeAsset(resName);
            rms->mIsAbLoading = false;
        } else {
            // Set before the nested task starts (a frame later under the task
            // manager), so loads issued in this frame wait for this fetch.
            rms->mIsAbLoading = true;
            // The nested task returns no value, so it writes into this shared box. Both tasks own
            // the box, and it stays valid whichever of them ends first.
            auto fetched = std::make_shared<std::shared_ptr<engine::Asset>>();
            co_yield FetchAssetTask(self, resName, path, fetched);
            result = *fetched;
        }
    }

    // The one exit for a failed read, a failed fetch and a package that lacks the asset. The
    // manager is looked up again because the steps above may have waited.
    if (!result) {
        if ((rms = self.Get())) rms->mIsAbLoading = false;
        CallError(errorevent);
        co_return;
    }
    CallEnd(endevent, result);
    if (obj) obj->loadedObj = result;
}

// Leaves *result null on each kind of failure, which LoadExTask then reports. A packed texture is
// decoded straight from the fetched bytes; anything else is taken from a package that then stays
// open for the next loads.
engine::FrameTask RMS::FetchAssetTask(engine::Handle<RMS> self, std::string resName, std::string path,
                                      std::shared_ptr<std::shared_ptr<engine::Asset>> result) {
    RMS* rms = self.Get();
    if (!rms) co_return;
    rms->mIsAbLoading = true;
    auto request = engine::UrlFetcher::Current().Fetch(RMSGlobal::GetPkgDataUrl(path));
    co_yield request;
    rms = self.Get();
    if (!rms) co_return;
    if (!request->Error().empty()) {
        engine::Log::Warning("RMS: package ", path, " not fetched: ", request->Error());
    } else if (RMSGlobal::ChkIsPNGData(resName)) {
        *result = rms->DecodePackedTexture(request->TakeBytes());
    } else if (rms->mTempPackage && rms->mTempPackageName == path) {
        // A load that waited meanwhile opened it already.
        *result = rms->mTempPackage->TakeAsset(resName);
    } else if (auto package = engine::PackageArchive::Open(request->TakeBytes())) {
        *result = package->TakeAsset(resName);
        // The old package closes only after the new one has opened, so an unusable file leaves the
        // previous package in use. Package and name must change together, since reuse is decided
        // by the name.
        if (rms->mTempPackage) rms->mTempPackage->Close();
        rms->mTempPackage = std::move(package);
        rms->mTempPackageName = path;
    } else {
        engine::Log::Warning("RMS: ", path, " is not a usable package");
    }
    // A failed load is not cached, so the next request for the name tries again.
    if (*result && rms->mIsUseObjCache) rms->AddCacheObj(resName, ObjCache(0, *result));
    // Cleared only now, when the package and the cache are in place: a waiting load looks at both
    // as soon as it sees this flag down.
    rms->mIsAbLoading = false;
}

std::shared_ptr<engine::Asset> RMS::DecodePackedTexture(std::vector<std::uint8_t> bytes) const {
    // The locked pointer keeps the store link alive through the decoding; the finished asset is
    // given the weak link.
    auto link = mTextureLink.lock();
    if (!link || !link->store) {
        engine::Log::Error("RMS: no texture store for packed textures");
        return nullptr;
    }
    ZLibUtil::Init();
    const engine::TextureHandle handle = ZLibUtil::DeCompressPNG(bytes, *link->store);
    if (!handle) return nullptr;
    return std::make_shared<engine::TextureAsset>(handle, link->store->Size(handle), mTextureLink);
}

// Does not wait for the map: before it has loaded, a name is simply not found and the load fails.
// The callbacks run before this returns.
void RMS::LoadExSync(const std::string& resName, std::shared_ptr<ResObj> obj, EndEvent endevent,
                     ErrorEvent errorevent) {
    std::shared_ptr<engine::Asset> object;
    if (mLoadType == EDataLoadType::Resource) {
        const std::string path = FindResPath(resName);
        if (path.empty()) {
            CallError(errorevent);
            mIsAbLoading = false;
            return;
        }
        object = Folder().LoadSync(path);
    }
    if (!object) {
        mIsAbLoading = false;
        CallError(errorevent);
        return;
    }
    CallEnd(endevent, object);
    if (obj) obj->loadedObj = object;
}

// --- the two UI packages ---

engine::FrameTask RMS::PreLoadCommonAB() { return PreLoadCommonABTask(engine::Handle<RMS>(this)); }

engine::FrameTask RMS::PreLoadCommonABTask(engine::Handle<RMS> self) {
    RMS* rms = self.Get();
    if (!rms || rms->mLoadType != EDataLoadType::Asset) co_return;
    // The font package is opened once. After a failed fetch the member stays empty, so the next
    // call tries again.
    if (!rms->mLoadedFont) {
        auto request = engine::UrlFetcher::Current().Fetch(RMSGlobal::GetDataUrl(RMSGlobal::UI_FONT));
        co_yield request;
        if (!(rms = self.Get())) co_return;
        if (request->Error().empty()) rms->mLoadedFont = engine::PackageArchive::Open(request->TakeBytes());
    }
    // Unlike the font, the atlas package is replaced on every call. It is closed before the
    // request starts, so there is none while the fetch runs or after it fails.
    if (rms->mLoadedUIAT01) {
        rms->mLoadedUIAT01->Close();
        rms->mLoadedUIAT01.reset();
    }
    auto request = engine::UrlFetcher::Current().Fetch(RMSGlobal::GetDataUrl(RMSGlobal::UI_AT01));
    co_yield request;
    if (!(rms = self.Get())) co_return;
    if (request->Error().empty()) rms->mLoadedUIAT01 = engine::PackageArchive::Open(request->TakeBytes());
}

// --- object cache and clearing ---

void RMS::AddCacheObj(const std::string& objName, const ObjCache& cacheObj) {
    // emplace keeps an existing entry, so the old one has to go first for the new object to
    // replace it.
    mObjectCacheDic.erase(objName);
    mObjectCacheDic.emplace(objName, cacheObj);
}

ObjCache RMS::FindObjData(const std::string& name) const {
    if (mIsUseObjCache) {
        auto it = mObjectCacheDic.find(name);
        if (it != mObjectCacheDic.end()) return it->second;
    }
    return mNullObjCache;
}

void RMS::DoClearUnusedObj() {
    // A clearing task stopped from outside never clears its flag; it does not count as running.
    if (mIsClearing && !(ClearTask() && ClearTask()->IsRunning() && !ClearTask()->StopRequested()))
        mIsClearing = false;
    // Only a flag is kept, not a count: if three requests arrive during a clearing, one further
    // clearing follows and CompletedClearings rises by two in all.
    if (mIsClearing) {
        mIsNeedClear = true;
        return;
    }
    // Started with false where LoadEx passes true, so this task can be stopped from outside, which
    // is why the flag is checked against the task above.
    ClearTask() = CoroutineManager::StartCoroutineEx(ClearUnusedObj(), false);
}

engine::FrameTask RMS::ClearUnusedObj() { return ClearUnusedObjTask(engine::Handle<RMS>(this)); }

engine::FrameTask RMS::ClearUnusedObjTask(engine::Handle<RMS> self) {
    RMS* rms = self.Get();
    if (!rms) co_return;
    rms->mIsClearing = true;
    // Requests made during this half second see mIsClearing set and fold into the next round.
    co_yield engine::WaitForSeconds{0.5f};
    if (!(rms = self.Get())) co_return;
    if (rms->mTempPackage) {
        rms->mTempPackage->Close();
        rms->mTempPackage.reset();
    }
    // The name must go with the package, or OpenPackageName would report one that is closed.
    rms->mTempPackageName.clear();
    rms->mObjectCacheDic.clear();
    if (UnloadUnusedAssets()) {
        if (auto op = UnloadUnusedAssets()()) co_yield op;
        if (!(rms = self.Get())) co_return;
    }
    // Lowered before the repeat below, because DoClearUnusedObj would otherwise take this clearing
    // as still running and only set mIsNeedClear again.
    rms->mIsClearing = false;
    ++rms->mCompletedClearings;
    if (rms->mIsNeedClear) {
        rms->mIsNeedClear = false;
        rms->DoClearUnusedObj();
    }
}

}  // namespace brindlex
