#pragma once
// Where a hint popup goes next to the pointer: half its size to the right of and
// above the pointer, flipped to the left / below where it would leave the canvas.

#include "engine/render/Geometry.h"

namespace brindlex {

// `pointer` in canvas units (origin at the centre, y up); the pointer is first
// clamped into the canvas. Both results are rounded to whole units, halves to even.
engine::Point2 PlaceHintNextToPointer(engine::Point2 pointer, engine::Point2 popupSize);

}  // namespace brindlex
