#pragma once
// The window runs' video decoder: frames of the file's video stream decoded
// with libavcodec, converted with libswscale straight into a streaming
// texture of the renderer's store. One frame is decoded per request. FFmpeg's
// libraries are loaded from Open to the decoder's end.

#include "engine/video/VideoDecoder.h"
#include "platform/headless/FfmpegLibrary.h"
#include "platform/headless/FfmpegVideoFile.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

class SdlTextureStore;

class SdlVideoDecoder final : public VideoDecoder {
public:
    // `store` must outlive the decoder.
    explicit SdlVideoDecoder(SdlTextureStore& store);
    ~SdlVideoDecoder() override;

    bool Open(const std::string& path, VideoInfo& info, VideoFailure& failure) override;
    Step DecodeNext(VideoFailure& failure) override;
    bool ShowDecoded() override;
    TextureHandle Output() const override { return mTexture; }

private:
    SdlTextureStore& mStore;
    // Before the file and the buffers, so it goes after them: everything of
    // FFmpeg's is freed while its libraries are still loaded.
    FfmpegLibrary::Hold mLibrary;
    FfmpegVideoFile mFile;
    AVCodecContext* mCodec = nullptr;
    AVFrame* mFrame = nullptr;
    AVPacket* mPacket = nullptr;
    SwsContext* mScaler = nullptr;
    TextureHandle mTexture;
    bool mFlushed = false;   // the end of the stream was sent to the codec
    bool mHasFrame = false;  // mFrame holds a decoded picture
};

}  // namespace engine
