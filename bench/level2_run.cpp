// Level 2 of the gameplay scene run headless for 10 minutes of game time with
// cars on every lane: each lane's spawner keeps the given number of cars on
// the way (3, and 30 for a crowded station), and an attendant serves each car
// that reaches a pump as the player does (steps up to the pump, picks up the
// nozzle, uses the fuel cap, holds the fill control until the pump stops by
// itself). Reports how many times faster than real time the game ran
// ("speedup"; the goal is at least 2000 on one core with 3 cars a lane) and
// the time of a frame ("frame_us"; one more car should cost at most 0.5 us).
// "fingerprint" hashes the final cash, stock and every object's placement:
// a change to the runtime that keeps the game frame for frame the same leaves
// it as it was; one that changes a placement (a wheel turned by the distance
// driven rather than by its rpm) changes it, and says why in its commit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cstdint>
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
#include "game/levels/level_02_first_refuelling.h"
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
    Attendant(content::StationParts parts, int cars_per_lane)
        : served_per_lane(parts.lanes.size(), 0), m_parts(std::move(parts)), m_cars(cars_per_lane) {}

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
            if (s->spawns.size() < size_t(m_cars)) s->Spawn(eng::rnd::range(10.f, 30.f));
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
    int m_cars;
    Step m_step = Step::Idle;
    size_t m_lane = 0, m_last = 0;
};

// Lets a lane's spawner keep `cars` on the way: more spawn points further back
// along the road, spaced like the last two.
void make_room(game::CarSpawner& spawner, int cars) {
    auto& points = spawner.spawnPoints;
    spawner.maxSpawns = std::max(spawner.maxSpawns, cars);
    if (points.size() < 2) return;
    while (points.size() < size_t(cars)) {
        const glm::vec3 last = points.back()->transform.position();
        const glm::vec3 step = last - points[points.size() - 2]->transform.position();
        eng::GameObject& p =
            eng::create_object("SpawnPoint" + std::to_string(points.size()), &spawner.game_object());
        p.transform.set_position(last + step);
        p.transform.set_rotation(points.back()->transform.rotation());
        points.emplace_back(&p);
    }
}

// FNV-1a over the bits of the cash, the stock and every object's world placement.
struct Fingerprint {
    uint32_t h = 2166136261u;
    void add(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xffu;
            h *= 16777619u;
        }
    }
    void add(float f) { add(std::bit_cast<uint32_t>(f)); }
    void add(const eng::GameObject& o) {
        const glm::vec3 p = o.transform.position();
        const glm::quat q = o.transform.rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            add(f);
        for (auto& c : o.children())
            add(*c);
    }
};

double fingerprint(const eng::World& world) {
    Fingerprint f;
    f.add(uint32_t(game::SaveManager::Instance().Cash()));
    f.add(game::SaveManager::Instance().Gas());
    for (auto& root : world.active_scene()->roots())
        f.add(*root);
    return double(f.h);
}

void BM_Level2TenMinutes(benchmark::State& state) {
    const int cars_per_lane = int(state.range(0));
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
        content::StationParts parts = content::station_parts();
        for (game::CarSpawner* s : parts.spawners)
            make_room(*s, cars_per_lane);
        Attendant attendant(std::move(parts), cars_per_lane);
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
        state.counters["fingerprint"] = fingerprint(*world);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    eng::Prefs::close();
    eng::set_data_dir({});
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_Level2TenMinutes)
    ->ArgName("cars_per_lane")
    ->Arg(3)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
