#pragma once
// Placed on a screen layout: each time it is enabled (the screen is shown) the
// screen's music plays, so showing a screen switches to its music.

#include <cstdint>

#include "engine/Component.h"

namespace brindlex {

class Com_PlayMusic : public engine::Component {
public:
    explicit Com_PlayMusic(std::int32_t bgmId = 0) : mBgmId(bgmId) {}

    void RePlay();

    // The music id from the layout data.
    std::int32_t mBgmId;

protected:
    void OnEnable() override { RePlay(); }
};

}  // namespace brindlex
