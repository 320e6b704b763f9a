/*
 * Holds the console's state in one shared instance and draws nothing itself. Log feeds three
 * places: the recent lines, the engine log and one joined text for the log page, which is trimmed
 * in blocks. The frame rate and the tap timing both work from the time the caller passes in.
 */
#include "debug/DebugGUI.h"

#include "engine/Log.h"

namespace brindlex {

DebugGUI& DebugGUI::Inst() {
    static DebugGUI inst;
    return inst;
}

void DebugGUI::Log(const std::string& text) {
    if (mLines.size() >= kMaxLines) mLines.pop_front();
    mLines.push_back(text);
    engine::Log::Info(text);

    // Every line, the first too, starts with a line break. At 50 lines the
    // place is marked; at 101 everything before the mark goes, leaving 51.
    mLog += "\n";
    mLog += text;
    ++mLogCount;
    if (mLogCount >= LOG_TRIM_COUNT) {
        // The 51 lines left count as 50 and are the next block to go: 51 lines later the count is
        // 101 again and exactly those are cut.
        mLog.erase(0, mLogCutIdx);
        mLogCount = LOG_MARK_COUNT;
        mLogCutIdx = mLog.size();
    } else if (mLogCount == LOG_MARK_COUNT) {
        mLogCutIdx = mLog.size();
    }
}

bool DebugGUI::Contains(const std::string& fragment) const {
    for (const auto& line : mLines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

void DebugGUI::Clear() {
    mLines.clear();
    ClearLog();
}

void DebugGUI::ClearLog() {
    mLog.clear();
    mLogCount = 0;
    mLogCutIdx = 0;
}

void DebugGUI::MeasureFrame(float now) {
    // The first frame, or a clock that started again: a fresh interval.
    if (mLastInterval < 0.0f || now < mLastInterval) {
        mLastInterval = now;
        mFrames = 0;
    }
    ++mFrames;
    // Averaged over more than 0.1 s, so the divisor is above zero. Frames 0.03 s apart close the
    // interval on the fourth: 4 / 0.12 gives 33.3.
    if (now > mLastInterval + mUpdateInterval) {
        mFPS = static_cast<float>(mFrames) / (now - mLastInterval);
        mFrames = 0;
        mLastInterval = now;
    }
}

void DebugGUI::SetUIMode(DebugGUIMode mode) {
    mUIMode = mode;
    switch (mode) {
        case DebugGUIMode::FPS: mWindowRect.width = 230; mWindowRect.height = 120; break;
        case DebugGUIMode::DebugGUI: mWindowRect.width = 320; mWindowRect.height = 450; break;
        case DebugGUIMode::GoldenFinger: mWindowRect.width = 550; mWindowRect.height = 740; break;
        case DebugGUIMode::ShowLog: mWindowRect.width = 520; mWindowRect.height = 640; break;
    }
}

void DebugGUI::SetAutoAttack(float interval, float lastTime) {
    mTime_AutoAttack = interval > 0.0f ? interval : 0.0f;
    mLastTime_AutoAttack = lastTime;
}

bool DebugGUI::AutoAttackDue(float now) {
    if (mTime_AutoAttack <= 0.0f) return false;
    if (now - mLastTime_AutoAttack < 0.9f * mTime_AutoAttack) return false;
    // Counted from the tap really made, so one long frame yields one tap and the missed ones are
    // not made up.
    mLastTime_AutoAttack = now;
    return true;
}

}  // namespace brindlex
