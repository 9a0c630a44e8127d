// Plays level 6, the timed refuelling level: confirming the objective starts the level timer
// and sends cars down every lane, each asking for 15 to 22 litres. The level
// is won on report number totalFuellers + 1, and fails when the timer runs out
// (a fill ended before that still counts once its sale reports).
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/path/waypoint_path.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "game/gameplay/counted_refill.h"
#include "game/gameplay/ilevels.h"
#include "game/hud/level_progress.h"

namespace game {

class CarSpawner;
class Filler;

class MultipleFuel : public eng::Component, public ILevels, public LevelProgress, public CountedRefill {
  public:
    eng::Ref<eng::GameObject> playerPosition;
    eng::Ref<eng::ui::Button> ok;
    std::string objective;
    std::vector<eng::Ref<CarSpawner>> carSpawner;               // one per lane
    std::vector<eng::Ref<eng::path::WaypointPath>> pathManager; // same index as carSpawner
    bool timedFuel = false;
    int totalFuellers = 0;
    int fuellerCount = 0;
    std::vector<int> spawnings; // cars per lane, same index as carSpawner
    eng::Ref<eng::GameObject> refuellingCamera;
    eng::Ref<Filler> filler;

    void UpdateData() override;
    void ActiveMainCamera(bool value) override;
    void UiAnims() override;
    void OnBeginDrag() override {}
    void OnDragEnd() override {}
    // "Cars 1/3 - pump 2: stand on the yellow footprints": the count (the level is
    // won on report totalFuellers + 1) and the next step where a car waits.
    std::string progress_text() const override;
    std::string count_text() const override;

    void Updatespawners();
    void Controls(bool value);
    void TimeControOff(bool value);
    void StartFilling() override;
    // Whether a lane's fill has ended and its sale has not reported yet.
    bool sale_pending() const;

    void awake() override;
    void start() override;
    // A result panel shows alone: the level clock, kept above the gameplay
    // layer (in view through a refuelling), goes while one is up.
    void update() override;

  private:
    eng::Routine waitControl(bool value);
    bool m_clock_hidden = false;
};

} // namespace game
