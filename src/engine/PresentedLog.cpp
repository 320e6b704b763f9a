/*
 * A coroutine that waits for the end of the frame before logging; taking text by value keeps it
 * alive across the wait.
 */
#include "engine/PresentedLog.h"

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

FrameTask LogOncePresented(std::string text) {
    co_yield WaitForEndOfFrame{};
    Log::Info(text, " in frame ", Time::FrameCount(), " at ", static_cast<int>(Time::RealtimeSinceStartup() * 1000.0),
              " ms");
}

}  // namespace engine
