/*
 * Builds the supply tanker as two bodies, a tractor and a trailer, that report to one FuelTruck
 * component on a shared root. Each body has its own mover and its own waypoint path, both set to
 * the same speed, so the trailer keeps its place by timing and not by a joint. The wheels, the
 * front detector and the waypoint events all hold a reference to the FuelTruck, which is why it is
 * created first. Waypoint events are bound on the tractor's mover alone, so the tractor's position
 * decides when the whole tanker fills or parks.
 */
#include "content/tanker/tanker_truck.h"

#include <string>

#include "content/station/layers.h"
#include "content/station/parked_obstacle.h"
#include "content/station/shapes.h"
#include "content/tanker/delivery_layout.h"
#include "engine/path/path_mover.h"
#include "engine/path/waypoint_path.h"
#include "engine/physics/collider.h"
#include "game/actors/front_detection.h"
#include "game/equipment/tanker.h"
#include "game/equipment/tanker_wheels.h"

namespace content {
namespace {

using namespace shapes;
namespace dl = delivery_layout;

constexpr glm::vec4 kCab{0.95f, 0.55f, 0.1f, 1.f};
constexpr glm::vec4 kTank{0.85f, 0.86f, 0.88f, 1.f};
constexpr float kWheelRadius = 0.5f;
constexpr float kFacingNorth = 0.f; // yaw of the waiting tanker, toward the road

// The mover refers to the path and does not copy it, so the path object has to live as long as the
// mover. Locking x and z leaves only yaw free, so the body turns with its path but does not pitch
// or roll.
eng::path::PathMover& mover_on(eng::GameObject& obj, eng::path::WaypointPath& p) {
    auto& m = obj.add_component<eng::path::PathMover>();
    m.path = &p;
    m.orient_to_path = true;
    m.lock_rotation_x = true;
    m.lock_rotation_z = true;
    m.change_speed(dl::kTankerSpeed);
    return m;
}

// The name is built from the axle and the side, so front and left gives "Wheel_FL". Callers pass
// kWheelRadius as the height, which puts the bottom of the wheel at ground level.
void wheel(eng::GameObject& part, game::FuelTruck& truck, glm::vec3 at, bool left, bool front) {
    std::string name = std::string("Wheel_") + (front ? "F" : "R") + (left ? "L" : "R");
    eng::GameObject& w = node(name, &part, at);
    auto& c = w.add_component<game::FuelTruckWheels>();
    c.isLeft = left;
    c.isFront = front;
    c.truck = &truck;
    c.visuals = &wheel_visuals(w, kWheelRadius, 0.4f);
}

// A solid part of the tanker that cars, people and the player run into.
eng::GameObject& body_box(std::string name, eng::GameObject& part, glm::vec3 pos, glm::vec3 size,
                          glm::vec4 c) {
    eng::GameObject& b = box(std::move(name), &part, pos, size, c, Solid::Block, layers::Default);
    vehicle_obstacle(b, size);
    return b;
}

} // namespace

game::FuelTruck& build_tanker(eng::GameObject& parent) {
    eng::GameObject& root = node("Tanker", &parent, {0, 0, 0});
    auto& truck = root.add_component<game::FuelTruck>();
    truck.speed = dl::kTankerSpeed;

    // Its drive south of the road: it waits and sets off on tarmac, not the verge.
    box("TankerDrive", &parent, dl::kDepotDrive + glm::vec3(0, 0.016f, 0),
        {dl::kDepotDriveSize.x, 0.02f, dl::kDepotDriveSize.y}, colour::asphalt, Solid::None)
        .get_component<eng::MeshRenderer>()
        ->grain = true;

    eng::GameObject& paths = node("TankerPaths", &parent, {0, 0, 0});
    // The two paths are separate lists of points. A change to one needs a matching change to the
    // other, or the trailer drifts from the tractor.
    auto& tractor_path = waypoint_path("TractorPath", &paths, dl::kTractorPath);
    auto& trailer_path = waypoint_path("TrailerPath", &paths, dl::kTrailerPath);
    // The start markers hang under the paths node and not under the tanker, so they stay put while
    // it drives. They share the point and yaw at which the tractor and trailer are built below.
    truck.truckStartPosition = &node("TractorStart", &paths, dl::kTractorPath[0], {0, kFacingNorth, 0});
    truck.containerStartPosition = &node("TrailerStart", &paths, dl::kTrailerPath[0], {0, kFacingNorth, 0});

    // The tractor: cab, chassis and the front detector.
    eng::GameObject& tractor = node("Tractor", &root, dl::kTractorPath[0], {0, kFacingNorth, 0});
    body_box("Cab", tractor, {0, 1.75f, 0.3f}, {2.4f, 2.3f, 2.4f}, kCab);
    body_box("TractorChassis", tractor, {0, 0.75f, -0.3f}, {2.3f, 0.5f, 3.6f}, colour::tyre);
    // The cab is 2.4 deep, so its front face is at z 1.2. The pane spans 1.185 to 1.235 and so
    // stands slightly proud of the face instead of being hidden in it.
    mesh(*tractor.find("Cab"), eng::Shape::Box, {2.2f, 0.9f, 0.05f}, colour::glass, {0, 0.4f, 1.21f});
    // The look: a bevelled cab with lights and a bumper, a shadow under each part.
    eng::GameObject& cab = *tractor.find("Cab");
    // Only the drawn shape changes here; the collider that body_box made stays as it is.
    cab.get_component<eng::MeshRenderer>()->shape = eng::Shape::Bevel;
    for (float x : {-0.85f, 0.85f})
        mesh(cab, eng::Shape::Box, {0.35f, 0.2f, 0.05f}, colour::headlight, {x, -0.75f, 1.22f}).emissive =
            true;
    mesh(cab, eng::Shape::Box, {2.45f, 0.3f, 0.2f}, colour::tyre, {0, -1.05f, 1.2f});
    contact_shadow(tractor, {3.f, 4.6f});
    for (bool left : {true, false}) {
        const float x = left ? -1.05f : 1.05f;
        wheel(tractor, truck, {x, kWheelRadius, 1.0f}, left, true);
        wheel(tractor, truck, {x, kWheelRadius, -1.3f}, left, false);
    }
    truck.nextPoint = &node("Steer", &tractor, {0, 0, 4.f});

    // The trigger reaches from z 1.8 to 3.2, while the bumper ends at z 1.6 in tractor space, so
    // it covers the ground just ahead of the cab without touching it.
    eng::GameObject& front = node("FrontDetector", &tractor, {0, 1.1f, 2.5f});
    front.tag = "Detector";
    front.layer = layers::Detector;
    front.add_component<eng::BoxCollider>(glm::vec3{2.2f, 1.2f, 1.4f}).is_trigger = true;
    auto& detector = front.add_component<game::FrontDetection>();
    detector.ignoreTag = "Detector";
    // The handlers outlive this function, so they capture this reference by value and test it
    // before each use, in case the truck has been destroyed.
    eng::Ref<game::FuelTruck> t = &truck;
    detector.onEnter.add_authored([t](eng::GameObject* go) {
        if (t) t->AddCrowd(go);
    });
    detector.onExit.add_authored([t](eng::GameObject* go) {
        if (t) t->RemoveCrowd(go);
    });

    // The trailer: a tank on a chassis, its outlet on the storage side.
    eng::GameObject& trailer = node("Trailer", &root, dl::kTrailerPath[0], {0, kFacingNorth, 0});
    body_box("TrailerChassis", trailer, {0, 0.85f, 0}, {2.2f, 0.4f, 8.f}, colour::tyre);
    // The collider and obstacle sit on this unrotated node so their sizes read in the trailer's
    // axes. Only the drawn shell below is turned 90 degrees, which lays the upright cylinder along
    // z.
    eng::GameObject& tank = node("Tank", &trailer, {0, 2.1f, 0});
    tank.add_component<eng::BoxCollider>(glm::vec3{2.3f, 2.1f, 7.6f});
    vehicle_obstacle(tank, {2.3f, 2.1f, 7.6f});
    eng::GameObject& shell = node("Shell", &tank, {0, 0, 0}, {90, 0, 0});
    mesh(shell, eng::Shape::Cylinder, {2.3f, 7.6f, 2.3f}, kTank);
    // At 2.34 wide against the tank's 2.3, the band shows 0.02 on either side.
    mesh(tank, eng::Shape::Box, {2.34f, 0.3f, 6.8f}, colour::brand);
    for (float z : {-3.8f, 3.8f}) // rounded tank ends
        mesh(tank, eng::Shape::Sphere, {2.3f, 2.3f, 0.7f}, kTank, {0, 0, z});
    contact_shadow(trailer, {3.f, 9.f});
    box("Outlet", &trailer, {-1.2f, 0.9f, 0}, {0.2f, 0.25f, 0.25f}, colour::steel, Solid::None);
    for (bool left : {true, false}) {
        const float x = left ? -1.0f : 1.0f;
        // Both trailer axles count as rear, so "Wheel_RL" and "Wheel_RR" each occur twice under
        // the trailer and a lookup by name cannot tell the axles apart.
        for (float z : {-2.6f, -1.4f})
            wheel(trailer, truck, {x, kWheelRadius, z}, left, false);
    }

    // Walked round wherever they stand; not cut into the walkable area while they drive.
    tractor.add_component<game::ParkedObstacle>();
    trailer.add_component<game::ParkedObstacle>();

    // truckMover has to be set before the events below are bound through it.
    truck.truckMover = &mover_on(tractor, tractor_path);
    truck.containerMover = &mover_on(trailer, trailer_path);

    // At the storage it stops and fills; in the bay it parks until sent again.
    truck.truckMover->events_at(dl::kStorageWaypoint).add_authored([t] {
        if (t) t->Supply();
    });
    truck.truckMover->events_at(dl::kBayWaypoint).add_authored([t] {
        if (t) t->Stop();
    });
    return truck;
}

} // namespace content
