/*
 * Holds one process-wide factory and calls it afresh for each decoder requested.
 */
#include "engine/video/VideoDecoder.h"

namespace engine {

namespace {
// A function-local static is built on first use, so registration works even during static
// initialisation.
VideoDecoderFactory& Factory() {
    static VideoDecoderFactory factory;
    return factory;
}
}  // namespace

void VideoDecoders::SetFactory(VideoDecoderFactory factory) { Factory() = std::move(factory); }

bool VideoDecoders::HasFactory() { return static_cast<bool>(Factory()); }

std::unique_ptr<VideoDecoder> VideoDecoders::Make() {
    if (!Factory()) return nullptr;
    return Factory()();
}

}  // namespace engine
