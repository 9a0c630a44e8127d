#include "game/levels/waiting_lane_markers.h"

#include "engine/graphics/markers.h"
#include "game/actors/car.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"

namespace game {

bool WaitingLaneMarkers::waiting(const GasStation& lane) {
    const Car* car = lane.currentCar.get();
    const CarTank* cap = car ? car->fuelTank.get() : nullptr;
    return cap && cap->game_object().active_in_hierarchy();
}

void WaitingLaneMarkers::on_enable() {
    if (standsInFor) standsInFor->set_active(false);
}

void WaitingLaneMarkers::on_disable() {
    if (standsInFor) standsInFor->set_active(true);
}

void WaitingLaneMarkers::update() {
    // The lane whose nozzle is out of its holder (in the hand or in a car), if any.
    int held = -1;
    for (size_t i = 0; i < lanes.size(); ++i)
        if (lanes[i] && lanes[i]->nozzle && lanes[i]->nozzle->used) held = static_cast<int>(i);
    for (size_t i = 0; i < markers.size() && i < lanes.size(); ++i) {
        eng::GameObject* marker = markers[i].get();
        GasStation* lane = lanes[i].get();
        const bool lane_waits = lane && waiting(*lane);
        const bool mine = held == static_cast<int>(i);
        // In the car the nozzle needs nothing more: no marker while it fills.
        const FuelNozzle* n = mine ? lane->nozzle.get() : nullptr;
        const bool in_hand = n && n->ready && n->nozzleInHand && n->nozzleInHand->active_in_hierarchy();
        const bool show = marker && lane_waits && (held < 0 || in_hand);
        if (marker) {
            if (auto* m = marker->get_component<eng::ScreenMarker>(); m && show) {
                eng::GameObject* goal = mine ? &lane->currentCar->fuelTank->game_object()
                                             : (lane->nozzle ? &lane->nozzle->game_object() : nullptr);
                if (m->target.get() != goal) m->target = goal;
            }
            if (marker->active_self() != show) marker->set_active(show);
        }
        if (i < standSpots.size() && standSpots[i]) {
            const bool spot = lane_waits && held < 0;
            if (standSpots[i]->active_self() != spot) standSpots[i]->set_active(spot);
        }
    }
}

} // namespace game
