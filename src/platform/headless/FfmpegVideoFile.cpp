#include "platform/headless/FfmpegVideoFile.h"

#ifdef BRX_HAVE_FFMPEG
#include "platform/headless/FfmpegApi.h"
#endif

#include <cmath>
#include <cstdio>

namespace engine {

#ifdef BRX_HAVE_FFMPEG

// mFormat is set only through mLibrary, so a non-null mFormat means the function table is there to
// close it with.
FfmpegVideoFile::~FfmpegVideoFile() {
    if (mFormat) mLibrary->avformat_close_input(&mFormat);
}

bool FfmpegVideoFile::Open(const std::string& path, VideoInfo& info, VideoFailure& failure) {
    // Probed before the libraries are loaded, so an absent file is reported as Missing even where
    // FFmpeg cannot be loaded.
    if (std::FILE* probe = std::fopen(path.c_str(), "rb")) {
        std::fclose(probe);
    } else {
        failure = {VideoError::Missing, 0};
        return false;
    }
    if (!mLibrary) mLibrary = FfmpegLibrary::Acquire();
    if (!mLibrary) {
        failure = {VideoError::NoDecoder, 0};
        return false;
    }
    const FfmpegApi& av = *mLibrary;
    // Our own log says what went wrong; the library's lines would only repeat it.
    av.av_log_set_level(AV_LOG_FATAL);
    // Only the MP4 reader: no guessing among every format the library knows.
    const AVInputFormat* mp4 = av.av_find_input_format("mp4");
    // On failure FFmpeg leaves mFormat null, so the destructor has nothing to close.
    if (int err = av.avformat_open_input(&mFormat, path.c_str(), mp4, nullptr); err < 0) {
        failure = {VideoError::NotAVideo, err};
        return false;
    }
    if (int err = av.avformat_find_stream_info(mFormat, nullptr); err < 0) {
        failure = {VideoError::NotAVideo, err};
        return false;
    }
    const int index = av.av_find_best_stream(mFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        failure = {VideoError::NotAVideo, index};
        return false;
    }
    mStream = mFormat->streams[index];
    AVRational rate = mStream->avg_frame_rate.num > 0 ? mStream->avg_frame_rate : mStream->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) {
        failure = {VideoError::NotAVideo, 0};
        return false;
    }
    info.width = mStream->codecpar->width;
    info.height = mStream->codecpar->height;
    info.frameRate = av_q2d(rate);
    mFrameCount = mStream->nb_frames;
    // Without a stored count it is worked out from the length: a duration of 90000 in units of
    // 1/30000 s is 3 s, which at 30 frames a second makes 90 frames.
    if (mFrameCount <= 0 && mStream->duration > 0)
        mFrameCount = std::llround(static_cast<double>(mStream->duration) * av_q2d(mStream->time_base) * info.frameRate);
    // A picture larger than any phone's screen is not one of ours (and would take gigabytes as a texture).
    constexpr int kMaxSide = 4096;
    if (mFrameCount <= 0 || info.width <= 0 || info.height <= 0 || info.width > kMaxSide || info.height > kMaxSide) {
        failure = {VideoError::NotAVideo, 0};
        return false;
    }
    info.frameCount = mFrameCount;
    return true;
}

VideoDecoder::Step FfmpegVideoFile::ReadPacket(AVPacket* packet, VideoFailure& failure) {
    if (!mFormat) {
        failure = {VideoError::NoDecoder, 0};
        return VideoDecoder::Step::Error;
    }
    // Loops because packets of other streams, such as sound, come interleaved and are dropped
    // uncounted.
    for (;;) {
        mLibrary->av_packet_unref(packet);
        const int err = mLibrary->av_read_frame(mFormat, packet);
        // The end of the file is a clean End only once the announced frames were read; with 99 of
        // 100 it falls through to Truncated.
        if (err == AVERROR_EOF && mPacketsRead >= mFrameCount) return VideoDecoder::Step::End;
        if (err < 0) {
            failure = {VideoError::Truncated, err};
            return VideoDecoder::Step::Error;
        }
        if (packet->stream_index != mStream->index) continue;
        if (packet->flags & AV_PKT_FLAG_CORRUPT) {
            failure = {VideoError::Truncated, 0};
            return VideoDecoder::Step::Error;
        }
        ++mPacketsRead;
        return VideoDecoder::Step::Frame;
    }
}

#else

FfmpegVideoFile::~FfmpegVideoFile() = default;

// Fails before looking at the path, so even an absent file reports NoDecoder here.
bool FfmpegVideoFile::Open(const std::string&, VideoInfo&, VideoFailure& failure) {
    failure = {VideoError::NoDecoder, 0};
    return false;
}

VideoDecoder::Step FfmpegVideoFile::ReadPacket(AVPacket*, VideoFailure& failure) {
    failure = {VideoError::NoDecoder, 0};
    return VideoDecoder::Step::Error;
}

#endif

}  // namespace engine
