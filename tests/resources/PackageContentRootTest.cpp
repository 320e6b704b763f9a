/*
 * Runs content through the whole delivery path: loose resources are mapped, packed into a server
 * folder, unpacked as downloads and finally loaded through the resource manager in asset mode.
 * Each stage reads what the one before it wrote, so the order of the steps matters. The loose
 * resources are deleted before the final loads, which leaves the unpacked packages as the source
 * of the content.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "RMSFixture.h"
#include "app/CoroutineManager.h"
#include "resources/ContentPacker.h"
#include "resources/RMSGlobal.h"
#include "resources/ResMapBuilder.h"
#include "resources/StringUtil.h"
#include "resources/ZLibUtil.h"

namespace brindlex {
namespace {

using test::Bytes;

class PackageContentRootTest : public test::RMSFixture {};

TEST_F(PackageContentRootTest, ServerPackagesUnpackToTheListedDigestAndLoadInAssetMode) {
    WriteResource("layouts/UI001_Main.json", R"({"root": {"name": "UI001_Main"}})");
    WriteResource("data/skill.bytes", "rows");
    WriteResource("sound/Sound002.txt", "beep");
    WriteResource("sound/Sound006.txt", "boop");
    std::vector<std::string> errors;
    // The map is built from the same folder that is packed, and it must be written to disk first
    // because PackContent reads it through options.mapFile.
    auto map = ResMapBuilder::Build(builtIn.Path() + "/Resources", ResMapBuilder::kDefaultOwnFileFolders, errors);
    ASSERT_TRUE(map);
    WriteMap(*map);

    test::TempDir server;
    PackOptions options;
    options.resourcesDir = builtIn.Path() + "/Resources";
    options.mapFile = MapPath();
    options.outRoot = server.Path();
    options.version = 3;
    int packages = 0;
    ASSERT_TRUE(PackContent(options, errors, &packages)) << (errors.empty() ? "" : errors.front());
    // Four resources give three packages, since Sound002 and Sound006 share sound.pkg while the
    // layout and the table each get their own.
    EXPECT_EQ(packages, 3);
    EXPECT_EQ(test::ReadBytes(server.File("Version.txt")), Bytes("1.0.1"));
    EXPECT_EQ(test::ReadBytes(server.File("ResMagData.txt")), test::ReadBytes(MapPath()));
    // Package paths are listed in sorted order and lower case: UI001_Main becomes
    // layouts/ui001_main.pkg.
    EXPECT_EQ(test::ReadBytes(server.File("LightFileData.txt")),
              Bytes("data/skill.pkg\nlayouts/ui001_main.pkg\nsound.pkg\n"));

    // Each listed package unpacks, as a download does, to bytes of the listed digest.
    std::istringstream list(std::string(reinterpret_cast<const char*>(test::ReadBytes(server.File("FileListData.txt")).data()),
                                        test::ReadBytes(server.File("FileListData.txt")).size()));
    ZLibUtil::AllocateBuffer();
    int lines = 0;
    for (std::string line; std::getline(list, line);) {
        // A line reads path||version||digest. For "sound.pkg||3||..." the separators are at 9 and
        // 12, so the middle field has 12 - 9 - 2 = 1 character, "3". With one separator or none,
        // both searches agree and the assertion stops the test.
        const auto a = line.find("||"), b = line.rfind("||");
        ASSERT_NE(a, b) << line;
        const std::string path = line.substr(0, a);
        EXPECT_EQ(line.substr(a + 2, b - a - 2), "3");
        const auto packed = test::ReadBytes(server.File(path));
        const std::string target = RMSGlobal::GetContentSavePath(path);
        StringUtil::CheckDirectory(target);
        // The third field is the digest to check against, and 0 is the result for success. The
        // target is the content save path, the same place asset mode looks for packages.
        EXPECT_EQ(ZLibUtil::DeCompressSave(packed, target, line.substr(b + 2)), 0) << path;
        ++lines;
    }
    ZLibUtil::ReleaseBuffer();
    EXPECT_EQ(lines, 3);

    // The downloaded copies serve the asset-mode loads.
    test::WriteBytes(RMSGlobal::GetDLFileSavePath("ResMagData.txt", false), test::ReadBytes(MapPath()));
    // With the loose files gone, a load that fell back to them would fail instead of hiding a
    // broken package.
    std::filesystem::remove_all(builtIn.Path() + "/Resources");
    RMS::SoundDownloadedCheck() = [](const std::string&) { return true; };
    RMS* rms = RMS::Inst();
    rms->SetLoadType(EDataLoadType::Asset);
    auto layout = std::make_shared<ResObj>();
    auto sound = std::make_shared<ResObj>();
    auto table = std::make_shared<ResObj>();
    // The three loads start before any frame runs and each needs a different package, so the
    // manager has to switch packages without losing a waiting load.
    CoroutineManager::StartCoroutineEx(rms->LoadEx("UI001_Main", layout, nullptr, nullptr), false);
    CoroutineManager::StartCoroutineEx(rms->LoadEx("Sound006", sound, nullptr, nullptr), false);
    CoroutineManager::StartCoroutineEx(rms->LoadEx("skill", table, nullptr, nullptr), false);
    ASSERT_TRUE(RunUntil([&] { return layout->loadedObj && sound->loadedObj && table->loadedObj; }));
    // The JSON layout arrives as a Prefab, whereas the .txt and .bytes entries arrive as plain
    // bytes.
    EXPECT_NE(std::dynamic_pointer_cast<engine::Prefab>(layout->loadedObj), nullptr);
    EXPECT_EQ(TextOf(sound->loadedObj), "boop");
    EXPECT_EQ(TextOf(table->loadedObj), "rows");
}

}  // namespace
}  // namespace brindlex
