/*
 * Renders a song into a stereo loop whose end runs on into its start. Mix places each note at its
 * frame modulo the loop length, adding it to the dry mix and to two mono sends. The sends then
 * pass through the room and the echo, and offset is removed last so that it covers the effects as
 * well. RenderSong sets the level from the peak of the full mix, even when only one track is
 * wanted.
 */
#include "Sequencer.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include "Mastering.h"

namespace sfx {

namespace {

// Runs a feedback effect twice round the loop and keeps the second lap, so its
// tail from the end of the song is already sounding at the start.
template <typename Fx>
void CircularProcess(const Buffer& send, Buffer& stereoOut, Fx& fx, float level) {
  // Needs a freshly built `fx` and an output of two samples per send frame. The state of `fx`
  // carries over from the first lap, whose output is dropped.
  const size_t n = send.size();
  for (int lap = 0; lap < 2; ++lap) {
    for (size_t i = 0; i < n; ++i) {
      float l = 0.0f, r = 0.0f;
      fx.Process(send[i], l, r);
      if (lap == 1) {
        stereoOut[2 * i] += l * level;
        stereoOut[2 * i + 1] += r * level;
      }
    }
  }
}

// A small reverb: for each channel, four parallel combs feed two all-passes in series. The right
// channel's delays are each 23 samples longer than the left's, which makes the two sides differ.
class Room {
public:
  Room() {
    const int lengths[8] = {1116, 1188, 1277, 1356, 1139, 1211, 1300, 1379};
    for (int c = 0; c < 8; ++c) combs_[c].line.assign(static_cast<size_t>(lengths[c]), 0.0f);
    const int ap[4] = {556, 441, 579, 464};
    for (int a = 0; a < 4; ++a) all_[a].line.assign(static_cast<size_t>(ap[a]), 0.0f);
  }
  void Process(float in, float& l, float& r) {
    float out[2] = {0.0f, 0.0f};
    // Combs 0 to 3 go to the left and 4 to 7 to the right, so the order of the lengths in the
    // constructor matters.
    for (int c = 0; c < 8; ++c) out[c / 4] += combs_[c].Step(in * 0.25f);
    for (int ch = 0; ch < 2; ++ch) {
      out[ch] = all_[2 * ch].Step(out[ch]);
      out[ch] = all_[2 * ch + 1].Step(out[ch]);
    }
    l = out[0];
    r = out[1];
  }
private:
  struct Comb {
    Buffer line;
    size_t pos = 0;
    float store = 0.0f;
    float Step(float in) {
      const float y = line[pos];
      store = y * 0.7f + store * 0.3f;  // damping darkens the tail
      // The damping filter passes steady levels at full strength, so 0.8 is the largest gain round
      // the loop; at one or more the tail would not die away.
      line[pos] = in + store * 0.8f;
      pos = (pos + 1) % line.size();
      return y;
    }
  };
  struct AllPass {
    Buffer line;
    size_t pos = 0;
    float Step(float in) {
      const float y = line[pos];
      line[pos] = in + y * 0.5f;
      pos = (pos + 1) % line.size();
      return y - in;
    }
  };
  Comb combs_[8];
  AllPass all_[4];
};

// Input enters the left line only, and the right line is fed by the left's output. A single click
// sounds left after one delay, right after two, and left again after three at 0.38 of its level.
// The delay must be at least one sample, because the position wraps by its length.
class PingPong {
public:
  explicit PingPong(size_t delay) : left_(delay, 0.0f), right_(delay, 0.0f) {}
  void Process(float in, float& l, float& r) {
    const float yl = left_[pos_];
    const float yr = right_[pos_];
    left_[pos_] = in + yr * 0.38f;
    right_[pos_] = yl;
    pos_ = (pos_ + 1) % left_.size();
    l = yl;
    r = yr;
  }
private:
  Buffer left_, right_;
  size_t pos_ = 0;
};

// Removes any offset round the loop: two laps so the filter has settled at the start.
void RemoveDcCircular(Buffer& stereo) {
  const size_t n = stereo.size() / 2;
  for (int ch = 0; ch < 2; ++ch) {
    float prevIn = 0.0f, prevOut = 0.0f;
    for (int lap = 0; lap < 2; ++lap) {
      for (size_t i = 0; i < n; ++i) {
        float& s = stereo[2 * i + static_cast<size_t>(ch)];
        // Read before the second lap overwrites the sample, because the filter needs the
        // unfiltered input as its next `prevIn`.
        const float in = s;
        const float out = in - prevIn + 0.9997f * prevOut;
        prevIn = in;
        prevOut = out;
        if (lap == 1) s = out;
      }
    }
  }
}

// Gives the same value for the same track and note index, so the human looseness is identical in
// each render.
uint32_t Hash(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// Basses and the arpeggio count as rhythm here and keep exact time with the drums.
bool IsMelodic(Instrument i) {
  return i == Instrument::EPiano || i == Instrument::Pluck || i == Instrument::Lead ||
         i == Instrument::BossLead || i == Instrument::Pad || i == Instrument::Stab;
}

// Delays only notes that sit exactly on an odd sixteenth: beat 0.25 is index 1 and moves, 0.5 is
// index 2 and stays, and a triplet at 1/3 is off the grid and stays. The small 1e-9 keeps a
// rounding error from dropping a note to the index below.
double SwungBeat(double beat, double swing) {
  const double sixteenth = beat * 4.0;
  const double frac = sixteenth - std::floor(sixteenth + 1e-9);
  const long index = std::lround(std::floor(sixteenth + 1e-9));
  if (swing > 0.0 && frac < 1e-6 && (index % 2) == 1) return beat + swing;
  return beat;
}

}  // namespace

const char* InstrumentName(Instrument instrument) {
  // Indexed by the enum value, so the names must keep the order of Instrument.
  static const char* const kNames[] = {"kick", "snare", "clap", "hat", "openhat", "shaker",
                                       "tom", "crash", "bass", "bossbass", "epiano", "pluck",
                                       "lead", "bosslead", "pad", "stab", "arp"};
  return kNames[static_cast<int>(instrument)];
}

namespace {
Buffer Mix(const Song& song, int soloTrack) {
  const double spb = song.SecondsPerBeat();
  const size_t loop = static_cast<size_t>(std::llround(song.Seconds() * kRate));
  Buffer mix(loop * 2, 0.0f);
  Buffer reverbSend(loop, 0.0f);
  Buffer echoSend(loop, 0.0f);
  std::map<std::tuple<int, int, int>, Buffer> cache;  // same note, same length: render once
  for (size_t t = 0; t < song.tracks.size(); ++t) {
    const Track& track = song.tracks[t];
    // Skipping inside the loop keeps the track's own index, so a soloed track gets the same hash,
    // and so the same timing and velocities, as in the full mix.
    if (soloTrack >= 0 && static_cast<size_t>(soloTrack) != t) continue;
    // Centre gives 45 degrees and about 0.707 on both sides; -1 gives 0 degrees, left only.
    const double angle = (track.pan + 1.0) * kPi / 4.0;  // equal-power pan
    const float gl = static_cast<float>(std::cos(angle)) * track.gain;
    const float gr = static_cast<float>(std::sin(angle)) * track.gain;
    const bool loose = IsMelodic(track.instrument);
    for (size_t n = 0; n < track.notes.size(); ++n) {
      const Note& note = track.notes[n];
      // a player is never exact: a little velocity spread everywhere, and a few
      // milliseconds of looseness on the melodic parts (drums stay tight)
      const uint32_t h = Hash(static_cast<uint32_t>(t), static_cast<uint32_t>(n));
      const float velocity = note.velocity * (0.92f + 0.16f * ((h & 0xFFFF) / 65535.0f));
      // Uses the upper 16 bits, where velocity uses the lower ones; the shift is at most 3 ms
      // either way.
      const double nudge = loose ? (((h >> 16) & 0xFFFF) / 65535.0 - 0.5) * 0.006 : 0.0;
      const double gate = note.length * spb;
      // Velocity is left out of the key because it is applied while mixing, so loud and soft notes
      // share one rendering.
      const auto key = std::make_tuple(static_cast<int>(track.instrument),
                                       static_cast<int>(std::lround(note.midi * 100.0)),
                                       Samples(gate));
      auto it = cache.find(key);
      if (it == cache.end()) {
        it = cache.emplace(key, RenderInstrumentNote(track.instrument, note.midi, gate)).first;
      }
      const Buffer& voice = it->second;
      const double start = SwungBeat(note.beat, song.swing) * spb + nudge;
      const long long first = std::llround(start * kRate);
      // The nudge can put a note at beat 0 before the start, and % keeps the minus sign. With a
      // loop of 1000, frame -50 becomes -50 + 1000 = 950, near the end.
      const size_t at = static_cast<size_t>((first % static_cast<long long>(loop) +
                                             static_cast<long long>(loop)) %
                                            static_cast<long long>(loop));
      for (size_t i = 0; i < voice.size(); ++i) {
        const size_t j = (at + i) % loop;
        const float s = voice[i] * velocity;
        mix[2 * j] += s * gl;
        mix[2 * j + 1] += s * gr;
        reverbSend[j] += s * track.gain * track.reverb;
        echoSend[j] += s * track.gain * track.echo;
      }
    }
  }
  Room room;
  CircularProcess(reverbSend, mix, room, 0.6f);
  PingPong echo(static_cast<size_t>(std::llround(0.75 * spb * kRate)));
  CircularProcess(echoSend, mix, echo, 0.5f);
  RemoveDcCircular(mix);
  return mix;
}
}  // namespace

Buffer RenderSong(const Song& song, int soloTrack) {
  // The full mix is rendered for a solo as well, since its peak sets the gain that keeps the track
  // at its true level.
  Buffer full = Mix(song, -1);
  const float peak = PeakOf(full);
  const float gain = peak > 0.0f ? 0.86f / peak : 1.0f;
  Buffer out = soloTrack < 0 ? std::move(full) : Mix(song, soloTrack);
  for (float& s : out) s *= gain;
  return out;
}

}  // namespace sfx
