#pragma once
// The local Play Games stand-in's achievements list: a cream plate over every
// screen with a row per achievement (ticked when completed) and a close
// button; the back key closes it too.

#include <vector>

#include "services/IPlayGames.h"
#include "services/ServiceOverlay.h"

namespace brindlex {

class PlayGamesOverlay : public ServiceOverlay {
public:
    static constexpr const char* kObjectName = "PlayGamesAchievements";

    // Fills the rows and shows the list.
    void ShowList(const std::vector<PlayGamesAchievement>& list);
    void Close();

    engine::SceneObject* CloseButton() const { return mClose; }
    engine::SceneObject* Rows() const { return mRows; }
    const engine::Label* CountLabel() const { return mCount; }

protected:
    void Build() override;

private:
    engine::SceneObject* mRows = nullptr;
    engine::SceneObject* mClose = nullptr;
    engine::Label* mCount = nullptr;
};

}  // namespace brindlex
