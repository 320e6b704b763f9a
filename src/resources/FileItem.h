#pragma once
// One line of a content file list (path, version, MD5 of the unpacked
// content), the download state shared with the caller, and the keyed table
// the lists are held in.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/GEnums.h"

namespace brindlex {

struct FileItem {
    std::int64_t fileVer = 0;
    std::string fileMD5;
    std::string filePath;

    bool operator==(const FileItem&) const = default;
};

// The step's name, for logs and test messages.
const char* ToString(EDownLoadStep step);

// FileItems keyed by filePath, iterated in the order the keys were first
// added; replacing an entry keeps its place (the lists are written and
// downloaded in that order).
class FileItemDic {
public:
    bool Contains(const std::string& path) const { return mIndex.count(path) != 0; }
    const FileItem* Find(const std::string& path) const {
        const auto it = mIndex.find(path);
        return it == mIndex.end() ? nullptr : &mItems[it->second];
    }
    // False (nothing changed) when the path is already there.
    bool Add(const FileItem& item) {
        if (Contains(item.filePath)) return false;
        mIndex.emplace(item.filePath, mItems.size());
        mItems.push_back(item);
        return true;
    }
    void Set(const FileItem& item) {
        const auto it = mIndex.find(item.filePath);
        if (it == mIndex.end()) {
            Add(item);
        } else {
            mItems[it->second] = item;
        }
    }
    void Clear() {
        mItems.clear();
        mIndex.clear();
    }
    bool Empty() const { return mItems.empty(); }
    std::size_t Size() const { return mItems.size(); }
    const std::vector<FileItem>& Items() const { return mItems; }

private:
    std::vector<FileItem> mItems;
    std::unordered_map<std::string, std::size_t> mIndex;
};

}  // namespace brindlex
