#include "platform/headless/HeadlessVideoDecoder.h"

#ifdef BRX_HAVE_FFMPEG
extern "C" {
#include <libavcodec/packet.h>
}
#endif

namespace engine {

#ifdef BRX_HAVE_FFMPEG
HeadlessVideoDecoder::HeadlessVideoDecoder() : mPacket(av_packet_alloc()) {}
HeadlessVideoDecoder::~HeadlessVideoDecoder() { av_packet_free(&mPacket); }
#else
HeadlessVideoDecoder::HeadlessVideoDecoder() = default;
HeadlessVideoDecoder::~HeadlessVideoDecoder() = default;
#endif

bool HeadlessVideoDecoder::Open(const std::string& path, VideoInfo& info, VideoFailure& failure) {
    return mFile.Open(path, info, failure);
}

VideoDecoder::Step HeadlessVideoDecoder::DecodeNext(VideoFailure& failure) {
    if (!mPacket) {
        failure = {VideoError::NoDecoder, 0};
        return Step::Error;
    }
    return mFile.ReadPacket(mPacket, failure);
}

}  // namespace engine
