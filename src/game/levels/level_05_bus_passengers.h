// Level 5, the bus passengers level: a bus stops at the station, its
// passengers get out one by one and queue at the shop counter, each asking
// for a product; every served passenger who leaves is counted, and the
// joystick rests for 18 seconds while they walk away. The objective pop-up
// holds the game almost still until OK.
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

class Bus_Pasengers : public eng::Component, public ILevels, public LevelProgress {
  public:
    eng::Ref<eng::GameObject> playerPosition;
    eng::Ref<CarSpawner> carSpawner;
    bool passengerOut = false;
    int missionCounter = 0;
    int totalMissions = 0;
    std::vector<std::string> objectives;
    bool passengers = false;
    eng::Ref<eng::ui::Button> ok;
    eng::Ref<eng::ui::Button> Refuse;
    eng::Ref<eng::ui::Button> Get_Product;
    eng::Ref<eng::GameObject> MissingProduct_Chips;
    std::vector<eng::Ref<eng::GameObject>> allHudNavs;
    eng::Ref<eng::GameObject> refuellingCamera;
    eng::Ref<Filler> filler;
    eng::Ref<eng::GameObject> joyStick;

    // How slowly the game runs while the objective waits for OK.
    static constexpr float kObjectivePause = 0.000001f;

    void UpdateData() override;
    void ActiveMainCamera(bool value) override;
    void UiAnims() override {}
    void OnBeginDrag() override {}
    void OnDragEnd() override {}
    // "Passengers 1/3": every served passenger, from the moment their
    // product is on the scale, the winning one too (3/3 shows until the
    // result panel).
    std::string progress_text() const override;

    void Controls(bool value);
    void TimeControOff(bool value);
    void StartFilling();
    void ActiveHuds();

    void start() override;
    void update() override;

  private:
    eng::Ref<eng::GameObject> m_sold; // the last product seen on the scale
    bool m_selling = false;           // a sale on the scale, its passenger not yet gone
    double m_restEnds = 0.0;          // scaled time the walking rest after a sale ends (0: none)
    int m_served = 0;                 // passengers served: missionCounter, and the one who completes
    eng::Routine enable_Objective();
    eng::Routine waitCall();
    eng::Routine waitControl(bool value);
    void refuse();
    void get_product();
};

} // namespace game
