#include "game/levels/doorway_guidance.h"

#include <cmath>

#include "engine/graphics/markers.h"
#include "engine/world.h"
#include "game/actors/humanoid_ai.h"
#include "game/gameplay/game_manager.h"
#include "game/player/player.h"

namespace game {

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
        const GuidedRoom* there = room_of(eng::marked_point(*m));
        if (there == here) continue;
        // Out of the player's room first; else into the thing's.
        const GuidedRoom& through = here ? *here : *there;
        // The marker's own words stay; a bare one says which way the door leads.
        const std::string way = m->label.empty() ? (here ? kWayOut : kWayIn) : m->label;
        const glm::vec3 lift{0.f, doorway_height, 0.f};
        m_redirects.push_back({m, m->target, m->offset, m->label, through.doorway, lift, way});
        m->target = through.doorway;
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
