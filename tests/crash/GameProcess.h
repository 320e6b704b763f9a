#pragma once
// One run of a program in a child process, for tests that stop and kill it:
// started with fork and exec, its output in files, stopped or killed by signal.

#include <sys/types.h>

#include <string>
#include <vector>

namespace brindlex::test {

class GameProcess {
public:
    // Starts `argv` with the parent's environment plus `env` ("NAME=value",
    // taking precedence); stdout and stderr go to the two files.
    GameProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                const std::string& outPath, const std::string& logPath);
    // A run still going is killed.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return mPid > 0; }
    // False once the process has ended (it is then reaped; see ExitText).
    bool Running();
    // Freezes every thread of it where it is; false when it had already ended.
    bool Stop();
    // SIGKILL and reap; false when it had already ended on its own.
    bool Kill();
    // How it ended, e.g. "exit 0" or "signal 9".
    const std::string& ExitText() const { return mExit; }

private:
    void Reaped(int status);

    pid_t mPid = -1;
    bool mEnded = false;
    std::string mExit;
};

// Runs a program to its end; its stdout goes to `out`. Returns the exit code
// (-1 when it could not run or ended by a signal).
int RunToEnd(const std::vector<std::string>& argv, std::string& out);

}  // namespace brindlex::test
