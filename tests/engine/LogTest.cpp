/*
 * Checks that a LogCapture collects the lines logged during its lifetime, and that captures can be
 * nested.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

TEST(Log, CaptureCollectsLinesByLevelAndRestoresOnExit) {
    {
        engine::LogCapture capture;
        engine::Log::Warning("missing ", 3, " files");
        engine::Log::Error("broken");
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains("missing 3 files"));
        {
            // While it lives, the inner capture takes the lines instead of the outer one, which
            // receives them again after this block.
            engine::LogCapture inner;
            engine::Log::Info("inner only");
            EXPECT_EQ(inner.Lines().size(), 1u);
        }
        engine::Log::Info("after inner");
        EXPECT_TRUE(capture.Contains("after inner"));
        EXPECT_FALSE(capture.Contains("inner only"));
    }
}

}  // namespace
