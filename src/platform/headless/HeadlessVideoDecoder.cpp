/*
 * Steps through a video by reading one packet per DecodeNext call into a single reused packet,
 * without decoding it.
 */
#include "platform/headless/HeadlessVideoDecoder.h"

#ifdef BRX_HAVE_FFMPEG
#include "platform/headless/FfmpegApi.h"
#endif

namespace engine {

HeadlessVideoDecoder::HeadlessVideoDecoder() = default;

#ifdef BRX_HAVE_FFMPEG
HeadlessVideoDecoder::~HeadlessVideoDecoder() {
    // mPacket is allocated only through mLibrary, so without a hold there is no packet to free.
    if (mLibrary) mLibrary->av_packet_free(&mPacket);
}

bool HeadlessVideoDecoder::Open(const std::string& path, VideoInfo& info, VideoFailure& failure) {
    if (!mFile.Open(path, info, failure)) return false;
    mLibrary = FfmpegLibrary::Acquire();  // held by the file already
    if (mLibrary) mPacket = mLibrary->av_packet_alloc();
    if (!mPacket) {
        failure = {mLibrary ? VideoError::DecodeFailed : VideoError::NoDecoder, 0};
        return false;
    }
    return true;
}
#else
HeadlessVideoDecoder::~HeadlessVideoDecoder() = default;

bool HeadlessVideoDecoder::Open(const std::string& path, VideoInfo& info, VideoFailure& failure) {
    return mFile.Open(path, info, failure);
}
#endif

VideoDecoder::Step HeadlessVideoDecoder::DecodeNext(VideoFailure& failure) {
    // Null until Open has allocated it, and for good in a build without FFmpeg, where any step
    // therefore ends in NoDecoder.
    if (!mPacket) {
        failure = {VideoError::NoDecoder, 0};
        return Step::Error;
    }
    return mFile.ReadPacket(mPacket, failure);
}

}  // namespace engine
