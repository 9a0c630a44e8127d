// The walk-in customers scenario: it places the player, shows the objective,
// and on OK starts the station's passenger spawner, whose customers walk in
// one by one. The scenario counts nothing itself: the spawner's own mission
// count decides when the level is won.
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "game/gameplay/ilevels.h"

namespace game {

class CarSpawner;
class Filler;
class pasenger_Spawner;

class Level_14 : public eng::Component, public ILevels {
  public:
    eng::Ref<eng::GameObject> playerPosition;
    eng::Ref<CarSpawner> carSpawner;
    bool passengerOut = false;
    int missionCounter = 0;
    std::vector<std::string> objectives;
    bool passengers = false;
    eng::Ref<eng::ui::Button> ok;
    std::vector<eng::Ref<eng::GameObject>> allHudNavs;
    eng::Ref<eng::GameObject> refuellingCamera;
    eng::Ref<Filler> filler;
    eng::Ref<game::pasenger_Spawner> pasenger_Spawner;

    void UpdateData() override {}
    void ActiveMainCamera(bool value) override;
    void UiAnims() override {}
    void OnBeginDrag() override {}
    void OnDragEnd() override {}

    void Controls(bool value);
    void TimeControOff(bool value);
    void StartFilling();
    void ActiveHuds();

    void start() override;

  private:
    eng::Routine waitControl(bool value);
};

} // namespace game
