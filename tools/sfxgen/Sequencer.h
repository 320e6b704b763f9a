#pragma once
// A small pattern sequencer. A song is a whole number of bars; it is rendered into a
// buffer of exactly that length and every note or echo running past the end is folded
// back onto the start, so the loop point has no gap, no tail and no click.
#include <string>
#include <vector>

#include "Dsp.h"
#include "Instruments.h"

namespace sfx {

struct Note {
  double beat = 0.0;    // from the start of the song
  double length = 1.0;  // in beats
  double midi = 60.0;
  float velocity = 1.0f;
};

struct Track {
  Instrument instrument = Instrument::Pluck;
  float gain = 0.5f;
  float pan = 0.0f;     // -1 left .. 1 right
  float reverb = 0.0f;  // send to the shared room
  float echo = 0.0f;    // send to the dotted-eighth echo
  std::vector<Note> notes;
};

struct Song {
  std::string name;
  double bpm = 120.0;
  int bars = 8;
  int beatsPerBar = 4;
  double swing = 0.0;   // beats by which off-beat sixteenths are late
  std::vector<Track> tracks;

  double SecondsPerBeat() const { return 60.0 / bpm; }
  double Seconds() const { return bars * beatsPerBar * SecondsPerBeat(); }
};

// Interleaved stereo, exactly Song::Seconds() long. With `soloTrack` >= 0 only that
// track sounds, at the level it has in the full mix (for checking the balance).
Buffer RenderSong(const Song& song, int soloTrack = -1);
const char* InstrumentName(Instrument instrument);

Song MakeOfficeGroove();  // play music
Song MakeBossTheme();     // boss stages

}  // namespace sfx
