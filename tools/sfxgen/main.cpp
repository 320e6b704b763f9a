// Writes every sound effect as 16-bit WAV and both music loops as OGG Vorbis.
//   sfxgen --sounds DIR --music DIR --work DIR [--ffmpeg PATH] [--codec libvorbis|vorbis]
//          [--stems DIR] [--no-music]
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Effects.h"
#include "Encoder.h"
#include "Sequencer.h"
#include "WavWriter.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string sounds, music, work;
  std::string ffmpeg;
  std::string codec = "libvorbis";
  std::string stems;  // optional: every track of each song alone, for checking the mix
  bool noMusic = false;  // build without an encoder: effects only, said so on the console
};

// Fills `o` from key and value pairs, and a repeated option keeps its last value. --no-music has
// no value, so it is accepted only as the last argument and is taken off first to keep the rest in
// pairs.
bool Parse(int argc, char** argv, Options& o) {
  if (argc > 1 && std::string(argv[argc - 1]) == "--no-music") {
    o.noMusic = true;
    --argc;
  }
  // The loop stops before a key that has no value; the odd count is then caught by the check
  // below.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const std::string value = argv[i + 1];
    if (key == "--sounds") o.sounds = value;
    else if (key == "--music") o.music = value;
    else if (key == "--work") o.work = value;
    else if (key == "--ffmpeg") o.ffmpeg = value;
    else if (key == "--codec") o.codec = value;
    else if (key == "--stems") o.stems = value;
    else {
      std::fprintf(stderr, "sfxgen: unknown option %s\n", key.c_str());
      return false;
    }
  }
  // --music is required even with --no-music.
  if ((argc - 1) % 2 != 0 || o.sounds.empty() || o.music.empty() || o.work.empty()) {
    std::fprintf(stderr, "usage: sfxgen --sounds DIR --music DIR --work DIR [--ffmpeg PATH] "
                         "[--codec libvorbis|vorbis] [--stems DIR] [--no-music]\n");
    return false;
  }
  if (o.codec != "libvorbis" && o.codec != "vorbis") {
    std::fprintf(stderr, "sfxgen: codec must be libvorbis or vorbis\n");
    return false;
  }
  return true;
}

// Composes one song, renders it to a WAV in the work directory and encodes that to OGG. It runs on
// its own thread, where an escaping exception would end the program, so errors such as a bad chord
// name are caught and returned as false.
bool MakeSong(sfx::Song (*compose)(), const Options& o) {
  try {
    const sfx::Song song = compose();
    const sfx::Buffer pcm = sfx::RenderSong(song);
    const std::string wav = (fs::path(o.work) / (song.name + ".wav")).string();
    if (!sfx::WriteWav(wav, pcm, 2)) return false;
    // The check follows the WAV write, so without ffmpeg the song still exists as a WAV in the
    // work directory, although the result is a failure.
    if (o.ffmpeg.empty()) {
      std::fprintf(stderr, "sfxgen: no ffmpeg, %s not encoded\n", song.name.c_str());
      return false;
    }
    if (!o.stems.empty()) {
      for (size_t t = 0; t < song.tracks.size(); ++t) {
        // The track index keeps names apart when two tracks share an instrument.
        const std::string name = song.name + "_" + std::to_string(t) + "_" +
                                 sfx::InstrumentName(song.tracks[t].instrument) + ".wav";
        sfx::WriteWav((fs::path(o.stems) / name).string(),
                      sfx::RenderSong(song, static_cast<int>(t)), 2);
      }
    }
    const std::string ogg = (fs::path(o.music) / (song.name + ".ogg")).string();
    if (!sfx::EncodeVorbis(o.ffmpeg, o.codec, wav, ogg)) return false;
    std::printf("sfxgen: %s %.1f s\n", song.name.c_str(), song.Seconds());
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sfxgen: composing failed: %s\n", e.what());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) return 2;
  std::error_code ec;
  for (const std::string& dir : {o.sounds, o.music, o.work, o.stems}) {
    // Only the stems directory can be empty here, since Parse insists on the other three.
    if (dir.empty()) continue;
    fs::create_directories(dir, ec);
    if (ec) {
      std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
      return 1;
    }
  }
  // the two songs take longest: compose and encode them beside the effects
  std::atomic<bool> songsOk{true};
  std::vector<std::thread> songs;
  if (o.noMusic) std::printf("sfxgen: music skipped (no encoder)\n");
  for (sfx::Song (*compose)() : {&sfx::MakeOfficeGroove, &sfx::MakeBossTheme}) {
    if (o.noMusic) break;
    // `compose` is captured by value because the loop variable changes. `o` and `songsOk` are
    // captured by reference and outlive the threads, which are joined before main returns.
    songs.emplace_back([compose, &o, &songsOk] {
      if (!MakeSong(compose, o)) songsOk = false;
    });
  }
  bool effectsOk = true;
  for (const sfx::EffectDef& def : sfx::AllEffects()) {
    const sfx::Buffer pcm = def.make();
    const std::string path = (fs::path(o.sounds) / (sfx::SoundFileName(def.id) + ".wav")).string();
    if (!sfx::WriteWav(path, pcm, 1)) effectsOk = false;
  }
  // Joining must come before songsOk is read, and destroying a thread that is still joinable would
  // terminate the program. With --no-music the list is empty and songsOk stays true.
  for (std::thread& t : songs) t.join();
  std::printf("sfxgen: %zu effects\n", sfx::AllEffects().size());
  // The exit code is 0 when everything was written, 1 when a directory, effect or song failed and
  // 2 for bad arguments.
  return effectsOk && songsOk ? 0 : 1;
}
