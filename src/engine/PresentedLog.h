#pragma once
// A log line written at the end of the frame, after its picture was presented,
// with the frame's number and the real time since the engine started: the
// start-up figures are read from such lines.

#include <string>

#include "engine/FrameTask.h"

namespace engine {

// Run it with Component::StartTask; writes "TEXT in frame N at T ms".
FrameTask LogOncePresented(std::string text);

}  // namespace engine
