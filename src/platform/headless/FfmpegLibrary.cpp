#include "platform/headless/FfmpegLibrary.h"

#include <utility>

namespace engine {

FfmpegLibrary::Hold& FfmpegLibrary::Hold::operator=(Hold&& other) noexcept {
    if (this != &other) {
        Reset();
        mApi = std::exchange(other.mApi, nullptr);
    }
    return *this;
}

void FfmpegLibrary::Hold::Reset() {
    if (mApi) {
        mApi = nullptr;
        FfmpegLibrary::Release();
    }
}

}  // namespace engine

#ifdef BRX_HAVE_FFMPEG

#include <dlfcn.h>

#include <mutex>

#include "engine/Log.h"
#include "platform/headless/FfmpegApi.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRX_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRX_LEAK_CHECKED 1
#endif
#endif
#ifdef BRX_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

namespace {

struct Shared {
    std::mutex mutex;
    std::vector<std::string> names;  // empty: DefaultNames()
    void* handles[kFfmpegLibCount] = {};
    FfmpegApi api;
    int users = 0;
    int loads = 0;
    bool failed = false;  // a load failed: reported, and not tried again
};

// Never destroyed: a hold in a static object may go after it would.
Shared& State() {
    static Shared* state = new Shared;
    return *state;
}

// The file names (ELF sonames) of the major versions the headers describe.
std::vector<std::string> DefaultNames() {
    return {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
            "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
            "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
            "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)};
}

std::vector<std::string> CurrentNames(const Shared& s) { return s.names.empty() ? DefaultNames() : s.names; }

void Unload(Shared& s) {
    for (int i = kFfmpegLibCount - 1; i >= 0; --i)
        if (s.handles[i]) {
            dlclose(s.handles[i]);
            s.handles[i] = nullptr;
        }
    s.api = FfmpegApi{};
}

// Loads every library and finds every function; on failure logs why and leaves nothing loaded.
bool Load(Shared& s) {
    const std::vector<std::string> names = CurrentNames(s);
    for (int i = 0; i < kFfmpegLibCount; ++i) {
        const std::string& name = names[i];
#ifdef BRX_LEAK_CHECKED
        // Some libraries FFmpeg brings (gcrypt, gomp, pixman) keep what their
        // start-up code allocates for good: lost when they are unloaded, and
        // beyond the leak checker's sight then. Those blocks are not ours.
        __lsan_disable();
#endif
        s.handles[i] = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
#ifdef BRX_LEAK_CHECKED
        __lsan_enable();
#endif
        if (!s.handles[i]) {
            const char* why = dlerror();
            Log::Error("Videos cannot play: FFmpeg library ", name, " does not load (", why ? why : "unknown", ")");
            Unload(s);
            return false;
        }
    }
    std::string missing;
#define BRX_FFMPEG_RESOLVE(lib, fn)                                                     \
    s.api.fn = reinterpret_cast<decltype(s.api.fn)>(dlsym(s.handles[lib], #fn));         \
    if (!s.api.fn) missing += (missing.empty() ? "" : ", ") + names[lib] + ":" #fn;
    BRX_FFMPEG_FUNCTIONS(BRX_FFMPEG_RESOLVE)
#undef BRX_FFMPEG_RESOLVE
    if (!missing.empty()) {
        Log::Error("Videos cannot play: FFmpeg functions missing: ", missing);
        Unload(s);
        return false;
    }
    ++s.loads;
    return true;
}

}  // namespace

FfmpegLibrary::Hold FfmpegLibrary::Acquire() {
    Shared& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.users == 0) {
        if (s.failed) return Hold();
        if (!Load(s)) {
            s.failed = true;
            return Hold();
        }
    }
    ++s.users;
    return Hold(&s.api);
}

void FfmpegLibrary::Release() {
    Shared& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.users > 0 && --s.users == 0) Unload(s);
}

bool FfmpegLibrary::Loaded() {
    Shared& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.handles[kAvutil] != nullptr;
}

int FfmpegLibrary::Users() {
    Shared& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.users;
}

int FfmpegLibrary::Loads() {
    Shared& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.loads;
}

std::vector<std::string> FfmpegLibrary::Names() {
    Shared& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return CurrentNames(s);
}

void FfmpegLibrary::SetNamesForTest(std::vector<std::string> names) {
    Shared& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.users > 0 || !(names.empty() || names.size() == kFfmpegLibCount)) {
        Log::Error("FfmpegLibrary: names not taken (", names.size(), " names, ", s.users, " users)");
        return;
    }
    s.names = std::move(names);
    s.failed = false;
}

}  // namespace engine

#else

namespace engine {

// Built without FFmpeg's headers: nothing to load, every video reports NoDecoder.
FfmpegLibrary::Hold FfmpegLibrary::Acquire() { return Hold(); }
void FfmpegLibrary::Release() {}
bool FfmpegLibrary::Loaded() { return false; }
int FfmpegLibrary::Users() { return 0; }
int FfmpegLibrary::Loads() { return 0; }
std::vector<std::string> FfmpegLibrary::Names() { return {}; }
void FfmpegLibrary::SetNamesForTest(std::vector<std::string>) {}

}  // namespace engine

#endif
