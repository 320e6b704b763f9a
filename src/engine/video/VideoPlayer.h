#pragma once
// Plays one video file on its scene object: Load opens it at once (also while
// the object is hidden), decoding only the first frame, and reports ready (or
// the error) before it returns; Play shows frames at the
// video's own rate on frame time (so a paused app holds the picture), decoding
// at most a few frames per game frame. Each Load reports exactly one of end
// or error, and ready at most once before it. Frames are put on the
// TextureWidget of the same object, if there is one.
//
// The file is looked for below the video folder (SetVideoFolder) by a
// relative path that may not leave it; decoding is the platform's
// (VideoDecoders).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class VideoPlayer : public Component {
public:
    enum class State { Idle, Opening, Prepared, Playing, Ended, Failed, Stopped };

    using Handler = std::function<void()>;
    using ErrorHandler = std::function<void(int code, int extra)>;

    VideoPlayer();

    // Where relative video paths start (the built-in data's resource folder).
    static void SetVideoFolder(std::string folder);
    static const std::string& VideoFolder();
    // The layout type "VideoPlayer" (no fields); safe to call again.
    static void RegisterLayoutComponent();

    void SetOnReady(Handler handler) { mOnReady = std::move(handler); }
    void SetOnEnd(Handler handler) { mOnEnd = std::move(handler); }
    void SetOnError(ErrorHandler handler) { mOnError = std::move(handler); }

    // Starts opening `relativePath`; a load under way or a finished one is replaced.
    void Load(const std::string& relativePath);
    // Starts playback once prepared (at once if it already is). Once per load.
    void Play();
    // Ends playback without reporting end or error, and lets the file go.
    void Stop();

    State GetState() const { return mState; }
    bool IsPrepared() const { return mState == State::Prepared || mState == State::Playing; }
    bool IsPlaying() const { return mState == State::Playing; }
    const VideoInfo& Info() const { return mInfo; }
    const std::string& Path() const { return mPath; }
    // Seconds of video played so far.
    double PlaybackTime() const { return mTime; }
    std::int64_t FramesShown() const { return mFramesShown; }

    void Update() override;
    void OnDestroy() override;

private:
    static constexpr int kMaxDecodesPerFrame = 4;

    void Open();
    void Advance(double dt);
    void Fail(VideoFailure failure);
    void Finish();
    void ReleaseDecoder();
    void ShowOutput(bool visible);

    State mState = State::Idle;
    std::string mPath;
    std::unique_ptr<VideoDecoder> mDecoder;
    VideoInfo mInfo;
    bool mPlayWanted = false;
    bool mHasDecoded = false;        // a frame waits in the decoder's buffer
    bool mDecoderDone = false;       // every frame was handed out
    std::int64_t mDecodedIndex = 0;  // index of the waiting frame
    std::int64_t mFramesShown = 0;
    double mTime = 0.0;
    Handler mOnReady;
    Handler mOnEnd;
    ErrorHandler mOnError;
};

}  // namespace engine
