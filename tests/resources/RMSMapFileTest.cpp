/*
 * Pins down how the resource map moves between memory, its scrambled file and the shared RMS. A
 * map is encoded or hand-written as scrambled JSON, put where RMS looks for it, and read back
 * through the LoadRD or ReLoadRD coroutine, which finishes only while frames are run. The same
 * instance serves a whole test, so what one load leaves behind is what the next one starts from.
 * Other tests work without RMS, on the decoder, on the entry type and on the builder that derives
 * a map from a folder tree.
 */
#include <gtest/gtest.h>

#include "RMSFixture.h"
#include "app/CoroutineManager.h"
#include "engine/Log.h"
#include "resources/ResMapBuilder.h"
#include "resources/StringUtil.h"

namespace brindlex {
namespace {

using test::Bytes;
using test::RMSFixture;

// Turns hand-written JSON into bytes the decoder accepts, by applying the format's own XOR byte.
// XOR undoes itself, so the decoder gets the text back unchanged.
std::vector<std::uint8_t> Scrambled(const std::string& text) {
    auto bytes = Bytes(text);
    StringUtil::XorBytes(&bytes, RMSData::XOR_BYTE(), 0);
    return bytes;
}

class RMSMapFileTest : public RMSFixture {};

TEST_F(RMSMapFileTest, EncodeAndDecodeKeepEveryEntry) {
    // One entry has a folder and the other has none, so the round trip also covers the empty
    // folder.
    const RMSData::Map map = {{"UI001_Main", ResData("ui001_main", "layouts")}, {"BGM001", ResData("music", "")}};
    const auto bytes = RMSData::Encode(map);
    // Scrambled: the file is not readable JSON as it stands.
    EXPECT_NE(bytes.front(), '{');
    auto decoded = RMSData::Decode(bytes, "test");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, map);
}

TEST_F(RMSMapFileTest, ADamagedMapFileLeavesTheMapAsItWas) {
    RMS* rms = RMS::Inst();
    WriteMap({{"skill", ResData("skill", "data")}});
    CoroutineManager::StartCoroutineEx(rms->LoadRD(), false);
    ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));
    // Plain auto makes a copy here. A reference would follow the live map and the comparisons
    // below would compare it with itself.
    const auto good = rms->Data().ResDataAy();
    ASSERT_EQ(good.size(), 1u);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The samples fail at different points: wrong or missing scrambling, broken syntax, valid JSON
    // that is not an object, and no bytes at all. In the last one each byte ends up off by 0x21
    // after decoding, so the opening brace 0x7B becomes 0x5A, the letter Z.
    const Case cases[] = {
        {"not scrambled", Bytes(R"({"other": {"AstbdlName": "other", "FolderPath": ""}})")},
        {"cut short", [] {
             auto b = Scrambled(R"({"other": {"AstbdlName": "other", "FolderPath": ""}})");
             // Cutting after scrambling leaves the remaining bytes readable, so only the missing
             // end of the JSON makes this case fail.
             b.resize(b.size() / 2);
             return b;
         }()},
        {"a JSON array", Scrambled(R"([{"AstbdlName": "other"}])")},
        {"empty", {}},
        {"scrambled with another byte", [] {
             auto b = Bytes(R"({"other": {"AstbdlName": "other", "FolderPath": ""}})");
             StringUtil::XorBytes(&b, static_cast<std::uint8_t>(RMSData::XOR_BYTE() ^ 0x21), 0);
             return b;
         }()},
    };
    for (const Case& c : cases) {
        test::WriteBytes(MapPath(), c.bytes);
        engine::LogCapture log;
        CoroutineManager::StartCoroutineEx(rms->ReLoadRD(), false);
        // The map counts as ready after a failed reload too, because the earlier content stays in
        // service. Readiness alone therefore proves nothing, and the content and the error count
        // are checked as well.
        ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); })) << c.what;
        EXPECT_EQ(rms->Data().ResDataAy(), good) << c.what;
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << c.what;
    }

    std::filesystem::remove(MapPath());
    engine::LogCapture log;
    CoroutineManager::StartCoroutineEx(rms->ReLoadRD(), false);
    ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));
    EXPECT_EQ(rms->Data().ResDataAy(), good);
    EXPECT_TRUE(log.Contains("Resource map not read"));
}

TEST_F(RMSMapFileTest, EntriesNamingPathsOutsideTheDataAreDropped) {
    engine::LogCapture log;
    // Six of these seven entries are dropped, matching the six warnings expected below. The
    // unknown field Extra neither drops its entry nor adds a warning.
    auto decoded = RMSData::Decode(Scrambled(R"({
        "good": {"AstbdlName": "good", "FolderPath": "data", "Extra": 1},
        "up": {"AstbdlName": "up", "FolderPath": "../.."},
        "abs": {"AstbdlName": "abs", "FolderPath": "/etc"},
        "slash": {"AstbdlName": "a\\b", "FolderPath": ""},
        "../escape": {"AstbdlName": "ui", "FolderPath": ""},
        "nopkg": {"FolderPath": "data"},
        "number": 5
    })"),
                                   "test");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, (RMSData::Map{{"good", ResData("good", "data")}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6);
}

TEST_F(RMSMapFileTest, AddDataKeepsTheFirstEntryOfAName) {
    RMSData data;
    data.AddData("skill", ResData("skill", "data"));
    engine::LogCapture log;
    // The second entry differs in both fields, so an overwrite could not go unnoticed.
    data.AddData("skill", ResData("other", ""));
    EXPECT_EQ(data.ResDataAy().at("skill"), ResData("skill", "data"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Repeat to add : skill");
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
}

TEST_F(RMSMapFileTest, ResDataFromAPathAndItsBundlePath) {
    // The path is lowered in case and loses its extension; its last part becomes the package and
    // the rest the folder. With no folder, as for Sound, the bundle path is the package alone,
    // without a slash.
    const ResData own = ResData::FromPath("Layouts/UI001_Main.json");
    EXPECT_EQ(own, ResData("ui001_main", "layouts"));
    EXPECT_EQ(own.GetBundlePath(), "layouts/ui001_main");
    EXPECT_EQ(ResData::FromPath("Sound").GetBundlePath(), "sound");
    EXPECT_EQ(ResData::FromPath("art/Common/UI").GetBundlePath(), "art/common/ui");
}

TEST_F(RMSMapFileTest, TheMapWriterMakesBothKindsOfEntriesAndRefusesAmbiguousNames) {
    WriteResource("layouts/UI001_Main.json", "{}");
    WriteResource("data/skill.bytes", "x");
    WriteResource("sound/Sound002.wav", "x");
    WriteResource("ui/common/Btn_Close.png", "x");
    std::vector<std::string> errors;
    // Files in the own-file folders become packages of their own, in lower case: data/skill.bytes
    // gives skill in data. Elsewhere the containing folder is the package, so
    // ui/common/Btn_Close.png gives common in ui. The key keeps the file's capitals.
    auto map = ResMapBuilder::Build(builtIn.Path() + "/Resources", ResMapBuilder::kDefaultOwnFileFolders, errors);
    ASSERT_TRUE(map) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(*map, (RMSData::Map{{"UI001_Main", ResData("ui001_main", "layouts")},
                                  {"skill", ResData("skill", "data")},
                                  {"Sound002", ResData("sound", "")},
                                  {"Btn_Close", ResData("common", "ui")}}));

    // The first two collide with sound/Sound002.wav. The third collides with its own folder: its
    // entry would have package bird for the name Bird, which is exactly how an own-file entry
    // looks.
    const std::pair<std::string, std::string> clashes[] = {
        {"music/Sound002.ogg", "same name in two folders"},
        {"sound/SOUND002.txt", "differs only in case"},
        {"bird/Bird.png", "named like its folder"},
    };
    for (const auto& [file, what] : clashes) {
        // A fresh folder for each case keeps earlier clashes out, which the exact count of one
        // error depends on.
        test::TempDir dir;
        test::WriteBytes(dir.Path() + "/sound/Sound002.wav", Bytes("x"));
        test::WriteBytes(dir.Path() + "/" + file, Bytes("x"));
        errors.clear();
        EXPECT_FALSE(ResMapBuilder::Build(dir.Path(), ResMapBuilder::kDefaultOwnFileFolders, errors)) << what;
        EXPECT_EQ(errors.size(), 1u) << what;
    }
}

TEST_F(RMSMapFileTest, APlainMapPathIsReadDirectlyWhateverItsFoldersAreCalled) {
    RMS* rms = RMS::Inst();
    // The default fetcher stays in place: it refuses plain paths.
    for (const std::string folder : {"home/jared/brindlex", "games/my.jar/app", "jar", "odd/file:x/y"}) {
        const std::string root = builtIn.Path() + "/" + folder;
        engine::PlatformPaths::SetBuiltInDataPath(root);
        // The folder serves as the entry's name, so each pass expects a different map. A reload
        // that failed would keep the previous map and be caught by the comparison.
        const RMSData::Map map = {{folder, ResData("skill", "data")}};
        test::WriteBytes(root + "/data/ResMagData.txt", RMSData::Encode(map));
        CoroutineManager::StartCoroutineEx(rms->ReLoadRD(), false);
        ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); })) << folder;
        EXPECT_EQ(rms->Data().ResDataAy(), map) << folder;
    }
}

// Answers every URL with the same bytes and records what was asked.
class ArchiveFetcher : public engine::UrlFetcher {
public:
    explicit ArchiveFetcher(std::vector<std::uint8_t> bytes) : mBytes(std::move(bytes)) {}
    std::shared_ptr<engine::FetchOperation> Fetch(const std::string& url) override {
        urls.push_back(url);
        auto op = std::make_shared<engine::FetchOperation>();
        op->SetUrl(url);
        op->SetBytes(mBytes);
        // The operation is complete before it is handed out, so its bytes must be set first.
        op->Complete();
        return op;
    }
    std::vector<std::string> urls;

private:
    std::vector<std::uint8_t> mBytes;
};

TEST_F(RMSMapFileTest, AMapInsideTheAppArchiveIsReadByWebRequest) {
    const RMSData::Map map = {{"skill", ResData("skill", "data")}};
    auto fetcher = std::make_shared<ArchiveFetcher>(RMSData::Encode(map));
    // Both the fetcher and the archive path have to be in place before LoadRD starts.
    engine::UrlFetcher::SetCurrent(fetcher);
    engine::PlatformPaths::SetBuiltInDataPath("jar:file:///app.apk!/assets");
    RMS* rms = RMS::Inst();
    CoroutineManager::StartCoroutineEx(rms->LoadRD(), false);
    ASSERT_TRUE(RunUntil([&] { return rms->IsMapReady(); }));
    EXPECT_EQ(fetcher->urls, (std::vector<std::string>{"jar:file:///app.apk!/assets/data/ResMagData.txt"}));
    EXPECT_EQ(rms->Data().ResDataAy(), map);
}

}  // namespace
}  // namespace brindlex
