// Cars, their spawner, front detector and lane barrier, and the exit trigger,
// on a straight test road with one barrier.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "content/station/car_templates.h"
#include "content/station/layers.h"
#include "engine/path/waypoint_path.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/barrier.h"
#include "game/actors/car.h"
#include "game/actors/car_destroyer.h"
#include "game/actors/car_spawner.h"
#include "game/actors/distance_calculate.h"
#include "game/actors/front_detection.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/gas_station.h"
#include "game/levels/level_02_first_refuelling.h"
#include "game/levels/spaner_trigger.h"

namespace {

// The road runs along X, so this one number is the barrier's place on it, and the tests compare
// the cars' x with it.
constexpr float kBarrierX = 30.f;

// Each test gets a new fixture and so its own world: a 120 m road along X, a lane whose station
// owns the barrier, and a spawner with five points behind the road's start. The raw pointers are
// filled in by SetUp and point to objects that the world w owns.
class Traffic : public testing::Test {
  protected:
    void SetUp() override {
        // The spawner's random mode draws from this shared generator, so a fixed seed makes every
        // run pick the same cars.
        eng::rnd::seed(7);
        content::layers::set_up(w.service<eng::PhysicsWorld>());
        w.build([&] {
            eng::GameObject& road = eng::create_object("Road");
            path = &road.add_component<eng::path::WaypointPath>();
            path->points = {{0, 0, 0}, {120, 0, 0}};

            eng::GameObject& lane = eng::create_object("Lane");
            station = &lane.add_component<game::GasStation>();
            eng::GameObject& bar = eng::create_object("Barrier", &lane);
            bar.transform.local_position = {kBarrierX, 0.9f, 0.f};
            bar.layer = content::layers::Barrier;
            // The bar is 0.16 m thick along the road, so its faces lie 0.08 m either side of
            // kBarrierX. The test of the bar coming down uses that half as its margin.
            bar.add_component<eng::BoxCollider>(glm::vec3{0.16f, 0.16f, 2.8f});
            barrier = &bar.add_component<game::Barrier>();
            // The lift timings in the tests below are worked out from this one second. Change it
            // and they must change too.
            barrier->duration = 1.f;
            station->barrier = barrier;

            eng::GameObject& s = eng::create_object("Spawner");
            spawner = &s.add_component<game::CarSpawner>();
            spawner->carTemplates = content::car_templates();
            spawner->pathManager = path;
            for (int i = 0; i < 5; ++i) {
                eng::GameObject& p = eng::create_object("Point" + std::to_string(i), &s);
                // The points lie at x = -10, -20 and so on to -50, so a car's x tells which point
                // it was given.
                p.transform.local_position = {-10.f * static_cast<float>(i + 1), 0.f, 0.f};
                // The yaw lays the car's length, its local Z, along the road's X. Measuring a
                // chassis by size.z along x depends on this.
                p.transform.set_euler_angles({0, 90, 0});
                spawner->spawnPoints.emplace_back(&p);
            }
        });
    }

    // The index counts the cars now listed, in spawn order, so it shifts down when an earlier car
    // is removed. A bad index throws from at() instead of reading past the end.
    game::Car& car(size_t i) { return *spawner->spawns.at(i)->get_component<game::Car>(); }
    void run(double s) { w.run_for(s); }
    // The condition is tested before each step, so one that already holds costs no time. The limit
    // is counted at 60 steps a second: 20 s gives at most 1200 steps.
    bool run_until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            w.step(w.fixed_step);
        }
        // The last step of the loop may have met the condition, so it is tested once more.
        return done();
    }

    eng::World w;
    eng::path::WaypointPath* path = nullptr;
    game::GasStation* station = nullptr;
    game::Barrier* barrier = nullptr;
    game::CarSpawner* spawner = nullptr;
};

TEST_F(Traffic, SpawnsStopAtMaxSpawnsAndEachCarStandsAtItsSpawnPoint) {
    spawner->mode = game::SpawnMode::RoundRobin;
    // The sixth call, with 15 litres, must be dropped without disturbing the five cars already
    // there.
    for (int i = 0; i < 6; ++i)
        spawner->Spawn(10.f + static_cast<float>(i));
    ASSERT_EQ(spawner->spawns.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        // No step has run since the spawns, so the cars are still exactly on their points although
        // their movers are already going.
        EXPECT_FLOAT_EQ(car(i).transform().position().x, -10.f * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(car(i).fuelTank->requiredFuel, 10.f + static_cast<float>(i));
        EXPECT_EQ(car(i).pathMover->path.get(), path);
        EXPECT_TRUE(car(i).pathMover->is_moving());
        // The tank's object stays off until the car is announced at the barrier.
        EXPECT_FALSE(car(i).fuelTank->game_object().active_self());
    }
}

TEST_F(Traffic, RoundRobinCyclesTheTemplatesAndRandomDrawsEachTime) {
    const auto& models = content::car_models();
    spawner->mode = game::SpawnMode::RoundRobin;
    spawner->maxSpawns = 10;
    for (int i = 0; i < 4; ++i)
        spawner->Spawn(5.f);
    // With three templates the fourth car wraps round to the first: 3 % 3 = 0.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(spawner->spawns[i]->name, models[i % 3].name);

    // RemoveSpawn takes entries out of the spawner's list, so the loop walks a copy. Walking the
    // list itself would invalidate the iterators.
    for (auto& s : std::vector(spawner->spawns))
        spawner->RemoveSpawn(s.get());
    run(0.1);
    spawner->mode = game::SpawnMode::Random;
    eng::rnd::seed(99);
    std::vector<int> expected;
    // These are the draws the spawner is expected to make after the same seed. It works only while
    // Spawn makes exactly one range(0, 3) draw per car, since one more would shift all later
    // picks.
    for (int i = 0; i < 5; ++i)
        expected.push_back(eng::rnd::range(0, 3));
    eng::rnd::seed(99);
    for (int i = 0; i < 5; ++i)
        spawner->Spawn(5.f);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(spawner->spawns[i]->name, models[static_cast<size_t>(expected[i])].name) << i;
}

// The spawn point follows from the number of live cars, not from a running total. Without the
// removal the fourth car would stand at point 3, x = -40.
TEST_F(Traffic, ARemovedCarFreesItsSpawnPointNumber) {
    for (int i = 0; i < 3; ++i)
        spawner->Spawn(5.f);
    eng::GameObject* first = spawner->spawns[0].get();
    spawner->RemoveSpawn(first);
    run(0.05);
    EXPECT_EQ(spawner->spawns.size(), 2u);
    spawner->RemoveSpawn(first); // no longer listed: nothing happens
    EXPECT_EQ(spawner->spawns.size(), 2u);
    spawner->Spawn(5.f);
    // Three live cars again: the new one stands at point 3 - 1 = 2.
    EXPECT_FLOAT_EQ(car(2).transform().position().x, -30.f);
}

TEST_F(Traffic, TheBarrierStopsTheCarAndAnnouncesItToTheLane) {
    spawner->Spawn(21.f);
    game::Car& c = car(0);
    // noObstruction goes false as soon as the car has something in front of it, which is before it
    // has come to rest.
    ASSERT_TRUE(run_until([&] { return !c.noObstruction; }, 20.0));
    EXPECT_TRUE(c.otherTrig && c.otherTrig->get_component<game::Barrier>());
    // The announcement links both ways: the station gets the car and the car's tank gets the
    // station. It also switches on the tank's object and the outline.
    EXPECT_EQ(station->currentCar.get(), &c);
    EXPECT_EQ(c.fuelTank->gasStation.get(), station);
    EXPECT_TRUE(c.fuelTank->game_object().active_self());
    EXPECT_TRUE(c.outliner->enabled());
    // Speed and rpm are read only after half a second, which gives the car time to come to a stop.
    run(0.5);
    EXPECT_FLOAT_EQ(c.pathMover->speed(), 0.f);
    EXPECT_FLOAT_EQ(c.rpm, 0.f);
    const float front = c.transform().position().x;
    EXPECT_LT(front, kBarrierX);
    run(1.0);
    EXPECT_FLOAT_EQ(c.transform().position().x, front); // stands still
}

TEST_F(Traffic, TheLiftedBarrierLetsTheCarGoAndTheFirstCarThenDrivesAt12) {
    spawner->Spawn(21.f);
    game::Car& c = car(0);
    ASSERT_TRUE(run_until([&] { return !c.noObstruction; }, 20.0));
    run(0.5);
    barrier->GoUp();
    // The bar is up as soon as GoUp returns, with no step in between.
    EXPECT_FLOAT_EQ(barrier->transform().position().y, 5.f);
    run(0.2);
    EXPECT_TRUE(c.noObstruction);
    EXPECT_FLOAT_EQ(c.pathMover->speed(), 5.f);
    // 5 / 0.15 * 9.55 is about 318.3, the same relation between speed and rpm at which the wheels
    // turn.
    EXPECT_NEAR(c.rpm, 5.f / 0.15f * 9.55f, 1e-3f);
    run(0.5);
    // Counted from the first lift, this second one comes at 0.7 s. The check at 1.6 s is past the
    // first lift's end at 1.0 s but before the new end at 1.7 s, and by 1.8 s the bar must be
    // down.
    barrier->GoUp(); // restarts: the barrier stays up a full duration from now
    run(0.9);
    EXPECT_FLOAT_EQ(barrier->transform().position().y, 5.f);
    // The speed is still 5 while the bar is up. The change to 12 shows only after it has come
    // down.
    EXPECT_FLOAT_EQ(c.speed, 5.f);
    run(0.2);
    EXPECT_FLOAT_EQ(barrier->transform().position().y, 0.9f);
    EXPECT_EQ(barrier->transform().position(), barrier->startPos);
    EXPECT_FLOAT_EQ(game::Car::Instance->speed, 12.f);
    EXPECT_EQ(game::Car::Instance.get(), &c);
}

// A queue of the three templates (the van is the longest) through a barrier
// lifted for the station's authored 0.7 s: it comes down behind each leaving
// car, never through it, and in front of the car that follows.
TEST_F(Traffic, TheBarrierComesDownOnlyBehindTheLeavingCar) {
    barrier->duration = 0.7f;
    spawner->mode = game::SpawnMode::RoundRobin;
    for (int i = 0; i < 3; ++i)
        spawner->Spawn(5.f);
    // Gives the rear and front ends of the car's chassis along the road. A chassis centred at x =
    // 20 with size.z = 4 gives 18 and 22.
    auto body = [](game::Car& c) {
        auto* chassis = c.game_object().find("Chassis")->get_component<eng::BoxCollider>();
        const float x = chassis->transform().position().x;
        return std::pair{x - chassis->size.z / 2.f, x + chassis->size.z / 2.f}; // rear, front
    };
    for (size_t k = 0; k < 3; ++k) {
        game::Car& leaving = car(k);
        SCOPED_TRACE(leaving.game_object().name);
        // A car can also be standing because of the one ahead of it, so noObstruction alone does
        // not mean it is at the barrier. The station's current car settles which it is.
        ASSERT_TRUE(
            run_until([&] { return station->currentCar.get() == &leaving && !leaving.noObstruction; }, 60.0));
        run(0.5);
        barrier->GoUp();
        // Waits for the bar's height, 0.9 at rest and 5 when lifted, instead of counting the
        // duration. The cars are then measured in the step in which the bar is found down.
        ASSERT_TRUE(run_until([&] { return barrier->transform().position().y < 1.f; }, 10.0));
        EXPECT_GT(body(leaving).first, kBarrierX + 0.08f) << "came down on the leaving car";
        if (k + 1 < 3) {
            EXPECT_LT(body(car(k + 1)).second, kBarrierX - 0.08f) << "came down on the next car";
        }
    }
}

TEST_F(Traffic, ACarStopsBehindAnotherAndFollowsWhenItLeaves) {
    spawner->Spawn(5.f);
    spawner->Spawn(5.f);
    game::Car& first = car(0);
    game::Car& second = car(1);
    // The first car is held by the barrier and the second by the first car.
    ASSERT_TRUE(run_until([&] { return !first.noObstruction && !second.noObstruction; }, 30.0));
    run(0.5);
    const float gap = first.transform().position().x - second.transform().position().x;
    EXPECT_GT(gap, 4.f);
    EXPECT_LT(gap, 7.f);
    // Stopping behind another car is not announced: the station keeps the first car until the
    // second reaches the barrier itself.
    EXPECT_EQ(station->currentCar.get(), &first);
    barrier->GoUp();
    ASSERT_TRUE(run_until([&] { return station->currentCar.get() == &second; }, 10.0));
    EXPECT_FALSE(second.noObstruction);
}

TEST_F(Traffic, ObjectsWithTheIgnoreTagNeitherStopNorAnnounce) {
    spawner->Spawn(5.f);
    game::Car& c = car(0);
    auto* detector = c.game_object().find("FrontDetector")->get_component<game::FrontDetection>();
    ASSERT_EQ(detector->ignoreTag, "Detector");
    // A pedestrian in the way stops the car; the same box tagged like detectors does not.
    for (const char* tag : {"Detector", "Untagged"}) {
        SCOPED_TRACE(tag);
        // Whatever the last pass left in the crowd must not count as standing in front of the car
        // in this one.
        c.frontCrowd.clear();
        eng::GameObject& blocker = eng::create_object("Blocker");
        blocker.tag = tag;
        blocker.add_component<eng::BoxCollider>(glm::vec3{1.f, 2.f, 1.f});
        blocker.transform.set_position(c.game_object().find("FrontDetector")->transform.position());
        run(0.1);
        EXPECT_EQ(c.noObstruction, std::string(tag) == "Detector");
        // Even the blocker that stops the car leaves the station without a current car, since only
        // the barrier announces one.
        EXPECT_FALSE(station->currentCar);
        eng::destroy(&blocker);
        run(0.1);
    }
}

TEST_F(Traffic, TheExitTriggerRemovesTheCarThroughItsSpawner) {
    eng::GameObject* exit = nullptr;
    w.build([&] {
        exit = &eng::create_object("Exit");
        exit->transform.local_position = {60.f, 1.5f, 0.f};
        exit->layer = content::layers::CarExit;
        exit->add_component<eng::BoxCollider>(glm::vec3{2.f, 3.f, 6.f}).is_trigger = true;
        eng::Ref<game::CarSpawner> s = spawner;
        exit->add_component<game::CarDestroyer>().onTriggered.add_authored(
            [s](eng::GameObject* car) { s->RemoveSpawn(car); });
    });
    // Left in place, the barrier at x = 30 would stop the car before it reached the exit at x =
    // 60.
    barrier->transform().set_position({kBarrierX, 50.f, 0.f}); // out of the way
    spawner->Spawn(5.f);
    // The Ref turns empty once the object is destroyed, which is what the wait below tests. A raw
    // pointer could not show that.
    eng::Ref<eng::GameObject> car_obj = spawner->spawns[0].get();
    ASSERT_TRUE(run_until([&] { return !car_obj; }, 30.0));
    EXPECT_TRUE(spawner->spawns.empty());
}

TEST_F(Traffic, TheWalkInTriggerFiresOnceForThePlayerOnly) {
    eng::GameObject* trig = nullptr;
    w.build([&] {
        // The scenario's object stays off: only its SpawnCars is used here.
        eng::GameObject& level = eng::create_object("Level");
        level.set_active(false);
        auto& scenario = level.add_component<game::Level_1>();
        scenario.fuelLiter = {8.f};
        scenario.carSpawner = spawner;

        trig = &eng::create_object("WalkIn");
        trig->transform.local_position = {0.f, 1.f, 50.f};
        trig->layer = content::layers::WalkIn;
        trig->add_component<eng::BoxCollider>(glm::vec3{2.f, 2.f, 2.f}).is_trigger = true;
        trig->add_component<game::spanerTrigger>().level_1 = &scenario;
    });
    eng::GameObject& walker = eng::create_object("Walker");
    walker.layer = content::layers::Player;
    walker.add_component<eng::CapsuleCollider>(0.35f, 1.8f);
    // Each call starts 10 m short of the trigger and then moves inside, so every walk is a new
    // entry and not a continued overlap.
    auto walk_in = [&] {
        walker.transform.set_position({0.f, 0.f, 40.f});
        run(0.1);
        walker.transform.set_position({0.f, 0.f, 50.f});
        run(0.1);
    };
    walk_in();
    EXPECT_TRUE(trig->active_self()) << "only the player counts";
    EXPECT_TRUE(spawner->spawns.empty());

    walker.tag = "Player";
    walk_in();
    // The trigger switches its own object off once the player has entered. The car it asked for
    // carries the 8 litres set in fuelLiter.
    EXPECT_FALSE(trig->active_self());
    ASSERT_EQ(spawner->spawns.size(), 1u);
    EXPECT_FLOAT_EQ(car(0).fuelTank->requiredFuel, 8.f);

    trig->set_active(true); // switched on again: no second car
    walk_in();
    EXPECT_FALSE(trig->active_self());
    EXPECT_EQ(spawner->spawns.size(), 1u);
}

TEST(DistanceCalculateTest, SwitchesItsObjectOffCloserThanTheDistance) {
    eng::World w;
    struct Case {
        // A gap of exactly 3 keeps the object on, so the comparison must be strictly less than the
        // distance.
        float gap;
        bool stays;
    } cases[] = {{3.1f, true}, {3.f, true}, {2.9f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        eng::GameObject& target = eng::create_object("Target");
        eng::GameObject& self = eng::create_object("Self");
        self.transform.set_position({c.gap, 0.f, 0.f});
        auto& d = self.add_component<game::DistanceCalculate>();
        d.distanceToDeactive = &target;
        d.distance = 3.f;
        w.run_frames(2);
        EXPECT_EQ(self.active_self(), c.stays);
    }
}

} // namespace
