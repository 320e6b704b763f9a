/*
 * Gives tests a private folder on disk and helpers to read and write whole files as bytes. The
 * folder lives exactly as long as the object that made it.
 */
#pragma once
// A fresh folder per test, removed afterwards; the platform paths point into it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/FileSystem.h"

namespace brindlex::test {

class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "persist";
        // Parameterized tests have slashes in their names, which would otherwise create nested
        // folders.
        for (auto& c : name)
            if (c == '/') c = '_';
        // Together with the process id, the counter keeps folders apart when one test makes
        // several or test programs run in parallel.
        static int counter = 0;
        mPath = (std::filesystem::temp_directory_path() /
                 ("brx_persist_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)))
                    .string();
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~TempDir() {
        std::error_code ec;
        // The error code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(mPath, ec);
    }
    const std::string& Path() const { return mPath; }
    std::string File(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// A missing file gives an empty result, the same as an empty file.
inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Creates the parent folders first and replaces existing content.
inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace brindlex::test
