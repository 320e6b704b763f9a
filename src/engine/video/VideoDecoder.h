#pragma once
// What a platform supplies to play a video: a decoder that opens one file and
// hands out its frames one at a time. The player (VideoPlayer) decides when;
// a decoder never decodes more than it is asked for, so no frame waits on a
// whole decode.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/TextureHandle.h"

namespace engine {

struct VideoInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0.0;       // frames per second, > 0 once opened
    std::int64_t frameCount = 0;  // frames the file says it holds
    double Duration() const { return frameRate > 0.0 ? static_cast<double>(frameCount) / frameRate : 0.0; }
};

// First code of an error report; the second one is the platform's own detail
// (a library error number), 0 when there is none.
enum class VideoError : int {
    None = 0,
    Missing = 1,       // no such file, or it cannot be read
    NotAVideo = 2,     // readable, but no playable video stream in it
    Truncated = 3,     // ends before the frames it announces
    DecodeFailed = 4,  // a frame could not be decoded or shown
    NoDecoder = 5,     // this build or platform cannot play videos
    BadPath = 6,       // the path would leave the video folder
};

struct VideoFailure {
    VideoError code = VideoError::None;
    int extra = 0;
};

class VideoDecoder {
public:
    enum class Step { Frame, End, Error };

    virtual ~VideoDecoder() = default;

    // Opens `path` and reads what the file says about itself. False (with
    // `failure` set) when it is missing, not a video or cannot be played.
    virtual bool Open(const std::string& path, VideoInfo& info, VideoFailure& failure) = 0;
    // Decodes the next frame into the decoder's own buffer (not shown yet).
    // End once every frame was handed out; Error (with `failure`) otherwise.
    virtual Step DecodeNext(VideoFailure& failure) = 0;
    // Puts the last decoded frame on Output(). False when that failed.
    virtual bool ShowDecoded() = 0;
    // The texture frames are shown on; invalid for decoders that draw nothing.
    virtual TextureHandle Output() const = 0;
};

using VideoDecoderFactory = std::function<std::unique_ptr<VideoDecoder>()>;

// The platform's decoder, plugged in by the backend at start-up.
class VideoDecoders {
public:
    static void SetFactory(VideoDecoderFactory factory);
    static bool HasFactory();
    // Null when no platform decoder is plugged in.
    static std::unique_ptr<VideoDecoder> Make();
};

}  // namespace engine
