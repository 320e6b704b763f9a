/*
 * Maps a download step to a fixed string that the caller must not free.
 */
#include "resources/FileItem.h"

namespace brindlex {

const char* ToString(EDownLoadStep step) {
    // Without a default case, compilers that check enum switches can warn about a step that has no
    // name here.
    switch (step) {
        case EDownLoadStep::SomeError: return "SomeError";
        case EDownLoadStep::WriteProcError: return "WriteProcError";
        case EDownLoadStep::NeedNewVersion: return "NeedNewVersion";
        case EDownLoadStep::VersionOk: return "VersionOk";
        case EDownLoadStep::GetListOver: return "GetListOver";
        case EDownLoadStep::DownloadOver: return "DownloadOver";
        case EDownLoadStep::ResMagDLOver: return "ResMagDLOver";
        case EDownLoadStep::EnterGame: return "EnterGame";
        case EDownLoadStep::SvrListOk: return "SvrListOk";
    }
    // Reached for a value with no case above.
    return "?";
}

}  // namespace brindlex
