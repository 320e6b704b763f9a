/*
 * Gives resource tests a controlled environment in which coroutines move only when the test steps
 * a frame. SetUp points the platform paths at temporary folders and clears the process-wide state
 * that TearDown clears again, so a derived SetUp must call this one before it writes files or
 * starts loads. Tests write a map and packages, start coroutines, then step the world and its fake
 * clock with RunUntil or RunFrames. A counting fetcher and a peer struct expose the requests made
 * and the private cache.
 */
#pragma once
// A world, a built-in data folder and a persistent folder per test, with the
// resource manager's map and resources written by the test.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../persist/TempDir.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/World.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/UrlFetcher.h"
#include "resources/RMS.h"
#include "resources/RMSData.h"
#include "resources/RMSPreLoadMgr.h"
#include "resources/ResourceLoaders.h"
#include "rules/GData.h"

namespace brindlex {

// Reaches the resource manager's private cache for the tests.
struct RMSTestPeer {
    static void AddCacheObj(RMS& rms, const std::string& name, const ObjCache& entry) { rms.AddCacheObj(name, entry); }
    static ObjCache FindObjData(const RMS& rms, const std::string& name) { return rms.FindObjData(name); }
    static void UseObjCache(RMS& rms, bool on) { rms.mIsUseObjCache = on; }
};

namespace test {

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Serves files by URL ("file://" or a plain path) and counts the requests.
class CountingFetcher : public engine::UrlFetcher {
public:
    std::shared_ptr<engine::FetchOperation> Fetch(const std::string& url) override {
        ++counts[url];
        const std::string fileUrl = url.rfind("file://", 0) == 0 ? url : "file://" + url;
        return inner.Fetch(fileUrl);
    }
    // Sums over every URL that contains the fragment, so Count("talk.pkg") works without knowing
    // the temporary folder's path.
    int Count(const std::string& fragment) const {
        int n = 0;
        for (const auto& [url, c] : counts)
            if (url.find(fragment) != std::string::npos) n += c;
        return n;
    }
    std::map<std::string, int> counts;
    engine::FileUrlFetcher inner;
};

class RMSFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlatformPaths::SetBuiltInDataPath(builtIn.Path());
        engine::PlatformPaths::SetPersistentDataPath(persistent.Path());
        GData::ResetAll();
        RMSPreLoadMgr::ClearResObjs();
        ResourceLoaders::RegisterStandard();
        // SoundDownloadedCheck returns a reference that tests assign through, so the original
        // function is copied here for TearDown to restore.
        savedSoundCheck = RMS::SoundDownloadedCheck();
    }
    void TearDown() override {
        engine::UrlFetcher::SetCurrent(nullptr);
        RMS::SoundDownloadedCheck() = savedSoundCheck;
        RMSPreLoadMgr::ClearResObjs();
        GData::ResetAll();
    }

    // Overwrites the file only; a map already loaded has to be read again with ReLoadRD.
    void WriteMap(const RMSData::Map& map) { WriteBytes(MapPath(), RMSData::Encode(map)); }
    std::string MapPath() const { return builtIn.Path() + "/data/ResMagData.txt"; }
    void WriteResource(const std::string& rel, const std::string& text) {
        WriteBytes(builtIn.Path() + "/Resources/" + rel, Bytes(text));
    }
    void WriteBuiltInData(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
        WriteBytes(builtIn.Path() + "/data/" + rel, bytes);
    }

    void Frame() {
        // The world steps before the clock moves, so the first frame sees the starting time. Each
        // frame adds 0.1, and the default limit of 100 frames covers 10 seconds of fake time.
        world.Step();
        clock.Advance(0.1);
    }
    // Runs frames until done() or the limit; true when done() came true.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        // One more check after the last frame catches a condition that this frame made true.
        return done();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    static std::string TextOf(const std::shared_ptr<engine::Asset>& asset) {
        auto bytes = std::dynamic_pointer_cast<engine::BytesAsset>(asset);
        return bytes ? std::string(bytes->Bytes().begin(), bytes->Bytes().end()) : std::string("<none>");
    }

    TempDir builtIn;
    TempDir persistent;
    // Declared before the world, which is constructed with its address; members are destroyed in
    // reverse order, so the clock outlives the world.
    engine::FakeClock clock;
    engine::World world{&clock};
    std::function<bool(const std::string&)> savedSoundCheck;
};

}  // namespace test
}  // namespace brindlex
