#pragma once
// The FFmpeg functions the video code calls, as pointers into the libraries
// FfmpegLibrary loads. The types come from the headers we compile against,
// and the libraries are the ones of those headers' major versions, so the
// structures the headers describe are the ones the libraries fill in.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswscale/swscale.h>
}

namespace engine {

// The libraries in load order: each needs only those before it.
enum FfmpegLib : int { kAvutil, kAvcodec, kAvformat, kSwscale, kFfmpegLibCount };

// X(library, function) for every function the table holds.
#define BRX_FFMPEG_FUNCTIONS(X)                 \
    X(kAvutil, av_log_set_level)                \
    X(kAvutil, av_frame_alloc)                  \
    X(kAvutil, av_frame_free)                   \
    X(kAvcodec, av_packet_alloc)                \
    X(kAvcodec, av_packet_free)                 \
    X(kAvcodec, av_packet_unref)                \
    X(kAvcodec, avcodec_find_decoder)           \
    X(kAvcodec, avcodec_alloc_context3)         \
    X(kAvcodec, avcodec_free_context)           \
    X(kAvcodec, avcodec_parameters_to_context)  \
    X(kAvcodec, avcodec_open2)                  \
    X(kAvcodec, avcodec_send_packet)            \
    X(kAvcodec, avcodec_receive_frame)          \
    X(kAvformat, av_find_input_format)          \
    X(kAvformat, avformat_open_input)           \
    X(kAvformat, avformat_find_stream_info)     \
    X(kAvformat, av_find_best_stream)           \
    X(kAvformat, av_read_frame)                 \
    X(kAvformat, avformat_close_input)          \
    X(kSwscale, sws_getCachedContext)           \
    X(kSwscale, sws_scale)                      \
    X(kSwscale, sws_freeContext)

struct FfmpegApi {
#define BRX_FFMPEG_FIELD(lib, name) decltype(&::name) name = nullptr;
    BRX_FFMPEG_FUNCTIONS(BRX_FFMPEG_FIELD)
#undef BRX_FFMPEG_FIELD
};

}  // namespace engine
