/*
 * Reads just enough of a WAV or Ogg Vorbis header to learn channels, sample rate and length,
 * without decoding any sound. ProbeAudio picks the parser by the leading bytes, and
 * AudioClip::FromBytes builds a clip only when that parser succeeds. The parsers check bounds
 * before using the little-endian readers, which check nothing themselves. Two atomic counters give
 * clips their serials and track how many are alive.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {

std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}
std::uint64_t U64(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint64_t>(U32(b, at)) | (static_cast<std::uint64_t>(U32(b, at + 4)) << 32);
}
bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// Walks the chunks after the 12-byte RIFF header, skipping unknown ones, and returns at the first
// data chunk. The format chunk must come earlier, since the length is computed from it.
std::optional<AudioClipInfo> ProbeWav(std::span<const std::uint8_t> b, std::string& problem) {
    if (b.size() < 12 || !Tag(b, 8, "WAVE")) {
        problem = "RIFF file that is not WAVE";
        return std::nullopt;
    }
    AudioClipInfo info;
    info.type = AudioType::Wav;
    std::uint32_t blockAlign = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint64_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        if (Tag(b, at, "fmt ")) {
            // Checks both the declared size and the bytes really present, because the fields below
            // are read up to body + 16.
            if (size < 16 || body + 16 > b.size()) {
                problem = "WAV format chunk is too short";
                return std::nullopt;
            }
            const std::uint32_t tag = U16(b, body);
            // 1 is PCM, 3 is float and 0xFFFE is the extensible form of the header.
            if (tag != 1 && tag != 3 && tag != 0xFFFE) {
                problem = "WAV sample format " + std::to_string(tag) + " is not PCM or float";
                return std::nullopt;
            }
            info.channels = static_cast<int>(U16(b, body + 2));
            info.sampleRate = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            if (info.channels < 1 || info.channels > 8 || info.sampleRate < 1000 || info.sampleRate > 384000 ||
                blockAlign == 0) {
                problem = "WAV format chunk holds impossible values";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            if (!haveFormat) {
                problem = "WAV data comes before its format";
                return std::nullopt;
            }
            // A cut-off file plays what it has.
            const std::uint64_t available = b.size() - body;
            const std::uint64_t bytes = size < available ? size : available;
            // Whole sample frames only: 176402 bytes at 4 per frame are 44100 frames, exactly one
            // second at 44100 Hz.
            info.lengthSeconds = static_cast<double>(bytes / blockAlign) / info.sampleRate;
            return info;
        }
        // Chunks are padded to an even size: a 5-byte body at 20 puts the next chunk at 26.
        at = body + static_cast<std::size_t>(size) + (size & 1u);
        // Possible only where size_t has 32 bits; going on would send the walk backwards, perhaps
        // forever.
        if (at < body) break;  // size wrapped around
    }
    problem = haveFormat ? "WAV file has no sample data" : "WAV file has no format chunk";
    return std::nullopt;
}

// One Ogg page header at `at`; false when there is none there.
bool OggPage(std::span<const std::uint8_t> b, std::size_t at, std::size_t& headerSize, std::size_t& bodySize) {
    // The fixed part of a page header is 27 bytes: the version at 4 must be 0, and byte 26 counts
    // the segment table entries that follow.
    if (!Tag(b, at, "OggS") || at + 27 > b.size() || b[at + 4] != 0) return false;
    const std::size_t segments = b[at + 26];
    if (at + 27 + segments > b.size()) return false;
    bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i) bodySize += b[at + 27 + i];
    headerSize = 27 + segments;
    return true;
}

// Takes the format from the first page, then searches backwards from the end for the page that
// tells the length.
std::optional<AudioClipInfo> ProbeOgg(std::span<const std::uint8_t> b, std::string& problem) {
    std::size_t header = 0, body = 0;
    // The identification fields read below end 16 bytes into the page body.
    if (!OggPage(b, 0, header, body) || header + 16 > b.size()) {
        problem = "Ogg stream has a damaged first page";
        return std::nullopt;
    }
    const std::size_t id = header;
    if (b[id] != 1 || !Tag(b, id + 1, "vorbis")) {
        problem = "Ogg stream is not Vorbis";
        return std::nullopt;
    }
    AudioClipInfo info;
    info.type = AudioType::OggVorbis;
    info.channels = b[id + 11];
    info.sampleRate = static_cast<int>(U32(b, id + 12));
    if (info.channels < 1 || info.sampleRate < 1000 || info.sampleRate > 384000) {
        problem = "Vorbis header holds impossible values";
        return std::nullopt;
    }
    // Pages of other streams in the same file carry another serial and must not supply the length.
    const std::uint32_t serial = U32(b, 14);
    // The length is the sample position of the last page of this stream.
    for (std::size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        if (OggPage(b, at, header, body) && U32(b, at + 14) == serial) {
            const std::uint64_t granule = U64(b, at + 6);
            // All ones means no packet ends on this page, so the search goes on to an earlier one.
            // A position of 96000 at 48000 Hz gives 2 seconds.
            if (granule != ~std::uint64_t{0} && granule > 0) {
                info.lengthSeconds = static_cast<double>(granule) / info.sampleRate;
                return info;
            }
        }
        // Tested before the decrement, since an unsigned offset would wrap below 0.
        if (at == 0) break;
    }
    problem = "Ogg stream has no end position";
    return std::nullopt;
}

std::atomic<std::uint64_t> gNextSerial{1};
std::atomic<std::size_t> gLiveClips{0};

}  // namespace

std::optional<AudioClipInfo> ProbeAudio(std::span<const std::uint8_t> bytes, std::string& problem) {
    // The content decides, not the file name: Ogg bytes in a ".wav" file are still read as Ogg.
    if (Tag(bytes, 0, "RIFF")) return ProbeWav(bytes, problem);
    if (Tag(bytes, 0, "OggS")) return ProbeOgg(bytes, problem);
    problem = bytes.empty() ? "no bytes" : "not a WAV or Ogg Vorbis file";
    return std::nullopt;
}

AudioClip::AudioClip(AudioClipInfo info, std::vector<std::uint8_t> bytes)
    : mInfo(info),
      mBytes(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))),
      mSerial(gNextSerial.fetch_add(1)) {
    // Paired with the destructor; copying is deleted, so the count stays balanced.
    gLiveClips.fetch_add(1);
}

AudioClip::~AudioClip() { gLiveClips.fetch_sub(1); }

std::size_t AudioClip::LiveCount() { return gLiveClips.load(); }

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes) {
    std::string problem;
    // Probing comes before the bytes are moved into the clip, as it only views them.
    auto info = ProbeAudio(bytes, problem);
    if (!info) {
        Log::Error("Audio clip ", name, ": ", problem);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(*info, std::move(bytes));
    clip->SetAssetName(std::move(name));
    return clip;
}

}  // namespace engine
