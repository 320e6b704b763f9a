#pragma once
// Runs ffprobe / ffmpeg (when installed) to look inside the built music and video.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brindlex::audiocheck {

// Output of a program run without a shell; nullopt when it cannot start or fails.
std::optional<std::string> RunCapture(const std::vector<std::string>& argv);

bool ToolAvailable(const std::string& name);  // "ffprobe", "ffmpeg"

// One ffprobe entry ("format=duration", "stream=nb_frames") of the first stream of `kind`
// ("a" or "v"); nullopt when unreadable.
std::optional<std::string> ProbeEntry(const std::string& path, const std::string& kind,
                                      const std::string& entry);

// Whole file decoded to interleaved 16-bit stereo at 44.1 kHz.
std::optional<std::vector<int16_t>> DecodeStereo(const std::string& path);

}  // namespace brindlex::audiocheck
