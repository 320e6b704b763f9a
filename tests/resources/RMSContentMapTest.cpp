// Checks the resource map the content build wrote against the files it built.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "RMSFixture.h"
#include "app/CoroutineManager.h"
#include "engine/assets/ResourceFolder.h"
#include "resources/RMSStartupLoad.h"

namespace brindlex {
namespace {

namespace fs = std::filesystem;

// The build passes this folder in as a macro, so the tests read real built content and not files
// they wrote themselves.
const std::string kBuilt = BRX_BUILT_DATA_DIR;

// Replaces the temporary built-in folder with the built one after the base SetUp has set its own,
// while the persistent folder stays temporary and empty, so no downloaded copy can stand in for
// built data. Skipping inside SetUp also keeps the test body from running.
class RMSContentMapTest : public test::RMSFixture {
protected:
    void SetUp() override {
        RMSFixture::SetUp();
        if (!fs::exists(kBuilt + "/data/ResMagData.txt")) GTEST_SKIP() << "content not built";
        engine::PlatformPaths::SetBuiltInDataPath(kBuilt);
    }
};

TEST_F(RMSContentMapTest, TheMapListsExactlyTheBuiltResourcesAndEachResolvesToItsFile) {
    RMSData data;
    ASSERT_TRUE(data.Load(kBuilt + "/data/ResMagData.txt"));
    const auto& map = data.ResDataAy();

    // Every extension found is tried, so every built file can be resolved.
    engine::AssetLoaders loaders;
    // Keyed by file name without folder or extension, as the map is: sound/Sound002.txt is filed
    // under Sound002. A second file with the same stem would replace the first.
    std::map<std::string, std::string> fileOfName;
    for (const auto& entry : fs::recursive_directory_iterator(kBuilt + "/Resources")) {
        if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') continue;
        const std::string ext = entry.path().extension().string();
        // The stub loader returns an empty asset because only the path lookup is tested;
        // registering the extension is what lets Resolve try it.
        if (!ext.empty() && !loaders.Has(ext))
            loaders.Register(ext, [](const engine::AssetSource&) { return std::make_shared<engine::Asset>(); });
        fileOfName[entry.path().stem().string()] = entry.path().string();
    }
    // Without this, an empty folder and an empty map would compare equal and pass.
    ASSERT_FALSE(fileOfName.empty());

    std::set<std::string> mapped, built;
    for (const auto& kv : map) mapped.insert(kv.first);
    for (const auto& kv : fileOfName) built.insert(kv.first);
    // Comparing whole sets catches both a file missing from the map and a map entry whose file is
    // gone.
    EXPECT_EQ(mapped, built);

    RMS* rms = RMS::Inst();
    CoroutineManager::StartCoroutineEx(rms->LoadRD(), false);
    ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));
    engine::ResourceFolder folder(kBuilt + "/Resources", loaders);
    for (const auto& [name, file] : fileOfName) {
        const std::string path = rms->FindResPath(name);
        ASSERT_FALSE(path.empty()) << name;
        // An unresolved path turns into an empty one and so cannot match. Comparing as fs::path
        // goes component by component, which ignores doubled separators.
        EXPECT_EQ(fs::path(folder.Resolve(path).value_or("")), fs::path(file)) << name;
    }
}

TEST_F(RMSContentMapTest, StartUpLoadsTheMapAndTheFourTables) {
    auto result = std::make_shared<RMSStartupResult>();
    CoroutineManager::StartCoroutineEx(RMSStartupLoad::LoadMapAndTables(result), false);
    // The fixture resets GData before each test, so the flag and the filled tables below can only
    // come from this load.
    ASSERT_TRUE(RunUntil([&] { return GData::mIsLoaded; }));
    EXPECT_TRUE(result->mapLoaded);
    EXPECT_EQ(result->tablesLoaded, 4);
    EXPECT_EQ(GData::LoadingProgress, 4);
    EXPECT_FALSE(GData::mDic_SkillData.empty());
    EXPECT_FALSE(GData::mDic_MaxSkillData.empty());
    EXPECT_FALSE(GData::mDic_CommonStrData.empty());
    EXPECT_FALSE(GData::mDic_ADRewardData.empty());
}

}  // namespace
}  // namespace brindlex
