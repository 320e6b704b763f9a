// Kept effects and a resource map that changes while an effect is loading: a
// clip found through the old map must not be handed out under the new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioTestKit.h"
#include "app/CoroutineManager.h"
#include "audio/AudioResources.h"
#include "audio/AudioSys.h"
#include "engine/FileSystem.h"
#include "engine/assets/PackageWriter.h"
#include "engine/assets/UrlFetcher.h"
#include "resources/RMS.h"
#include "resources/RMSData.h"

namespace brindlex::test {
namespace {

// Reads file URLs, but holds back the answers for packages while `hold` is set.
class HoldingFetcher : public engine::UrlFetcher {
public:
    std::shared_ptr<engine::FetchOperation> Fetch(const std::string& url) override {
        if (!hold || url.find(".pkg") == std::string::npos) return inner.Fetch(url);
        held.push_back({url, std::make_shared<engine::FetchOperation>()});
        return held.back().second;
    }
    void Release() {
        for (auto& [url, op] : held) {
            auto bytes = engine::fs_util::ReadWholeFile(engine::FileUrlFetcher::PathOfFileUrl(url), 1u << 24);
            if (bytes) op->SetBytes(std::move(*bytes));
            else op->Fail("not found");
            op->Complete();
        }
        held.clear();
        hold = false;
    }
    bool hold = false;
    std::vector<std::pair<std::string, std::shared_ptr<engine::FetchOperation>>> held;
    engine::FileUrlFetcher inner;
};

class EffectMapChangeTest : public AudioWorldTest {
protected:
    void SetUp() override {
        AudioWorldTest::SetUp();
        mLoader.Uninstall();  // through the resource manager
        mOldBuiltIn = engine::PlatformPaths::BuiltInDataPath();
        mBuiltIn = mDir / "builtin";
        engine::PlatformPaths::SetBuiltInDataPath(mBuiltIn.string());
        mOldSoundCheck = RMS::SoundDownloadedCheck();
        RMS::SoundDownloadedCheck() = [](const std::string&) { return true; };
        mFetcher = std::make_shared<HoldingFetcher>();
        engine::UrlFetcher::SetCurrent(mFetcher);
        // The same name in two packages, told apart by their lengths.
        WritePackage("old.pkg", MakeWav(0.20));
        WritePackage("new.pkg", MakeWav(0.40));
        WritePackage("other.pkg", MakeWav(0.10), "Sound018.wav");
        PointTapAt("old");
        AudioSys::Inst();
        RMS::Inst()->SetLoadType(EDataLoadType::Asset);
    }
    void TearDown() override {
        engine::UrlFetcher::SetCurrent(nullptr);
        RMS::SoundDownloadedCheck() = mOldSoundCheck;
        engine::PlatformPaths::SetBuiltInDataPath(mOldBuiltIn);
        AudioWorldTest::TearDown();
    }
    void Write(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
        const auto path = mBuiltIn / "data" / rel;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void WritePackage(const std::string& rel, const std::vector<std::uint8_t>& wav,
                      const std::string& entry = "Sound017.wav") {
        engine::PackageWriter writer;
        ASSERT_TRUE(writer.Add(entry, wav));
        Write(rel, *writer.Finish());
    }
    void PointTapAt(const std::string& package) {
        RMSData::Map map;
        map.emplace("Sound017", ResData(package, ""));
        map.emplace("Sound018", ResData("other", ""));
        Write("ResMagData.txt", RMSData::Encode(map));
    }
    // The length of the tap that sounds after the play asked for now.
    double PlayedLength(int id = 17) {
        const std::size_t before = Device().Started(engine::AudioLane::Effect).size();
        AudioSys::Inst()->PlaySound(id);
        EXPECT_TRUE(RunUntil([&] { return Device().Started(engine::AudioLane::Effect).size() > before; }, 120));
        const auto effects = Device().Effects();
        return effects.empty() ? 0.0 : effects.back().clip->Length();
    }
    std::filesystem::path mBuiltIn;
    std::string mOldBuiltIn;
    std::function<bool(const std::string&)> mOldSoundCheck;
    std::shared_ptr<HoldingFetcher> mFetcher;
};

TEST_F(EffectMapChangeTest, AClipLoadedAcrossAMapReloadIsNotKeptForTheNewMap) {
    ASSERT_NEAR(PlayedLength(18), 0.10, 0.01);  // the map is read by the first load

    // Found through the old map; its package arrives after the new map has loaded.
    mFetcher->hold = true;
    AudioSys::Inst()->PlaySound(17);
    ASSERT_TRUE(RunUntil([&] { return !mFetcher->held.empty(); }, 60));
    PointTapAt("new");
    auto reload = CoroutineManager::StartCoroutineEx(RMS::Inst()->ReLoadRD(), false);
    ASSERT_TRUE(RunUntil([&] { return !reload->IsRunning(); }, 60));
    mFetcher->Release();
    ASSERT_TRUE(RunUntil([&] { return CountObjects("Sound017") == 0; }, 120));

    EXPECT_NEAR(PlayedLength(), 0.40, 0.01) << "the new map points the tap at the new package";
}

}  // namespace
}  // namespace brindlex::test
