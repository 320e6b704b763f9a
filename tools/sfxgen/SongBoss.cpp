// Boss music: a tense, driving loop in D minor, 150 bpm, 48 bars.
#include "Sequencer.h"
#include "SongKit.h"

namespace sfx {
using namespace song;

namespace {

// One chord per bar, so the number of entries sets the length of a section: four bars here, eight
// in the three below.
constexpr const char* kIntro = "Dm | Dm | Bb | A";
constexpr const char* kVerse = "Dm | Dm | Bb | C | Dm | Dm | Bb | A";
constexpr const char* kChorus = "Gm | Dm | Bb | A | Gm | Dm | Bb | A7";
constexpr const char* kBreak = "Dm | C | Bb | A | Dm | C | Bb | A7";

// Each bar adds up to 4 beats and the tune to 32, matching the eight bars of the verse. The bar
// lines carry no time, so a wrong length would shift all the notes after it.
constexpr const char* kVerseTune =
    "D5/.5 E5/.5 F5/.5 A5/1 G5/.5 F5/.5 E5/.5 | D5/1.5 A4/.5 D5/.5 F5/.5 E5/1 | "
    "F5/.5 G5/.5 A5/.5 Bb5/1 A5/.5 G5/.5 F5/.5 | G5/1.5 E5/.5 C5/1 E5/1 | "
    "D5/.5 E5/.5 F5/.5 A5/1 D6/.5 C6/.5 A5/.5 | Bb5/1 A5/.5 F5/.5 D5/1 F5/1 | "
    "G5/.5 F5/.5 D5/.5 Bb4/1 D5/.5 F5/.5 G5/.5 | A5/2 C#5/1 E5/1";

constexpr const char* kChorusTune =
    "G5/1 Bb5/1 D6/1.5 C6/.5 | A5/1 F5/1 D5/1.5 E5/.5 | F5/1 D5/.5 F5/.5 Bb5/1 A5/1 | "
    "E5/1.5 C#5/.5 E5/1 A5/1 | G5/1 Bb5/1 D6/1 F6/1 | E6/1 D6/1 A5/1.5 F5/.5 | "
    "G5/1 Bb5/1 D6/1 C6/1 | C#6/2 A5/1 E5/1";

struct Section {
  const char* chords;
  // Set by hand rather than summed from the sections before, so it must agree with their chord
  // counts.
  int firstBar;
  enum Kind { Intro, Verse, Chorus, Break, Outro } kind;
};

// Eighth notes on the root with jumps of an octave and a fifth. With `half`, the odd steps are
// skipped, which leaves root, octave, root and fifth as longer quarter notes, all at full
// velocity.
void AddBassBar(Track& bass, const Chord& c, int bar, bool half) {
  const int pattern[8] = {0, 0, 12, 0, 0, 12, 7, 0};
  for (int e = 0; e < 8; ++e) {
    if (half && (e % 2) == 1) continue;
    bass.notes.push_back({bar * 4.0 + e * 0.5, half ? 0.9 : 0.42, double(c.root + pattern[e]),
                          e % 2 ? 0.75f : 1.0f});
  }
}

void AddArpBar(Track& arp, const Chord& c, int bar) {
  const auto& v = c.voicing;
  const int order[4] = {0, 1, 2, 1};
  for (int s = 0; s < 16; ++s) {
    const int idx = order[s % 4] % static_cast<int>(v.size());
    const int octave = (s / 4) % 2 ? 24 : 12;
    arp.notes.push_back({bar * 4.0 + s * 0.25, 0.2, double(v[static_cast<size_t>(idx)] + octave),
                         s % 4 == 0 ? 0.9f : 0.6f});
  }
}

// Strikes the whole chord an octave up at five points, three of them off the beat, so a three-note
// chord adds 15 notes per bar.
void AddStabBar(Track& stab, const Chord& c, int bar) {
  const double hits[] = {0.0, 0.75, 1.5, 2.5, 3.0};
  for (double h : hits) {
    for (int n : c.voicing) stab.notes.push_back({bar * 4.0 + h, 0.3, double(n + 12), 0.8f});
  }
}

}  // namespace

Song MakeBossTheme() {
  Song s;
  s.name = "BGM006";
  s.bpm = 150.0;
  s.bars = 48;

  // The numbers are gain, pan, reverb send and echo send, in the order of the Track fields.
  Track kick{Instrument::Kick, 0.5f, 0.0f, 0.0f, 0.0f, {}};
  Track snare{Instrument::Snare, 1.0f, 0.0f, 0.15f, 0.0f, {}};
  Track hat{Instrument::HatClosed, 0.45f, 0.3f, 0.0f, 0.0f, {}};
  Track open{Instrument::HatOpen, 0.25f, -0.3f, 0.0f, 0.0f, {}};
  Track tom{Instrument::Tom, 0.35f, -0.2f, 0.15f, 0.0f, {}};
  Track crash{Instrument::Crash, 0.45f, 0.2f, 0.1f, 0.0f, {}};
  Track bass{Instrument::BossBass, 0.36f, 0.0f, 0.0f, 0.0f, {}};
  Track stab{Instrument::Stab, 0.7f, -0.25f, 0.2f, 0.0f, {}};
  Track arp{Instrument::Arp, 0.28f, 0.4f, 0.1f, 0.2f, {}};
  Track lead{Instrument::BossLead, 0.55f, 0.05f, 0.2f, 0.15f, {}};
  Track pad{Instrument::Pad, 0.2f, -0.4f, 0.3f, 0.0f, {}};

  // The sections must follow on without gaps and fill the song: the last starts at bar 44 and has
  // 4 bars, which makes the 48 set above. Intro and outro share their chords and differ only by
  // kind.
  const Section sections[] = {
      {kIntro, 0, Section::Intro},   {kVerse, 4, Section::Verse},  {kChorus, 12, Section::Chorus},
      {kVerse, 20, Section::Verse},  {kBreak, 28, Section::Break}, {kChorus, 36, Section::Chorus},
      {kIntro, 44, Section::Outro},
  };
  for (const Section& sec : sections) {
    const auto bars = Progression(sec.chords);
    const int n = static_cast<int>(bars.size());
    for (int i = 0; i < n; ++i) {
      const int bar = sec.firstBar + i;
      // Only the first chord of a bar is played, so a second one in the same bar would go unheard.
      const Chord& c = bars[static_cast<size_t>(i)].chords[0];
      AddBassBar(bass, c, bar, sec.kind == Section::Break);
      if (sec.kind == Section::Verse) AddStabBar(stab, c, bar);
      if (sec.kind == Section::Chorus || sec.kind == Section::Break || sec.kind == Section::Outro) {
        AddArpBar(arp, c, bar);
      }
      // Pad and stabs take turns: verses get the stabs, and the other sections get held chords.
      if (sec.kind != Section::Verse) {
        for (int v : c.voicing) pad.notes.push_back({bar * 4.0, 3.9, double(v), 0.8f});
      }
    }
    switch (sec.kind) {
      case Section::Intro:
        AddDrumPattern(hat, sec.firstBar, n, {0, 2, 4, 6, 8, 10, 12, 14}, 0.9f);  // the clock
        AddDrumPattern(kick, sec.firstBar, n, {0, 8}, 0.9f);
        break;
      case Section::Break:
        AddDrumPattern(kick, sec.firstBar, n, {0, 10}, 1.0f);
        AddDrumPattern(snare, sec.firstBar, n, {8}, 1.0f);
        AddDrumPattern(hat, sec.firstBar, n, {0, 2, 4, 6, 8, 10, 12, 14}, 0.8f);
        AddDrumPattern(tom, sec.firstBar, n, {4, 6}, 0.7f, 45.0);
        break;
      // Verse, chorus and outro share the full beat, so a new kind of section gets it too unless
      // it has its own case.
      default:
        AddDrumPattern(kick, sec.firstBar, n, {0, 4, 8, 12}, 1.0f);
        AddDrumPattern(snare, sec.firstBar, n, {4, 12}, 1.0f);
        AddDrumPattern(hat, sec.firstBar, n, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                       0.8f);
        AddDrumPattern(open, sec.firstBar, n, {6, 14}, 0.8f);
        break;
    }
    if (sec.kind != Section::Intro) {
      // The pitch is only a filler, since the crash ignores it.
      crash.notes.push_back({sec.firstBar * 4.0, 1.0, 60.0, 1.0f});
    }
    // tom fill in the last bar of every section: drives into the next one
    const int last = sec.firstBar + n - 1;
    const double toms[] = {52, 50, 47, 45, 43, 40};
    for (int k = 0; k < 6; ++k) {
      // Six sixteenths from beat 2.5 to 3.75 of the bar. The intro's last bar is 3, so its fill
      // covers beats 14.5 to 15.75 and the verse enters at 16.
      tom.notes.push_back({last * 4.0 + 2.5 + k * 0.25, 0.2, toms[k], 0.9f});
    }
  }
  // the loop restarts on the quiet intro, so the outro's build lands there with a crash
  crash.notes.push_back({0.0, 1.0, 60.0, 0.7f});

  // These start beats repeat the first bars of the verses and choruses in the table, so moving a
  // section means changing both. Intro, break and outro have no lead.
  AddMelody(lead, kVerseTune, 4 * 4.0, 8);
  AddMelody(lead, kChorusTune, 12 * 4.0, 8);
  AddMelody(lead, kVerseTune, 20 * 4.0, 8);
  AddMelody(lead, kChorusTune, 36 * 4.0, 8);

  // The tracks are copied here, so notes added later would be lost. Their order gives the
  // `soloTrack` numbers and also feeds the hash that varies velocity and timing, so reordering
  // them changes the sound slightly.
  s.tracks = {kick, snare, hat, open, tom, crash, bass, stab, arp, lead, pad};
  return s;
}

}  // namespace sfx
