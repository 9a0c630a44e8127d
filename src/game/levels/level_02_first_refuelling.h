// Plays level 2, the first refuelling level: after the opening cut-scene the
// objective pops up; confirming it sends the first car to the pump; walking
// into the forecourt's spawn triggers sends more; `fuelNum` counted
// refuellings complete the level. A player who reaches the pump another way
// still gets every car: a counted refuelling with no other car on its way
// sends the next one. No more than `fuelNum` cars are sent.
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "game/gameplay/ilevels.h"
#include "game/hud/level_progress.h"

namespace game {

class CarSpawner;
class Filler;

class Level_1 : public eng::Component, public ILevels, public LevelProgress {
  public:
    std::vector<float> fuelLiter; // each car asks for one of these, at random
    eng::Ref<CarSpawner> carSpawner;
    eng::Ref<eng::GameObject> playerPosition;
    eng::Ref<eng::GameObject> startCutscene;
    std::string text; // the objective
    eng::Ref<eng::ui::Button> ok;
    eng::Ref<eng::GameObject> footPrinters;
    bool fuelUpdate = false;
    int count = 0;
    int fuelNum = 0;
    eng::Ref<eng::GameObject> pointHud;
    eng::Ref<eng::GameObject> refuelingCamera;
    eng::Ref<Filler> filler;

    void UpdateData() override;
    void ActiveMainCamera(bool value) override;
    void UiAnims() override;
    void OnBeginDrag() override {}
    void OnDragEnd() override {}
    // "Cars 1/3": refuellings counted of fuelNum.
    std::string progress_text() const override;

    void DeactiveControl(bool value);
    void TimeControOff(bool value);
    void StartFilling();
    void ActivePoint();
    void SpawnCars();

    void start() override;

  private:
    int m_carsSent = 0;
    eng::Routine EObjective();
    eng::Routine waitControl(bool value);
};

} // namespace game
