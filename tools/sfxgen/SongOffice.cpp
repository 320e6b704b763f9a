// Play music: a light, swung office groove in F major, 108 bpm, 48 bars.
#include "Sequencer.h"
#include "SongKit.h"

namespace sfx {
using namespace song;

namespace {

constexpr const char* kIntro = "Fmaj7 | Dm7 | Gm7 | C7";
constexpr const char* kVerse = "Fmaj7 | Dm7 | Gm7 | C7 | Fmaj7 | Dm7 | Gm7 | C7";
constexpr const char* kChorus = "Bbmaj7 | Am7 | Gm7 | C7 | Bbmaj7 | Am7 | Dm7 G7 | Gm7 C7";
constexpr const char* kBridge = "Dm7 | Bbmaj7 | Gm7 | A7 | Dm7 | Bbmaj7 | Gm7 | C7sus C7";

// Eight bars of four beats; AddMelody throws unless the durations add up to 32.
constexpr const char* kVerseTune =
    "r/.5 C5/.5 F5/.5 G5/.5 A5/1 G5/.5 F5/.5 | E5/.5 F5/.5 D5/1.5 r/.5 A4/.5 C5/.5 | "
    "D5/.5 F5/.5 Bb5/.5 A5/.5 G5/1 F5/.5 D5/.5 | E5/1.5 C5/.5 G5/1.5 r/.5 | "
    "r/.5 C5/.5 F5/.5 G5/.5 A5/1 C6/.5 A5/.5 | G5/.5 A5/.5 F5/1.5 r/.5 D5/.5 F5/.5 | "
    "G5/.75 F5/.25 D5/.5 Bb4/.5 C5/1 E5/.5 G5/.5 | E5/1 G5/1 C5/1.5 r/.5";

constexpr const char* kChorusTune =
    "D5/1 F5/.5 A5/1 G5/.5 F5/.5 D5/.5 | E5/1.5 C5/.5 E5/.5 G5/1 r/.5 | "
    "F5/.5 G5/.5 A5/.5 Bb5/1 A5/.5 G5/.5 F5/.5 | G5/2 E5/1 C5/1 | "
    "D5/.5 F5/.5 A5/.5 C6/1.5 A5/.5 F5/.5 | G5/.5 E5/.5 C5/1 E5/.5 G5/.5 A5/1 | "
    "F5/1 A5/1 B5/.5 A5/.5 G5/1 | Bb5/1 A5/.5 G5/.5 E5/1 C5/1";

// The turnaround's little answer, leading back to the top of the loop.
constexpr const char* kTurnTune =
    "r/4 | r/2 A5/.5 G5/.5 F5/.5 D5/.5 | r/4 | E5/.5 G5/.5 Bb5/.5 A5/.5 G5/1 r/1";

// firstBar counts from the start of the song, not from the previous section. When drums is set,
// lightKit is not looked at.
struct Section {
  const char* chords;
  int firstBar;
  bool drums;      // full kit
  bool lightKit;   // hats and kick only
};

// Writes one bar of bass under `now` and ends on an approach note that leads into `next`. The
// approach is a semitone below the next root, or a note of the current key area when both roots
// are equal, so that the line still moves.
void AddBassBar(Track& bass, const Chord& now, const Chord& next, int bar, bool walking) {
  const double b0 = bar * 4.0;
  if (walking) {  // the bridge walks in quarters
    const int tones[4] = {0, 7, 12, 0};
    // Root, fifth and octave on beats 1 to 3. From Dm7 to Bbmaj7 the bar reads 38, 45, 50, and
    // then the approach 46 - 1 = 45.
    for (int q = 0; q < 3; ++q) bass.notes.push_back({b0 + q, 0.9, double(now.root + tones[q]), 0.9f});
    const int approach = next.root == now.root ? now.root + 7 : next.root - 1;
    bass.notes.push_back({b0 + 3, 0.9, double(approach), 0.85f});
    return;
  }
  bass.notes.push_back({b0 + 0.0, 0.6, double(now.root), 1.0f});
  bass.notes.push_back({b0 + 0.75, 0.2, double(now.root), 0.7f});
  bass.notes.push_back({b0 + 1.5, 0.4, double(now.root + 7), 0.85f});
  bass.notes.push_back({b0 + 2.0, 0.4, double(now.root + 12), 0.9f});
  bass.notes.push_back({b0 + 2.75, 0.2, double(now.root + 12), 0.6f});
  bass.notes.push_back({b0 + 3.0, 0.45, double(now.root + 7), 0.85f});
  // With a repeated root this figure approaches from the fourth (+5), since the fifth has just
  // sounded on beat 4.
  const int approach = next.root == now.root ? now.root + 5 : next.root - 1;
  bass.notes.push_back({b0 + 3.5, 0.4, double(approach), 0.8f});
}

void AddCompBar(Track& keys, const BarChords& bar, int barIndex) {
  const double b0 = barIndex * 4.0;
  struct Hit { double at, len; float vel; };
  // Positions and lengths are in beats. The chord is looked up per hit, so in a two-chord bar the
  // hits at 0.0 and 1.5 play the first chord and those at 2.5 and 3.5 the second.
  const Hit hits[] = {{0.0, 1.3, 0.9f}, {1.5, 0.4, 0.65f}, {2.5, 0.9, 0.8f}, {3.5, 0.35, 0.6f}};
  for (const Hit& h : hits) {
    for (int n : ChordAt(bar, h.at).voicing) keys.notes.push_back({b0 + h.at, h.len, double(n), h.vel});
  }
}

}  // namespace

Song MakeOfficeGroove() {
  Song s;
  s.name = "BGM001";
  s.bpm = 108.0;
  s.bars = 48;
  s.swing = 0.055;

  Track kick{Instrument::Kick, 0.45f, 0.0f, 0.0f, 0.0f, {}};
  Track snare{Instrument::Snare, 0.9f, 0.05f, 0.12f, 0.0f, {}};
  Track clap{Instrument::Clap, 0.9f, -0.1f, 0.2f, 0.0f, {}};
  Track hat{Instrument::HatClosed, 0.5f, 0.3f, 0.0f, 0.0f, {}};
  Track open{Instrument::HatOpen, 0.3f, 0.35f, 0.05f, 0.0f, {}};
  Track shaker{Instrument::Shaker, 0.25f, -0.4f, 0.0f, 0.0f, {}};
  Track bass{Instrument::Bass, 0.42f, 0.0f, 0.0f, 0.0f, {}};
  Track keys{Instrument::EPiano, 0.13f, -0.2f, 0.25f, 0.0f, {}};
  Track lead{Instrument::Lead, 0.22f, 0.1f, 0.2f, 0.22f, {}};
  Track pluck{Instrument::Pluck, 0.2f, 0.45f, 0.2f, 0.15f, {}};
  Track pad{Instrument::Pad, 0.22f, -0.3f, 0.35f, 0.0f, {}};
  Track crash{Instrument::Crash, 0.3f, 0.25f, 0.15f, 0.0f, {}};

  // The sections must follow each other without gaps and fill s.bars exactly: 4 + 8 + 8 + 8 + 8 +
  // 8 + 4 = 48. Each firstBar is the sum of the lengths before it, because it is also used as an
  // index into `all`.
  const Section sections[] = {
      {kIntro, 0, false, true},  {kVerse, 4, true, false},   {kChorus, 12, true, false},
      {kVerse, 20, true, false}, {kBridge, 28, false, true}, {kChorus, 36, true, false},
      {kIntro, 44, true, false},
  };
  // All bars are laid out flat before any notes are written, so the last bar of a section can see
  // the first chord of the following one.
  std::vector<BarChords> all;
  for (const Section& sec : sections) {
    for (const BarChords& b : Progression(sec.chords)) all.push_back(b);
  }
  for (const Section& sec : sections) {
    const auto bars = Progression(sec.chords);
    const int n = static_cast<int>(bars.size());
    // This compares pointers, not text: it holds because the table entry is a copy of kBridge
    // itself. A section that spells out the same chords in its own literal need not match.
    const bool bridge = sec.chords == kBridge;
    for (int i = 0; i < n; ++i) {
      const int bar = sec.firstBar + i;
      const BarChords& now = all[static_cast<size_t>(bar)];
      // The modulo closes the loop: bar 47 takes bar 0 as its next bar, so the bass leads back
      // into the opening Fmaj7.
      const BarChords& next = all[static_cast<size_t>((bar + 1) % s.bars)];
      AddCompBar(keys, now, bar);
      if (now.chords.size() > 1) {
        AddBassBar(bass, now.chords[0], now.chords[1], bar, bridge);
        // second half of a two-chord bar: restate the new root on beat 3
        bass.notes.push_back({bar * 4.0 + 2.0, 0.4, double(now.chords[1].root), 0.9f});
      } else {
        AddBassBar(bass, now.chords[0], next.chords[0], bar, bridge);
      }
      if (bridge) {
        // The pad and the marimba use only the first chord of a bar, so in the bridge's last bar
        // they stay on C7sus throughout.
        for (int n2 : now.chords[0].voicing) pad.notes.push_back({bar * 4.0, 3.8, double(n2), 0.8f});
        // marimba walks the chord in eighths
        const auto& v = now.chords[0].voicing;
        for (int e = 0; e < 8; ++e) {
          // The index runs 0 1 2 3 3 2 1 0, up and back down. The modulo below keeps it valid for
          // three-note chords, where index 3 wraps to the root. Dm7 is voiced 62, 53, 57, 60, so
          // the line follows chord order and not rising pitch.
          const int idx = e < 4 ? e : 7 - e;
          pluck.notes.push_back({bar * 4.0 + e * 0.5, 0.4,
                                 double(v[static_cast<size_t>(idx) % v.size()] + 12), e % 2 ? 0.6f : 0.85f});
        }
      }
    }
    const int lastBar = sec.firstBar + n - 1;
    const int nextBar = (lastBar + 1) % s.bars;
    // These are the first bars of the verses and choruses in the section table and must be changed
    // along with it. The bridge at 28 and the ending at 44 get no run and no crash.
    const bool nextIsFull = nextBar == 4 || nextBar == 12 || nextBar == 20 || nextBar == 36;
    if (nextIsFull) {
      // a snare run over the last beat leads into a full section, which opens on a crash
      for (int k = 0; k < 4; ++k) {
        snare.notes.push_back({lastBar * 4.0 + 3.0 + k * 0.25, 0.2, 60.0, 0.45f + 0.15f * k});
      }
      crash.notes.push_back({nextBar * 4.0, 1.0, 60.0, 0.9f});
    }
    if (sec.drums) {
      // The closed hat leaves out sixteenth 14, where the open hat plays. AddDrumPattern scales
      // hits off the beat by 0.8, so the kicks on 6 and 11 come out at 0.8 and those on 0 and 8 at
      // 1.0.
      AddDrumPattern(kick, sec.firstBar, n, {0, 6, 8, 11}, 1.0f);
      AddDrumPattern(snare, sec.firstBar, n, {4, 12}, 1.0f);
      AddDrumPattern(clap, sec.firstBar, n, {12}, 0.8f);
      AddDrumPattern(hat, sec.firstBar, n, {0, 2, 4, 6, 8, 10, 12}, 1.0f);
      AddDrumPattern(hat, sec.firstBar, n, {3, 7, 11, 15}, 0.45f);
      AddDrumPattern(open, sec.firstBar, n, {14}, 0.8f);
      AddDrumPattern(shaker, sec.firstBar, n, {1, 3, 5, 7, 9, 11, 13, 15}, 1.0f);
    } else if (sec.lightKit) {
      AddDrumPattern(kick, sec.firstBar, n, {0, 8}, 0.8f);
      // All four hits fall between beats, so they sound at 0.8 * 0.8 = 0.64.
      AddDrumPattern(hat, sec.firstBar, n, {2, 6, 10, 14}, 0.8f);
      AddDrumPattern(shaker, sec.firstBar, n, {0, 2, 4, 6, 8, 10, 12, 14}, 0.8f);
      if (bridge) AddDrumPattern(snare, sec.firstBar, n, {12}, 0.5f);
    }
  }

  // Start beats are the section's first bar times four and have to match the table above. Bars 0
  // to 3 and the bridge carry no lead.
  AddMelody(lead, kVerseTune, 4 * 4.0, 8);
  AddMelody(lead, kChorusTune, 12 * 4.0, 8);
  AddMelody(lead, kVerseTune, 20 * 4.0, 8, 0.95f);
  AddMelody(pluck, kVerseTune, 20 * 4.0, 8, 0.7f);  // marimba doubles the second verse
  AddMelody(lead, kChorusTune, 36 * 4.0, 8);
  AddMelody(pluck, kChorusTune, 36 * 4.0, 8, 0.5f);
  AddMelody(pluck, kTurnTune, 44 * 4.0, 4, 0.9f);
  for (int bar = 36; bar < 44; ++bar) {
    for (int n2 : all[static_cast<size_t>(bar)].chords[0].voicing) {
      // In the last chorus the pad plays an octave above the keyboard voicing.
      pad.notes.push_back({bar * 4.0, 3.8, double(n2 + 12), 0.5f});
    }
  }

  // The tracks are copied here, so notes must be added before this line. Their order also sets the
  // index that RenderSong takes and that stem file names carry.
  s.tracks = {kick, snare, clap, hat, open, shaker, bass, keys, lead, pluck, pad, crash};
  return s;
}

}  // namespace sfx
