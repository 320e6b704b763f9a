/*
 * Reports file activity in a set of folders through one non-blocking inotify descriptor. The
 * constructor records which watch descriptor stands for which folder; Wait sleeps in poll, then
 * empties the kernel's queue and turns each record back into a folder and file name.
 */
#include "crash/FolderWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

namespace brindlex::test {

bool FolderWatch::Event::Opened() const { return (mask & IN_OPEN) != 0; }
bool FolderWatch::Event::ClosedAfterWrite() const { return (mask & IN_CLOSE_WRITE) != 0; }
bool FolderWatch::Event::MovedIn() const { return (mask & IN_MOVED_TO) != 0; }

FolderWatch::FolderWatch(const std::vector<std::string>& folders) : mWanted(folders.size()) {
    mFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (mFd < 0) return;
    for (const auto& folder : folders) {
        const int wd = ::inotify_add_watch(mFd, folder.c_str(),
                                           IN_CREATE | IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                               IN_MOVED_TO | IN_DELETE);
        // A folder given twice yields the same descriptor, so the map stays smaller than mWanted
        // and Ok() is false.
        if (wd >= 0) mFolders[wd] = folder;
    }
}

FolderWatch::~FolderWatch() {
    if (mFd >= 0) ::close(mFd);
}

std::vector<FolderWatch::Event> FolderWatch::Wait(int timeoutMs) {
    std::vector<Event> events;
    if (mFd < 0) return events;
    pollfd p{mFd, POLLIN, 0};
    int ready;
    do ready = ::poll(&p, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready <= 0) return events;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(mFd, buffer, sizeof buffer);
        // With IN_NONBLOCK an empty queue makes read fail instead of block, which ends the loop.
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            const auto folder = mFolders.find(e->wd);
            // Records without a name concern the watched folder itself and are dropped.
            if (folder != mFolders.end() && e->len > 0) events.push_back({folder->second, e->name, e->mask});
            // Records vary in length: len counts the name with its padding.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    return events;
}

void FolderWatch::Drain() {
    while (!Wait(0).empty()) {
    }
}

}  // namespace brindlex::test
