/*
 * Exercises the engine's file helpers against real folders: atomic and durable writes, whole-file
 * reads, and path and folder queries. A test that touches the disk works inside its own temporary
 * folder and checks results through std::filesystem or a separate byte reader, so a helper is not
 * judged by its own word. Failure cases check the return value and, for some, the captured log.
 * The last test changes the process-wide data path and has to put it back.
 */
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
    // One byte over five: a write that reused the old file without cutting it would leave 9, 2, 3,
    // 4, 5.
    ASSERT_TRUE(fsu::WriteFileAtomic(path, Bytes{9}));
    EXPECT_EQ(test::ReadBytes(path), Bytes{9});
    EXPECT_FALSE(fs::exists(fsu::TempPathFor(path)));
    // An empty payload is a real write: it leaves a file of zero bytes, neither the old 9 nor a
    // missing file.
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

TEST(FileSystem, AWriteReplacesALinkAtItsPathInsteadOfFollowingIt) {
    test::TempDir dir;
    const std::string other = dir.File("other.dat");
    ASSERT_TRUE(fsu::WriteFileAtomic(other, Bytes{4, 4}));
    // A link at the temporary name of an atomic write, and one at a durable write's path.
    const std::string atomic = dir.File("atomic.dat");
    const std::string durable = dir.File("durable.dat");
    fs::create_symlink(other, fsu::TempPathFor(atomic));
    fs::create_symlink(other, durable);
    // If the write went through the link at its temporary name, the 1 would land in other.dat.
    ASSERT_TRUE(fsu::WriteFileAtomic(atomic, Bytes{1}));
    ASSERT_TRUE(fsu::WriteFileDurable(durable, Bytes{2}));
    EXPECT_EQ(test::ReadBytes(other), (Bytes{4, 4})) << "the linked file is untouched";
    EXPECT_EQ(test::ReadBytes(atomic), Bytes{1});
    EXPECT_EQ(test::ReadBytes(durable), Bytes{2});
    // Reading the bytes back would also succeed through a link, so these two checks show that
    // regular entries now stand at the paths.
    EXPECT_FALSE(fs::is_symlink(atomic));
    EXPECT_FALSE(fs::is_symlink(durable));
}

TEST(FileSystem, ReadWholeFileRefusesWhatItCannotOrShouldNotRead) {
    test::TempDir dir;
    test::WriteBytes(dir.File("f"), Bytes(100, 1));
    EXPECT_EQ(fsu::ReadWholeFile(dir.File("f"))->size(), 100u);
    // The size limit is inclusive: 100 bytes pass with a limit of 100 and are refused with 99.
    EXPECT_EQ(fsu::ReadWholeFile(dir.File("f"), 100)->size(), 100u);
    engine::LogCapture log;
    EXPECT_FALSE(fsu::ReadWholeFile(dir.File("f"), 99).has_value());
    EXPECT_FALSE(fsu::ReadWholeFile(dir.File("missing")).has_value());
    EXPECT_FALSE(fsu::ReadWholeFile(dir.Path()).has_value());  // a folder
    EXPECT_TRUE(log.Contains("too large"));
}

TEST(FileSystem, PathHelpers) {
    EXPECT_EQ(fsu::ParentDirectory("a/b/c.txt"), "a/b");
    // The root keeps its slash, while a bare name has no parent and gives an empty string, not
    // ".".
    EXPECT_EQ(fsu::ParentDirectory("/c.txt"), "/");
    EXPECT_EQ(fsu::ParentDirectory("c.txt"), "");
    test::TempDir dir;
    EXPECT_TRUE(fsu::EnsureDirectory(dir.File("x/y")));
    EXPECT_TRUE(fsu::DirectoryExists(dir.File("x/y")));
    EXPECT_FALSE(fsu::FileExists(dir.File("x/y")));
    test::WriteBytes(dir.File("file"), {1});
    engine::LogCapture log;
    // "file" is a regular file, so no folder can be made beneath it.
    EXPECT_FALSE(fsu::EnsureDirectory(dir.File("file/sub")));
    EXPECT_TRUE(fsu::RemoveFile(dir.File("file")));
    EXPECT_TRUE(fsu::RemoveFile(dir.File("file")));  // already gone
}

TEST(FileSystem, PlatformPathsDropTrailingSeparators) {
    // The data path is shared by the whole process. The checks below are EXPECTs, which carry on
    // after a failure, so the restore at the end still runs.
    const std::string before = engine::PlatformPaths::PersistentDataPath();
    engine::PlatformPaths::SetPersistentDataPath("/tmp/x//");
    EXPECT_EQ(engine::PlatformPaths::PersistentDataPath(), "/tmp/x");
    // A path that is only a separator must stay as it is; stripping it would leave an empty path.
    engine::PlatformPaths::SetPersistentDataPath("/");
    EXPECT_EQ(engine::PlatformPaths::PersistentDataPath(), "/");
    engine::PlatformPaths::SetPersistentDataPath(before);
}

}  // namespace
}  // namespace brindlex
