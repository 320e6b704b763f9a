#pragma once
// inotify on a few folders: what was created, opened, written and renamed in
// them, as it happens, so that a test can act inside the moment a file is
// being written.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace brindlex::test {

class FolderWatch {
public:
    struct Event {
        std::string folder;
        std::string name;
        std::uint32_t mask = 0;
        bool Opened() const;           // opened, for writing or reading
        bool ClosedAfterWrite() const;  // closed after a write (the data is in)
        bool MovedIn() const;          // renamed to this name
    };

    // The folders must exist.
    explicit FolderWatch(const std::vector<std::string>& folders);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool Ok() const { return mFd >= 0 && mFolders.size() == mWanted; }
    // The events that came within `timeoutMs` (those already waiting at once).
    std::vector<Event> Wait(int timeoutMs);
    // Forgets the events still queued.
    void Drain();

private:
    int mFd = -1;
    std::size_t mWanted = 0;
    std::map<int, std::string> mFolders;
};

}  // namespace brindlex::test
