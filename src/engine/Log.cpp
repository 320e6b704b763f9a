/*
 * Sends a log line to the installed sink, or to stderr when there is none. gMutex guards the sink
 * and the minimum level and is held briefly; gWriteMutex is held while a line is delivered. Count
 * and Contains take gWriteMutex too, so they do not scan the lines while another thread appends
 * one.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex gMutex;
// Lines come from the main thread and from writer threads: one line at a time
// reaches the sink. Recursive, so a sink may itself log.
std::recursive_mutex gWriteMutex;
Log::Sink gSink;
LogLevel gMinLevel = LogLevel::Info;
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, const std::string& text) {
    Sink sink;
    {
        std::lock_guard lock(gMutex);
        // The minimum level filters stderr output only: an installed sink gets Debug lines as
        // well.
        if (level < gMinLevel && !gSink) return;
        // Copied so that the sink runs without gMutex held and may call SetSink itself.
        sink = gSink;
    }
    std::lock_guard write(gWriteMutex);
    if (sink) {
        sink(level, text);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(gMutex);
    Sink previous = std::move(gSink);
    gSink = std::move(sink);
    return previous;
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(gMutex);
    gMinLevel = level;
}

LogCapture::LogCapture() {
    // The sink keeps this pointer, so a capture can't be copied. Nested captures must end in
    // reverse order, or the wrong sink is put back.
    mPrevious = Log::SetSink([this](LogLevel level, const std::string& text) {
        mLines.push_back({level, text});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(mPrevious)); }

int LogCapture::Count(LogLevel level) const {
    std::lock_guard write(gWriteMutex);
    int n = 0;
    for (const auto& line : mLines) n += line.level == level ? 1 : 0;
    return n;
}

bool LogCapture::Contains(const std::string& fragment) const {
    std::lock_guard write(gWriteMutex);
    for (const auto& line : mLines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
