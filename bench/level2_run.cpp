// Level 2 of the gameplay scene run headless for 10 minutes of game time with
// cars on every lane: both lanes' spawners keep three cars on the way, and an
// attendant serves each car that reaches a pump as the player does (steps
// up to the pump, picks up the nozzle, uses the fuel cap, holds the fill control until
// the pump stops by itself). Reports how many times faster than real time
// the game ran ("speedup"; the goal is at least 500 on one core).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "content/station/station.h"
#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/barrier.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/core/save_manager.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/refueling.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/levels/cut_scene.h"
#include "game/levels/level_1.h"
#include "game/player/player.h"

namespace {

constexpr double kGameSeconds = 600.0;

bool at_barrier(const game::Car& car) {
    for (auto& o : car.frontCrowd)
        if (o && o->get_component<game::Barrier>()) return true;
    return false;
}

// Serves one lane at a time, through the same calls the controls make.
class Attendant {
  public:
    explicit Attendant(content::StationParts parts)
        : served_per_lane(parts.lanes.size(), 0), m_parts(std::move(parts)) {}

    void frame() {
        keep_traffic();
        switch (m_step) {
        case Step::Idle:
            pick_lane();
            break;
        case Step::Picking:
            if (nozzle().used && nozzle().ready) {
                car()->fuelTank->Interact();
                m_step = Step::Inserting;
            }
            break;
        case Step::Inserting:
            if (panel().canFill && panel().interfaceGO->active_self()) {
                panel().Fill(true);
                m_step = Step::Filling;
            }
            break;
        case Step::Filling:
            if (!panel().canFill) {
                panel().Fill(false);
                ++served;
                ++served_per_lane[m_lane];
                m_step = Step::Paying;
            }
            break;
        case Step::Paying:
            if (!nozzle().used && nozzle().ready) m_step = Step::Idle;
            break;
        }
    }
    int served = 0;
    std::vector<int> served_per_lane;

  private:
    enum class Step { Idle, Picking, Inserting, Filling, Paying };

    void keep_traffic() {
        for (game::CarSpawner* s : m_parts.spawners)
            if (s->spawns.size() < 3) s->Spawn(eng::rnd::range(10.f, 30.f));
        // The stock is the player's business elsewhere (deliveries); keep it up.
        if (game::SaveManager::Instance().Gas() < 60.f) game::SaveManager::Instance().AddGas(140.f);
    }

    void pick_lane() {
        for (size_t i = 0; i < m_parts.lanes.size(); ++i) {
            size_t lane = (m_last + 1 + i) % m_parts.lanes.size();
            game::GasStation& g = *m_parts.lanes[lane];
            if (!g.currentCar || !at_barrier(*g.currentCar) ||
                !g.currentCar->fuelTank->game_object().active_self())
                continue;
            m_lane = m_last = lane;
            glm::vec3 slot = g.nozzle->slot->transform.position();
            m_parts.player->transform().set_position({slot.x - 3.f, 0.25f, slot.z + 0.4f});
            g.nozzle->Interact();
            m_step = Step::Picking;
            return;
        }
    }

    game::GasStation& lane() { return *m_parts.lanes[m_lane]; }
    game::FuelNozzle& nozzle() { return *lane().nozzle; }
    game::Car* car() { return lane().currentCar.get(); }
    game::Refueling& panel() { return *m_parts.refueling; }

    content::StationParts m_parts;
    Step m_step = Step::Idle;
    size_t m_lane = 0, m_last = 0;
};

void BM_Level2TenMinutes(benchmark::State& state) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "roadside-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    eng::set_data_dir(tmpl);
    for (auto _ : state) {
        state.PauseTiming();
        eng::Prefs::reopen();
        eng::Prefs::get().delete_all();
        eng::rnd::seed(12345);
        auto world = std::make_unique<eng::World>();
        content::register_scenes(*world);
        content::start(*world, 2);
        world->run_for(0.2);
        auto* level = world->find_any("Level2")->get_component<game::Level_1>();
        level->fuelNum = INT_MAX; // keep playing: the level would end (and stop time) after three cars
        level->startCutscene->get_component<game::CutScene>()->Skip();
        world->step(world->fixed_step);
        level->ok->on_click.invoke();
        Attendant attendant(content::station_parts());
        const int frames = static_cast<int>(kGameSeconds / world->fixed_step);
        state.ResumeTiming();

        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            attendant.frame();
            world->step(world->fixed_step);
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        state.counters["speedup"] = kGameSeconds / wall;
        state.counters["cars_served"] = attendant.served;
        for (size_t i = 0; i < attendant.served_per_lane.size(); ++i)
            state.counters[std::string("lane").append(std::to_string(i + 1))] = attendant.served_per_lane[i];
        state.counters["frames"] = frames;
        state.counters["frame_us"] = wall / frames * 1e6;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    eng::Prefs::close();
    eng::set_data_dir({});
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_Level2TenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
