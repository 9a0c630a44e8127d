/*
 * Turns trigger contacts into events and, at a barrier, into an arrival at a station. onEnter
 * fires before the car is checked, so a detector without a car still reports what it meets. Enter
 * and exit apply the same ignoreTag test, so an ignored object raises neither event.
 */
#include "game/actors/front_detection.h"

#include "engine/physics/collider.h"
#include "game/actors/barrier.h"
#include "game/actors/car.h"
#include "game/actors/pasenger_spawner.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/gas_station.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/timer.h"

namespace game {

void FrontDetection::on_trigger_enter(eng::Collider& other) {
    eng::GameObject& obj = other.game_object();
    if (obj.tag == ignoreTag) return;
    onEnter.invoke(&obj);
    Car* c = car.get();
    if (!c) return;
    c->otherTrig = &obj;
    if (obj.get_component<Barrier>()) {
        GameManager* gm = GameManager::instance.get();
        // Story mode announces the car to the one shared station; other modes take the station
        // above the barrier, so the lane decides.
        if (gm && gm->modesUpdates == modesUpdate::StoryMode) {
            GasStation::instance->CarArrived(c);
        } else if (GasStation* station = obj.get_component_in_parent<GasStation>()) {
            station->CarArrived(c);
            c->fuelTank->gasStation = station;
            if (c->timeLevel && c->timer) c->timer->game_object().set_active(true);
        }
    }
    // The passenger stop: a bus lets its passengers out.
    if (obj.tag == "pass" && c->passengers && c->pasenger_Spawner) c->pasenger_Spawner->Spawn_Pass();
}

void FrontDetection::on_trigger_exit(eng::Collider& other) {
    eng::GameObject& obj = other.game_object();
    if (obj.tag == ignoreTag) return;
    onExit.invoke(&obj);
}

} // namespace game
