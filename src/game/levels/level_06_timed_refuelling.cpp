#include "game/levels/level_06_timed_refuelling.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/filler.h"
#include "game/equipment/fuel_supply_context.h"
#include "game/equipment/gas_station.h"
#include "game/gameplay/time_script.h"
#include "game/levels/scenario_steps.h"

namespace game {

using namespace delivery;

void MultipleFuel::awake() {
    eng::Ref<MultipleFuel> self = this;
    ok->on_click.add_listener([self] {
        if (!self) return;
        set_active(hud().objectivesPopUp, false);
        scenario::set_controls(true);
        self->Updatespawners();
    });
}

void MultipleFuel::start() {
    scenario::place_player(*playerPosition, false);
    scenario::show_objective(objective);
    scenario::set_controls(false);
}

void MultipleFuel::Updatespawners() {
    for (size_t i = 0; i < carSpawner.size(); ++i) {
        if (!carSpawner[i]) {
            eng::log::error("MultipleFuel: lane " + std::to_string(i) + " has no car spawner");
            continue;
        }
        CarSpawner& spawner = *carSpawner[i];
        if (i < pathManager.size())
            spawner.pathManager = pathManager[i];
        else
            eng::log::error("MultipleFuel: lane " + std::to_string(i) + " has no path");
        if (TimeScript* timer = get_component<TimeScript>()) timer->set_enabled(true);
        const int cars = i < spawnings.size() ? spawnings[i] : 0;
        for (int k = 0; k < cars; ++k)
            spawner.Spawn(static_cast<float>(eng::rnd::range(15, 23)));
    }
}

void MultipleFuel::UpdateData() {
    if (!timedFuel) return;
    // The test comes first: report number totalFuellers + 1 completes.
    if (fuellerCount >= totalFuellers)
        scenario::request_completion();
    else
        fuellerCount += 1;
}

std::string MultipleFuel::progress_text() const {
    std::string out = "Cars " + std::to_string(fuellerCount) + "/" + std::to_string(totalFuellers + 1);
    // Where a car waits now, by its lane's number ("Lane2" is pump 2).
    std::vector<std::string> lanes;
    for (GasStation* lane : eng::world().find_objects_of_type<GasStation>()) {
        const Car* car = lane->currentCar.get();
        const CarTank* cap = car ? car->fuelTank.get() : nullptr;
        const std::string& name = lane->game_object().name;
        if (cap && cap->game_object().active_in_hierarchy() && name.rfind("Lane", 0) == 0)
            lanes.push_back(name.substr(4));
    }
    std::sort(lanes.begin(), lanes.end());
    std::string waiting;
    for (const std::string& n : lanes)
        waiting += (waiting.empty() ? "" : ", ") + n;
    if (!waiting.empty()) out += (lanes.size() > 1 ? " - waiting at pumps " : " - waiting at pump ") + waiting;
    return out;
}

void MultipleFuel::ActiveMainCamera(bool value) {
    set_active(refuellingCamera, value);
    hud().CloseMarket();
}

void MultipleFuel::UiAnims() {
    throw NotImplemented("MultipleFuel.UiAnims: the method or operation is not implemented.");
}

void MultipleFuel::Controls(bool value) {
    scenario::set_controls(value);
}

void MultipleFuel::TimeControOff(bool value) {
    start_routine(waitControl(value));
}

eng::Routine MultipleFuel::waitControl(bool value) {
    co_await eng::wait_seconds(1.f);
    scenario::set_controls(value);
}

void MultipleFuel::StartFilling() {
    filler->Fill();
}

} // namespace game
