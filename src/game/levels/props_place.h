// The prop-placing scenario: the player carries props to their places; with
// `propsPick` set every placement is a mission, and the placement after the
// `totalMissions`-th completes the level.
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "game/gameplay/ilevels.h"

namespace game {

class PropsPlace : public eng::Component, public ILevels {
  public:
    std::vector<std::string> objectives;
    int missionCounter = 0;
    int totalMissions = 0;
    bool propsPick = false;
    eng::Ref<eng::ui::Button> ok;
    eng::Ref<eng::GameObject> playerPosition;

    void UpdateData() override;
    void ActiveMainCamera(bool value) override;
    void UiAnims() override {}
    void OnBeginDrag() override {}
    void OnDragEnd() override {}

    void enable_Objective();
    void Controls(bool value);

    void start() override;
};

} // namespace game
