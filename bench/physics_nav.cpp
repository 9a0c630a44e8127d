// Physics and navigation for a station-sized scene (120 x 120 m): 150
// colliders (ground, 119 fixed boxes, 20 trigger volumes driving round the
// forecourt, 10 walking characters), 30 ray casts per second at 60 frames per
// second, and the navigation mesh build. Times are per frame (or per build).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "content/scenes.h"
#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_shapes.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/world.h"

namespace {

constexpr float kDt = 1.f / 60.f;

// A trigger volume (a car's front detector) going round a circle.
struct Circler : eng::Component {
    float radius = 20.f, speed = 0.3f, phase = 0.f;
    int enters = 0;
    void update() override {
        phase += speed * kDt;
        transform().set_position({radius * std::cos(phase), 1.f, radius * std::sin(phase)});
    }
    void on_trigger_enter(eng::Collider&) override { ++enters; }
};

// A character that walks to another corner of the forecourt whenever it arrives.
struct Wanderer : eng::Component {
    int leg = 0;
    void update() override {
        auto* agent = get_component<eng::NavAgent>();
        if (agent->has_path()) return;
        static const glm::vec3 spots[] = {{-45, 0, -45}, {45, 0, -45}, {45, 0, 45}, {-45, 0, 45}, {0, 0, 2}};
        agent->set_destination(spots[leg++ % 5]);
    }
};

// The interaction ray: one cast every other frame (30 per second).
struct Looker : eng::Component {
    int hits = 0;
    void update() override {
        if (eng::time().frame_count % 2) return;
        float a = static_cast<float>(eng::time().frame_count) * 0.01f;
        auto& physics = eng::world().service<eng::PhysicsWorld>();
        if (physics.raycast(eng::Ray{{0, 1.6f, 0}, {std::cos(a), 0, std::sin(a)}}, 10.f,
                            eng::layer_mask({0, 8})))
            ++hits;
    }
};

struct Station {
    explicit Station(bool with_physics, bool with_agents) {
        auto& ground = eng::create_object("ground");
        ground.transform.set_position({0, -0.5f, 0});
        ground.add_component<eng::NavWalkable>(glm::vec3(120, 1, 120));
        if (with_physics) ground.add_component<eng::BoxCollider>(glm::vec3(120, 1, 120));
        // Pumps, shelves, walls and props: 119 fixed boxes cut out of the mesh.
        for (int i = 0; i < 119; ++i) {
            auto& b = eng::create_object("prop");
            b.transform.set_position(
                {-54.f + static_cast<float>(i % 12) * 9.5f, 1.f, -54.f + static_cast<float>(i / 12) * 11.f});
            b.transform.set_euler_angles({0, static_cast<float>(i * 17 % 90), 0});
            if (with_physics)
                b.add_component<eng::BoxCollider>(glm::vec3(3, 2, 1.5f)).carve = true;
            else
                b.add_component<eng::NavStaticObstacle>(glm::vec3(3, 2, 1.5f));
        }
        if (with_physics)
            for (int i = 0; i < 20; ++i) {
                auto& t = eng::create_object("detector");
                auto& m = t.add_component<Circler>();
                m.radius = 10.f + static_cast<float>(i) * 2.f;
                m.phase = static_cast<float>(i);
                t.add_component<eng::BoxCollider>(glm::vec3(2, 1, 1)).is_trigger = true;
            }
        if (with_agents)
            for (int i = 0; i < 10; ++i) {
                auto& w = eng::create_object("walker");
                w.transform.set_position({-50.f + static_cast<float>(i) * 10.f, 0, 0.5f});
                w.add_component<eng::NavAgent>();
                w.add_component<Wanderer>().leg = i;
                if (with_physics) w.add_component<eng::CapsuleCollider>(0.4f, 1.8f, glm::vec3(0, 0.9f, 0));
            }
        if (with_physics) eng::create_object("camera").add_component<Looker>();
        world.service<eng::NavMesh>().rebuild();
        world.run_frames(10); // settle: first paths, first contacts
    }
    // What happened, to show the scene is alive: legs walked, trigger entries, ray hits.
    std::string summary() const {
        int legs = 0, enters = 0, hits = 0;
        for (auto* w : world.find_objects_of_type<Wanderer>())
            legs += w->leg;
        for (auto* c : world.find_objects_of_type<Circler>())
            enters += c->enters;
        for (auto* l : world.find_objects_of_type<Looker>())
            hits += l->hits;
        return std::to_string(legs) + " legs, " + std::to_string(enters) + " trigger enters, " +
               std::to_string(hits) + " ray hits";
    }
    eng::World world;
};

// Physics only: collider sync, trigger enter/exit, rays.
void BM_PhysicsFrame(benchmark::State& state) {
    Station s(true, false);
    for (auto _ : state)
        s.world.step(kDt);
    state.SetLabel(std::to_string(s.world.service<eng::PhysicsWorld>().collider_count()) + " colliders; " +
                   s.summary());
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

// Navigation only: ten agents walking, re-planning when they arrive.
void BM_NavigationFrame(benchmark::State& state) {
    Station s(false, true);
    for (auto _ : state)
        s.world.step(kDt);
    state.SetLabel(s.summary());
}
BENCHMARK(BM_NavigationFrame)->Unit(benchmark::kMicrosecond);

// Everything together, as in a level.
void BM_PhysicsAndNavigationFrame(benchmark::State& state) {
    Station s(true, true);
    for (auto _ : state)
        s.world.step(kDt);
    state.SetLabel(std::to_string(s.world.service<eng::PhysicsWorld>().collider_count()) + " colliders; " +
                   s.summary());
}
BENCHMARK(BM_PhysicsAndNavigationFrame)->Unit(benchmark::kMicrosecond);

// The player's body walking round the forecourt: one controller move.
void BM_CharacterMove(benchmark::State& state) {
    Station s(true, false);
    auto& player = eng::create_object("player");
    player.transform.set_position({0, 0.1f, -3});
    auto& cc = player.add_component<eng::CharacterController>();
    cc.center = {0, 1, 0};
    cc.radius = 0.4f;
    float a = 0;
    for (auto _ : state) {
        a += 0.02f;
        cc.move(glm::vec3(std::cos(a), 0, std::sin(a)) * 5.f * kDt + glm::vec3(0, -9.81f * kDt, 0));
    }
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBuild(benchmark::State& state) {
    Station s(false, false);
    auto& nav = s.world.service<eng::NavMesh>();
    for (auto _ : state)
        benchmark::DoNotOptimize(nav.rebuild());
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// The game's own station (level 2's scene): its mesh, built again from scratch.
// The goal is at most 30 ms on one core (taskset -c 0).
void BM_StationNavMeshBuild(benchmark::State& state) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "roadside-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    eng::set_data_dir(tmpl);
    eng::Prefs::reopen();
    eng::rnd::seed(12345);
    {
        eng::World world;
        content::register_scenes(world);
        content::start(world, 2);
        world.run_for(0.2);
        auto& nav = world.service<eng::NavMesh>();
        for (auto _ : state)
            benchmark::DoNotOptimize(nav.rebuild());
        state.counters["build_ms"] = nav.last_build_ms();
    }
    eng::Prefs::close();
    eng::set_data_dir({});
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_StationNavMeshBuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
