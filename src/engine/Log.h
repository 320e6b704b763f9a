#pragma once
// The engine log: one place every layer writes to. Lines go to stderr unless a
// sink is installed (the debug console and the tests install one).

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    template <class... Args>
    static void Debug(const Args&... args) { Write(LogLevel::Debug, Concat(args...)); }
    template <class... Args>
    static void Info(const Args&... args) { Write(LogLevel::Info, Concat(args...)); }
    template <class... Args>
    static void Warning(const Args&... args) { Write(LogLevel::Warning, Concat(args...)); }
    template <class... Args>
    static void Error(const Args&... args) { Write(LogLevel::Error, Concat(args...)); }

    static void Write(LogLevel level, const std::string& text);

    // Installs a sink and returns the one it replaces; an empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (default: Info).
    static void SetMinLevel(LogLevel level);

    template <class... Args>
    static std::string Concat(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

// Collects log lines while it lives; used by tests to check what was reported.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return mLines; }
    int Count(LogLevel level) const;
    bool Contains(const std::string& fragment) const;
    void Clear() { mLines.clear(); }

private:
    std::vector<Line> mLines;
    Log::Sink mPrevious;
};

}  // namespace engine
