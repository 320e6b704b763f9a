/*
 * Follows assets from a path or raw bytes to a usable object: the registry picks a loader by
 * extension, the resource folder maps extensionless paths to files, and the loaders build bytes,
 * prefabs or textures. Loads run either at once or through an operation that finishes in a later
 * world step. Failures end in a null result and a log entry rather than an exception. The last
 * tests cover the URL side, reading file URLs and telling a scheme from an ordinary path.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "../persist/TempDir.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/assets/StandardLoaders.h"
#include "engine/assets/UrlFetcher.h"
#include "engine/render/MemoryTextureStore.h"

namespace engine {
namespace {

using brindlex::test::TempDir;
using brindlex::test::WriteBytes;

// Copies the characters without a terminating zero, so sizes and comparisons match the file
// content exactly.
std::vector<std::uint8_t> B(const std::string& s) { return {s.begin(), s.end()}; }

class AssetLoadTest : public ::testing::Test {
protected:
    // The order of registration shows in Extensions(): the layout loader's .json comes first, then
    // .bytes and .txt. Pictures have no loader here; tests that need one register it themselves.
    void SetUp() override {
        RegisterLayoutLoader(loaders);
        RegisterBytesLoaders(loaders);
    }
    void Write(const std::string& rel, const std::string& text) { WriteBytes(dir.Path() + "/" + rel, B(text)); }
    TempDir dir;
    AssetLoaders loaders;
};

TEST_F(AssetLoadTest, RegistryPicksTheLoaderByExtensionInAnyCase) {
    // Lookups ignore case and the leading dot, so BYTES, .txt and .TXT all reach a registered
    // loader.
    EXPECT_TRUE(loaders.Has("BYTES"));
    EXPECT_TRUE(loaders.Has(".txt"));
    EXPECT_EQ(loaders.Extensions(), (std::vector<std::string>{".json", ".bytes", ".txt"}));
    auto asset = loaders.Load(AssetSource::FromBytes("t", ".TXT", B("x")));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->AssetName(), "t");

    LogCapture log;
    EXPECT_EQ(loaders.Load(AssetSource::FromBytes("clip", ".wav", B("x"))), nullptr);
    EXPECT_TRUE(log.Contains("no loader for \".wav\""));
    // A loader that throws must not take the caller down. The registry catches the exception, logs
    // its text and returns null, as it does for an unknown extension.
    loaders.Register("wav", [](const AssetSource&) -> std::shared_ptr<Asset> { throw std::runtime_error("bad clip"); });
    EXPECT_EQ(loaders.Load(AssetSource::FromBytes("clip", ".wav", B("x"))), nullptr);
    EXPECT_TRUE(log.Contains("bad clip"));
}

TEST_F(AssetLoadTest, ResourcePathsMapToFilesByTryingTheKnownExtensions) {
    Write("data/skill.bytes", "rows");
    Write("layouts/UI001_Main.json", R"({"root": {"name": "UI001_Main"}})");
    Write("sound/Sound002.txt", "s");
    Write("sound/readme.md", "not a resource kind");
    ResourceFolder folder(dir.Path(), loaders);
    struct Case {
        std::string path;
        std::string file;  // "" = none
    };
    const Case cases[] = {
        {"data/skill", "data/skill.bytes"},
        {"layouts/ui001_main", "layouts/UI001_Main.json"},  // lower-cased path, capitalised file
        {"sound/Sound002", "sound/Sound002.txt"},
        {"sound/readme", ""},
        {"data/none", ""},
    };
    for (const Case& c : cases) {
        // Resolve returns an empty optional for a miss. readme.md does exist, but .md is not a
        // registered extension, so it counts as a miss as well.
        auto file = folder.Resolve(c.path);
        if (c.file.empty())
            EXPECT_FALSE(file) << c.path;
        else
            EXPECT_EQ(file.value_or("<none>"), dir.Path() + "/" + c.file) << c.path;
    }
    LogCapture log;
    // Refusal depends on the form of the path, not on whether a file is there: data/./skill would
    // lead to an existing file. Parent steps, absolute paths, backslashes and the empty path are
    // turned down as well.
    for (const std::string bad : {"../data/skill", "/etc/passwd", "data\\skill", "data/./skill", ""})
        EXPECT_FALSE(folder.Resolve(bad)) << bad;
}

TEST_F(AssetLoadTest, AFailedLoadSaysWhetherTheFileIsMissingOrOfAKindNoLoaderTakes) {
    Write("sound/readme.md", "not a resource kind");
    // The file name is capitalised and the request below is not, so the search for files of other
    // kinds has to ignore case too.
    Write("art/Logo.png", "a picture, and no picture loader here");
    FakeClock clock;
    World world(&clock);
    ResourceFolder folder(dir.Path(), loaders);
    struct Case {
        std::string path;
        std::string said;
    };
    const Case cases[] = {
        {"data/none", "no resource data/none in "},
        {"sound/readme", "sound/readme in " + dir.Path() + " is only there as .md, a kind no loader takes"},
        {"art/logo", "art/logo in " + dir.Path() + " is only there as .png, a kind no loader takes"},
    };
    for (const Case& c : cases) {
        // Both ways of loading must give the same message, and exactly one warning. The capture is
        // created inside the loop so that the count starts at zero for every run.
        for (const bool async : {false, true}) {
            LogCapture log;
            std::shared_ptr<Asset> asset;
            if (async) {
                auto op = folder.LoadAsync(c.path);
                world.Step();
                ASSERT_TRUE(op->IsDone()) << c.path;
                asset = op->Result();
            } else {
                asset = folder.LoadSync(c.path);
            }
            EXPECT_EQ(asset, nullptr) << c.path;
            EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.path << (async ? " async" : " sync");
            EXPECT_TRUE(log.Contains(c.said)) << c.path << (async ? " async" : " sync");
        }
    }
    // A path that would leave the folder is refused once, as an error.
    LogCapture log;
    // readme exists inside the folder, but this path first steps out of it. The refusal must not
    // be followed by the usual warning about a missing resource.
    EXPECT_EQ(folder.LoadSync("../sound/readme"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AssetLoadTest, AsynchronousLoadFinishesInALaterFrame) {
    Write("data/skill.bytes", "rows");
    FakeClock clock;
    World world(&clock);
    world.Step();
    ResourceFolder folder(dir.Path(), loaders);
    auto op = folder.LoadAsync("data/skill");
    // Even a small file that is ready on disk is not delivered within the call. Callers can
    // therefore attach to the operation before it completes, and must not read the result in the
    // same frame.
    EXPECT_FALSE(op->IsDone());
    world.Step();
    ASSERT_TRUE(op->IsDone());
    auto bytes = std::dynamic_pointer_cast<BytesAsset>(op->Result());
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->Bytes(), B("rows"));

    LogCapture log;
    // A missing file still completes the operation, with a null result and an error text. Code
    // waiting for IsDone does not hang, but it has to check the result.
    auto missing = folder.LoadAsync("data/none");
    world.Step();
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Result(), nullptr);
    EXPECT_FALSE(missing->Error().empty());
}

TEST_F(AssetLoadTest, LayoutsBecomePrefabsThatBuildFreshCopies) {
    Write("layouts/UI009_Option.json", R"({"root": {"name": "UI009_Option", "children": [{"name": "BTN_Close"}]}})");
    // This is well-formed JSON whose children entry is a number instead of a list, so the mistake
    // lies in the layout and not in the syntax.
    Write("layouts/Broken.json", R"({"root": {"children": 5}})");
    FakeClock clock;
    World world(&clock);
    ResourceFolder folder(dir.Path(), loaders);
    auto prefab = std::dynamic_pointer_cast<Prefab>(folder.LoadSync("layouts/UI009_Option"));
    ASSERT_NE(prefab, nullptr);
    // Two calls on one prefab must give two separate objects, so changing one copy leaves the
    // other alone.
    SceneObject* a = prefab->Instantiate(nullptr);
    SceneObject* b = prefab->Instantiate(nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Name(), "UI009_Option");

    LogCapture log;
    auto broken = std::dynamic_pointer_cast<Prefab>(folder.LoadSync("layouts/Broken"));
    // Loading succeeds even for the broken layout; the error appears when it is built. A prefab
    // that is not null is thus no promise that Instantiate returns an object.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->Instantiate(nullptr), nullptr);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
}

TEST_F(AssetLoadTest, TexturesComeFromTheStoreAndGoBackWithTheLastUser) {
    // The memory store reads only the PNG header: 3 x 2 pixels.
    const std::uint8_t header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                     'I',  'H', 'D', 'R', 0,    0,    0,    3,    0, 0, 0, 2};
    WriteBytes(dir.Path() + "/ui/btn.png", std::vector<std::uint8_t>(header, header + 24));
    MemoryTextureStore store;
    // The link stands between the loader's textures and the store. It lets the store's owner cut
    // the connection before the store goes away.
    auto link = RegisterTextureLoader(loaders, store);
    ResourceFolder folder(dir.Path(), loaders);
    auto texture = std::dynamic_pointer_cast<TextureAsset>(folder.LoadSync("ui/btn"));
    ASSERT_NE(texture, nullptr);
    // The handle is copied out because the asset is gone by the time the store is asked about it.
    // A size of 0 by 0 then shows that the texture was given back.
    const TextureHandle handle = texture->Texture();
    EXPECT_EQ(store.Size(handle), (TextureSize{3, 2}));
    texture.reset();
    EXPECT_EQ(store.Size(handle), (TextureSize{0, 0}));

    // With the link gone (the store is going away) textures are no longer given back.
    auto kept = std::dynamic_pointer_cast<TextureAsset>(folder.LoadSync("ui/btn"));
    ASSERT_NE(kept, nullptr);
    // The store pointer is cleared first, since the test cannot reach it once its own link is
    // dropped. Releasing the asset afterwards leaves the texture in the store, so its size is
    // still 3 by 2.
    link->store = nullptr;
    link.reset();
    const TextureHandle keptHandle = kept->Texture();
    kept.reset();
    EXPECT_EQ(store.Size(keptHandle), (TextureSize{3, 2}));
}

TEST_F(AssetLoadTest, AFileLoadedTwiceSharesOneTextureUntilTheLastUserLetsGo) {
    const std::uint8_t header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                     'I',  'H', 'D', 'R', 0,    0,    0,    4,    0, 0, 0, 4};
    WriteBytes(dir.Path() + "/memory/unknow.png", std::vector<std::uint8_t>(header, header + 24));
    // Same bytes as the other picture under a different name. It must get its own texture, which
    // shows that sharing goes by file and not by content.
    WriteBytes(dir.Path() + "/memory/Lv0.png", std::vector<std::uint8_t>(header, header + 24));
    MemoryTextureStore store;
    auto link = RegisterTextureLoader(loaders, store);
    ResourceFolder folder(dir.Path(), loaders);
    auto first = std::dynamic_pointer_cast<TextureAsset>(folder.LoadSync("memory/unknow"));
    auto second = std::dynamic_pointer_cast<TextureAsset>(folder.LoadSync("memory/unknow"));
    auto other = std::dynamic_pointer_cast<TextureAsset>(folder.LoadSync("memory/Lv0"));
    ASSERT_NE(first, nullptr);
    // The second load returns the very same asset, so the store holds two textures for three
    // loads.
    EXPECT_EQ(first, second);
    EXPECT_NE(other->Texture(), first->Texture());
    EXPECT_EQ(store.Count(), 2u);

    const TextureHandle handle = first->Texture();
    first.reset();
    EXPECT_EQ(store.Size(handle), (TextureSize{4, 4})) << "still held by the second user";
    second.reset();
    EXPECT_EQ(store.Size(handle), (TextureSize{0, 0}));
    // Sharing must not keep the texture alive by itself. After the last user lets go, the next
    // load has to read the file again instead of handing out a dead entry, and the count returns
    // to two: this one and Lv0.
    auto again = std::dynamic_pointer_cast<TextureAsset>(folder.LoadSync("memory/unknow"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(store.Size(again->Texture()), (TextureSize{4, 4}));
    EXPECT_EQ(store.Count(), 2u);
}

TEST_F(AssetLoadTest, PicturesInsidePackagesNeedADecoder) {
    MemoryTextureStore store;
    LogCapture log;
    auto link = RegisterTextureLoader(loaders, store);
    // These bytes come without a file path, so the store cannot read the picture itself. With no
    // decoder registered, the load fails with a log entry.
    EXPECT_EQ(loaders.Load(AssetSource::FromBytes("btn", ".png", B("png"))), nullptr);
    EXPECT_TRUE(log.Contains("no image decoder"));

    auto decoded = RegisterTextureLoader(loaders, store,
                                         [](std::span<const std::uint8_t>, int& w, int& h, std::vector<std::uint8_t>& px) {
                                             w = 2;
                                             h = 1;
                                             // Two pixels by one, at four bytes per pixel, make 8
                                             // bytes; the buffer has to match the reported size.
                                             px.assign(8, 255);
                                             return true;
                                         });
    auto texture = std::dynamic_pointer_cast<TextureAsset>(loaders.Load(AssetSource::FromBytes("btn", ".png", B("png"))));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Size(), (TextureSize{2, 1}));
    // Pictures from packages have no file to share by: the same name may come from another package's bytes.
    auto again = std::dynamic_pointer_cast<TextureAsset>(loaders.Load(AssetSource::FromBytes("btn", ".png", B("png"))));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->Texture(), texture->Texture());
}

TEST(FileUrlFetcherTest, ReadsFileUrlsInTheNextFrameAndRefusesOthers) {
    TempDir dir;
    WriteBytes(dir.Path() + "/a b.txt", B("content"));
    EXPECT_EQ(FileUrlFetcher::PathOfFileUrl("file://" + dir.Path() + "/a%20b.txt"), dir.Path() + "/a b.txt");
    // An empty result means refusal. The cases are another scheme, a URL without an absolute path,
    // an escape cut short, one with non-hex digits, and an encoded zero byte, which would end the
    // path early in C file functions.
    for (const std::string bad : {"http://host/x", "file://relative/x", "file:///x%2", "file:///x%zz", "file:///a%00b"})
        EXPECT_EQ(FileUrlFetcher::PathOfFileUrl(bad), "") << bad;

    FakeClock clock;
    World world(&clock);
    world.Step();
    FileUrlFetcher fetcher;
    auto ok = fetcher.Fetch("file://" + dir.Path() + "/a%20b.txt");
    auto missing = fetcher.Fetch("file://" + dir.Path() + "/none.txt");
    // This fetcher reads files and nothing else. A web address still gives an operation that
    // finishes, with an error, so callers need no separate path for it.
    auto web = fetcher.Fetch("http://127.0.0.1/x");
    EXPECT_FALSE(ok->IsDone());
    world.Step();
    LogCapture log;
    ASSERT_TRUE(ok->IsDone());
    EXPECT_EQ(ok->Text(), "content");
    EXPECT_TRUE(ok->Error().empty());
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Error().empty());
    EXPECT_TRUE(web->IsDone());
    EXPECT_FALSE(web->Error().empty());
}

TEST(UrlSchemeTest, OnlyALeadingSchemeMakesAURL) {
    // A scheme has to start the text, begin with a letter and end at a colon with no slash before
    // it; it is returned in lower case. A single letter, as in C:/Users, counts as a drive and not
    // a scheme. Several paths contain jar somewhere, so a plain search for that word would wrongly
    // treat them as archive URLs.
    const std::pair<std::string, std::string> cases[] = {
        {"jar:file:///app.apk!/assets/data/a.txt", "jar"},
        {"file:///tmp/a.txt", "file"},
        {"HTTP://host/x", "http"},
        {"svn+ssh://host", "svn+ssh"},
        {"/home/jared/brindlex/data/a.txt", ""},
        {"/games/my.jar/data", ""},
        {"/odd/x:y/data", ""},
        {"relative/jar:dir", ""},
        {"jared/data", ""},
        {"C:/Users/jar/data", ""},
        {"1ab:x", ""},
        {":x", ""},
        {"", ""},
    };
    for (const auto& [text, scheme] : cases) EXPECT_EQ(UrlScheme(text), scheme) << text;
}

}  // namespace
}  // namespace engine
