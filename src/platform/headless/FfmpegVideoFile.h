#pragma once
// One MP4 video file opened with libavformat: what it says about its video
// stream, and that stream's packets in order. Both video decoders read
// through it, so a window run and a headless run agree on a file's frames,
// its rate and its faults (missing, not an MP4 video, cut short).

#include <cstdint>
#include <string>

#include "engine/video/VideoDecoder.h"
#include "platform/headless/FfmpegLibrary.h"

struct AVFormatContext;
struct AVPacket;
struct AVStream;

namespace engine {

class FfmpegVideoFile {
public:
    FfmpegVideoFile() = default;
    ~FfmpegVideoFile();
    FfmpegVideoFile(const FfmpegVideoFile&) = delete;
    FfmpegVideoFile& operator=(const FfmpegVideoFile&) = delete;

    // Loads FFmpeg's libraries for as long as the file is open (NoDecoder
    // when they cannot be loaded).
    bool Open(const std::string& path, VideoInfo& info, VideoFailure& failure);
    // The next packet of the video stream into `packet` (unreferenced first).
    // End after the last one; Error (Truncated) when the file ends before the
    // frames it announced, or a read fails.
    VideoDecoder::Step ReadPacket(AVPacket* packet, VideoFailure& failure);

    AVStream* Stream() const { return mStream; }
    std::int64_t PacketsRead() const { return mPacketsRead; }

private:
    // First, so it goes last: the libraries stay loaded until the file is closed.
    FfmpegLibrary::Hold mLibrary;
    AVFormatContext* mFormat = nullptr;
    AVStream* mStream = nullptr;
    std::int64_t mFrameCount = 0;
    std::int64_t mPacketsRead = 0;
};

}  // namespace engine
