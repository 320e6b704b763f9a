#pragma once
// The local Play Games stand-in's achievements list: a cream panel over every
// screen (its own panel depth, in front of every layer) with a row per
// achievement and a close button. A full-screen shade below it takes the
// touches meant for the screens behind. The back key closes it through
// ServiceHub::HandleBackKey.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "services/IPlayGames.h"

namespace engine {
class World;
}

namespace brindlex {

class PlayGamesOverlay : public engine::Component {
public:
    static constexpr const char* kObjectName = "PlayGamesAchievements";
    // Above the depth of any screen's panel.
    static constexpr int kPanelDepth = 10000;

    // Builds the list under the UI root's camera.
    static PlayGamesOverlay* Open(engine::World& world, const std::vector<PlayGamesAchievement>& list);

    // Removes the overlay (at the end of the frame) and runs onClosed once.
    void Close();
    bool Closing() const { return mClosing; }
    std::function<void()> onClosed;

private:
    void Build(const std::vector<PlayGamesAchievement>& list);

    bool mClosing = false;
};

}  // namespace brindlex
