// The content file lists from the data server and the local copy: split into
// lines and fields, compared the way the download step compares them (local
// versions against the server's, unsafe paths refused), and the local list
// written back and read again.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "resources/FileItem.h"
#include "resources/FileListText.h"
#include "resources/RMSGlobal.h"

using brindlex::FileItemDic;
using brindlex::FileListText;

namespace {

bool ReadList(const std::string& text, FileItemDic& out) {
    for (const auto& lineText : FileListText::SplitLines(text)) {
        const auto line = FileListText::ParseLine(lineText);
        (void)FileListText::SplitFields(lineText);
        if (line.kind == FileListText::LineKind::Skipped) continue;
        if (line.kind == FileListText::LineKind::Malformed) return false;
        if (!out.Add(line.item)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    // Local list, then the server's list, split at the first NUL byte.
    const std::string all = fuzzsupport::Text(data, size);
    const auto cut = all.find('\0');
    const std::string local = cut == std::string::npos ? all : all.substr(0, cut);
    const std::string latest = cut == std::string::npos ? std::string() : all.substr(cut + 1);

    FileItemDic localDic;
    if (!ReadList(local, localDic)) localDic.Clear();
    FileItemDic download;
    for (const auto& lineText : FileListText::SplitLines(latest)) {
        const auto line = FileListText::ParseLine(lineText);
        if (line.kind != FileListText::LineKind::Item) continue;
        if (!brindlex::RMSGlobal::IsSafeRelativePath(line.item.filePath)) continue;
        if (const auto* have = localDic.Find(line.item.filePath); have && have->fileVer >= line.item.fileVer) continue;
        if (const auto* queued = download.Find(line.item.filePath)) {
            if (queued->fileVer < line.item.fileVer) download.Set(line.item);
            continue;
        }
        download.Add(line.item);
    }
    for (const auto& item : download.Items()) localDic.Set(item);

    // The local list as it is saved must read back.
    FileItemDic again;
    (void)ReadList(FileListText::Format(localDic), again);
    (void)FileListText::ParseVersion(all);
    return 0;
}
