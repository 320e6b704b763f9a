/*
 * Picks the window or the silent headless backend from the options and the build, and later
 * reports whether a requested screenshot was made. A window that cannot open leads to the headless
 * path instead of an error return, so the final check asks the backend what it really is, not what
 * the options wanted.
 */
#include "main/BackendChoice.h"

#include "engine/Log.h"
#include "platform/headless/HeadlessBackend.h"
#ifdef BRX_HAVE_SDL
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/audio/SdlMixerDevice.h"
#endif
#include "engine/audio/Audio.h"
#ifdef BRX_DEBUG_GUI
#include "debug/DebugGUIWindow.h"
#endif

namespace brindlex {

std::unique_ptr<engine::Backend> MakeBackend(const Options& options) {
#ifdef BRX_HAVE_SDL
    if (!options.headless) {
        engine::SdlBackendOptions sdl;
        sdl.spriteFolder = std::string(BRX_DEFAULT_DATA_DIR) + "/Resources";
        // A screenshot shows a fixed moment: frames step 1/60 s whatever the machine's speed.
        sdl.fixedStep = !options.screenshot.empty() || options.FixedClock();
        sdl.screenshotPath = options.screenshot;
        // A frame count of 90 captures frame 90; zero or less captures frame 1.
        sdl.screenshotFrame = options.frames > 0 ? options.frames : 1;
#ifdef BRX_DEBUG_GUI
        sdl.immediateGui = [] { DebugGUIWindow::Draw(); };
#endif
        // Sound and device are installed only once a window exists; a null result leaves both
        // untouched and falls through to headless.
        if (auto backend = engine::SdlBackend::Create(sdl)) {
            // Sound comes with the window; headless runs play on the silent device.
            engine::Audio::SetDevice(engine::SdlMixerDevice::OpenOrSilent());
            // Static because Install gets its address, which must stay valid after this function
            // returns.
            static engine::SdlDevice device;
            engine::Device::Install(&device);
            return backend;
        }
        engine::Log::Error("No window could be opened; running headless");
    }
#else
    if (!options.headless) engine::Log::Warning("This build has no window backend; running headless");
#endif
    if (!options.screenshot.empty()) engine::Log::Warning("--screenshot needs the window backend; ignored");
    auto headless = std::make_unique<engine::HeadlessBackend>();
    // A window run that fell back to headless keeps the pace it asked for.
    if (!options.FixedClock()) headless->UseRealClock();
    return headless;
}

// Depends on the build alone, so a headless run with SDL compiled in still gets a decoder;
// otherwise the result is null.
engine::ImageDecoder PictureDecoder() {
#ifdef BRX_HAVE_SDL
    return engine::DecodeImageWithSdl;
#else
    return nullptr;
#endif
}

bool FinishedAsAsked(engine::Backend& backend, const Options& options) {
    if (options.screenshot.empty()) return true;
#ifdef BRX_HAVE_SDL
    // A headless backend fails this cast, so a screenshot run that fell back returns false.
    if (auto* sdl = dynamic_cast<engine::SdlBackend*>(&backend)) {
        if (!sdl->ScreenshotWritten()) engine::Log::Error("No screenshot was written to ", options.screenshot);
        return sdl->ScreenshotWritten();
    }
#else
    (void)backend;
#endif
    return false;
}

}  // namespace brindlex
