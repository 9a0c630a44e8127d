/*
 * Steps a World by hand and checks where a PathMover puts its object on a WaypointPath, which
 * waypoints it reports and in what order. The path supplies positions and segment lengths, from
 * its points list or from child objects; the mover turns speed times frame time into distance
 * along it. The lane tests share a fixture whose listener appends each reported index to a list,
 * so expected positions follow from distance travelled: at 10 units per second, 0.5 s is half a
 * side. The last tests cover remeasuring after edits, holding at speed 0 and heading.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/path/path_mover.h"
#include "engine/world.h"

using namespace eng;
using path::PathMover;
using path::WaypointPath;

namespace {

// A square lane, 10 units a side, driven at 10 units per second.
struct LaneFixture : ::testing::Test {
    // Members are initialised in declaration order, so the world stands first, then each object
    // before the component added to it.
    World w;
    GameObject& lane = create_object("Lane");
    WaypointPath& route = lane.add_component<WaypointPath>();
    GameObject& car = create_object("Car");
    PathMover& mover = car.add_component<PathMover>();
    std::vector<int> reached;

    LaneFixture() {
        route.points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
        mover.path = &route;
        mover.change_speed(10.f);
        mover.on_waypoint.add_listener([this](int i) { reached.push_back(i); });
    }
    float x() const { return car.transform.position().x; }
};

} // namespace

// The open lane has three sides, 30 units. The first step covers 5 and the 3 s run would cover 30
// more, so the mover runs out of path and must end on waypoint 3 instead of overshooting.
TEST_F(LaneFixture, ReachesWaypointsInOrderFiringEachOnce) {
    int at_two = 0, ends = 0;
    mover.events_at(2).add_authored([&] { ++at_two; });
    mover.on_path_end.add_listener([&] { ++ends; });
    mover.start_move();
    EXPECT_EQ(car.transform.position(), glm::vec3(0, 0, 0)); // placed on the path
    w.step(0.5f);
    EXPECT_EQ(reached, (std::vector<int>{0}));
    EXPECT_NEAR(x(), 5.f, 1e-4f);
    EXPECT_EQ(mover.next_point(), 1);
    w.run_for(3.0);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(at_two, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(mover.is_moving());
    EXPECT_EQ(mover.current_point(), 3);
    EXPECT_EQ(car.transform.position(), glm::vec3(0, 0, 10));
}

TEST_F(LaneFixture, OneLongFramePassesSeveralWaypointsInOrder) {
    mover.start_move();
    // The distance left over at a waypoint carries on along the next side: 10 + 10 + 5 puts the
    // car halfway along the third side, which runs from x = 10 to x = 0 at z = 10.
    w.step(2.5f); // 25 units: past waypoints 1 and 2
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(car.transform.position().x, 5.f, 1e-4f);
    EXPECT_NEAR(car.transform.position().z, 10.f, 1e-4f);
}

TEST_F(LaneFixture, PauseUntilResumedAndTimedPause) {
    mover.start_move();
    w.step(0.5f);
    mover.pause();
    // A pause without a duration does not run out, however long the world runs.
    w.run_for(2.0);
    EXPECT_NEAR(x(), 5.f, 1e-4f);
    EXPECT_TRUE(mover.is_paused());
    mover.resume();
    w.step(0.25f);
    EXPECT_NEAR(x(), 7.5f, 1e-4f);

    // The two steps use up 0.9 s of the 1 s pause, so x stays at 7.5. The third spends 0.1 s on
    // the rest of it and drives 1 unit with what remains.
    mover.pause(1.f);
    w.step(0.5f);
    w.step(0.4f);
    EXPECT_NEAR(x(), 7.5f, 1e-4f);
    w.step(0.2f); // 0.1 s of the frame is left for driving
    EXPECT_FALSE(mover.is_paused());
    EXPECT_NEAR(x(), 8.5f, 1e-3f);
}

TEST_F(LaneFixture, SpeedZeroHoldsAndChangeSpeedTakesEffect) {
    mover.start_move();
    w.step(0.1f);
    mover.change_speed(0.f);
    w.run_for(1.0);
    EXPECT_NEAR(x(), 1.f, 1e-4f);
    // Speed 0 is not a stop: the move stays active, so a new speed is enough to carry on without
    // start_move. 20 units per second for 0.2 s adds 4 to x = 1.
    EXPECT_TRUE(mover.is_moving());
    EXPECT_EQ(mover.speed(), 0.f);
    mover.change_speed(20.f);
    w.step(0.2f);
    EXPECT_NEAR(x(), 5.f, 1e-4f);
    mover.change_speed(-3.f); // no reversing: clamped to standing still
    EXPECT_EQ(mover.speed(), 0.f);
}

TEST_F(LaneFixture, TimeScaleZeroFreezesMovers) {
    mover.start_move();
    w.step(0.1f);
    set_time_scale(0.f);
    // Frames still run here, but with the time scale at 0 they add no distance to the 1 unit
    // already driven.
    w.run_for(1.0);
    EXPECT_NEAR(x(), 1.f, 1e-4f);
}

TEST_F(LaneFixture, MoveToPathDrivesOntoTheStartFirst) {
    car.transform.set_position({-10, 0, 0});
    mover.move_to_path = true;
    // With move_to_path set, the car is not placed on waypoint 0 but drives there from x = -10.
    // Waypoint 0 is reported on arrival: the second step covers 6 units, 5 to reach it and 1
    // beyond.
    mover.start_move();
    w.step(0.5f);
    EXPECT_NEAR(x(), -5.f, 1e-4f);
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(mover.next_point(), 0);
    w.step(0.6f);
    EXPECT_EQ(reached, (std::vector<int>{0}));
    EXPECT_NEAR(x(), 1.f, 1e-4f);
}

// Each order lists enough waypoints to show the turn-round. PingPong reports an end once before
// heading back (3, then 2), and a closed path without looping ends with a second report of 0.
TEST_F(LaneFixture, LoopAndPingPongOrders) {
    struct Case {
        path::LoopType loop;
        bool closed;
        std::vector<int> order;
    };
    const Case cases[] = {
        {path::LoopType::Loop, false, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
        {path::LoopType::Loop, true, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
        {path::LoopType::PingPong, false, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
        {path::LoopType::None, true, {0, 1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        // The trace number holds the loop type in the tens and the closed flag in the units, so a
        // failure tells which case it came from.
        SCOPED_TRACE(int(c.loop) * 10 + int(c.closed));
        // The fixture's listener keeps appending across cases, so the list has to be emptied
        // before each one.
        reached.clear();
        mover.loop_type = c.loop;
        route.closed = c.closed;
        mover.start_move();
        // The longest order needs at most eight sides of 10 units, 80 steps at 1 unit each. The
        // limit of 90 ends the loop if waypoints fail to arrive, and the size check keeps looping
        // routes from reporting more than the case lists.
        for (int i = 0; i < 90 && reached.size() < c.order.size(); ++i)
            w.step(0.1f);
        EXPECT_EQ(reached, c.order);
        mover.stop();
    }
}

TEST_F(LaneFixture, ListenersMayStopOrRestart) {
    // Stopping from inside a waypoint event drops the rest of the frame's travel: the car rests on
    // the waypoint itself, although 2 s would have taken it 20 units.
    mover.events_at(1).add_listener([&] { mover.stop(); });
    mover.start_move();
    w.run_for(2.0);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    EXPECT_EQ(car.transform.position(), glm::vec3(10, 0, 0));
    EXPECT_FALSE(mover.is_moving());

    // Without this the old listener would stop the second run at waypoint 1, before it gets to 2.
    mover.events_at(1).remove_all_listeners();
    mover.events_at(2).add_listener([&] { mover.start_move(); });
    reached.clear();
    mover.start_move();
    // 2.05 s is 20.5 units, just past waypoint 2 at 20. The restart happens inside that step, but
    // waypoint 0 is not reported again until the next one.
    w.step(2.05f); // reaches 2 and starts over from 0 in the same frame
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    w.step(0.05f);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 0}));
}

TEST(PathMover, ChildWaypointsOrientAndNextNode) {
    World w;
    GameObject& lane = create_object("TruckPath");
    // The points list stays empty, so the children serve as waypoints, in the order they are
    // created here.
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 10), glm::vec3(10, 0, 10)})
        create_object("wp", &lane).transform.set_position(p);
    auto& route = lane.add_component<WaypointPath>();
    GameObject& truck = create_object("Truck");
    auto& mover = truck.add_component<PathMover>();
    mover.path = &route;
    mover.orient_to_path = true;
    mover.lock_rotation_x = true;
    // No start_move call follows: the first step has to start the move.
    mover.play_on_start = true;
    w.step(0.1f); // first frame: started and placed
    EXPECT_EQ(mover.next_waypoint_node(), lane.child(1));
    EXPECT_NEAR(truck.transform.forward().z, 1.f, 1e-4f);
    w.run_for(2.1); // 10.5 units: turned onto the second leg
    EXPECT_EQ(mover.next_waypoint_node(), lane.child(2));
    EXPECT_NEAR(truck.transform.forward().x, 1.f, 1e-4f);
    // Moving a waypoint object moves the path.
    lane.child(2)->transform.set_position({10, 0, 20});
    // The mover is already heading for this child, so its target must follow the child's present
    // position without a restart.
    EXPECT_EQ(mover.next_waypoint_position(), glm::vec3(10, 0, 20));
}

TEST(PathMover, SmoothPathPassesThroughItsWaypoints) {
    World w;
    GameObject& lane = create_object("Curve");
    auto& route = lane.add_component<WaypointPath>();
    route.points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    route.smooth = true;
    route.closed = true;
    EXPECT_EQ(route.point_on_segment(1, 0.f), glm::vec3(10, 0, 0));
    // The straight distance between the two waypoints is 10, so anything longer shows that the
    // curve is being measured.
    EXPECT_GT(route.segment_length(0), 10.f); // bows outward
    GameObject& car = create_object("Car");
    auto& mover = car.add_component<PathMover>();
    mover.path = &route;
    std::vector<glm::vec3> at;
    // Positions are taken inside the event, so the car must already stand on the waypoint when
    // listeners run.
    mover.on_waypoint.add_listener([&](int) { at.push_back(car.transform.position()); });
    mover.start_move();
    w.run_for(10.0);
    ASSERT_EQ(at.size(), 5u);
    // Five reports are the four waypoints and the return to the start; index 4 has to wrap round
    // to waypoint 0 on the closed path.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(glm::distance(at[i], route.waypoint(i)), 0.f, 1e-3f);
    }
}

TEST(PathMover, StartWithoutPathWritesAnErrorLine) {
    World w;
    GameObject& car = create_object("Car");
    auto& mover = car.add_component<PathMover>();
    // Taken before the call, so that an older log line with the same words cannot satisfy the
    // check.
    const uint64_t seq = log::last_seq();
    mover.start_move();
    EXPECT_FALSE(mover.is_moving());
    EXPECT_TRUE(log::contains_since(seq, "no path"));
}

// Segments are measured once; moving a waypoint, its path or the order of the
// waypoints measures them again.
TEST(WaypointPath, MeasuresAgainWhenAWaypointMoves) {
    World w;
    GameObject& holder = create_object("Holder");
    GameObject& lane = create_object("Lane", &holder);
    auto& route = lane.add_component<WaypointPath>();
    GameObject& a = create_object("A", &lane);
    GameObject& b = create_object("B", &lane);
    GameObject& c = create_object("C", &lane);
    a.transform.local_position = {0, 0, 0};
    b.transform.local_position = {3, 0, 0};
    c.transform.local_position = {3, 0, 4};
    EXPECT_FLOAT_EQ(route.segment_length(0), 3.f);
    EXPECT_FLOAT_EQ(route.length(), 7.f);

    b.transform.local_position = {6, 0, 0};
    EXPECT_FLOAT_EQ(route.segment_length(0), 6.f);
    EXPECT_FLOAT_EQ(route.segment_length(1), 5.f); // from (6,0,0) to (3,0,4)
    EXPECT_EQ(route.point_at_distance(0, 3.f), glm::vec3(3, 0, 0));

    // The scale is set on the path's parent, so a change further up must also cause remeasuring.
    // Sides of 6 and 5 double to 22 in all, and C's (3,0,4) becomes (6,0,8).
    holder.transform.local_scale = glm::vec3(2.f); // the whole path grows
    EXPECT_FLOAT_EQ(route.length(), 22.f);
    EXPECT_EQ(route.waypoint(2), glm::vec3(6, 0, 8));

    c.set_sibling_index(0); // C, A, B
    // C at (6,0,8) now comes first and A at the origin second, which gives 10.
    EXPECT_FLOAT_EQ(route.segment_length(0), 10.f);

    route.smooth = true;
    EXPECT_GT(route.segment_length(0), 10.f);
    const float curved = route.segment_length(1); // A to B, its far end mirrored
    GameObject& d = create_object("D", &lane);    // a fourth waypoint
    d.transform.local_position = {0, 0, 9};
    EXPECT_EQ(route.count(), 4);
    EXPECT_NE(route.segment_length(1), curved) << "A to B now bends towards D";

    // A filled points list takes precedence over the children: the length is 1 although four child
    // waypoints still exist.
    route.points = {{0, 0, 0}, {1, 0, 0}};
    route.smooth = false;
    EXPECT_FLOAT_EQ(route.length(), 1.f);
    // One element is written in place, without assigning the list, and the length must still
    // follow.
    route.points[1] = {0, 0, 2};
    EXPECT_FLOAT_EQ(route.length(), 2.f);
}

namespace {

// Held at speed 0 the mover leaves its object alone, until something else
// moves it: then it is put back on the path.
TEST_F(LaneFixture, AHeldObjectMovedByAnotherIsPutBackOnThePath) {
    mover.start_move();
    w.step(0.25f); // 2.5 along the first side
    mover.change_speed(0.f);
    w.step(0.1f);
    // Read after one step at speed 0, so the version already includes the last real movement.
    const uint64_t version = car.transform.world_version();
    w.run_for(0.5);
    EXPECT_EQ(car.transform.world_version(), version) << "a held object does not look moved";
    car.transform.set_position({4, 0, 3});
    // The mover remembers its distance along the path, so it returns to 2.5 on the first side, not
    // to the path point nearest to (4,0,3).
    w.step(0.1f);
    EXPECT_NEAR(x(), 2.5f, 1e-4f);
    EXPECT_NEAR(car.transform.position().z, 0.f, 1e-4f);
}

// With both locks the heading follows the path and the object's own pitch
// and roll stay; without locks the object looks along the path.
TEST(PathMover, OrientationFollowsTheHeadingAndKeepsLockedAngles) {
    struct Case {
        bool lock;
        glm::vec3 start_euler;
    };
    for (const Case& c : {Case{true, {10.f, 0.f, 20.f}}, Case{false, {10.f, 0.f, 20.f}}}) {
        SCOPED_TRACE(c.lock);
        World w;
        GameObject& lane = create_object("Lane");
        auto& route = lane.add_component<WaypointPath>();
        route.points = {{0, 0, 0}, {0, 0, 10}, {-10, 0, 10}, {-10, 0, 0}};
        GameObject& truck = create_object("Truck");
        truck.transform.set_euler_angles(c.start_euler);
        auto& mover = truck.add_component<PathMover>();
        mover.path = &route;
        mover.orient_to_path = true;
        mover.lock_rotation_x = mover.lock_rotation_z = c.lock;
        mover.change_speed(10.f);
        mover.start_move();
        // At 10 units per second the checks fall at 5, 15 and 25 units, the middle of each side
        // and clear of the corners.
        for (float seconds : {0.5f, 1.f, 1.f}) { // along +Z, then -X, then -Z
            w.run_for(seconds);
            const glm::vec3 along = glm::normalize(route.points[static_cast<size_t>(mover.next_point())] -
                                                   route.points[static_cast<size_t>(mover.current_point())]);
            const glm::vec3 f = truck.transform.forward();
            // Height is dropped before comparing, because a locked pitch of 10 degrees tilts the
            // forward vector while the heading stays right.
            EXPECT_NEAR(glm::dot(glm::normalize(glm::vec3(f.x, 0, f.z)), along), 1.f, 1e-5f);
            const glm::vec3 e = truck.transform.euler_angles();
            if (c.lock) {
                EXPECT_NEAR(e.x, c.start_euler.x, 1e-3f);
                EXPECT_NEAR(e.z, c.start_euler.z, 1e-3f);
            } else {
                EXPECT_NEAR(f.y, 0.f, 1e-5f) << "level path: no pitch";
                // Brings an angle just under a full turn close to zero: 359.9995 becomes 539.9995,
                // then 179.9995, then -0.0005. Without it an equivalent roll near 360 would fail.
                EXPECT_NEAR(std::fmod(e.z + 180.f, 360.f) - 180.f, 0.f, 1e-3f) << "no roll";
            }
        }
    }
}

} // namespace
