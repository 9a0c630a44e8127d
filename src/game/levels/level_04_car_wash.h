// The car-wash level (level 4): cut-scenes and three stages, one per
// confirmed objective. Stage 0: the spray bottle and the dirty car; stage 1:
// the spray button, wash the car until it is clean; stage 2: the pump area
// and a car asking for 36 litres. Each finished stage reports UpdateData,
// which shows the next objective; the report after the last objective
// completes the level.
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

class FPSWasher;

class CarWash : public eng::Component, public ILevels, public LevelProgress {
  public:
    std::vector<eng::Ref<eng::GameObject>> totalCutscenes;
    eng::Ref<eng::GameObject> playerPosition;
    std::vector<std::string> objectives;
    int countCutscene = 0;
    eng::Ref<eng::ui::Button> ok;
    int objectiveCount = 0;
    bool washTime = false;
    int totalMissions = 0;
    int missionCount = 0;
    std::vector<eng::Ref<eng::GameObject>> footPrints;
    int footCount = 0;
    eng::Ref<CarSpawner> carSpawner;
    eng::Ref<eng::GameObject> carWashButton;
    eng::Ref<eng::GameObject> CarWashed;
    eng::Ref<eng::GameObject> garStation;
    eng::Ref<eng::GameObject> paint;
    bool check = false;
    eng::Ref<eng::GameObject> refuellingCamera;
    eng::Ref<Filler> filler;

    void UpdateData() override;
    void ActiveMainCamera(bool value) override;
    void UiAnims() override;
    void OnBeginDrag() override {}
    void OnDragEnd() override {}

    void UpdateCutScene();
    void TimeControOff(bool value);
    void Controls(bool value);
    void StartFilling();
    // The refuelling once the car is clean (while washing, the meter over the
    // spray button shows how clean it is).
    std::string progress_text() const override;

    void start() override;

  private:
    void AssignObject();
    void MainObjects();
    void play_cutscene(const char* line);
    eng::Routine waitControl(bool value);
};

} // namespace game
