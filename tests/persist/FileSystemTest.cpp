#include "engine/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/Log.h"

namespace brindlex {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;
namespace fsu = engine::fs_util;

TEST(FileSystem, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    const std::string path = dir.File("a/b/c.dat");
    ASSERT_TRUE(fsu::WriteFileAtomic(path, Bytes{1, 2, 3, 4, 5}));
    ASSERT_TRUE(fsu::WriteFileAtomic(path, Bytes{9}));
    EXPECT_EQ(test::ReadBytes(path), Bytes{9});
    EXPECT_FALSE(fs::exists(fsu::TempPathFor(path)));
    ASSERT_TRUE(fsu::WriteFileAtomic(path, Bytes{}));
    EXPECT_TRUE(fsu::FileExists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST(FileSystem, FailedAtomicWriteKeepsTheOldFile) {
    test::TempDir dir;
    const std::string path = dir.File("keep.dat");
    ASSERT_TRUE(fsu::WriteFileAtomic(path, Bytes{7, 7}));
    fs::create_directories(fsu::TempPathFor(path));  // the temporary name is taken by a folder
    engine::LogCapture log;
    EXPECT_FALSE(fsu::WriteFileAtomic(path, Bytes{1}));
    EXPECT_EQ(test::ReadBytes(path), (Bytes{7, 7}));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

TEST(FileSystem, ReadWholeFileRefusesWhatItCannotOrShouldNotRead) {
    test::TempDir dir;
    test::WriteBytes(dir.File("f"), Bytes(100, 1));
    EXPECT_EQ(fsu::ReadWholeFile(dir.File("f"))->size(), 100u);
    EXPECT_EQ(fsu::ReadWholeFile(dir.File("f"), 100)->size(), 100u);
    engine::LogCapture log;
    EXPECT_FALSE(fsu::ReadWholeFile(dir.File("f"), 99).has_value());
    EXPECT_FALSE(fsu::ReadWholeFile(dir.File("missing")).has_value());
    EXPECT_FALSE(fsu::ReadWholeFile(dir.Path()).has_value());  // a folder
    EXPECT_TRUE(log.Contains("too large"));
}

TEST(FileSystem, PathHelpers) {
    EXPECT_EQ(fsu::ParentDirectory("a/b/c.txt"), "a/b");
    EXPECT_EQ(fsu::ParentDirectory("/c.txt"), "/");
    EXPECT_EQ(fsu::ParentDirectory("c.txt"), "");
    test::TempDir dir;
    EXPECT_TRUE(fsu::EnsureDirectory(dir.File("x/y")));
    EXPECT_TRUE(fsu::DirectoryExists(dir.File("x/y")));
    EXPECT_FALSE(fsu::FileExists(dir.File("x/y")));
    test::WriteBytes(dir.File("file"), {1});
    engine::LogCapture log;
    EXPECT_FALSE(fsu::EnsureDirectory(dir.File("file/sub")));
    EXPECT_TRUE(fsu::RemoveFile(dir.File("file")));
    EXPECT_TRUE(fsu::RemoveFile(dir.File("file")));  // already gone
}

TEST(FileSystem, PlatformPathsDropTrailingSeparators) {
    const std::string before = engine::PlatformPaths::PersistentDataPath();
    engine::PlatformPaths::SetPersistentDataPath("/tmp/x//");
    EXPECT_EQ(engine::PlatformPaths::PersistentDataPath(), "/tmp/x");
    engine::PlatformPaths::SetPersistentDataPath("/");
    EXPECT_EQ(engine::PlatformPaths::PersistentDataPath(), "/");
    engine::PlatformPaths::SetPersistentDataPath(before);
}

}  // namespace
}  // namespace brindlex
