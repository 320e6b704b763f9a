/*
 * Decodes a video file one frame at a time and writes the result into a streaming texture of the
 * store. Open must succeed first; it sets up the file, the codec and the texture. DecodeNext then
 * feeds packets to the codec until a frame comes out, and ShowDecoded converts that frame to RGBA
 * in the texture. Keeping these two apart lets a caller decode a frame without paying for its
 * conversion.
 */
#include "platform/sdl/SdlVideoDecoder.h"

#include <SDL.h>

#include "engine/Log.h"
#include "platform/headless/FfmpegApi.h"
#include "platform/sdl/SdlTextureStore.h"

namespace engine {

SdlVideoDecoder::SdlVideoDecoder(SdlTextureStore& store) : mStore(store) {}

// Also runs after an Open that stopped halfway: FFmpeg's free functions accept members that are
// still null.
SdlVideoDecoder::~SdlVideoDecoder() {
    mStore.Release(mTexture);
    if (!mLibrary) return;  // nothing of FFmpeg's was made
    mLibrary->sws_freeContext(mScaler);
    mLibrary->avcodec_free_context(&mCodec);
    mLibrary->av_packet_free(&mPacket);
    mLibrary->av_frame_free(&mFrame);
}

// On failure, whatever was already made stays in the members for the destructor to free.
bool SdlVideoDecoder::Open(const std::string& path, VideoInfo& info, VideoFailure& failure) {
    // The file first: a missing one needs no libraries.
    if (!mFile.Open(path, info, failure)) return false;
    mLibrary = FfmpegLibrary::Acquire();  // held by the file already, so this cannot fail
    if (!mLibrary) {
        failure = {VideoError::NoDecoder, 0};
        return false;
    }
    const FfmpegApi& av = *mLibrary;
    mFrame = av.av_frame_alloc();
    mPacket = av.av_packet_alloc();
    if (!mFrame || !mPacket) {
        failure = {VideoError::DecodeFailed, AVERROR(ENOMEM)};
        return false;
    }
    const AVCodecParameters* params = mFile.Stream()->codecpar;
    const AVCodec* codec = av.avcodec_find_decoder(params->codec_id);
    if (!codec) {
        // The number reported here is the codec id, not an FFmpeg error code as in the other
        // NotAVideo case below.
        failure = {VideoError::NotAVideo, static_cast<int>(params->codec_id)};
        return false;
    }
    mCodec = av.avcodec_alloc_context3(codec);
    if (!mCodec) {
        failure = {VideoError::DecodeFailed, AVERROR(ENOMEM)};
        return false;
    }
    int err = av.avcodec_parameters_to_context(mCodec, params);
    if (err >= 0) {
        // Has to be set before avcodec_open2, which is where the codec sets up its threads.
        mCodec->thread_count = 1;  // frames come one per request, in order
        err = av.avcodec_open2(mCodec, codec, nullptr);
    }
    if (err < 0) {
        failure = {VideoError::NotAVideo, err};
        return false;
    }
    mTexture = mStore.CreateStreaming(info.width, info.height);
    if (!mTexture) {
        failure = {VideoError::DecodeFailed, 0};
        return false;
    }
    return true;
}

VideoDecoder::Step SdlVideoDecoder::DecodeNext(VideoFailure& failure) {
    mHasFrame = false;
    if (!mCodec || !mLibrary) {
        failure = {VideoError::DecodeFailed, 0};  // not opened
        return Step::Error;
    }
    const FfmpegApi& av = *mLibrary;
    for (;;) {
        // Asks for output before feeding input, because one packet can yield several frames and
        // the codec may hold frames back. EAGAIN means it needs another packet, so the loop goes
        // on; EOF comes once the held frames are used up.
        int err = av.avcodec_receive_frame(mCodec, mFrame);
        if (err == 0) {
            mHasFrame = true;
            return Step::Frame;
        }
        if (err == AVERROR_EOF) return Step::End;
        if (err != AVERROR(EAGAIN)) {
            failure = {VideoError::DecodeFailed, err};
            return Step::Error;
        }
        if (mFlushed) return Step::End;
        switch (mFile.ReadPacket(mPacket, failure)) {
            case Step::Frame: err = av.avcodec_send_packet(mCodec, mPacket); break;
            case Step::End:
                // A null packet tells the codec that no more input follows. The loop then collects
                // the delayed frames, and the flag stops the file from being read again.
                mFlushed = true;
                err = av.avcodec_send_packet(mCodec, nullptr);
                break;
            case Step::Error: return Step::Error;
        }
        if (err < 0 && err != AVERROR(EAGAIN)) {
            failure = {VideoError::DecodeFailed, err};
            return Step::Error;
        }
    }
}

// Does not clear mHasFrame, so the same frame can be shown again until the next DecodeNext.
bool SdlVideoDecoder::ShowDecoded() {
    if (!mHasFrame) return false;
    SDL_Texture* texture = mStore.Get(mTexture);
    const TextureSize size = mStore.Size(mTexture);
    if (!texture) return false;
    // Reuses the scaler while sizes and format stay the same, otherwise frees it and makes a new
    // one, so the result must replace mScaler. Frames of another size are scaled to the texture.
    mScaler = mLibrary->sws_getCachedContext(mScaler, mFrame->width, mFrame->height, static_cast<AVPixelFormat>(mFrame->format),
                                   size.width, size.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!mScaler) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        Log::Error("Cannot write a video frame: ", SDL_GetError());
        return false;
    }
    // RGBA is a packed format, so only the first plane is used. The pitch comes from SDL and may
    // be wider than width * 4.
    std::uint8_t* planes[4] = {static_cast<std::uint8_t*>(pixels), nullptr, nullptr, nullptr};
    int pitches[4] = {pitch, 0, 0, 0};
    const int rows = mLibrary->sws_scale(mScaler, mFrame->data, mFrame->linesize, 0, mFrame->height, planes, pitches);
    SDL_UnlockTexture(texture);
    // Called after the unlock, when the new pixels are in place, so that copies of the previous
    // frame are dropped.
    mStore.ContentChanged(mTexture);
    return rows > 0;
}

}  // namespace engine
