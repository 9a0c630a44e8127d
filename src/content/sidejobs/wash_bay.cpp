#include "content/sidejobs/wash_bay.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "content/sidejobs/sidejob_layers.h"
#include "content/station/shapes.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/markers.h"
#include "engine/graphics/texture.h"
#include "engine/nav/nav_shapes.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/equipment/dirty_car.h"
#include "game/equipment/fps_washer.h"
#include "game/gameplay/game_manager.h"
#include "game/player/player.h"

namespace content {
namespace {

using namespace shapes;

constexpr glm::vec4 kBodyPaint{0.80f, 0.18f, 0.14f, 1.f};
constexpr glm::vec4 kMud{0.25f, 0.18f, 0.1f, 1.f};
constexpr glm::vec4 kTiles{0.62f, 0.68f, 0.72f, 1.f};

constexpr float kLength = 4.2f, kWidth = 1.8f, kBodyBottom = 0.35f, kBodyTop = 1.35f, kRoof = 2.05f;
constexpr int kMaskW = 64, kMaskH = 16;
// 3 % a spot: the car is clean at the 34th, and it carries exactly 34, so
// every patch in sight is one the wash still needs.
constexpr int kSpotsToClean = kDirtSpots;

struct Spot {
    glm::vec3 at;   // centre, car-local
    glm::vec3 size; // drawn patch and collider
};

std::vector<Spot> spot_layout() {
    std::vector<Spot> out;
    const float side = kWidth / 2.f + 0.03f;
    for (float z : {-side, side})
        for (float y : {0.6f, 1.05f})
            for (float x : {-1.6f, -0.96f, -0.32f, 0.32f, 0.96f, 1.6f})
                out.push_back({{x, y, z}, {0.6f, 0.42f, 0.05f}});
    for (float x : {1.35f, 1.85f, -1.35f, -1.85f})
        for (float z : {-0.45f, 0.45f})
            out.push_back({{x, kBodyTop + 0.03f, z}, {0.48f, 0.05f, 0.8f}});
    // One wide patch across each end, east then west.
    const float end = kLength / 2.f + 0.03f;
    for (float x : {end, -end})
        out.push_back({{x, 0.85f, 0.f}, {0.05f, 0.6f, 1.5f}});
    return out;
}

// A spot's mud: a few dark, grainy splashes of uneven size and shade over the
// spot's box (its thin side the way it faces), so it reads as dirt thrown up
// on the paint rather than a panel. Laid out from the spot's number, so every
// run shows the same car.
void mud_patch(eng::GameObject& spot, glm::vec3 size, glm::vec3 outward, uint32_t seed) {
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.f; // 0..1
    };
    // Splashes lie in the mud node's x-z plane; its y is the way the spot faces.
    glm::vec3 turn{0.f};
    glm::vec2 span{size.x, size.z};
    if (size.z <= size.x && size.z <= size.y) {
        turn = {90.f, 0.f, 0.f}; // a flank: facing along z
        span = {size.x, size.y};
    } else if (size.x <= size.y && size.x <= size.z) {
        turn = {0.f, 0.f, 90.f}; // an end: facing along x
        span = {size.y, size.z};
    }
    // Flat on the paint, a little inside the spot's box (which stands proud of
    // the body for the spray to find).
    eng::GameObject& mud = node("Mud", &spot, -outward * 0.018f, turn);
    // One big splash off the middle, then smaller ones toward the edges.
    constexpr int kSplashes = 4;
    for (int i = 0; i < kSplashes; ++i) {
        const float scale = i == 0 ? 0.78f + 0.12f * next() : 0.35f + 0.25f * next();
        const glm::vec2 reach = span * (0.5f - scale * 0.5f);
        const glm::vec2 at{(next() * 2.f - 1.f) * reach.x, (next() * 2.f - 1.f) * reach.y};
        const glm::vec2 extent = span * scale * glm::vec2(0.85f + 0.3f * next(), 0.85f + 0.3f * next());
        const float shade = 0.8f + 0.35f * next();
        const glm::vec4 colour{kMud.r * shade, kMud.g * shade, kMud.b * shade, 1.f};
        // Thin, and each a hair thicker than the last, so overlaps never flicker.
        const float thick = 0.008f + 0.003f * static_cast<float>(i);
        auto& splash =
            mesh(mud, eng::Shape::Cylinder, {extent.x, thick, extent.y}, colour, {at.x, 0.f, at.y});
        splash.grain = true;
    }
}

void wheels(eng::GameObject& car) {
    for (float x : {-1.35f, 1.35f})
        for (float z : {-kWidth / 2.f, kWidth / 2.f}) {
            eng::GameObject& w = node("Wheel", &car, {x, 0.35f, z}, {0.f, 0.f, 90.f});
            mesh(w, eng::Shape::Cylinder, {0.7f, 0.25f, 0.7f}, colour::tyre);
        }
}

} // namespace

namespace {

// The way a spot faces out of the car: along the thin side of its patch.
glm::vec3 spot_facing(const eng::GameObject& spot, const eng::GameObject& car) {
    glm::vec3 n{0.f, 1.f, 0.f};
    if (const auto* box = spot.get_component<eng::BoxCollider>()) {
        const glm::vec3 s = box->size;
        const glm::vec3 local = car.transform.inverse_transform_point(spot.transform.position());
        if (s.x <= s.y && s.x <= s.z)
            n = {local.x >= 0.f ? 1.f : -1.f, 0.f, 0.f};
        else if (s.z <= s.x && s.z <= s.y)
            n = {0.f, 0.f, local.z >= 0.f ? 1.f : -1.f};
    }
    return car.transform.transform_direction(n);
}

} // namespace

bool DirtLeftMarkers::faces(const eng::GameObject& spot, glm::vec3 eye) const {
    const glm::vec3 at = spot.transform.position();
    if (!car || glm::dot(spot_facing(spot, *car), eye - at) <= 0.f) return false;
    // Facing the eye but behind the cabin (a bonnet patch seen from the boot):
    // the sight line meets the car first.
    const float length = glm::length(at - eye);
    if (length < 1e-3f) return true;
    const eng::Ray ray{eye, (at - eye) / length};
    auto hit = eng::world().service<eng::PhysicsWorld>().raycast(ray, length + 0.5f, layers::kSprayMask);
    return !hit || hit->game_object == &spot;
}

void DirtLeftMarkers::update() {
    std::vector<eng::GameObject*> left;
    const bool washing = car && washer && washer->enabled() && !washer->active;
    if (eng::GameObject* dirt = washing ? car->find("Dirt") : nullptr)
        for (const auto& spot : dirt->children())
            if (spot->tag == "RemoveDirt" && spot->active_self()) left.push_back(spot.get());
    const int cleaned = kDirtSpots - static_cast<int>(left.size());
    const bool show = washing && kSpotsToClean - cleaned <= showBelow;
    glm::vec3 eye{0.f};
    if (const eng::Camera* cam = eng::Camera::main())
        eye = cam->game_object().transform.position();
    else if (game::GameManager* gm = game::GameManager::instance.get(); gm && gm->player)
        eye = gm->player->game_object().transform.position() + glm::vec3(0.f, 1.6f, 0.f);
    const size_t remaining = left.size();
    // Only the dirt in sight: a marker on a spot round the far side would sit
    // on clean paint, drawn through the car.
    std::erase_if(left, [&](const eng::GameObject* s) { return !faces(*s, eye); });
    if (show) {
        auto dist = [&](const eng::GameObject* o) { return glm::length(o->transform.position() - eye); };
        std::sort(left.begin(), left.end(),
                  [&](const eng::GameObject* a, const eng::GameObject* b) { return dist(a) < dist(b); });
    }
    for (size_t i = 0; i < markers.size(); ++i) {
        if (!markers[i]) continue;
        const bool on = show && i < left.size();
        if (on)
            if (auto* m = markers[i]->get_component<eng::ScreenMarker>()) m->target = left[i];
        if (markers[i]->active_self() != on) markers[i]->set_active(on);
    }
    // The car itself: marked from the bottle on until its first spot is
    // washed, later while the player is away from it, and when all the dirt
    // still on it is round the other side.
    if (!carMarker) return;
    const bool other_side = show && remaining > 0 && left.empty();
    const glm::vec3 to_car = car ? car->transform.position() - eye : glm::vec3(0.f);
    const bool away = glm::length(glm::vec2(to_car.x, to_car.z)) > farFromCar;
    const bool car_on = washing && remaining > 0 && (other_side || (!show && (cleaned == 0 || away)));
    if (auto* m = carMarker->get_component<eng::ScreenMarker>())
        m->label = other_side ? "The rest is on the other side" : "";
    if (carMarker->active_self() != car_on) carMarker->set_active(car_on);
}

WashBay build_wash_bay(eng::GameObject& parent, glm::vec3 at) {
    WashBay out;
    eng::GameObject& bay = node("WashBay", &parent, at);
    out.bay = &bay;
    box("WashFloor", &bay, {0.f, 0.02f, 0.f}, {8.f, 0.02f, 5.f}, kTiles, Solid::None);
    // Open along both sides of the car: only the west end has a wall, too high
    // to spray the car over from outside the bay; the sign stands on two
    // posts behind the bay.
    obstacle("WashWallWest", &bay, {-4.1f, 1.1f, 0.f}, {0.2f, 2.2f, 5.4f}, colour::wall);
    for (float x : {-1.4f, 1.4f})
        obstacle("WashSignPost", &bay, {x, 1.1f, 2.65f}, {0.12f, 2.2f, 0.12f}, colour::wall);
    box("WashSign", &bay, {0.f, 2.2f, 2.65f}, {3.f, 0.7f, 0.1f}, {0.2f, 0.55f, 0.95f, 1.f}, Solid::None)
        .get_component<eng::MeshRenderer>()
        ->emissive = true;

    eng::GameObject& car = node("DirtyCar", &bay, {0.f, 0.f, 0.f});
    car.add_component<eng::Body>();
    eng::GameObject& body = node("Body", &car, {0.f, (kBodyBottom + kBodyTop) / 2.f, 0.f});
    body.layer = layers::Car;
    auto& paint = mesh(body, eng::Shape::Box, {kLength, kBodyTop - kBodyBottom, kWidth}, kBodyPaint);
    auto& solid = body.add_component<eng::BoxCollider>(glm::vec3{kLength, kBodyTop - kBodyBottom, kWidth});
    solid.carve = true;
    eng::GameObject& cabin = node("Cabin", &car, {-0.1f, (kBodyTop + kRoof) / 2.f, 0.f});
    cabin.layer = layers::Car;
    mesh(cabin, eng::Shape::Box, {2.2f, kRoof - kBodyTop, kWidth - 0.1f}, kBodyPaint);
    mesh(cabin, eng::Shape::Box, {2.24f, 0.4f, kWidth - 0.06f}, colour::glass, {0.f, 0.05f, 0.f});
    cabin.add_component<eng::BoxCollider>(glm::vec3{2.2f, kRoof - kBodyTop, kWidth - 0.1f});
    wheels(car);

    auto& dirty = car.add_component<game::DirtyCar>();
    dirty.m_MeshRenderer = &paint;
    dirty.dirtMaskTextureBase =
        std::make_shared<const eng::Texture>(kMaskW, kMaskH, glm::u8vec4{107, 77, 41, 255});
    dirty.onStart = true;
    out.dirtyCar = &dirty;

    const auto spots = spot_layout();
    eng::GameObject& dirt = node("Dirt", &car, {0.f, 0.f, 0.f});
    for (size_t i = 0; i < spots.size(); ++i) {
        eng::GameObject& s = node("DirtSpot" + std::to_string(i + 1), &dirt, spots[i].at);
        s.tag = "RemoveDirt";
        s.layer = layers::Dirt;
        const glm::vec3 at = spots[i].at, sz = spots[i].size;
        const glm::vec3 outward = sz.z <= sz.x && sz.z <= sz.y ? glm::vec3(0.f, 0.f, at.z >= 0.f ? 1.f : -1.f)
                                  : sz.x <= sz.y && sz.x <= sz.z
                                      ? glm::vec3(at.x >= 0.f ? 1.f : -1.f, 0.f, 0.f)
                                      : glm::vec3(0.f, 1.f, 0.f);
        mud_patch(s, sz, outward, 0x9e3779b9u ^ static_cast<uint32_t>(i * 2654435761u));
        s.add_component<eng::BoxCollider>(spots[i].size);
        auto& cell = s.add_component<game::DirtSpot>();
        // Spots laid out in order over the mask, 11 columns by 4 rows.
        cell.cell = {3 + static_cast<int>(i % 11) * 6, 2 + static_cast<int>(i / 11) * 4};
        cell.radius = 2;
    }
    static_assert(kDirtSpots == 34, "the wash reads 3 % a spot and is clean at the 34th");
    car.set_active(false);
    out.car = &car;
    return out;
}

} // namespace content
