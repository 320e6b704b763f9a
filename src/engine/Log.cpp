#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex gMutex;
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
        if (level < gMinLevel && !gSink) return;
        sink = gSink;
    }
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
    mPrevious = Log::SetSink([this](LogLevel level, const std::string& text) {
        mLines.push_back({level, text});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(mPrevious)); }

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& line : mLines) n += line.level == level ? 1 : 0;
    return n;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& line : mLines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
