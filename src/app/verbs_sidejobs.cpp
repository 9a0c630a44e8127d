// The side jobs' fields of the console's `state` snapshot: the car wash, the
// litter, the power boxes and the station lights, the gun and the robbers.
// The tools are driven through their HUD buttons (`press`/`release`
// HUD/controls/carWashButton/sprayButton, .../lightRestoreButton,
// .../gunShotButton) or their virtual keys (`key X|N|M down|up`).
#include <string>

#include "app/console.h"
#include "content/sidejobs/power_box.h"
#include "content/sidejobs/sidejob_kit.h"
#include "engine/graphics/light.h"
#include "engine/graphics/sky.h"
#include "engine/world.h"
#include "game/actors/robber.h"
#include "game/equipment/circuit_lamps.h"
#include "game/equipment/dirty_car.h"
#include "game/equipment/electric_station.h"
#include "game/equipment/fps_washer.h"
#include "game/equipment/gun.h"
#include "game/equipment/light_flicker.h"
#include "game/equipment/light_restorer.h"
#include "game/equipment/trash.h"
#include "game/gameplay/game_manager.h"
#include "game/levels/level_04_car_wash.h"
#include "game/levels/level_10_power_cut.h"
#include "game/levels/level_12_robbers.h"

namespace app {
namespace {

// Finds a T on the object that holds the current level, or null when the manager, the level or the
// component is missing. The callers below use a non-null result as the sign that their job's level
// is the current one.
template <class T> T* on_current_level() {
    auto* gm = game::GameManager::instance.get();
    eng::Component* level = gm ? gm->currentLevel.component() : nullptr;
    return level ? level->get_component<T>() : nullptr;
}

// The whole section is null when the world has no washer. With a washer present, the kit and the
// car are each looked up separately and may still be missing.
Json wash_state() {
    auto* washer = eng::world().find_object_of_type<game::FPSWasher>(true);
    if (!washer) return nullptr;
    Json j;
    j["percentage"] = washer->percentage();
    j["held"] = washer->check;
    j["spraying"] = washer->spray;
    j["clean"] = washer->active;
    // This reads the jet's own switch, while the button and the car below are tested through their
    // parents as well, so the jet can read true under a parent that is switched off.
    j["jet"] = washer->fpsWaterWash && washer->fpsWaterWash->active_self();
    j["text"] = washer->washed ? Json(washer->washed->text) : Json(nullptr);
    auto* kit = eng::world().find_object_of_type<content::SideJobKit>(true);
    j["spray_button"] = kit && kit->sprayGroup && kit->sprayGroup->active_in_hierarchy();
    auto* car = eng::world().find_object_of_type<game::DirtyCar>(true);
    // Null means there is no car to count on, and 0 means a car with no spots left; a script
    // waiting for the end of the wash should test for 0.
    j["spots_left"] = car ? Json(car->spots_left()) : Json(nullptr);
    j["car_shown"] = car && car->game_object().active_in_hierarchy();
    j["dirty_share"] = car ? Json(car->dirty_share()) : Json(nullptr);
    // These three keys exist while CarWash is on the current level and are left out otherwise, so
    // check that they are present before comparing them.
    if (auto* level = on_current_level<game::CarWash>()) {
        j["stage"] = level->footCount;
        j["missionCount"] = level->missionCount;
        j["cutscenes_played"] = level->countCutscene;
    }
    return j;
}

// Unlike the wash, restore and gun sections this one is an object even when nothing is found: left
// and placed are then null and pieces is empty.
Json litter_state() {
    auto* clones = game::TrashClones::Instance.get();
    Json j;
    j["left"] = clones ? Json(clones->pieces_left()) : Json(nullptr);
    j["placed"] = clones ? Json(clones->Clones.size()) : Json(nullptr);
    Json pieces = Json::array();
    // This search uses the default argument, whereas the kit below is searched for with true, so
    // the number of names here need not equal left or placed.
    for (auto* w : eng::world().find_objects_of_type<game::Wastes>())
        pieces.push_back(w->game_object().name);
    j["pieces"] = pieces;
    auto* kit = eng::world().find_object_of_type<content::SideJobKit>(true);
    j["bin_in_hand"] = kit && kit->binInHand && kit->binInHand->active_in_hierarchy();
    return j;
}

Json restore_state() {
    auto* restorer = eng::world().find_object_of_type<game::LightRestorer>(true);
    if (!restorer) return nullptr;
    Json j;
    j["enabled"] = restorer->enabled();
    j["progress"] = restorer->progress();
    j["filled"] = restorer->filled;
    j["text"] = restorer->precentage ? Json(restorer->precentage->text) : Json(nullptr);
    // True when the restorer's last recorded hit landed on an object carrying an ElectricStation.
    // No hit, a hit without an object and a hit on something else all give false.
    j["on_box"] = restorer->hit && restorer->hit->game_object &&
                  restorer->hit->game_object->get_component<game::ElectricStation>() != nullptr;
    Json boxes = Json::array();
    // A box is named after the parent of its lamps object, with an empty name if there is no
    // parent. Open is read from whether that lamps object is active, independently of restored.
    for (auto* c : eng::world().find_objects_of_type<game::CircuitLamps>(true))
        boxes.push_back({{"box", c->game_object().parent() ? c->game_object().parent()->name : ""},
                         {"open", c->game_object().active_in_hierarchy()},
                         {"restored", c->restored}});
    j["boxes"] = boxes;
    if (auto* level = on_current_level<game::LightGone>()) j["missionCOunt"] = level->missionCOunt;
    return j;
}

// night is reported in any case; the remaining keys appear when a LightFlickers is found.
Json lights_state() {
    Json j;
    j["night"] = eng::world().service<eng::Sky>().is_night();
    // The current level's own LightFlickers takes precedence, and the world-wide search is a
    // fallback for when the level has none.
    auto* flickers = on_current_level<game::LightFlickers>();
    if (!flickers) flickers = eng::world().find_object_of_type<game::LightFlickers>();
    if (flickers) {
        j["flickering"] = flickers->startFlickring;
        j["cycle"] = flickers->flickers;
        j["last_delay"] = flickers->timeDelay;
        Json lamps = Json::array();
        int lit = 0;
        for (auto& l : flickers->allLights) {
            // An empty slot stays in the list as an unlit lamp with a blank name and intensity 0,
            // which keeps the positions equal to those in allLights. With four slots, one empty
            // and one dark, lamps has four entries and lit is 2.
            const bool on = l && l->lit();
            lit += on ? 1 : 0;
            lamps.push_back({{"name", l ? l->game_object().name : ""},
                             {"on", on},
                             {"intensity", l ? l->intensity : 0.f}});
        }
        j["lamps"] = lamps;
        j["lit"] = lit;
    }
    return j;
}

Json gun_state() {
    auto* shooter = eng::world().find_object_of_type<game::Gun_Shot>(true);
    if (!shooter) return nullptr;
    Json j;
    // Both conditions are needed: the component can be enabled on an inactive object, or disabled
    // on an active one.
    j["in_hand"] = shooter->enabled() && shooter->game_object().active_in_hierarchy();
    j["shots"] = shooter->shotCount;
    j["cooling"] = shooter->shot;
    j["reload_sign"] = shooter->reloadSign && shooter->reloadSign->active_in_hierarchy();
    // A static count that does not depend on this gun or on the current level, so it is given
    // outside the robbers' level too, where stage and completing are absent.
    j["robbers_left"] = game::Robber::robbers_left();
    if (auto* level = on_current_level<game::Robbers_Levels>()) {
        j["stage"] = level->countMission;
        j["completing"] = level->completing();
    }
    return j;
}

} // namespace

// Each section is registered under its own name and copes with its objects being absent, so the
// order of these calls carries no dependency between them.
void register_sidejobs_verbs() {
    Console::add_state("wash", wash_state);
    Console::add_state("litter", litter_state);
    Console::add_state("restore", restore_state);
    Console::add_state("lights", lights_state);
    Console::add_state("gun", gun_state);
}

} // namespace app
