// Start-up figures read a line as "this picture is on screen": it must come
// after the present of the frame that asked for it, and name that frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/PresentedLog.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// Counts the log lines already written at each present.
struct PresentWatch final : engine::Backend {
    // Keeps a reference, so the capture must outlive this backend.
    explicit PresentWatch(const engine::LogCapture& log) : log(log) {}
    engine::Clock& GetClock() override { return inner.GetClock(); }
    void PollInput(engine::InputQueue& queue) override { inner.PollInput(queue); }
    void Render(engine::World& world) override { inner.Render(world); }
    void Present() override {
        inner.Present();
        // Counted right after the inner present, so a line written later in the same frame first
        // shows in the next entry.
        linesAtPresent.push_back(log.Lines().size());
    }
    void WaitForNextFrame() override { inner.WaitForNextFrame(); }

    // Does the real work; this wrapper forwards to it and adds only the count.
    engine::HeadlessBackend inner{0.25};
    const engine::LogCapture& log;
    std::vector<std::size_t> linesAtPresent;
};

struct AsksOnce : engine::Component {
    void Update() override {
        // The start value -1 means not asked yet, since frame counts are not negative.
        if (askedInFrame >= 0) return;
        askedInFrame = engine::Time::FrameCount();
        StartTask(engine::LogOncePresented("logo on screen"));
    }
    std::int64_t askedInFrame = -1;
};

TEST(PresentedLog, TheLineFollowsThePresentOfTheFrameThatAskedAndNamesIt) {
    engine::LogCapture log;
    PresentWatch backend(log);
    engine::World world(&backend.GetClock());
    engine::MainLoop loop(world, backend);
    loop.Run(1);
    auto* asks = world.CreateObject("logo")->AddComponent<AsksOnce>();
    loop.Run(3);

    ASSERT_EQ(log.Lines().size(), 1u);
    // The component does not exist in the first frame and asks in the second. The line is missing
    // at that frame's present and there at the next two, so it was written between the second and
    // third present.
    EXPECT_EQ(backend.linesAtPresent, (std::vector<std::size_t>{0, 0, 1, 1}));
    const std::string& line = log.Lines()[0].text;
    const std::string expected = "logo on screen in frame " + std::to_string(asks->askedInFrame) + " at ";
    // rfind from position 0 can match only at the start, which makes this a prefix test. The time
    // after it varies and is not compared.
    EXPECT_EQ(line.rfind(expected, 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - 3), " ms") << line;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
}

}  // namespace
