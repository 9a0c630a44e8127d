#include "engine/graphics/markers.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/ui/stack_layer.h"
#include "engine/world.h"

namespace eng {

GameObject* ScreenMarker::tracked() const {
    if (GameObject* t = target.get()) return t;
    return &game_object();
}

namespace {

// The middle of the object's own colliders (not its children's), if it has any.
std::optional<glm::vec3> collider_middle(const GameObject& o) {
    glm::vec3 lo(1e30f), hi(-1e30f);
    bool any = false;
    for (Collider* c : o.get_components<Collider>()) {
        if (!c->enabled()) continue;
        const auto shape = c->shape_desc();
        const glm::vec3 half =
            shape.kind == detail::ShapeDesc::Kind::Box ? shape.dims * 0.5f : glm::vec3(shape.dims.x);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner =
                shape.center + half * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const glm::vec3 w = o.transform.transform_point(corner);
            lo = glm::min(lo, w), hi = glm::max(hi, w);
        }
        any = true;
    }
    if (!any) return std::nullopt;
    return (lo + hi) * 0.5f;
}

glm::vec2 to_px(glm::vec2 viewport, glm::vec2 screen) {
    return {viewport.x * screen.x, (1.f - viewport.y) * screen.y};
}

bool inside(glm::vec2 p, const MarkerBlock& b, float pad) {
    return p.x > b.min.x - pad && p.x < b.max.x + pad && p.y > b.min.y - pad && p.y < b.max.y + pad;
}

} // namespace

glm::vec3 marked_point(const ScreenMarker& m) {
    const GameObject& t = *m.tracked();
    if (auto p = collider_middle(t)) return *p;
    // A bare marker node marks the thing it hangs on.
    if (&t == &m.game_object() && t.parent())
        if (auto p = collider_middle(*t.parent())) return *p;
    return t.transform.position() + m.offset;
}

void arrange_markers(std::vector<MarkerView>& views, glm::vec2 screen, float radius,
                     const std::vector<MarkerBlock>& blocks) {
    const float gap = radius * 2.6f; // a disc and its distance
    // Nearest first: it keeps its place when two compete.
    std::stable_sort(views.begin(), views.end(),
                     [](const MarkerView& a, const MarkerView& b) { return a.distance < b.distance; });
    std::vector<glm::vec2> taken;
    auto free_at = [&](glm::vec2 p) {
        for (const MarkerBlock& b : blocks)
            if (inside(p, b, radius)) return false;
        for (glm::vec2 q : taken)
            if (glm::distance(p, q) < gap) return false;
        return true;
    };
    for (size_t i = 0; i < views.size(); ++i) {
        MarkerView& v = views[i];
        const glm::vec2 p = to_px(v.position, screen);
        // The same icon within a disc of a nearer one (and, at the edge, as
        // far away): the same thing marked twice.
        bool duplicate = false;
        for (size_t j = 0; j < i && !duplicate; ++j)
            duplicate = !views[j].hidden && views[j].icon == v.icon &&
                        glm::distance(to_px(views[j].position, screen), p) < radius * 2.f &&
                        (v.on_screen || std::abs(views[j].distance - v.distance) < 0.5f);
        if (duplicate) {
            v.hidden = true;
            continue;
        }
        if (v.on_screen) {
            bool under = false;
            for (const MarkerBlock& b : blocks)
                under = under || inside(p, b, 0.f);
            v.hidden = under;
            v.faint = glm::distance(p, screen * 0.5f) < radius * 2.5f;
            if (!v.hidden) taken.push_back(p);
            continue;
        }
        // At the edge: slide along it, alternately either way, to a free place.
        const bool vertical_edge = std::min(p.x, screen.x - p.x) <= std::min(p.y, screen.y - p.y);
        const glm::vec2 along = vertical_edge ? glm::vec2(0.f, 1.f) : glm::vec2(1.f, 0.f);
        const float limit = vertical_edge ? screen.y : screen.x;
        bool placed = false;
        for (int k = 0; k < 40 && !placed; ++k) {
            const float step = gap * float((k + 1) / 2) * (k % 2 ? 1.f : -1.f);
            glm::vec2 q = p + along * step;
            const float s = vertical_edge ? q.y : q.x;
            if (s < gap || s > limit - gap) continue;
            if (free_at(q)) {
                v.position = {q.x / screen.x, 1.f - q.y / screen.y};
                taken.push_back(q);
                placed = true;
            }
        }
        v.hidden = !placed;
    }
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
    // A popup or a result panel is read alone: no marker round it points past it.
    if (const ui::StackLayer* top = ui::top_panel(); top && top->stack != ui::Stack::Tool) return out;
    for (ScreenMarker* m : world().find_objects_of_type<ScreenMarker>()) {
        if (!m->is_active_and_enabled()) continue;
        GameObject* t = m->tracked();
        // Two markers on one thing: the first one speaks for both.
        if (std::any_of(out.begin(), out.end(),
                        [&](const MarkerView& o) { return o.marker->tracked() == t; }))
            continue;
        MarkerView v = place_marker(*camera, marked_point(*m));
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
