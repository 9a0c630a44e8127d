/*
 * Assembles a fixed test scene out of coloured primitives, lights, particles and interface
 * widgets, all hanging from one root object. Small helpers create a child, set its place and look,
 * and return it, so that the caller can go on to make it glow, turn it or add components. Groups
 * such as a pump, the canopy or a car are empty parents with their origin on the ground, and their
 * parts are placed relative to that. Nothing is random or read from outside, so the same options
 * give the same scene.
 */
#include "render/showcase_scene.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/highlight.h"
#include "engine/graphics/light.h"
#include "engine/graphics/markers.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sky.h"
#include "engine/scene.h"
#include "engine/ui/ui.h"
#include "engine/world.h"

namespace render {
namespace {

using eng::GameObject;
using eng::MeshRenderer;
using eng::Shape;

// The position is that of the shape's centre, relative to the parent, so a box 1.6 high goes at y
// = 0.8 to stand on the ground. The size goes to the MeshRenderer and not into the transform,
// whose scale is left alone.
GameObject& part(GameObject& parent, const char* name, Shape shape, glm::vec3 pos, glm::vec3 size,
                 glm::vec4 colour) {
    GameObject& o = eng::world().create(name, &parent);
    o.transform.local_position = pos;
    o.add_component<MeshRenderer>(shape, size, colour);
    return o;
}

// The screen is 0.02 thick and centred at z = -0.23, so it reaches from -0.22 to -0.24 while the
// body ends at -0.225: it stands out a little instead of sharing the body's plane. It is on the -Z
// side, which the camera looks at. The marker floats 0.4 above the body's top.
void build_pump(GameObject& parent, const char* name, glm::vec3 pos) {
    GameObject& pump = eng::world().create(name, &parent);
    pump.transform.local_position = pos;
    part(pump, "body", Shape::Box, {0, 0.8f, 0}, {0.7f, 1.6f, 0.45f}, {0.85f, 0.12f, 0.1f, 1});
    part(pump, "screen", Shape::Box, {0, 1.25f, -0.23f}, {0.45f, 0.25f, 0.02f}, {0.2f, 0.9f, 0.7f, 1})
        .get_component<MeshRenderer>()
        ->emissive = true;
    part(pump, "nozzle", Shape::Cylinder, {0.4f, 0.9f, 0}, {0.08f, 0.35f, 0.08f}, {0.1f, 0.1f, 0.1f, 1});
    GameObject& marker = eng::world().create("hudNav", &pump);
    marker.transform.local_position = {0, 2.f, 0};
    marker.add_component<eng::ScreenMarker>().icon = "fuel";
}

// The anchor picks a point of the parent, from {0, 0} to {1, 1}, and pos is the offset from it.
// That is why panels anchored at 1 use negative offsets: they lead back into the screen.
eng::ui::Image& panel(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                      glm::vec4 colour) {
    GameObject& o = eng::world().create(name, &parent);
    auto& img = o.add_component<eng::ui::Image>();
    img.color = colour;
    img.rect().set_anchor(anchor);
    img.rect().anchored_position = pos;
    img.rect().size_delta = size;
    return img;
}

// Stretches over its parent, so a label follows the panel's size and needs no position of its own.
eng::ui::Text& label(GameObject& parent, const char* text, float size, glm::vec4 colour) {
    GameObject& o = eng::world().create("Text", &parent);
    auto& t = o.add_component<eng::ui::Text>();
    t.rect().stretch();
    t.text = text;
    t.font_size = size;
    t.color = colour;
    return t;
}

void build_hud(GameObject& root) {
    GameObject& hud = eng::world().create("HUD", &root);
    hud.add_component<eng::ui::Canvas>();
    auto& cash = panel(hud, "cashPanel", {0, 1}, {190, -60}, {320, 80}, {0.1f, 0.1f, 0.12f, 0.75f});
    label(cash.game_object(), "Cash 250", 44, {1, 0.85f, 0.2f, 1});
    auto& gauge = panel(hud, "fuelGauge", {1, 1}, {-230, -60}, {400, 56}, {0.1f, 0.1f, 0.12f, 0.75f});
    auto& bar =
        panel(gauge.game_object(), "fuelAmountFill", {0.5f, 0.5f}, {0, 0}, {380, 40}, {0.2f, 0.8f, 0.3f, 1});
    // Nothing ties this amount to the litres written on the gauge: change one and the other stays
    // as it is.
    bar.set_fill_amount(0.62f);
    label(gauge.game_object(), "124.0 L", 34, {1, 1, 1, 1});
    auto& stick = panel(hud, "joystick", {0, 0}, {230, 230}, {260, 260}, {1, 1, 1, 0.25f});
    stick.corners = eng::ui::Corners::Round;
    panel(stick.game_object(), "knob", {0.5f, 0.5f}, {30, 20}, {110, 110}, {1, 1, 1, 0.6f}).corners =
        eng::ui::Corners::Round;
    auto& interact =
        panel(hud, "interactButton", {1, 0}, {-200, 200}, {220, 220}, {0.95f, 0.55f, 0.1f, 0.9f});
    interact.corners = eng::ui::Corners::Round;
    interact.game_object().add_component<eng::ui::Button>();
    label(interact.game_object(), "Interact", 40, {1, 1, 1, 1});
    auto& timer = panel(hud, "timer", {0.5f, 1}, {0, -70}, {90, 90}, {0.9f, 0.2f, 0.2f, 0.9f});
    timer.fill_method = eng::ui::FillMethod::Radial;
    timer.fill_origin = 2;
    timer.set_fill_amount(0.7f);
}

} // namespace

// The wheels have radius 0.35 and centres at y = 0.35, so the car stands on its parent's y = 0.
// The windscreen is centred at z = 0.92, just past the cabin's front at -0.2 + 1.1 = 0.9, and its
// alpha of 0.7 makes it see-through. The cabin's tint multiplies alpha by 1, so it stays as opaque
// as the paint.
GameObject& build_car(GameObject& parent, float r, float g, float b) {
    GameObject& car = eng::world().create("Car", &parent);
    const glm::vec4 paint{r, g, b, 1};
    part(car, "body", Shape::Box, {0, 0.55f, 0}, {1.8f, 0.6f, 4.2f}, paint);
    part(car, "cabin", Shape::Box, {0, 1.1f, -0.2f}, {1.6f, 0.55f, 2.2f},
         paint * glm::vec4(0.9f, 0.9f, 0.9f, 1));
    part(car, "windscreen", Shape::Box, {0, 1.1f, 0.92f}, {1.5f, 0.45f, 0.05f}, {0.55f, 0.75f, 0.9f, 0.7f});
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.35f, 1.35f}) {
            GameObject& w = part(car, "wheel", Shape::Cylinder, {x, 0.35f, z}, {0.7f, 0.25f, 0.7f},
                                 {0.08f, 0.08f, 0.08f, 1});
            // A cylinder stands along Y; a quarter turn about Z lays its axis along X, the car's
            // axle. Without it the wheels would lie flat like discs.
            w.transform.local_rotation = eng::euler_to_quat({0, 0, 90});
        }
    for (float x : {-0.6f, 0.6f})
        part(car, "headlight", Shape::Sphere, {x, 0.6f, 2.1f}, {0.25f, 0.2f, 0.1f}, {1, 1, 0.85f, 1})
            .get_component<MeshRenderer>()
            ->emissive = true;
    return car;
}

void build_showcase(eng::Scene& scene, const ShowcaseOptions& options) {
    GameObject& root = scene.create("Showcase");
    // Set for day as well as for night, so the picture does not depend on what the sky held
    // before.
    eng::world().service<eng::Sky>().set(options.night ? eng::SkySettings::night() : eng::SkySettings::day());

    part(root, "ground", Shape::Plane, {0, 0, 0}, {200, 1, 200}, {0.36f, 0.5f, 0.3f, 1});
    // The flat layers are stacked by small steps to keep their tops from flickering against each
    // other: ground at 0, road at 0.02, road lines at 0.035 and forecourt at 0.04. The forecourt
    // also overlaps the road's edge between x = -6 and -5.5, where its higher top wins.
    part(root, "road", Shape::Box, {-9, 0.01f, 0}, {7, 0.02f, 200}, {0.2f, 0.2f, 0.22f, 1});
    for (int i = -10; i < 10; ++i)
        part(root, "roadLine", Shape::Box, {-9, 0.025f, i * 8.f}, {0.15f, 0.02f, 3}, {0.95f, 0.95f, 0.9f, 1});
    part(root, "forecourt", Shape::Box, {1, 0.02f, 4}, {14, 0.04f, 16}, {0.55f, 0.55f, 0.57f, 1});

    GameObject& canopy = eng::world().create("Canopy", &root);
    canopy.transform.local_position = {1, 0, 4};
    for (float x : {-4.f, 4.f})
        for (float z : {-3.f, 3.f})
            part(canopy, "pillar", Shape::Box, {x, 2.5f, z}, {0.35f, 5, 0.35f}, {0.92f, 0.92f, 0.92f, 1});
    part(canopy, "roof", Shape::Box, {0, 5.2f, 0}, {10, 0.4f, 8}, {0.95f, 0.95f, 0.95f, 1});
    part(canopy, "fascia", Shape::Box, {0, 5.2f, -4.05f}, {10.2f, 0.5f, 0.1f}, {0.1f, 0.45f, 0.85f, 1});
    build_pump(canopy, "PumpA", {-2, 0, 0});
    build_pump(canopy, "PumpB", {2, 0, 0});
    for (float x : {-2.5f, 2.5f}) {
        GameObject& lamp =
            part(canopy, "lamp", Shape::Box, {x, 4.95f, 0}, {1.2f, 0.08f, 0.5f}, {1, 0.97f, 0.85f, 1});
        // The light sits inside this box, behind its faces, and so would leave them dark; the glow
        // has to come from the material. With a range of 9, the ground about 4.9 below still gets
        // (1 - 4.91² / 81)², roughly half of the light's strength before the angle counts.
        lamp.get_component<MeshRenderer>()->emissive = true;
        auto& l = lamp.add_component<eng::Light>(eng::LightType::Point, glm::vec3(1.f, 0.92f, 0.75f),
                                                 options.night ? 2.2f : 0.6f);
        l.range = 9.f;
    }

    GameObject& shop = eng::world().create("Shop", &root);
    shop.transform.local_position = {4, 0, 16};
    part(shop, "walls", Shape::Box, {0, 1.75f, 0}, {10, 3.5f, 6}, {0.93f, 0.86f, 0.7f, 1});
    part(shop, "roof", Shape::Box, {0, 3.6f, 0}, {10.6f, 0.25f, 6.6f}, {0.5f, 0.2f, 0.15f, 1});
    part(shop, "door", Shape::Box, {-2, 1.1f, -3.01f}, {1.2f, 2.2f, 0.05f}, {0.35f, 0.22f, 0.12f, 1});
    part(shop, "window", Shape::Box, {2, 1.6f, -3.01f}, {3, 1.4f, 0.05f}, {0.6f, 0.8f, 0.95f, 1})
        .get_component<MeshRenderer>()
        ->emissive = options.night;
    part(shop, "sign", Shape::Box, {0, 4.2f, -3.1f}, {4, 0.8f, 0.1f}, {0.95f, 0.8f, 0.1f, 1})
        .get_component<MeshRenderer>()
        ->emissive = true;
    part(root, "tank", Shape::Cylinder, {-3, 1, 18}, {2, 2, 2}, {0.75f, 0.75f, 0.8f, 1});
    part(root, "cone", Shape::Cone, {-4, 0.4f, -3}, {0.5f, 0.8f, 0.5f}, {1, 0.45f, 0.05f, 1});

    GameObject& person = eng::world().create("Person", &root);
    person.transform.local_position = {5, 0, 3};
    part(person, "body", Shape::Capsule, {0, 0.85f, 0}, {0.5f, 1.7f, 0.5f}, {0.2f, 0.35f, 0.75f, 1});
    part(person, "head", Shape::Sphere, {0, 1.85f, 0}, {0.35f, 0.35f, 0.35f}, {0.9f, 0.72f, 0.58f, 1});

    GameObject& car = build_car(root, 0.1f, 0.3f, 0.85f);
    car.transform.local_position = {-1, 0, 3};
    auto& outline = car.add_component<eng::Outline>();
    outline.colour = {1, 0.85f, 0.1f, 1};
    // Ten cars to a row, 3 apart, with rows 6 apart from z = 30 on. Car 23 lands in column 3 of
    // row 2, at x = -3 and z = 42. Red repeats every 10 cars and blue every 7, so a colour returns
    // after 70. Each car adds nine shapes, and a count of zero or less adds none.
    for (int i = 0; i < options.extra_cars; ++i) {
        GameObject& c = build_car(root, 0.2f + 0.07f * float(i % 10), 0.5f, 0.3f + 0.05f * float(i % 7));
        c.transform.local_position = {float(i % 10) * 3.f - 12.f, 0, 30.f + float(i / 10) * 6.f};
    }

    GameObject& sparks = eng::world().create("Sparks", &root);
    sparks.transform.local_position = {3, 0.8f, 3};
    sparks.transform.local_rotation = eng::euler_to_quat({-90, 0, 0});
    auto& ps = sparks.add_component<eng::ParticleSystem>();
    ps.play_on_awake = true;
    ps.rate = 60;

    GameObject& sun = eng::world().create("Sun", &root);
    sun.transform.local_rotation = eng::euler_to_quat({50, -30, 0});
    auto& sun_light =
        sun.add_component<eng::Light>(eng::LightType::Directional, glm::vec3(1.f, 0.96f, 0.88f), 0.9f);
    // The sun object stays in the scene at night and only its light goes out, so day and night
    // have the same object tree.
    if (options.night) sun_light.set_enabled(false);

    GameObject& cam = eng::world().create("Main Camera", &root);
    cam.tag = "MainCamera";
    cam.transform.local_position = {-7, 2.2f, -9};
    // Aimed after the position is set, since the direction depends on where the camera stands.
    // From here it sees the -Z sides, where the pump screens, the fascia, the shop's door and its
    // sign are.
    cam.transform.look_at({1, 1.5f, 5});
    cam.add_component<eng::Camera>();
    if (options.hud) build_hud(root);
}

} // namespace render
