#pragma once
#include "Dsp.h"

namespace sfx {

// One-shot effect: removes DC, trims the silent tail, scales to `peak` and fades the
// last few milliseconds so nothing ends on a step.
void FinishOneShot(Buffer& buffer, float peak);

// Scales a buffer (mono or interleaved) to `peak` without touching its ends;
// for loops whose first and last samples must stay continuous.
void ScaleToPeak(Buffer& buffer, float peak);

// Gentle saturation for summed material, transparent below about half scale.
void SoftClip(Buffer& buffer);

float PeakOf(const Buffer& buffer);

}  // namespace sfx
