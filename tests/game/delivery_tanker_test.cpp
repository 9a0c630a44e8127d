// The supply tanker: sending it, the front detector holding it, parking at
// the storage to fill, driving away, and the wheels.
#include <glm/glm.hpp>

#include "delivery_fixture.h"
#include "engine/path/path_mover.h"
#include "engine/path/waypoint_path.h"
#include "engine/physics/collider.h"
#include "game/actors/front_detection.h"
#include "game/equipment/tanker.h"
#include "game/equipment/tanker_wheels.h"

namespace {

using delivery_test::DeliveryWorld;

// Builds a tanker whose tractor and trailer follow separate parallel paths, then lets tests start
// it with Go() and step the clock. Path events call back into the truck: waypoint 1 triggers
// Supply() and waypoint 2 triggers Deactive_Object(). A trigger box on the tractor feeds
// AddCrowd() and RemoveCrowd(), and an obstacle there or a fill in progress brings both movers to
// speed zero. The wheel reads its spin from the same truck. Go() has to come first in a test,
// since it places the parts and starts them after a delay.
class TankerTest : public DeliveryWorld {
  protected:
    void SetUp() override {
        DeliveryWorld::SetUp();
        build({}, [this] { make_tanker(); });
    }

    // The points lie 20 units apart along x, so at the truck's speed of 10 each leg takes 2
    // seconds. The waits in the tests are worked out from this.
    eng::path::WaypointPath& make_path(const char* name, float z) {
        auto& p = eng::create_object(name).add_component<eng::path::WaypointPath>();
        p.points = {{0, 0, z}, {20, 0, z}, {40, 0, z}};
        return p;
    }

    void make_tanker() {
        auto& root = eng::create_object("Tanker");
        truck = &root.add_component<game::FuelTruck>();
        truck->speed = 10.f;
        auto& tractor = eng::create_object("Tractor", &root);
        auto& trailer = eng::create_object("Trailer", &root);
        truck->truckMover = &tractor.add_component<eng::path::PathMover>();
        truck->containerMover = &trailer.add_component<eng::path::PathMover>();
        truck->truckMover->path = &make_path("TractorPath", 0.f);
        truck->containerMover->path = &make_path("TrailerPath", -6.f);
        truck->truckStartPosition = &eng::create_object("TractorStart");
        truck->truckStartPosition->transform.set_position({-10, 0, 0});
        truck->containerStartPosition = &eng::create_object("TrailerStart");
        truck->containerStartPosition->transform.set_position({-10, 0, -6});
        // Far from the start marker at (-10, 0, 0), so the position check after Go() passes only
        // if Go() really moved the tractor.
        tractor.transform.set_position({-50, 0, 50});

        // The front detector, bound as the scene binds it.
        auto& front = eng::create_object("Front", &tractor);
        // The detector is a child at the tractor's own origin, so its trigger box travels with the
        // tractor and needs no updating.
        front.transform.local_position = {0, 0, 0};
        front.add_component<eng::BoxCollider>(glm::vec3(2.f)).is_trigger = true;
        auto& detector = front.add_component<game::FrontDetection>();
        // The handlers capture this handle by value, so they do not depend on the fixture or on
        // this function's locals when they fire later.
        eng::Ref<game::FuelTruck> t = truck;
        detector.onEnter.add_authored([t](eng::GameObject* go) { t->AddCrowd(go); });
        detector.onExit.add_authored([t](eng::GameObject* go) { t->RemoveCrowd(go); });

        // At the storage (waypoint 1) it fills; at the end it stops.
        truck->truckMover->events_at(1).add_authored([t] { t->Supply(); });
        truck->truckMover->events_at(2).add_authored([t] { t->Deactive_Object(); });

        auto& wheel_obj = eng::create_object("Wheel", &tractor);
        wheel = &wheel_obj.add_component<game::FuelTruckWheels>();
        wheel->truck = truck;
        wheel->isLeft = true;
        wheel->visuals = &eng::create_object("Tyre", &wheel_obj);
    }

    // The path runs along x, so this one coordinate is enough to tell whether the tractor moved.
    float tractor_x() const { return truck->truckMover->game_object().transform.position().x; }

    game::FuelTruck* truck = nullptr;
    game::FuelTruckWheels* wheel = nullptr;
};

TEST_F(TankerTest, GoPlacesBothPartsAndStartsThemAfterSixTenths) {
    truck->Go();
    EXPECT_EQ(truck->truckMover->game_object().transform.position(), glm::vec3(-10, 0, 0));
    EXPECT_EQ(truck->containerMover->game_object().transform.position(), glm::vec3(-10, 0, -6));
    EXPECT_TRUE(truck->truckMover->move_to_path);
    EXPECT_TRUE(truck->containerMover->move_to_path);
    // 0.55 s falls just short of the 0.6 s start delay and the next 0.1 s passes it, so the two
    // groups of checks bracket the delay.
    seconds(0.55);
    EXPECT_FALSE(truck->moving);
    EXPECT_FALSE(truck->truckMover->is_moving());
    seconds(0.1);
    EXPECT_TRUE(truck->moving);
    EXPECT_TRUE(truck->truckMover->is_moving());
    EXPECT_TRUE(truck->containerMover->is_moving());
    frames(1);
    EXPECT_EQ(truck->truckMover->speed(), 10.f);
    // The rpm is proportional to the speed: 10 / 0.15 is about 66.67, times 9.55 gives about
    // 636.7. A held truck therefore has an rpm of exactly 0.
    EXPECT_NEAR(truck->rpm, 10.f / 0.15f * 9.55f, 1e-3f);
}

TEST_F(TankerTest, SomethingInFrontHoldsBothPartsUntilItLeaves) {
    auto& obstacle = eng::create_object("Crate");
    obstacle.add_component<eng::BoxCollider>(glm::vec3(1.f));
    // On the tractor's line between its start at x = -10 and the path's first point at x = 0, so
    // it is met before the path proper begins.
    obstacle.transform.set_position({-3, 0, 0});
    truck->Go();
    // Long enough to be stopped already: 0.6 s of delay plus at most 0.7 s for the 7 units to the
    // crate.
    seconds(2.0);
    EXPECT_EQ(truck->frontCrowd.size(), 1u);
    EXPECT_FALSE(truck->noObstruction);
    EXPECT_EQ(truck->truckMover->speed(), 0.f);
    EXPECT_EQ(truck->containerMover->speed(), 0.f);
    EXPECT_EQ(truck->rpm, 0.f);
    const float held_at = tractor_x();
    seconds(1.0);
    EXPECT_EQ(tractor_x(), held_at);

    // The crate is switched off, not moved away, so this also covers a collider that vanishes
    // while inside the detector. The crowd must still drop it, or the truck would stay held.
    obstacle.set_active(false);
    seconds(0.2);
    EXPECT_TRUE(truck->frontCrowd.empty());
    EXPECT_EQ(truck->truckMover->speed(), 10.f);
    EXPECT_GT(tractor_x(), held_at);
}

TEST_F(TankerTest, ParksAtTheStorageFillsAndDrivesOffOnlyOnResume) {
    truck->Go();
    // 3.9 s in all: 10 units to the path take 1 s, the 20 units to the storage take 2 s, and 0.2 s
    // is margin.
    seconds(0.7 + 1.0 + 2.0 + 0.2); // start delay, onto the path, to waypoint 1
    ASSERT_TRUE(truck->filling);
    EXPECT_FALSE(truck->moving);
    EXPECT_TRUE(truck->truckMover->is_paused());
    EXPECT_FALSE(ui->controls->active_self());
    EXPECT_TRUE(station->supplyPipe->active_self());
    EXPECT_TRUE(station->supplyCamera->active_self());
    EXPECT_FALSE(station->fillingUI->active_self()); // level 3 shows no filling panel
    const float parked_at = tractor_x();
    // Four times the 2 s the last leg needs, so a truck that drove off without Resume() would show
    // it here.
    seconds(8.0);
    EXPECT_EQ(tractor_x(), parked_at);

    truck->Resume();
    EXPECT_FALSE(truck->filling);
    // The remaining 20 units take 2 s at speed 10, which leaves a second of margin for the end
    // event.
    seconds(3.0);
    EXPECT_FALSE(truck->game_object().active_self()); // deactivated at the path's end
    EXPECT_FALSE(truck->moving);
}

TEST_F(TankerTest, FillingKeepsBothPartsAtSpeedZeroWhileMoving) {
    truck->Go();
    seconds(0.7);
    // Set by hand while the truck is under way, without Supply(), so the flag's own effect is
    // seen. noObstruction turns false although no obstacle was placed.
    truck->filling = true;
    frames(1);
    EXPECT_FALSE(truck->noObstruction);
    EXPECT_EQ(truck->truckMover->speed(), 0.f);
    EXPECT_EQ(truck->containerMover->speed(), 0.f);
}

TEST_F(TankerTest, WheelsSpinWithTheRpmInOppositeSensesLeftAndRight) {
    truck->Go();
    seconds(0.7);
    frames(1);
    const glm::quat before = wheel->visuals->transform.local_rotation;
    frames(1);
    // Multiplying by the inverse of the earlier rotation leaves just the turn made in one frame.
    // That turn must not be zero, because a zero turn has no meaningful axis to compare below.
    const glm::quat left_turn = wheel->visuals->transform.local_rotation * glm::inverse(before);
    EXPECT_GT(std::abs(glm::angle(left_turn)), 0.f);

    // The same wheel changes sides while the truck keeps its speed, so the side is what differs
    // between the two measured turns. Opposite senses give opposite axes, hence a dot product of
    // -1.
    wheel->isLeft = false;
    const glm::quat before_right = wheel->visuals->transform.local_rotation;
    frames(1);
    const glm::quat right_turn = wheel->visuals->transform.local_rotation * glm::inverse(before_right);
    // Same spin rate, opposite sense about the wheel's axis.
    EXPECT_NEAR(glm::dot(glm::axis(left_turn), glm::axis(right_turn)), -1.f, 1e-3f);
}

} // namespace
