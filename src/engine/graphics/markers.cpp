#include "engine/graphics/markers.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/world.h"

namespace eng {

GameObject* ScreenMarker::tracked() const {
    if (GameObject* t = target.get()) return t;
    return &game_object();
}

MarkerView place_marker(const Camera& camera, glm::vec3 world_point, float margin) {
    MarkerView v;
    const glm::vec3 p = camera.world_to_viewport(world_point);
    v.viewport = {p.x, p.y};
    v.distance = glm::length(world_point - camera.transform().position());
    const bool in_front = p.z > camera.near_clip;
    v.on_screen = in_front && p.x >= 0.f && p.x <= 1.f && p.y >= 0.f && p.y <= 1.f;
    if (v.on_screen) {
        v.position = v.viewport;
        glm::vec2 d = v.viewport - glm::vec2(0.5f);
        d.x *= camera.aspect();
        v.direction = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec2(0.f, 1.f);
        return v;
    }
    // Off screen: aim from the centre in the target's direction in camera
    // space (a projection of a point behind the camera is mirrored, so use
    // the camera-space vector rather than the projection).
    const glm::vec3 local =
        glm::inverse(camera.transform().rotation()) * (world_point - camera.transform().position());
    glm::vec2 d{local.x, local.y};
    if (in_front) {
        d = v.viewport - glm::vec2(0.5f);
        d.x *= camera.aspect();
    } else if (glm::length(d) < 1e-6f) {
        d = {0.f, -1.f}; // straight behind: point down
    }
    v.direction = glm::normalize(d);
    // Walk from the centre along the direction (in viewport units) to the
    // inset border.
    const glm::vec2 dv{v.direction.x / camera.aspect(), v.direction.y};
    const float half = 0.5f - std::clamp(margin, 0.f, 0.49f);
    float t = 1e9f;
    if (std::abs(dv.x) > 1e-6f) t = std::min(t, half / std::abs(dv.x));
    if (std::abs(dv.y) > 1e-6f) t = std::min(t, half / std::abs(dv.y));
    v.position = glm::vec2(0.5f) + dv * t;
    return v;
}

std::vector<MarkerView> live_markers(const Camera* camera) {
    std::vector<MarkerView> out;
    if (!World::exists()) return out;
    if (!camera) camera = Camera::main();
    if (!camera) camera = Camera::current();
    if (!camera) return out;
    for (ScreenMarker* m : world().find_objects_of_type<ScreenMarker>()) {
        if (!m->is_active_and_enabled()) continue;
        GameObject* t = m->tracked();
        // Two markers on one thing: the first one speaks for both.
        if (std::any_of(out.begin(), out.end(),
                        [&](const MarkerView& o) { return o.marker->tracked() == t; }))
            continue;
        MarkerView v = place_marker(*camera, t->transform.position() + m->offset);
        v.marker = m;
        v.icon = m->icon;
        v.colour = m->colour;
        out.push_back(std::move(v));
    }
    return out;
}

MarkerSet MarkerSet::hide_all() {
    MarkerSet set;
    if (!World::exists()) return set;
    for (ScreenMarker* m : world().find_objects_of_type<ScreenMarker>()) {
        GameObject& o = m->game_object();
        if (!o.active_self()) continue;
        if (std::any_of(set.m_hidden.begin(), set.m_hidden.end(), [&](auto& r) { return r.get() == &o; }))
            continue; // two markers on one object
        set.m_hidden.emplace_back(&o);
    }
    for (auto& o : set.m_hidden)
        o->set_active(false);
    return set;
}

void MarkerSet::restore() {
    for (auto& o : m_hidden)
        if (o) o->set_active(true);
    m_hidden.clear();
}

} // namespace eng
