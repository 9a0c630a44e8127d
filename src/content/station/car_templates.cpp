#include "content/station/car_templates.h"

#include "content/sound_shapes.h"
#include "content/station/layers.h"
#include "content/station/parked_obstacle.h"
#include "content/station/shapes.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/highlight.h"
#include "engine/path/path_mover.h"
#include "engine/physics/collider.h"
#include "game/actors/car.h"
#include "game/actors/car_wheel.h"
#include "game/actors/front_detection.h"
#include "game/audio/engine_sound.h"
#include "game/equipment/car_tank.h"

namespace content {
namespace {

using namespace shapes;
constexpr float kWheelRadius = 0.36f;
constexpr float kRideHeight = 0.2f; // chassis bottom above the road

// Two slightly detuned tones: a car horn's chord, a third of a second.
eng::audio::ClipPtr horn_clip() {
    static eng::audio::ClipPtr clip = [] {
        auto a = eng::audio::AudioClip::tone("Horn", 392.f, 0.35f, 0.3f);
        auto b = eng::audio::AudioClip::tone("Horn", 494.f, 0.35f, 0.3f);
        std::vector<float> mix(a->samples());
        for (size_t i = 0; i < mix.size() && i < b->samples().size(); ++i)
            mix[i] += b->samples()[i];
        return eng::audio::AudioClip::make("Horn", a->sample_rate(), std::move(mix));
    }();
    return clip;
}

// Over the body's box, up to the roof: a box nothing touches, through whose
// sides the player's view goes across the car (nothing is taken there).
void view_block_over(eng::GameObject& chassis, const CarModel& m) {
    eng::GameObject& o = eng::create_object("OverBody", &chassis);
    o.transform.local_position = {0.f, m.height / 2.f + m.cabin_height / 2.f, 0.f};
    o.layer = layers::CarTop;
    o.add_component<eng::BoxCollider>(glm::vec3{m.width, m.cabin_height, m.length});
}

// The body's look on the chassis (whose box is the collider): a bevelled
// body, the glasshouse with its roof, lights, bumpers and the number plate.
void car_body(eng::GameObject& chassis, const CarModel& m) {
    const float top = m.height / 2.f, front = m.length / 2.f;
    chassis.get_component<eng::MeshRenderer>()->shape = eng::Shape::Bevel;
    const glm::vec4 trim{0.07f, 0.07f, 0.08f, 1.f};
    if (m.style == BodyStyle::Van) {
        // A tall painted box behind a short bonnet, with a raked windscreen.
        const float box_len = m.cabin_length;
        const float box_z = front - (m.length - box_len) - box_len / 2.f;
        mesh(chassis, eng::Shape::Bevel, {m.width, m.cabin_height, box_len}, m.paint,
             {0, top + m.cabin_height / 2.f - 0.02f, box_z});
        mesh(chassis, eng::Shape::Wedge, {m.width * 0.92f, m.cabin_height * 0.9f, 0.55f}, colour::carGlass,
             {0, top + m.cabin_height * 0.45f, box_z + box_len / 2.f + 0.27f})
            .shape = eng::Shape::Wedge;
        for (float side : {-1.f, 1.f}) // side windows of the cab
            mesh(chassis, eng::Shape::Box, {0.02f, m.cabin_height * 0.45f, 0.8f}, colour::carGlass,
                 {side * (m.width / 2.f + 0.005f), top + m.cabin_height * 0.62f,
                  box_z + box_len / 2.f - 0.5f});
    } else {
        // The glasshouse (dark glass all round) and its painted roof.
        const float len = m.cabin_length;
        mesh(chassis, eng::Shape::Cabin, {m.width * 0.9f, m.cabin_height, len}, colour::carGlass,
             {0, top + m.cabin_height / 2.f - 0.01f, m.cabin_offset});
        mesh(chassis, eng::Shape::Box, {m.width * 0.9f * 0.8f + 0.02f, 0.06f, len * 0.56f + 0.02f}, m.paint,
             {0, top + m.cabin_height, m.cabin_offset - 0.1f * len});
        if (m.style == BodyStyle::Hatchback) // the tailgate: glass sloping down to the bumper
            mesh(chassis, eng::Shape::Box, {m.width * 0.82f, m.height * 0.45f, 0.04f}, colour::carGlass,
                 {0, top - m.height * 0.2f, -front - 0.005f});
    }
    for (float side : {-1.f, 1.f}) {
        const float x = side * (m.width / 2.f - 0.32f);
        mesh(chassis, eng::Shape::Box, {0.38f, 0.14f, 0.05f}, colour::headlight,
             {x, top - 0.2f, front + 0.005f})
            .emissive = true;
        mesh(chassis, eng::Shape::Box, {0.32f, 0.14f, 0.05f}, colour::tailLight,
             {x, top - 0.18f, -front - 0.005f})
            .emissive = true;
    }
    mesh(chassis, eng::Shape::Box, {m.width * 1.01f, 0.2f, 0.14f}, trim, {0, 0.1f - top, front});
    mesh(chassis, eng::Shape::Box, {m.width * 1.01f, 0.2f, 0.14f}, trim, {0, 0.1f - top, -front});
    mesh(chassis, eng::Shape::Box, {m.width * 0.45f, 0.16f, 0.05f}, trim, {0, top - 0.22f, front + 0.01f});
    mesh(chassis, eng::Shape::Box, {0.52f, 0.12f, 0.05f}, colour::lineWhite,
         {0, 0.12f - top, -front - 0.08f});
}

void add_wheel(eng::GameObject& root, game::Car& car, const CarModel& m, bool left, bool front) {
    const float x = (m.width / 2.f - 0.15f) * (left ? -1.f : 1.f);
    const float z = (m.length / 2.f - 0.8f) * (front ? 1.f : -1.f);
    std::string name = std::string("Wheel_") + (front ? "F" : "R") + (left ? "L" : "R");
    eng::GameObject& wheel = node(name, &root, {x, kWheelRadius, z});
    auto& w = wheel.add_component<game::CarWheel>();
    w.isLeft = left;
    w.isFront = front;
    w.car = &car;
    w.visuals = &wheel_visuals(wheel, kWheelRadius, 0.26f);
}

eng::GameObject& build_car(const CarModel& m, eng::GameObject* parent) {
    eng::GameObject& root = eng::create_object(m.name, parent);
    auto& car = root.add_component<game::Car>();
    auto& mover = root.add_component<eng::path::PathMover>();
    mover.move_to_path = true;
    mover.orient_to_path = true;
    mover.lock_rotation_x = true;
    mover.lock_rotation_z = true;
    car.pathMover = &mover;
    auto& outline = root.add_component<eng::Outline>(eng::kCueOutline, eng::kCueOutlineWidth);
    outline.set_enabled(false);
    car.outliner = &outline;
    auto& horn = root.add_component<eng::audio::AudioSource>();
    horn.clip = horn_clip();
    horn.play_on_awake = false;
    car.horn = &horn;
    // The engine, heard louder as the car comes near and fading as it goes.
    eng::GameObject& engine = node("Engine", &root, {0, 0.6f, 0});
    auto& engine_source = engine.add_component<eng::audio::AudioSource>();
    engine_source.clip = sound_shapes::car_engine();
    engine_source.set_loop(true);
    engine.add_component<game::EngineSound>().source = &engine_source;

    // The chassis is a child: the exit trigger reports the parent of what enters it.
    const float body_y = kRideHeight + m.height / 2.f;
    eng::GameObject& chassis = box("Chassis", &root, {0, body_y, 0}, {m.width, m.height, m.length}, m.paint,
                                   Solid::Block, layers::Car);
    car_body(chassis, m);
    view_block_over(chassis, m);
    contact_shadow(root, {m.width + 0.5f, m.length + 0.6f});
    car.body = chassis.get_component<eng::BoxCollider>();
    // People walk round the car while it stands (at a pump, in the queue).
    vehicle_obstacle(chassis, {m.width, m.height, m.length});
    root.add_component<game::ParkedObstacle>();

    // Just ahead of the bumper, clear of the car's own chassis and the road.
    eng::GameObject& detector = node("FrontDetector", &root, {0, 0.9f, m.length / 2.f + 0.6f});
    detector.tag = "Detector";
    detector.layer = layers::Detector;
    detector.add_component<eng::BoxCollider>(glm::vec3{1.4f, 0.8f, 1.0f}).is_trigger = true;
    auto& front = detector.add_component<game::FrontDetection>();
    front.car = &car;
    front.ignoreTag = "Detector";
    eng::Ref<game::Car> car_ref = &car;
    front.onEnter.add_authored([car_ref](eng::GameObject* go) { car_ref->AddCrowd(go); });
    front.onExit.add_authored([car_ref](eng::GameObject* go) { car_ref->RemoveCrowd(go); });

    for (bool left : {true, false})
        for (bool fr : {true, false})
            add_wheel(root, car, m, left, fr);

    // The fuel cap on the left flank near the rear, off until the car reaches a
    // pump. Aimed at only: its box stands out of the flank, where a player
    // waiting at the pump stands.
    const glm::vec3 cap_pos{-m.width / 2.f - 0.03f, kRideHeight + m.height * 0.75f, -m.length / 2.f + 0.9f};
    eng::GameObject& cap =
        box("FuelCap", &root, cap_pos, {0.08f, 0.32f, 0.32f}, colour::nozzle, Solid::Block, layers::AimOnly);
    // The cap answers on its visible flap and a finger's width round it, never
    // on the car's side beside it; a little further out than the lid, so it
    // is still found when looked at along the car's side.
    auto* cap_box = cap.get_component<eng::BoxCollider>();
    cap_box->size = {0.2f, 0.38f, 0.38f};
    cap_box->center = {-0.05f, 0.f, 0.f};
    // A round lid on a lighter flap, so the cap reads as one at a glance.
    cap.get_component<eng::MeshRenderer>()->colour = colour::steel;
    mesh(node("Lid", &cap, {-0.045f, 0, 0}, {0, 0, 90}), eng::Shape::Cylinder, {0.24f, 0.03f, 0.24f},
         colour::nozzle);
    auto& tank = cap.add_component<game::CarTank>();
    tank.displayName = "Fuel cap";
    // Outlined while focused, under the dot or near it: what E will use.
    tank.outline = &cap.add_component<eng::Outline>(eng::kFocusOutline, eng::kFocusOutlineWidth);
    tank.outline->set_enabled(false);
    tank.point = &node("Point", &cap, {-0.25f, 0.f, 0.f}, {0, -90, 0});
    car.fuelTank = &tank;
    cap.set_active(false);

    // Looks at the cap from beside the car while it is refuelled.
    eng::GameObject& cam = node("FuelingCamera", &root, cap_pos + glm::vec3{-3.2f, 1.4f, -1.6f});
    cam.transform.look_at(root.transform.transform_point(cap_pos));
    auto& camera = cam.add_component<eng::Camera>();
    camera.depth = 10.f;
    cam.set_active(false);
    car.fuelingCamera = &cam;
    return root;
}

} // namespace

const std::vector<CarModel>& car_models() {
    static const std::vector<CarModel> models{
        {"Sedan", 4.4f, 1.85f, 0.75f, 2.2f, 0.6f, -0.2f, {0.16f, 0.36f, 0.78f, 1.f}, BodyStyle::Saloon},
        {"Hatchback",
         3.8f,
         1.75f,
         0.8f,
         2.0f,
         0.65f,
         -0.75f,
         {0.82f, 0.18f, 0.16f, 1.f},
         BodyStyle::Hatchback},
        {"Van", 4.9f, 2.0f, 1.1f, 3.4f, 0.75f, -0.5f, {0.93f, 0.93f, 0.90f, 1.f}, BodyStyle::Van},
    };
    return models;
}

eng::Template car_template(const CarModel& model) {
    return [model](eng::GameObject* parent) -> eng::GameObject& { return build_car(model, parent); };
}

std::vector<eng::Template> car_templates() {
    std::vector<eng::Template> out;
    for (const CarModel& m : car_models())
        out.push_back(car_template(m));
    return out;
}

} // namespace content
