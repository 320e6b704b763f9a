#pragma once
// Shared set-up of the fuzz targets: a quiet log (the parsers log every bad
// input, which would drown the fuzzer's own output), a private scratch folder
// per process, and small helpers to write the input to a file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace fuzzsupport {

inline void QuietLog() {
    static const bool once = [] {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)once;
}

// A folder of its own for this process, created on first use.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("brx_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Empties the scratch folder (loaders set damaged files aside, which would pile up).
inline void ClearScratch() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(ScratchDir(), ec))
        std::filesystem::remove_all(e.path(), ec);
}

inline void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;  // a full disk leaves the file short, which the readers must take anyway
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A broken promise of the code under test: said once, then the fuzzer sees a crash.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "contract broken: %s\n", what);
    std::abort();
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::span<const std::uint8_t> Span(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Splits the input into the parts a target needs, on a one-byte length prefix
// each (the last part takes the rest), so one input can describe several.
class Splitter {
public:
    Splitter(const std::uint8_t* data, std::size_t size) : mData(data), mSize(size) {}
    std::uint8_t Byte() {
        if (mPos >= mSize) return 0;
        return mData[mPos++];
    }
    std::string Part() {
        const std::size_t n = std::min<std::size_t>(Byte(), mSize - mPos);
        std::string out(reinterpret_cast<const char*>(mData + mPos), n);
        mPos += n;
        return out;
    }
    std::span<const std::uint8_t> Rest() const { return {mData + mPos, mSize - mPos}; }
    std::string RestText() const { return std::string(reinterpret_cast<const char*>(mData + mPos), mSize - mPos); }

private:
    const std::uint8_t* mData;
    std::size_t mSize;
    std::size_t mPos = 0;
};

}  // namespace fuzzsupport
