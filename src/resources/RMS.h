#pragma once
// The resource manager: turns a resource name into a location through the
// resource map and loads it from the built-in resources (Resource mode) or
// from asset packages fetched by file URL (Asset mode). Loaded objects reach
// the caller through a ResObj holder and/or the EndEvent / ErrorEvent
// callbacks; every failure passes kind 1 and none throws.
//
// In Asset mode one package stays open between loads, and only one package
// fetch runs at a time (IsAbLoading); loads of resources in the same package
// share one fetch.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/MonoSingleton.h"
#include "engine/AsyncOperation.h"
#include "engine/FrameTask.h"
#include "engine/Handle.h"
#include "engine/assets/PackageArchive.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/assets/TextureAsset.h"
#include "resources/ObjCache.h"
#include "resources/RMSData.h"
#include "resources/ResObj.h"
#include "rules/GEnums.h"

namespace brindlex {

class RMS : public MonoSingleton<RMS> {
public:
    RMS();

    // Loads the resource map once; later calls end at once.
    engine::FrameTask LoadRD();
    // Loads the map again (after a new one was downloaded); loads wait meanwhile.
    engine::FrameTask ReLoadRD();

    bool ChkResExists(const std::string& resName) const;
    // Resource path, or "" with the warning "FindResPath Error Not Find : <name>".
    std::string FindResPath(const std::string& resName) const;
    // Package path, or "" with the warning "FindBundlePath Error Not Find : <name>".
    std::string FindBundlePath(const std::string& resName) const;

    // Loads one resource; on success endevent(obj) runs first, then the holder
    // is filled. On failure errorevent(1) runs and the holder keeps its value.
    engine::FrameTask LoadEx(std::string resName, std::shared_ptr<ResObj> obj, EndEvent endevent,
                             ErrorEvent errorevent);
    // Same, started as a task that survives screen changes.
    void LoadEx(const std::string& name, EndEvent endevent);
    void LoadEx(const std::string& name, EndEvent endevent, ErrorEvent errorevent);
    // Loads a built-in resource inside the call; in Asset mode it only fails.
    void LoadExSync(const std::string& resName, std::shared_ptr<ResObj> obj, EndEvent endevent,
                    ErrorEvent errorevent);

    // Asset mode: opens the UI font and UI atlas packages and keeps them open.
    engine::FrameTask PreLoadCommonAB();

    // Asks for a clearing of the open package and the object cache; requests
    // made during a clearing fold into one more.
    void DoClearUnusedObj();
    engine::FrameTask ClearUnusedObj();

    bool IsAbLoading() const { return mIsAbLoading; }
    void SetIsAbLoading(bool loading) { mIsAbLoading = loading; }

    // --- configuration ---
    // The build's loading mode unless a configuration sets another.
    EDataLoadType LoadType() const { return mLoadType; }
    void SetLoadType(EDataLoadType type) { mLoadType = type; }
    // The texture store packed textures are decoded into (Asset mode).
    void SetTextureStore(std::weak_ptr<engine::TextureStoreLink> link) { mTextureLink = std::move(link); }

    // --- state, for the debug console and tests ---
    const RMSData& Data() const { return *RD; }
    bool IsMapReady() const { return mIsLoadOk; }
    // New each time a map has loaded, in this or any other manager: whatever
    // was loaded under an older one may have been replaced since.
    std::uint64_t MapSerial() const { return mMapSerial; }
    bool IsClearing() const { return mIsClearing; }
    int CompletedClearings() const { return mCompletedClearings; }
    const std::string& OpenPackageName() const { return mTempPackageName; }
    std::size_t CachedObjectCount() const { return mObjectCacheDic.size(); }

    // Whether a package path may be loaded: sound packages only once
    // downloaded. Replaced by the content download; by default paths
    // containing "sound" are refused.
    static std::function<bool(const std::string& path)>& SoundDownloadedCheck();
    // Asks the engine to free assets nothing references; null: nothing to wait for.
    static std::function<std::shared_ptr<engine::AsyncOperation>()>& UnloadUnusedAssets();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend struct RMSTestPeer;

    void AddCacheObj(const std::string& objName, const ObjCache& cacheObj);
    ObjCache FindObjData(const std::string& name) const;
    const engine::ResourceFolder& Folder();
    std::shared_ptr<engine::Asset> DecodePackedTexture(std::vector<std::uint8_t> bytes) const;

    void MapLoaded();
    static engine::FrameTask LoadMapTask(engine::Handle<RMS> self, bool reload);
    static engine::FrameTask LoadExTask(engine::Handle<RMS> self, std::string resName, std::shared_ptr<ResObj> obj,
                                        EndEvent endevent, ErrorEvent errorevent);
    static engine::FrameTask FetchAssetTask(engine::Handle<RMS> self, std::string resName, std::string path,
                                            std::shared_ptr<std::shared_ptr<engine::Asset>> result);
    static engine::FrameTask PreLoadCommonABTask(engine::Handle<RMS> self);
    static engine::FrameTask ClearUnusedObjTask(engine::Handle<RMS> self);

    bool mStartLoad = false;
    bool mIsLoadOk = false;
    std::uint64_t mMapSerial = 0;
    bool mIsUseObjCache = false;
    bool mIsAbLoading = false;
    std::shared_ptr<RMSData> RD;
    std::map<std::string, ObjCache> mObjectCacheDic;
    ObjCache mNullObjCache;
    std::unique_ptr<engine::PackageArchive> mTempPackage;
    std::string mTempPackageName;
    std::unique_ptr<engine::PackageArchive> mLoadedFont;
    std::unique_ptr<engine::PackageArchive> mLoadedUIAT01;
    bool mIsClearing = false;
    bool mIsNeedClear = false;
    int mCompletedClearings = 0;

    EDataLoadType mLoadType;
    std::weak_ptr<engine::TextureStoreLink> mTextureLink;
    std::unique_ptr<engine::ResourceFolder> mFolder;
};

}  // namespace brindlex
