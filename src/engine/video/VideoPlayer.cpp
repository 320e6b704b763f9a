/*
 * Plays a video as a state machine: Load opens the file and decodes one frame, Play starts the
 * clock, and Update advances it until the end or a failure. One frame is kept decoded ahead,
 * waiting for its time. The decoder owns the output, so the widget's texture is detached before
 * the decoder is released. State is changed before handlers run, because they may call back into
 * the player.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/Log.h"
#include "engine/PresentedLog.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextureWidget.h"

namespace engine {

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
}  // namespace

void VideoPlayer::SetVideoFolder(std::string folder) { Folder() = std::move(folder); }
const std::string& VideoPlayer::VideoFolder() { return Folder(); }

void VideoPlayer::RegisterLayoutComponent() {
    LayoutLoader::RegisterComponent("VideoPlayer", [](SceneObject& o, LayoutFields&) { o.AddComponent<VideoPlayer>(); });
}

VideoPlayer::VideoPlayer() = default;

void VideoPlayer::Load(const std::string& relativePath) {
    // Must come first: it needs the old decoder to tell whether the widget still shows its
    // texture.
    ReleaseDecoder();
    mPath = relativePath;
    mInfo = {};
    mPlayWanted = false;
    mHasDecoded = mDecoderDone = false;
    mDecodedIndex = mFramesShown = 0;
    mTime = 0.0;
    mState = State::Opening;
    // Opened at once (one frame's decode, not the file's): the first picture
    // can then show in the very frame that asked for it. Works on a hidden
    // object too.
    Open();
}

void VideoPlayer::Play() {
    if (mState == State::Prepared) {
        mState = State::Playing;
        ShowOutput(true);
        Advance(0.0);  // the first frame shows in the frame playback starts
    } else if (mState == State::Opening) {
        mPlayWanted = true;
    }
}

void VideoPlayer::Stop() {
    if (mState == State::Idle || mState == State::Ended || mState == State::Failed) return;
    mState = State::Stopped;
    ReleaseDecoder();
}

void VideoPlayer::Update() {
    if (mState == State::Playing) Advance(Time::DeltaTime());
}

void VideoPlayer::OnDestroy() { ReleaseDecoder(); }

void VideoPlayer::Open() {
    // Checked before the folder is prepended and before any decoder is made.
    if (!IsSafeAssetPath(mPath)) return Fail({VideoError::BadPath, 0});
    mDecoder = VideoDecoders::Make();
    if (!mDecoder) return Fail({VideoError::NoDecoder, 0});
    const std::string file = Folder().empty() ? mPath : Folder() + "/" + mPath;
    VideoFailure failure;
    if (!mDecoder->Open(file, mInfo, failure)) return Fail(failure);
    // Advance divides by the frame rate, so zero or less must not get past this point.
    if (mInfo.frameRate <= 0.0) return Fail({VideoError::NotAVideo, 0});
    switch (mDecoder->DecodeNext(failure)) {
        case VideoDecoder::Step::Frame: break;
        // A file that opens but yields no first frame is treated as not being a video.
        case VideoDecoder::Step::End: return Fail({VideoError::NotAVideo, 0});
        case VideoDecoder::Step::Error: return Fail(failure);
    }
    mHasDecoded = true;
    mState = State::Prepared;
    if (auto* widget = Owner()->GetComponent<TextureWidget>()) widget->SetTexture(mDecoder->Output());
    // The widget stays disabled until Play, when the first frame has been put on its texture.
    ShowOutput(false);
    if (mOnReady) mOnReady();
    // The ready handler may already have called Play, Stop or Load, so the state is tested again.
    if (mState == State::Prepared && mPlayWanted) Play();
}

// Shows each frame that is due, in order and without skipping. The clock is not clamped, so a
// backlog carries over: at 30 fps, a 0.25 s step after frame 0 makes frames 1 to 7 due, but only 1
// to 4 are shown now and the rest in later updates.
void VideoPlayer::Advance(double dt) {
    mTime += dt;
    for (int i = 0; i < kMaxDecodesPerFrame && mHasDecoded; ++i) {
        // Frame n is due at n / frameRate, so frame 0 passes even with a zero step, and frame 3 at
        // 25 fps waits until 0.12 s.
        if (mTime < static_cast<double>(mDecodedIndex) / mInfo.frameRate) break;
        if (!mDecoder->ShowDecoded()) return Fail({VideoError::DecodeFailed, 0});
        if (mFramesShown == 0) StartTask(LogOncePresented("Video " + mPath + " first picture on screen"));
        mFramesShown = mDecodedIndex + 1;
        VideoFailure failure;
        switch (mDecoder->DecodeNext(failure)) {
            case VideoDecoder::Step::Frame: ++mDecodedIndex; break;
            case VideoDecoder::Step::End:
                mHasDecoded = false;
                // Playback is not over yet: with 50 frames at 25 fps the last is due at 1.96 s,
                // and the end is reported at 2.0 s.
                mDecoderDone = true;
                break;
            case VideoDecoder::Step::Error: return Fail(failure);
        }
    }
    // The last frame stays up for its own frame's time.
    if (mDecoderDone && mTime >= static_cast<double>(mFramesShown) / mInfo.frameRate) Finish();
}

// The handler runs last, after the decoder is gone, so it can call Load without its new state
// being overwritten.
void VideoPlayer::Fail(VideoFailure failure) {
    Log::Warning("Video ", mPath, " failed (", static_cast<int>(failure.code), ", ", failure.extra, ")");
    mState = State::Failed;
    ReleaseDecoder();
    if (mOnError) mOnError(static_cast<int>(failure.code), failure.extra);
}

// The decoder is kept, so the last picture stays on the widget until the next Load or destruction.
void VideoPlayer::Finish() {
    mState = State::Ended;
    if (mOnEnd) mOnEnd();
}

void VideoPlayer::ReleaseDecoder() {
    if (Owner())
        if (auto* widget = Owner()->GetComponent<TextureWidget>(); widget && mDecoder &&
                                                                   widget->Texture() == mDecoder->Output())
            widget->SetTexture({});
    mDecoder.reset();
}

void VideoPlayer::ShowOutput(bool visible) {
    if (auto* widget = Owner()->GetComponent<TextureWidget>()) widget->SetEnabled(visible);
}

}  // namespace engine
