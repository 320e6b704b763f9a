// Video files as the logo player opens them: whatever the bytes, opening and
// reading every packet ends in a frame count, an end or an error.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/headless/FfmpegLibrary.h"
#include "platform/headless/HeadlessVideoDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    // Loaded once for the whole run, not once per input.
    static const engine::FfmpegLibrary::Hold kLibraries = engine::FfmpegLibrary::Acquire();
    const auto path = fuzzsupport::ScratchDir() / "video.mp4";
    fuzzsupport::WriteFile(path, fuzzsupport::Span(data, size));
    engine::HeadlessVideoDecoder decoder;
    engine::VideoInfo info;
    engine::VideoFailure failure;
    if (!decoder.Open(path.string(), info, failure)) return 0;
    // More packets than the file announces would be a reader fault; stop well past them.
    for (std::int64_t i = 0; i <= info.frameCount + 16; ++i)
        if (decoder.DecodeNext(failure) != engine::VideoDecoder::Step::Frame) break;
    return 0;
}
