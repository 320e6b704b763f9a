#pragma once
// Sources of time the engine reads. The world asks its clock once per frame;
// tests and the headless backend hand in a FakeClock and move it by hand.

#include <chrono>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds from an arbitrary origin.
    virtual double RealSeconds() const = 0;
    // The calendar date-time (UTC based, as the system clock gives it).
    virtual WallTime WallNow() const = 0;
};

class SystemClock final : public Clock {
public:
    double RealSeconds() const override;
    WallTime WallNow() const override;
};

// Stands still until told to move; the wall clock moves with it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(WallTime wallStart = WallTime{std::chrono::seconds(1'700'000'000)});

    double RealSeconds() const override { return mReal; }
    WallTime WallNow() const override;

    void Advance(double seconds) { mReal += seconds; }
    void SetWall(WallTime wall);

private:
    double mReal = 0.0;
    double mWallAtReal = 0.0;  // mReal when mWall was set
    WallTime mWall;
};

}  // namespace engine
