#pragma once
// A decodable piece of sound (an effect or a music track) as loaded from a
// file or a package. It keeps the encoded bytes: devices decode them in the
// form they play them (whole in memory for effects, streamed for music), and
// the facts read from the header let a silent device keep exact time.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace engine {

enum class AudioType { Unknown, Wav, OggVorbis, Mpeg };

struct AudioClipInfo {
    AudioType type = AudioType::Unknown;
    int channels = 0;
    int sampleRate = 0;
    double lengthSeconds = 0.0;
};

// Reads the header of a WAV (PCM or float) or Ogg Vorbis stream. Nothing, with
// the reason in `problem`, when the bytes are neither or are damaged.
std::optional<AudioClipInfo> ProbeAudio(std::span<const std::uint8_t> bytes, std::string& problem);

class AudioClip : public Asset {
public:
    // Null (logged) when the bytes are not a sound this engine can play.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<std::uint8_t> bytes);

    const AudioClipInfo& Info() const { return mInfo; }
    AudioType Type() const { return mInfo.type; }
    double Length() const { return mInfo.lengthSeconds; }
    const std::vector<std::uint8_t>& Bytes() const { return *mBytes; }
    // For a device that streams from the bytes and must keep them alive.
    std::shared_ptr<const std::vector<std::uint8_t>> SharedBytes() const { return mBytes; }
    // Unique per clip for the run; devices key their decoded copies by it.
    std::uint64_t Serial() const { return mSerial; }

    AudioClip(AudioClipInfo info, std::vector<std::uint8_t> bytes);
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Clips alive in the process (held by anything: a cache, a player, a device).
    static std::size_t LiveCount();

private:
    AudioClipInfo mInfo;
    std::shared_ptr<const std::vector<std::uint8_t>> mBytes;
    std::uint64_t mSerial;
};

}  // namespace engine
