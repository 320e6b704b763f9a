#pragma once
// The developer's console. It collects the game's debug lines in every build
// (also passed to the engine log at info level), measures the frame rate and
// remembers the console's page, inputs and automatic tapping. The window
// itself is drawn only in builds with the console switch on (DebugGUIWindow).

#include <cstddef>
#include <deque>
#include <string>

namespace brindlex {

enum class DebugGUIMode : int { FPS = 0, DebugGUI = 1, GoldenFinger = 2, ShowLog = 3 };

class DebugGUI {
public:
    // Recent lines kept for inspection (tests, tools); older ones are dropped first.
    static constexpr std::size_t kMaxLines = 1000;
    // The console's log text: trimmed back to its newest 51 lines when it reaches 101.
    static constexpr int LOG_TRIM_COUNT = 101;
    static constexpr int LOG_MARK_COUNT = 50;
    static constexpr float BTN_HEIGHT = 100.0f;

    struct Rect {
        float x, y, width, height;
    };

    static DebugGUI& Inst();

    void Log(const std::string& text);
    const std::deque<std::string>& Lines() const { return mLines; }
    bool Contains(const std::string& fragment) const;
    // Everything: the recent lines and the console's log.
    void Clear();

    // The console's log page.
    const std::string& LogText() const { return mLog; }
    int LogCount() const { return mLogCount; }
    // The log page's "Clear".
    void ClearLog();

    // Frame rate, fed once a frame with the engine's time.
    void MeasureFrame(float now);
    float FPS() const { return mFPS; }

    // Pages: each has its window size; the window keeps its place.
    void SetUIMode(DebugGUIMode mode);
    DebugGUIMode UIMode() const { return mUIMode; }
    Rect& WindowRect() { return mWindowRect; }
    // Keypad 1 shows and hides the window (in builds that draw it).
    void ToggleShown() { mShown = !mShown; }
    bool Shown() const { return mShown; }

    std::string mInputStr;
    std::string mInputStr_2;

    // Automatic tapping: one tap every `interval` seconds (0 = off), checked
    // against 0.9 of the interval so a frame's jitter does not skip a tap.
    void SetAutoAttack(float interval, float lastTime);
    float AutoAttackInterval() const { return mTime_AutoAttack; }
    // True when a tap is due at `now` (and counts it as made).
    bool AutoAttackDue(float now);

private:
    std::deque<std::string> mLines;
    Rect mWindowRect{140.0f, 1.0f, 320.0f, 450.0f};
    std::string mLog;
    int mLogCount = 0;
    std::size_t mLogCutIdx = 0;
    DebugGUIMode mUIMode = DebugGUIMode::DebugGUI;
    float mUpdateInterval = 0.1f;
    float mLastInterval = -1.0f;  // set by the first measured frame
    float mFPS = 0.0f;
    int mFrames = 0;
    float mLastTime_AutoAttack = 0.0f;
    float mTime_AutoAttack = 0.0f;
    bool mShown = false;  // keypad 1 opens it
};

}  // namespace brindlex
