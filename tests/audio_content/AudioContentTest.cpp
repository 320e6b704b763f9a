// The built sounds, music and logo video: present, well-formed, audible and loop-safe.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "MediaProbe.h"
#include "SignalStats.h"
#include "SoundTable.h"
#include "WavReader.h"

namespace brindlex::audiocheck {
namespace {

namespace fs = std::filesystem;

// The table comes from the source tree and the media from the built data, so the tests compare
// what is written down with what was produced.
const std::string kTable = std::string(BRX_SOURCE_DIR) + "/content/audio/SOUNDS.md";
const fs::path kResources = fs::path(BRX_BUILT_DATA_DIR) / "Resources";

// Reads the file again on every call. An unreadable table gives no rows instead of an error, which
// is why the first test asserts that there are some.
std::vector<SoundEntry> Table() { return ParseSoundTable(ReadTextFile(kTable)); }

// Passing false returns one-shots and loops together, because both sides of the comparison are
// bools and only "music" is told apart.
std::vector<SoundEntry> Rows(bool music) {
  std::vector<SoundEntry> out;
  for (const SoundEntry& e : Table()) {
    if ((e.kind == "music") == music) out.push_back(e);
  }
  return out;
}

fs::path EffectPath(const SoundEntry& e) { return kResources / "sound" / (e.name + ".wav"); }
fs::path MusicPath(const SoundEntry& e) { return kResources / "music" / (e.name + ".ogg"); }

// Pads to at least three digits and never cuts: 7 gives "007", 41 gives "041" and 1234 stays
// "1234".
std::string Pad3(int id) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", id);
  return buf;
}

TEST(SoundTable, ListsEverySoundAndMusicTheGamePlays) {
  const std::vector<SoundEntry> rows = Table();
  ASSERT_FALSE(rows.empty()) << "cannot read " << kTable;
  std::set<std::string> names;
  for (const SoundEntry& e : rows) {
    // insert reports false in second when the name is already in the set, which catches duplicate
    // rows.
    EXPECT_TRUE(names.insert(e.name).second) << "listed twice: " << e.name;
    // Loops are named like one-shots; only music takes the BGM prefix. A music row with id 1 must
    // be called BGM001.
    const std::string expected = (e.kind == "music" ? "BGM" : "Sound") + Pad3(e.id);
    EXPECT_EQ(e.name, expected) << "id and name disagree";
  }
  std::vector<int> played = {2, 6, 9, 10, 11, 12, 16, 17, 19, 41, 42, 43, 44};
  // Both ends are included, so 19 ids join the 13 above and 32 sounds are required.
  for (int id = 20; id <= 38; ++id) played.push_back(id);
  for (int id : played) EXPECT_TRUE(names.count("Sound" + Pad3(id))) << "missing sound " << id;
  for (const char* bgm : {"BGM001", "BGM006"}) EXPECT_TRUE(names.count(bgm)) << bgm;
  size_t loops = 0;
  for (const SoundEntry& e : rows) loops += e.kind == "loop";
  EXPECT_EQ(loops, 1u) << "only the typing sound is played looping";
}

// The reverse of the test above: that one goes from the ids to the table, this one from the files
// on disk to the table.
TEST(SoundTable, CoversEveryBuiltSoundAndMusicFile) {
  // a file nobody lists is stale or unreviewed
  std::set<std::string> listed;
  for (const SoundEntry& e : Table()) listed.insert(e.name);
  for (const char* folder : {"sound", "music"}) {
    const fs::path dir = kResources / folder;
    // Checked first because directory_iterator throws on a folder that does not exist.
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    for (const auto& file : fs::directory_iterator(dir)) {
      const std::string ext = file.path().extension().string();
      if (ext != ".wav" && ext != ".ogg") continue;
      EXPECT_TRUE(listed.count(file.path().stem().string())) << "not in the table: " << file.path();
    }
  }
}

TEST(SoundTable, SkipsProseAndMalformedRows) {
  const std::string md =
      "| Id | Name | Kind | Played | Sound |\n|---|---|---|---|---|\n"
      "| 7 | Sound007 | effect | a | b |\n"
      "| x | Sound008 | effect | a | b |\n"
      "| 9 | Sound009 | other | a | b |\n"
      "text | 10 | Sound010 | effect |\n"
      "| 3 | BGM003 | music | a | b |\n";
  // Only ids 7 and 3 survive. The header and the dashes have no known kind, "x" is not a number,
  // "other" is not a kind, and the text line does not begin with a bar.
  const auto rows = ParseSoundTable(md);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Sound007");
  EXPECT_EQ(rows[1].kind, "music");
}

TEST(EffectFiles, AreShortAudiblePcmWithoutClipping) {
  const auto effects = Rows(false);
  ASSERT_FALSE(effects.empty());
  for (const SoundEntry& e : effects) {
    SCOPED_TRACE(e.name);
    WavData wav;
    std::string error;
    // ASSERT ends the whole test, so the effects after an unreadable one are not checked in that
    // run.
    ASSERT_TRUE(ReadWavFile(EffectPath(e).string(), wav, error)) << error;
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_EQ(wav.bitsPerSample, 16);
    // One channel means that one sample is one frame, which the seam check in the next test relies
    // on.
    EXPECT_EQ(wav.channels, 1);
    if (e.kind == "loop") {
      EXPECT_GT(wav.Seconds(), 0.5);
      EXPECT_LT(wav.Seconds(), 3.0);
    } else {
      EXPECT_GT(wav.Seconds(), 0.05);
      EXPECT_LT(wav.Seconds(), 1.0);
    }
    // Together with the next line this keeps the RMS amplitude between about 823 and 11600 of
    // 32768, so no effect drowns another.
    EXPECT_GT(RmsDb(wav.samples), -32.0) << "too quiet to hear";
    EXPECT_LT(RmsDb(wav.samples), -9.0) << "too loud beside the others";
    // In a clip of half a second, 22050 samples, at most 22 may be near full scale.
    EXPECT_LT(ClippedFraction(wav.samples), 0.001);
  }
}

TEST(EffectFiles, OneShotsEndInSilenceAndTheLoopMeetsItself) {
  for (const SoundEntry& e : Rows(false)) {
    SCOPED_TRACE(e.name);
    WavData wav;
    std::string error;
    ASSERT_TRUE(ReadWavFile(EffectPath(e).string(), wav, error)) << error;
    // Guarantees that front and back exist and that the seam has enough steps to compare with.
    ASSERT_GT(wav.samples.size(), 100u);
    if (e.kind == "loop") {
      const SeamStep seam = LoopSeam(wav.samples, 1);
      // The floor of 200 is for quiet loops. With a typical step of 50 a wrap of 150 still passes;
      // with a typical step of 900 the limit is 900.
      EXPECT_LE(seam.wrap, std::max(seam.typical, 200));
      EXPECT_LE(seam.wrapCurve, std::max(seam.typicalCurve, 200));
    } else {
      // The end is held much closer to zero than the start, because an effect may begin with a
      // sharp attack but has to die away.
      EXPECT_LE(std::abs(int(wav.samples.back())), 64) << "ends on a step: clicks";
      EXPECT_LE(std::abs(int(wav.samples.front())), 2000) << "starts on a step: clicks";
    }
  }
}

TEST(EffectFiles, AreAllDifferent) {
  // two ids sharing one recipe would sound the same in two places
  std::vector<std::pair<std::string, std::vector<int16_t>>> seen;
  for (const SoundEntry& e : Rows(false)) {
    WavData wav;
    std::string error;
    ASSERT_TRUE(ReadWavFile(EffectPath(e).string(), wav, error)) << e.name << ": " << error;
    // Each clip meets all earlier ones, so every pair is compared once. Only exact copies are
    // caught: a single differing sample is enough to pass.
    for (const auto& [name, samples] : seen) {
      EXPECT_NE(samples, wav.samples) << e.name << " is a copy of " << name;
    }
    // The samples can be moved out because wav belongs to this round and is not read again.
    seen.emplace_back(e.name, std::move(wav.samples));
  }
}

TEST(WavReader, RejectsDamagedFiles) {
  // a valid 2-sample mono file, then damaged copies of it
  std::vector<uint8_t> good = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E',
                               'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                               0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0,
                               'd', 'a', 't', 'a', 4, 0, 0, 0, 0x10, 0, 0xF0, 0xFF};
  WavData wav;
  std::string error;
  // The undamaged file has to parse first, or the rejections below would prove nothing.
  ASSERT_TRUE(ParseWav(good, wav, error)) << error;
  EXPECT_EQ(wav.samples, (std::vector<int16_t>{16, -16}));

  // With truncate set, at is the new length and value is unused; otherwise at is the offset of the
  // one byte to replace.
  struct Case { const char* what; size_t at; uint8_t value; bool truncate; };
  const Case cases[] = {
      {"wrong magic", 0, 'X', false},
      {"not PCM", 20, 3, false},
      {"8-bit", 34, 8, false},
      {"data longer than file", 40, 200, false},
      {"cut inside the header", 30, 0, true},
  };
  // Offsets follow the layout ParseWav walks: the format body starts at 20, so its bit depth is at
  // 34, and the data size is at 40. Cutting at 30 leaves 10 of the 16 format bytes, so the chunk
  // runs past the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so damage does not add up.
    std::vector<uint8_t> bad = good;
    if (c.truncate) bad.resize(c.at);
    else bad[c.at] = c.value;
    EXPECT_FALSE(ParseWav(bad, wav, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(MusicFiles, AreOggVorbisOfAboutOneToThreeMinutes) {
  const auto music = Rows(true);
  ASSERT_EQ(music.size(), 2u);
  for (const SoundEntry& e : music) {
    SCOPED_TRACE(e.name);
    const std::string head = ReadTextFile(MusicPath(e).string()).substr(0, 4);
    ASSERT_EQ(head, "OggS");
    // Comes after the signature check, so that part runs even where ffprobe is absent.
    if (!ToolAvailable("ffprobe")) GTEST_SKIP() << "ffprobe not installed";
    const auto codec = ProbeEntry(MusicPath(e).string(), "a", "stream=codec_name");
    ASSERT_TRUE(codec.has_value());
    EXPECT_EQ(*codec, "vorbis");
    const auto duration = ProbeEntry(MusicPath(e).string(), "a", "format=duration");
    ASSERT_TRUE(duration.has_value());
    const double seconds = std::stod(*duration);
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 180.0);
    // the loop point sits on a bar line: exactly the bars the table states
    const double bars = WholeBarsSeconds(e.sound);
    ASSERT_GT(bars, 0.0) << "the table gives no tempo and bar count";
    // Two milliseconds are about 88 frames at 44.1 kHz, far less than a beat.
    EXPECT_NEAR(seconds, bars, 0.002);
  }
}

TEST(MusicFiles, LoopWithoutAJumpAndStayBelowFullScale) {
  if (!ToolAvailable("ffmpeg")) GTEST_SKIP() << "ffmpeg not installed";
  for (const SoundEntry& e : Rows(true)) {
    SCOPED_TRACE(e.name);
    const auto pcm = DecodeStereo(MusicPath(e).string());
    ASSERT_TRUE(pcm.has_value());
    // At least ten seconds of stereo, which also keeps the slice of the last second below inside
    // the vector.
    ASSERT_GT(pcm->size(), 44100u * 2u * 10u);
    const SeamStep seam = LoopSeam(*pcm, 2);
    // There is no floor here as there is for effects: the join has to be no larger than the 99.9th
    // percentile of the music's own steps.
    EXPECT_LE(seam.wrap, seam.typical) << "the loop point jumps: audible click";
    EXPECT_LE(seam.wrapCurve, seam.typicalCurve) << "the wave breaks at the loop point";
    EXPECT_GT(RmsDb(*pcm), -26.0);
    EXPECT_LT(ClippedFraction(*pcm), 0.0001);
    // bars are whole: no silent tail before the loop point
    const std::vector<int16_t> lastSecond(pcm->end() - 88200, pcm->end());
    // The slice is 88200 samples, 44100 frames of two channels. A silent tail would pull its level
    // far below this limit.
    EXPECT_GT(RmsDb(lastSecond), -40.0);
  }
}

TEST(LogoVideo, IsFourSecondsOfPortraitVideoAtThirtyFrames) {
  const fs::path video = kResources / "video" / "zarel.mp4";
  ASSERT_TRUE(fs::exists(video)) << video;
  ASSERT_GT(fs::file_size(video), 1000u);
  if (!ToolAvailable("ffprobe")) GTEST_SKIP() << "ffprobe not installed";
  const std::string path = video.string();
  // An empty fallback turns a failed probe into a plain mismatch instead of an exception.
  EXPECT_EQ(ProbeEntry(path, "v", "stream=width").value_or(""), "720");
  EXPECT_EQ(ProbeEntry(path, "v", "stream=height").value_or(""), "1280");
  EXPECT_EQ(ProbeEntry(path, "v", "stream=r_frame_rate").value_or(""), "30/1");
  EXPECT_EQ(ProbeEntry(path, "v", "stream=pix_fmt").value_or(""), "yuv420p");
  EXPECT_EQ(ProbeEntry(path, "v", "stream=nb_frames").value_or(""), "120");
  // The "0" keeps stod from throwing when there is no duration; the check below then fails.
  const double seconds = std::stod(ProbeEntry(path, "v", "format=duration").value_or("0"));
  EXPECT_NEAR(seconds, 4.0, 0.05);
  // Absence of a value counts as no audio stream; the video probes above have already shown that
  // the file can be read.
  EXPECT_FALSE(ProbeEntry(path, "a", "stream=codec_name").has_value()) << "logo has no sound";
}

}  // namespace
}  // namespace brindlex::audiocheck
