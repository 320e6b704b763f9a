/*
 * Describes how a video ended in one line of text, such as "shown, closed early, watched 12.0 of
 * 30.0 s".
 */
#include <cstdio>

#include "services/IRewardedVideo.h"

namespace brindlex {

std::string AdClosedArgs::ToString() const {
    if (!shown) return "not shown: " + (reason.empty() ? std::string("no video loaded") : reason);
    char text[96];
    std::snprintf(text, sizeof text, "shown, %s, watched %.1f of %.1f s", rewarded ? "rewarded" : "closed early",
                  watchedSeconds, videoSeconds);
    return text;
}

}  // namespace brindlex
