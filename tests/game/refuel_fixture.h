// The gameplay scene at level 2 (the station's first refuelling level) on a
// fresh data folder, with helpers that bring a car to pump 1 and drive the
// nozzle and the refuelling panel the way the player does.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "content/station/station.h"
#include "core_test_support.h"
#include "engine/input.h"
#include "game/actors/barrier.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/core/player_progress_manager.h"
#include "game/core/save_manager.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/refueling.h"
#include "game/levels/level_02_first_refuelling.h"
#include "game/player/player.h"

namespace refuel_test {

class StationScene : public game_test::GameplayScene {
  protected:
    void SetUp() override {
        game_test::GameplayScene::SetUp();
        start_level(2);
        parts = content::station_parts();
        ASSERT_GE(parts.lanes.size(), 2u);
        ASSERT_TRUE(parts.refueling);
        stand_at_pump();
        level().fuelNum = 100; // the level must not end (and stop time) during a test
    }

    // On pump 1's island, west of the pump: within the hose's reach. The
    // level's walk-in triggers are switched off so that only the test sends cars.
    void stand_at_pump() {
        for (const char* t : {"SpawnTrigger1", "SpawnTrigger2"})
            find(t)->set_active(false);
        game::Player::Instance->transform().set_position({-4.f, 0.25f, -1.6f});
        run_until([] { return false; }, 0.1);
    }

    game::GasStation& lane(int i = 0) { return *parts.lanes[static_cast<size_t>(i)]; }
    game::CarSpawner& spawner(int i = 0) { return *parts.spawners[static_cast<size_t>(i)]; }
    game::FuelNozzle& nozzle(int i = 0) { return *lane(i).nozzle; }
    game::Refueling& panel() { return *parts.refueling; }
    game::Level_1& level() { return *find("Level2")->get_component<game::Level_1>(); }
    int cash() { return dm().GetCash(); }
    float stock() { return game::SaveManager::Instance().Gas(); }

    // Runs frames until `done` holds; false after `seconds` of game time.
    bool run_until(const std::function<bool()>& done, double seconds = 30.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            w().step(w().fixed_step);
        }
        return done();
    }

    static bool at_barrier(const game::Car& car) {
        for (auto& o : car.frontCrowd)
            if (o && o->get_component<game::Barrier>()) return true;
        return false;
    }

    // Sends a car with `demand` litres to pump `i` and waits until it stands at the barrier.
    game::Car& car_at_pump(float demand, int i = 0) {
        spawner(i).Spawn(demand);
        game::Car* car = spawner(i).spawns.back()->get_component<game::Car>();
        EXPECT_TRUE(run_until([&] { return at_barrier(*car); }, 40.0)) << "the car never reached the barrier";
        return *car;
    }

    // Picks the nozzle up and waits until it is in the hand.
    void pick_up(int i = 0) {
        nozzle(i).Interact();
        EXPECT_TRUE(run_until([&] { return nozzle(i).used && nozzle(i).ready; }, 2.0));
    }

    // Lets the double-press guard after the nozzle reached the hand run out,
    // so the next E on it hangs it up.
    void wait_out_double_press() {
        run_until([] { return false; }, game::FuelNozzle::kDoublePressGuard + 0.05);
    }

    // Uses the car's cap with the nozzle in hand and waits until the panel is open.
    void insert(game::Car& car) {
        car.fuelTank->Interact();
        EXPECT_TRUE(run_until([&] { return panel().canFill && panel().interfaceGO->active_self(); }, 2.0));
    }

    // Holds the fill control until `litres` are pumped (or the refuelling ends).
    void pump_to(float litres) {
        panel().Fill(true);
        run_until([&] { return panel().currentFuel >= litres || !panel().canFill; }, 120.0);
    }

    content::StationParts parts;
};

} // namespace refuel_test
