// Trigger enter/exit bookkeeping: each change of a pair reaches both objects
// exactly once, also when one side is disabled, deactivated or destroyed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"

namespace {

using V = std::vector<std::string>;

// Writes a line for each trigger callback its object receives, in the form "zone enter car", into
// a log shared by all recorders of a test. The tests place overlapping boxes with box(), step the
// world, and compare what take() returns with the exact lines expected. Because both objects of a
// pair carry a recorder, the log shows who was told, how often and in what order. The log is
// borrowed through a pointer, so it has to live longer than the components writing to it.
struct Recorder : eng::Component {
    explicit Recorder(V* log) : log(log) {}
    void on_trigger_enter(eng::Collider& other) override {
        log->push_back(game_object().name + " enter " + other.game_object().name);
    }
    void on_trigger_exit(eng::Collider& other) override {
        log->push_back(game_object().name + " exit " + other.game_object().name);
    }
    V* log;
};

class Triggers : public ::testing::Test {
  protected:
    eng::GameObject& box(const char* name, glm::vec3 pos, bool trigger, eng::GameObject* parent = nullptr) {
        auto& o = eng::create_object(name, parent);
        o.transform.set_position(pos);
        o.add_component<Recorder>(&log);
        o.add_component<eng::BoxCollider>(glm::vec3(1.f)).is_trigger = trigger;
        return o;
    }
    // Hands over the lines and leaves the log empty, so each check sees just what happened since
    // the previous take().
    V take() { return std::exchange(log, {}); }
    V log;  // outlives the world: its teardown still reports exits
    eng::World world;
};

TEST_F(Triggers, EnterOnceThenQuietThenExitOnceWhenApart) {
    box("zone", {0, 0, 0}, true);
    auto& car = box("car", {5, 0, 0}, false);
    world.step(0.1f);
    EXPECT_TRUE(take().empty());
    // The zone spans x = -0.5 to 0.5 and the car now 0 to 1, so they overlap by half a unit.
    car.transform.set_position({0.5f, 0, 0});
    world.step(0.1f);
    // The trigger's side is told first, then the other object.
    EXPECT_EQ(take(), (V{"zone enter car", "car enter zone"}));
    world.run_frames(3);
    EXPECT_TRUE(take().empty());
    car.transform.set_position({0.5f, 0, 0.2f}); // still inside
    world.step(0.1f);
    EXPECT_TRUE(take().empty());
    car.transform.set_position({3, 0, 0});
    world.step(0.1f);
    EXPECT_EQ(take(), (V{"zone exit car", "car exit zone"}));
    world.run_frames(3);
    EXPECT_TRUE(take().empty());
}

// Every way an overlap can end early: exit reaches both sides once (the side
// that stays first), and nothing follows.
struct EndCase {
    const char* name;
    std::function<void(eng::GameObject& zone, eng::GameObject& car, eng::GameObject& holder)> end;
    // False when the zone's own collider is the side that goes away; the car is then expected to
    // hear its exit first.
    bool zone_stays = true;
};

TEST_F(Triggers, OverlapEndsOnceHowEverItEnds) {
    // The lambdas take auto&, so the argument types depend on a template parameter and
    // get_component needs the word template before it.
    const EndCase cases[] = {
        {"collider disabled",
         [](auto&, auto& car, auto&) { car.template get_component<eng::BoxCollider>()->set_enabled(false); }},
        {"trigger disabled",
         [](auto& zone, auto&, auto&) {
             zone.template get_component<eng::BoxCollider>()->set_enabled(false);
         },
         false},
        {"object deactivated", [](auto&, auto& car, auto&) { car.set_active(false); }},
        {"parent deactivated", [](auto&, auto&, auto& holder) { holder.set_active(false); }},
        {"destroyed outside a frame", [](auto&, auto& car, auto&) { eng::destroy(&car); }},
        {"collider destroyed",
         [](auto&, auto& car, auto&) { eng::destroy(car.template get_component<eng::BoxCollider>()); }},
        {"trigger object destroyed", [](auto& zone, auto&, auto&) { eng::destroy(&zone); }, false},
        {"no longer a trigger",
         [](auto& zone, auto&, auto&) {
             zone.template get_component<eng::BoxCollider>()->is_trigger = false;
         }},
        {"layers made to ignore each other",
         [](auto& zone, auto& car, auto&) {
             // The layers change only after the enter was reported. The boxes still overlap, so
             // the exit comes from the ignore rule alone.
             zone.layer = 3;
             car.layer = 5;
             eng::world().service<eng::PhysicsWorld>().ignore_layer_collision(3, 5);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        // The previous case's world was torn down after its last take(), so anything it reported
        // then is dropped here.
        log.clear();
        auto& zone = box("zone", {0, 0, 0}, true);
        // The car hangs under this object so that one case can end the overlap by deactivating the
        // parent.
        auto& holder = eng::create_object("holder");
        auto& car = box("car", {0.5f, 0, 0}, false, &holder);
        w.step(0.1f);
        EXPECT_EQ(take(), (V{"zone enter car", "car enter zone"}));
        c.end(zone, car, holder);
        // Runs more than one frame so that a repeated exit or a fresh enter would show up as extra
        // lines.
        w.run_frames(3);
        V expected = c.zone_stays ? V{"zone exit car", "car exit zone"} : V{"car exit zone", "zone exit car"};
        EXPECT_EQ(take(), expected);
    }
}

TEST_F(Triggers, DestroyDuringAFrameEndsTheOverlapAtTheEndOfThatFrame) {
    struct Killer : eng::Component {
        // Asks for the other object's destruction while the enter is still being delivered. The
        // car must nevertheless hear its own enter, and both exits follow within the same step.
        void on_trigger_enter(eng::Collider& other) override { eng::destroy(&other.game_object()); }
    };
    auto& zone = box("zone", {0, 0, 0}, true);
    zone.add_component<Killer>();
    box("car", {0.5f, 0, 0}, false);
    world.step(0.1f);
    EXPECT_EQ(take(), (V{"zone enter car", "car enter zone", "zone exit car", "car exit zone"}));
    world.run_frames(2);
    EXPECT_TRUE(take().empty());
}

TEST_F(Triggers, ReenablingStartsANewOverlap) {
    box("zone", {0, 0, 0}, true);
    auto& car = box("car", {0.5f, 0, 0}, false);
    world.step(0.1f);
    car.set_active(false);
    world.step(0.1f);
    car.set_active(true);
    world.step(0.1f);
    // The log is not emptied between the steps, so this also checks that the exits fall between
    // the two enters.
    EXPECT_EQ(take(), (V{"zone enter car", "car enter zone", "zone exit car", "car exit zone",
                         "zone enter car", "car enter zone"}));
}

TEST_F(Triggers, DisablingTheOtherSideFromAnEnterHandlerDropsItsPendingEnter) {
    // Two cars enter the zone in the same frame; the first enter disables the
    // second car, whose enter must then not arrive after its exit.
    struct Gate : eng::Component {
        eng::GameObject* victim = nullptr;
        void on_trigger_enter(eng::Collider&) override {
            if (victim) victim->set_active(false);
            // Cleared so that a later enter does not deactivate the car again.
            victim = nullptr;
        }
    };
    auto& zone = box("zone", {0, 0, 0}, true);
    box("car1", {0.5f, 0, 0}, false);
    auto& car2 = box("car2", {-0.5f, 0, 0}, false);
    zone.add_component<Gate>().victim = &car2;
    world.step(0.1f);
    V got = take();
    int enters2 = 0, exits2 = 0;
    for (auto& e : got) {
        enters2 += e == "zone enter car2";
        exits2 += e == "zone exit car2";
    }
    // Comparing counts allows either car to come first: if car1 does, car2 should have no enter
    // and no exit; if car2 does, it should have one of each.
    EXPECT_EQ(enters2, exits2);
    world.run_frames(2);
    EXPECT_TRUE(take().empty());
}

TEST_F(Triggers, PairsThatNeverReport) {
    struct Case {
        const char* name;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"two solid colliders",
         [&] {
             box("a", {0, 0, 0}, false);
             box("b", {0.5f, 0, 0}, false);
         }},
        {"a trigger inside its own body",
         [&] {
             auto& car = box("car", {0, 0, 0}, false);
             car.add_component<eng::Body>();
             // The front box spans x = 0 to 1 and overlaps its parent's, but both belong to the
             // Body on "car", and colliders of one body do not report each other.
             box("front", {0.5f, 0, 0}, true, &car);
         }},
        {"two colliders on one object",
         [&] {
             auto& o = box("car", {0, 0, 0}, false);
             o.add_component<eng::SphereCollider>(0.5f).is_trigger = true;
         }},
        {"touching faces only",
         [&] {
             box("a", {0, 0, 0}, true);
             // The boxes meet at x = 0.5 with no depth, which does not count as an overlap.
             box("b", {1.0f, 0, 0}, false);
         }},
        {"layers set to ignore each other",
         [&] {
             // Set before the first step, so not even a first enter may appear.
             eng::world().service<eng::PhysicsWorld>().ignore_layer_collision(3, 5);
             box("a", {0, 0, 0}, true).layer = 3;
             box("b", {0.5f, 0, 0}, false).layer = 5;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        log.clear();
        // Runs after the new world exists, since the builders create their objects through the
        // global functions.
        c.build();
        w.run_frames(3);
        EXPECT_TRUE(take().empty());
    }
}

TEST_F(Triggers, BodiesMeetOtherBodies) {
    auto& car = box("car", {0, 0, 0}, false);
    car.add_component<eng::Body>();
    // Spans x = 1 to 2, clear of the car and 0.3 into the barrier, which starts at 1.7. The events
    // go to "front", which owns the collider, and not to "car", which carries the Body.
    box("front", {1.5f, 0, 0}, true, &car);
    box("barrier", {2.2f, 0, 0}, false);
    world.step(0.1f);
    EXPECT_EQ(take(), (V{"front enter barrier", "barrier enter front"}));
}

TEST_F(Triggers, AThrowingHandlerIsLoggedAndTheOtherSideStillHearsIt) {
    struct Thrower : eng::Component {
        void on_trigger_enter(eng::Collider&) override { throw std::runtime_error("boom"); }
    };
    auto& zone = box("zone", {0, 0, 0}, true);
    zone.add_component<Thrower>();
    box("car", {0.5f, 0, 0}, false);
    // Remembers the log position so that only messages written during the step can satisfy the
    // check below.
    uint64_t seq = eng::log::last_seq();
    world.step(0.1f);
    EXPECT_EQ(take(), (V{"zone enter car", "car enter zone"}));
    EXPECT_TRUE(eng::log::contains_since(seq, "Thrower.on_trigger_enter on 'zone': boom"));
}

TEST_F(Triggers, ScaledAndRotatedObjectsUseTheirPlacement) {
    auto& zone = box("zone", {0, 0, 0}, true);
    zone.transform.local_scale = {4, 1, 1}; // reaches x = 2
    // The car starts at x = 1.9, only 0.1 inside the stretched zone; without the scale the zone
    // would end at 0.5.
    auto& car = box("car", {2.4f, 0, 0}, false);
    world.step(0.1f);
    EXPECT_EQ(take(), (V{"zone enter car", "car enter zone"}));
    // The zone is now only 0.5 wide to either side along x, so the car is left outside without
    // having moved.
    zone.transform.set_euler_angles({0, 90, 0}); // now long along z
    world.step(0.1f);
    EXPECT_EQ(take(), (V{"zone exit car", "car exit zone"}));
    // The car spans z = -2.9 to -1.9 and the turned zone reaches -2, so they overlap by 0.1 again.
    car.transform.set_position({0, 0, -2.4f});
    world.step(0.1f);
    EXPECT_EQ(take(), (V{"zone enter car", "car enter zone"}));
}

} // namespace
