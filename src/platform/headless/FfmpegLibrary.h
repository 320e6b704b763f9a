#pragma once
// FFmpeg's libraries, loaded while a video is open and let go once the last
// one closes. They and the codec libraries they bring map more pages than the
// rest of the program's libraries together, and only the logo at start-up
// needs them. Every user holds a Hold; the first loads, the last unloads.
// A load that failed is logged once and not tried again.

#include <string>
#include <vector>

namespace engine {

struct FfmpegApi;

class FfmpegLibrary {
public:
    // One user's hold on the loaded libraries; empty when they could not be loaded.
    class Hold {
    public:
        Hold() = default;
        ~Hold() { Reset(); }
        Hold(Hold&& other) noexcept : mApi(other.mApi) { other.mApi = nullptr; }
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        explicit operator bool() const { return mApi != nullptr; }
        const FfmpegApi* operator->() const { return mApi; }
        const FfmpegApi& operator*() const { return *mApi; }
        // Lets go of the libraries (unloaded when this was the last hold).
        void Reset();

    private:
        friend class FfmpegLibrary;
        explicit Hold(const FfmpegApi* api) : mApi(api) {}
        const FfmpegApi* mApi = nullptr;
    };

    // A hold on the libraries, loading them when nobody holds them yet.
    // Empty when a library or one of its functions is missing.
    static Hold Acquire();

    static bool Loaded();
    static int Users();
    // How many times the libraries were loaded since the program started.
    static int Loads();

    // The file names loaded, in order: avutil, avcodec, avformat, swscale.
    static std::vector<std::string> Names();
    // Tests: loads these names instead (empty: the usual ones) and forgets an
    // earlier failure. Only while nothing is loaded.
    static void SetNamesForTest(std::vector<std::string> names);

private:
    static void Release();
};

}  // namespace engine
