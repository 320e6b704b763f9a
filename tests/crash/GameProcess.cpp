/*
 * Runs programs as child processes, either in the background under signal control or to their end
 * with their output captured. A GameProcess moves from started to ended once: Running, Stop and
 * Kill each may find the end through waitpid, and Reaped then records it. After that no call
 * signals or waits for the pid again.
 */
#include "crash/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

extern char** environ;

namespace brindlex::test {

namespace {

// The pointers borrow from the strings, which must outlive them unchanged. The closing null is the
// end mark exec looks for.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Keyed by name, so an entry from extra replaces the inherited one: "A=1" in the parent and "A=2"
// in extra leave only "A=2".
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::map<std::string, std::string> byName;
    auto add = [&byName](const std::string& entry) {
        const auto eq = entry.find('=');
        byName[entry.substr(0, eq)] = entry;
    };
    for (char** e = environ; *e; ++e) add(*e);
    for (const auto& e : extra) add(e);
    std::vector<std::string> out;
    for (auto& [name, entry] : byName) out.push_back(entry);
    return out;
}

std::string StatusText(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::string& outPath, const std::string& logPath) {
    // Everything the child needs is made before the fork: after it only exec-safe calls.
    std::vector<std::string> args = argv;
    std::vector<std::string> envs = MergedEnvironment(env);
    std::vector<char*> argp = Pointers(args);
    std::vector<char*> envp = Pointers(envs);
    // The child's dup2 copies onto stdout and stderr lose the close-on-exec flag, so they survive
    // execve while these originals close.
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0 || log < 0) {
        mEnded = true;
        mExit = std::string("cannot open the output files: ") + std::strerror(errno);
        if (out >= 0) ::close(out);
        if (log >= 0) ::close(log);
        return;
    }
    const pid_t pid = ::fork();
    // A failed execve shows up as "exit 127" on a started process, not as a failed start. _exit
    // keeps the child from flushing stdio buffers copied from the parent.
    if (pid == 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::execve(argp[0], argp.data(), envp.data());
        ::_exit(127);
    }
    ::close(out);
    ::close(log);
    if (pid < 0) {
        mEnded = true;
        mExit = std::string("fork failed: ") + std::strerror(errno);
        return;
    }
    mPid = pid;
}

GameProcess::~GameProcess() {
    if (Started() && !mEnded) Kill();
}

// Once waited for, the pid may be given to another process, so mEnded must be set before anything
// could signal it again.
void GameProcess::Reaped(int status) {
    mEnded = true;
    mExit = StatusText(status);
}

bool GameProcess::Running() {
    if (!Started() || mEnded) return false;
    int status = 0;
    // WNOHANG returns 0 at once while the child still runs.
    const pid_t got = ::waitpid(mPid, &status, WNOHANG);
    if (got == mPid) Reaped(status);
    return !mEnded;
}

bool GameProcess::Stop() {
    if (!Running()) return false;
    ::kill(mPid, SIGSTOP);
    int status = 0;
    pid_t got;
    // WUNTRACED lets waitpid return for a stop as well as an end, so true means the freeze has
    // taken effect, not just that the signal was sent.
    do got = ::waitpid(mPid, &status, WUNTRACED);
    while (got < 0 && errno == EINTR);
    if (got == mPid && WIFSTOPPED(status)) return true;
    if (got == mPid) Reaped(status);
    return false;
}

bool GameProcess::Kill() {
    if (!Started() || mEnded) return false;
    // A process that ended meanwhile is a zombie until reaped: the pid is still ours.
    ::kill(mPid, SIGKILL);
    int status = 0;
    for (;;) {
        const pid_t got = ::waitpid(mPid, &status, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got == mPid && WIFSTOPPED(status)) continue;
        break;
    }
    Reaped(status);
    // The child may exit between the check above and the signal; its status then shows a normal
    // exit and the result is false. A frozen child dies from SIGKILL without being resumed.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int RunToEnd(const std::vector<std::string>& argv, std::string& out) {
    out.clear();
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    std::vector<std::string> args = argv;
    std::vector<char*> argp = Pointers(args);
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        if (devNull >= 0) ::dup2(devNull, STDERR_FILENO);
        ::execv(argp[0], argp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (devNull >= 0) ::close(devNull);
    if (pid < 0) {
        ::close(pipeFds[0]);
        return -1;
    }
    char buffer[8192];
    // Read to the end before waiting: a child that fills the pipe would block and never exit. The
    // end comes only when no write end is open, hence the parent closed its own.
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace brindlex::test
