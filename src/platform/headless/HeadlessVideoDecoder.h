#pragma once
// The headless runs' video decoder: reads the file's real frames (their
// packets, not their pictures), so a run without a window takes the logo's
// path and its time, and fails where the window run fails. Draws nothing.

#include <memory>

#include "engine/video/VideoDecoder.h"
#include "platform/headless/FfmpegLibrary.h"
#include "platform/headless/FfmpegVideoFile.h"

struct AVPacket;

namespace engine {

class HeadlessVideoDecoder final : public VideoDecoder {
public:
    HeadlessVideoDecoder();
    ~HeadlessVideoDecoder() override;

    bool Open(const std::string& path, VideoInfo& info, VideoFailure& failure) override;
    Step DecodeNext(VideoFailure& failure) override;
    bool ShowDecoded() override { return true; }
    TextureHandle Output() const override { return {}; }

private:
    // Before the file and the packet, so the libraries go after both.
    FfmpegLibrary::Hold mLibrary;
    FfmpegVideoFile mFile;
    AVPacket* mPacket = nullptr;
};

}  // namespace engine
