#include "game/levels/doorway_guidance.h"

#include <cmath>

#include "engine/graphics/markers.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/actors/humanoid_ai.h"
#include "game/gameplay/game_manager.h"
#include "game/player/player.h"

namespace game {

namespace {

// The player's body: half its width (its controller's radius).
constexpr float kBodyHalfWidth = 0.35f;
// How far either side of a wall's middle a player counts as in its opening:
// the body's half width, a wall's half thickness and a short step. Closer,
// the doorway's point (under the eye) would drop under the view's bottom edge.
constexpr float kOpeningDepth = 0.8f;
// A look that ends this close before the marked point has reached the thing
// (the shelf a product stands on, the wall a sign hangs on).
constexpr float kAtTheThing = 0.6f;

bool related(const eng::GameObject* a, const eng::GameObject& thing) {
    for (const eng::GameObject* o = a; o; o = o->parent())
        if (o == &thing) return true;
    for (const eng::GameObject* o = thing.parent(); o; o = o->parent())
        if (o == a) return true;
    return false;
}

} // namespace

bool GuidedRoom::in_opening(glm::vec3 world_point) const {
    if (!room || !doorway) return false;
    const glm::vec3 local = room->transform.inverse_transform_point(world_point);
    const glm::vec3 door = room->transform.inverse_transform_point(doorway->transform.position());
    // The wall the doorway is in: the one its node is nearest to.
    const bool z_wall = std::abs(std::abs(door.z) - half_size.y) <= std::abs(std::abs(door.x) - half_size.x);
    const glm::vec3 d = local - door;
    const float across = z_wall ? d.z : d.x, along = z_wall ? d.x : d.z;
    return std::abs(across) <= kOpeningDepth && std::abs(along) <= opening_half_width - kBodyHalfWidth;
}

bool DoorwayGuidance::in_plain_sight(glm::vec3 feet, glm::vec3 point, const eng::GameObject& thing) const {
    const glm::vec3 eye = feet + glm::vec3{0.f, eye_height, 0.f};
    const glm::vec3 way = point - eye;
    const float d = glm::length(way);
    if (d < 1e-3f) return true;
    const glm::vec3 dir = way / d;
    // The look itself, and the same line at either side of the body: a way
    // that would take a shoulder into a door post is not clear.
    glm::vec3 side = glm::cross(dir, glm::vec3{0.f, 1.f, 0.f});
    const float side_len = glm::length(side);
    side = side_len > 1e-3f ? side / side_len * kBodyHalfWidth : glm::vec3(0.f);
    const Player* p = Player::Instance.get();
    const uint32_t mask = p ? ~(1u << p->game_object().layer) : eng::kAllLayers;
    auto& physics = eng::world().service<eng::PhysicsWorld>();
    for (const glm::vec3 shift : {glm::vec3(0.f), side, -side}) {
        const auto hit = physics.raycast({eye + shift, dir}, d, mask);
        if (hit && hit->distance < d - kAtTheThing && !related(hit->game_object, thing) &&
            !(hit->body && related(hit->body, thing)))
            return false;
    }
    return true;
}

bool GuidedRoom::holds(glm::vec3 world_point) const {
    if (!room) return false;
    const glm::vec3 local = room->transform.inverse_transform_point(world_point);
    return std::abs(local.x) <= half_size.x && std::abs(local.z) <= half_size.y;
}

const GuidedRoom* DoorwayGuidance::room_of(glm::vec3 world_point) const {
    for (const GuidedRoom& r : rooms)
        if (r.doorway && r.holds(world_point)) return &r;
    return nullptr;
}

void DoorwayGuidance::restore() {
    for (Redirect& r : m_redirects) {
        eng::ScreenMarker* m = r.marker.get();
        if (!m) continue;
        // What somebody has set since stays (a marker moved on to its next thing).
        if (m->target == r.doorway) m->target = r.target;
        if (m->offset == r.lift) m->offset = r.offset;
        if (m->label == r.way) m->label = r.label;
    }
    m_redirects.clear();
}

eng::GameObject* DoorwayGuidance::led_to(const eng::ScreenMarker& marker) const {
    for (const Redirect& r : m_redirects)
        if (r.marker.get() == &marker && marker.target == r.doorway)
            return r.target ? r.target.get() : &marker.game_object();
    return nullptr;
}

void DoorwayGuidance::guide(glm::vec3 player) {
    restore();
    const GuidedRoom* here = room_of(player);
    for (eng::ScreenMarker* m : eng::world().find_objects_of_type<eng::ScreenMarker>()) {
        if (!m->is_active_and_enabled()) continue;
        if (m->tracked()->get_component_in_parent<HumanoidAI>()) continue;
        const glm::vec3 point = eng::marked_point(*m);
        const GuidedRoom* there = room_of(point);
        if (there == here) continue;
        // Out of the player's room first (unless the player stands in its
        // opening already); else into the thing's.
        const GuidedRoom* through = here && !here->in_opening(player) ? here : there;
        if (!through || through->in_opening(player)) continue;
        // Seen through the open door with a clear way to it: straight at it.
        if (in_plain_sight(player, point, *m->tracked())) continue;
        // The marker's own words stay; a bare one says which way the door leads.
        const std::string way = m->label.empty() ? (through == here ? kWayOut : kWayIn) : m->label;
        const glm::vec3 lift{0.f, doorway_height, 0.f};
        m_redirects.push_back({m, m->target, m->offset, m->label, through->doorway, lift, way});
        m->target = through->doorway;
        m->offset = lift;
        m->label = way;
    }
}

void DoorwayGuidance::late_update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->player) return restore();
    guide(gm->player->game_object().transform.position());
}

DoorwayGuidance& guide_through_doorway(eng::GameObject& host, GuidedRoom room) {
    DoorwayGuidance* guidance = eng::world().find_object_of_type<DoorwayGuidance>(true);
    if (!guidance) guidance = &host.add_component<DoorwayGuidance>();
    guidance->rooms.push_back(std::move(room));
    return *guidance;
}

} // namespace game
