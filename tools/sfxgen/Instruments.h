#pragma once
#include <cstdint>

#include "Dsp.h"

namespace sfx {

enum class Instrument {
  Kick, Snare, Clap, HatClosed, HatOpen, Shaker, Tom, Crash,
  Bass, BossBass, EPiano, Pluck, Lead, BossLead, Pad, Stab, Arp
};

// One note of an instrument at unit level; `gate` is the held time in seconds.
// Drums ignore the pitch except the tom.
Buffer RenderInstrumentNote(Instrument instrument, double midi, double gate);

}  // namespace sfx
