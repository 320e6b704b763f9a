/*
 * Builds package archives in memory and opens them again, checking both round trips and refusals.
 * Well-formed archives come from PackageWriter's Add and Finish, which enforce the name and size
 * rules; BuildUnchecked skips the name rules, so the reader's own checks can be tested separately.
 * Bytes then go through PackageArchive::Open, which gives null and a reason on bad input, and
 * assets are taken by name with the loaders registered in the fixture. The last test feeds
 * thousands of damaged copies of one good archive through the same path.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/PackageArchive.h"
#include "engine/assets/PackageWriter.h"
#include "engine/assets/StandardLoaders.h"

namespace engine {
namespace {

std::vector<std::uint8_t> B(const std::string& s) { return {s.begin(), s.end()}; }

class PackageArchiveTest : public ::testing::Test {
protected:
    // TakeAsset is asked for names without an extension, so the loaders must be registered before
    // any test takes an asset.
    void SetUp() override { RegisterBytesLoaders(loaders); }
    AssetLoaders loaders;
};

TEST_F(PackageArchiveTest, RoundTripListsEntriesAndHandsOutAssets) {
    PackageWriter writer;
    ASSERT_TRUE(writer.Add("Sound002.txt", B("beep")));
    ASSERT_TRUE(writer.Add("sub/Table.bytes", B("rows")));
    ASSERT_TRUE(writer.Add("empty.txt", {}));
    auto bytes = writer.Finish();
    ASSERT_TRUE(bytes);

    auto pkg = PackageArchive::Open(*bytes);
    ASSERT_NE(pkg, nullptr);
    // Entries come back in the order they were added, with their extensions, not sorted.
    EXPECT_EQ(pkg->EntryNames(), (std::vector<std::string>{"Sound002.txt", "sub/Table.bytes", "empty.txt"}));
    auto sound = std::dynamic_pointer_cast<BytesAsset>(pkg->TakeAsset("Sound002", loaders));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Bytes(), B("beep"));
    EXPECT_EQ(sound->AssetName(), "Sound002");
    EXPECT_EQ(pkg->TakeAsset("Sound002", loaders), sound);  // the same object again
    EXPECT_EQ(std::dynamic_pointer_cast<BytesAsset>(pkg->TakeAsset("sub/Table", loaders))->Bytes(), B("rows"));
    EXPECT_TRUE(std::dynamic_pointer_cast<BytesAsset>(pkg->TakeAsset("empty", loaders))->Bytes().empty());
    // Names are exact.
    EXPECT_EQ(pkg->TakeAsset("sound002", loaders), nullptr);

    // Closing keeps what was handed out.
    pkg->Close();
    EXPECT_FALSE(pkg->IsOpen());
    // A closed archive answers with an empty list and null instead of failing, while the asset
    // taken earlier still holds its own bytes.
    EXPECT_TRUE(pkg->EntryNames().empty());
    EXPECT_EQ(pkg->TakeAsset("Sound002", loaders), nullptr);
    EXPECT_EQ(sound->Bytes(), B("beep"));
}

TEST_F(PackageArchiveTest, HostileEntryNamesAreRefusedOnReadAndWrite) {
    // The embedded-NUL name passes its length, 7, because a plain C string would stop at the NUL
    // and become the harmless name "a". The 300-character name covers length, and the rest cover
    // absolute, parent, backslash, empty and dot components.
    const std::string names[] = {"/etc/passwd", "../up.txt", "a/../../b.txt", "a\\b.txt",
                                 std::string("a\0b.txt", 7), "", "a//b.txt", "./a.txt", std::string(300, 'x')};
    for (const std::string& name : names) {
        LogCapture log;
        PackageWriter writer;
        EXPECT_FALSE(writer.Add(name, B("x"))) << name;
        // The good entry comes first, so the reader has to check every entry and refuse the whole
        // archive for the second one.
        auto hostile = PackageWriter::BuildUnchecked({{"fine.txt", B("ok")}, {name, B("x")}});
        std::string why;
        EXPECT_EQ(PackageArchive::Open(hostile, &why), nullptr) << name;
        EXPECT_FALSE(why.empty()) << name;
        EXPECT_GE(log.Count(LogLevel::Error), 1) << name;
    }
}

TEST_F(PackageArchiveTest, DamagedArchivesAreRefusedWithAReason) {
    auto good = PackageWriter::BuildUnchecked({{"a.txt", B("hello")}, {"b.txt", B("world")}});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"bad magic", [&] { auto b = good; b[0] = 'X'; return b; }()});
    // Sixteen bytes hold the 8-byte magic, the 4-byte count, the 2-byte name length and only 2 of
    // the 5 name bytes.
    cases.push_back({"cut in the entry table", std::vector<std::uint8_t>(good.begin(), good.begin() + 16)});
    cases.push_back({"cut in the data", std::vector<std::uint8_t>(good.begin(), good.end() - 1)});
    cases.push_back({"entry count past the limit", [&] {
                         auto b = good;
                         // Setting all four count bytes gives 4294967295 whichever byte order is
                         // used, so the count must be refused before anything is sized or looped
                         // by it.
                         b[8] = b[9] = b[10] = b[11] = 0xFF;
                         return b;
                     }()});
    cases.push_back({"offset past the data", [&] {
                         auto b = good;
                         // first entry: 8 magic + 4 count + 2 length + 5 name, then the offset
                         b[19] = 0xF0;
                         return b;
                     }()});
    cases.push_back({"repeated name", PackageWriter::BuildUnchecked({{"a.txt", B("1")}, {"a.txt", B("2")}})});
    for (const Case& c : cases) {
        LogCapture log;
        std::string why;
        EXPECT_EQ(PackageArchive::Open(c.bytes, &why), nullptr) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // The damaged copies were all made from this archive, so its opening shows that the damage
    // caused the refusals.
    EXPECT_NE(PackageArchive::Open(good), nullptr);
}

TEST_F(PackageArchiveTest, SizeLimitsBoundReaderAndWriter) {
    PackageLimits small;
    small.maxBytes = 64;
    small.maxEntries = 2;
    PackageWriter writer(small);
    // The entry limit is enforced as entries are added: with maxEntries at 2 the third Add fails.
    EXPECT_TRUE(writer.Add("a.txt", B("1")));
    EXPECT_TRUE(writer.Add("b.txt", B("2")));
    EXPECT_FALSE(writer.Add("c.txt", B("3")));
    PackageWriter big(small);
    // The byte limit is enforced later: Add accepts 100 bytes against a limit of 64, and Finish
    // refuses to produce the archive.
    ASSERT_TRUE(big.Add("a.txt", std::vector<std::uint8_t>(100, 7)));
    EXPECT_FALSE(big.Finish());

    auto three = PackageWriter::BuildUnchecked({{"a.txt", B("1")}, {"b.txt", B("2")}, {"c.txt", B("3")}});
    LogCapture log;
    // Three entries exceed the limit of 2 given here, while the same bytes open under the default
    // limits on the next line.
    EXPECT_EQ(PackageArchive::Open(three, nullptr, small), nullptr);
    EXPECT_NE(PackageArchive::Open(three), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Damaged bytes of every kind end in a refusal or a usable archive, never in a
// read outside the bytes (run under the sanitizers).
TEST(PackageArchiveMutationTest, MutatedArchivesNeverReadOutsideTheirBytes) {
    PackageWriter writer;
    ASSERT_TRUE(writer.Add("a.txt", B("alpha")));
    ASSERT_TRUE(writer.Add("dir/b.bytes", B("bravo bravo")));
    ASSERT_TRUE(writer.Add("c.txt", {}));
    const auto good = *writer.Finish();
    AssetLoaders loaders;
    RegisterBytesLoaders(loaders);
    std::uint32_t seed = 12345;
    // A fixed seed and unsigned 32-bit wraparound give the same sequence on each run, so a failing
    // round can be reproduced.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    LogCapture quiet;
    for (int round = 0; round < 3000; ++round) {
        auto bytes = good;
        const int edits = 1 + static_cast<int>(next() % 4);
        // The right side of an assignment is evaluated first since C++17, so the value is drawn
        // before the position. Changing that order changes every later mutation.
        for (int e = 0; e < edits; ++e) bytes[next() % bytes.size()] = static_cast<std::uint8_t>(next());
        // About one round in five also cuts the archive to between 0 and size - 1 bytes. This
        // comes after the edits, whose modulo needs a size above zero.
        if (next() % 5 == 0) bytes.resize(next() % bytes.size());
        auto pkg = PackageArchive::Open(bytes);
        if (!pkg) continue;
        for (const std::string& name : pkg->EntryNames()) {
            auto data = pkg->EntryBytes(name);
            ASSERT_TRUE(data);
            EXPECT_LE(data->size(), bytes.size());
        }
        // The results are ignored because the entry may have been renamed or damaged; only the
        // reads made on the way matter.
        pkg->TakeAsset("a", loaders);
        pkg->TakeAsset("dir/b", loaders);
    }
}

}  // namespace
}  // namespace engine
