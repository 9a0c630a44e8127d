#include "engine/graphics/markers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/ui/stack_layer.h"
#include "engine/world.h"

namespace eng {

GameObject* ScreenMarker::tracked() const {
    if (GameObject* t = target.get()) return t;
    return &game_object();
}

namespace {

struct Bounds {
    glm::vec3 lo{1e30f}, hi{-1e30f};
};

// The world box around the object's own colliders (not its children's), if it has any.
std::optional<Bounds> collider_bounds(const GameObject& o) {
    Bounds b;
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
            b.lo = glm::min(b.lo, w), b.hi = glm::max(b.hi, w);
        }
        any = true;
    }
    if (!any) return std::nullopt;
    return b;
}

// The bounds of what a marker marks: the tracked object's colliders, or
// those of the thing a bare marker node hangs on.
std::optional<Bounds> marked_bounds(const ScreenMarker& m) {
    const GameObject& t = *m.tracked();
    if (auto b = collider_bounds(t)) return b;
    if (&t == &m.game_object() && t.parent()) return collider_bounds(*t.parent());
    return std::nullopt;
}

glm::vec2 to_px(glm::vec2 viewport, glm::vec2 screen) {
    return {viewport.x * screen.x, (1.f - viewport.y) * screen.y};
}

} // namespace

namespace {

// The object whose colliders a marker marks (see marked_bounds), or null.
const GameObject* marked_object(const ScreenMarker& m) {
    const GameObject& t = *m.tracked();
    if (collider_bounds(t)) return &t;
    if (&t == &m.game_object() && t.parent() && collider_bounds(*t.parent())) return t.parent();
    return nullptr;
}

// Whether a world point is inside one of the object's colliders (their boxes).
bool inside_a_collider(const GameObject& o, glm::vec3 world_point) {
    const glm::vec3 local = o.transform.inverse_transform_point(world_point);
    for (Collider* c : o.get_components<Collider>()) {
        if (!c->enabled()) continue;
        const auto shape = c->shape_desc();
        const glm::vec3 half =
            shape.kind == detail::ShapeDesc::Kind::Box ? shape.dims * 0.5f : glm::vec3(shape.dims.x);
        if (glm::all(glm::lessThanEqual(glm::abs(local - shape.center), half))) return true;
    }
    return false;
}

// The middle of the object's biggest collider.
glm::vec3 biggest_collider_middle(const GameObject& o) {
    float best = -1.f;
    glm::vec3 at = o.transform.position();
    for (Collider* c : o.get_components<Collider>()) {
        if (!c->enabled()) continue;
        const auto shape = c->shape_desc();
        const glm::vec3 d =
            shape.kind == detail::ShapeDesc::Kind::Box ? shape.dims : glm::vec3(shape.dims.x * 2.f);
        if (const float v = d.x * d.y * d.z; v > best)
            best = v, at = o.transform.transform_point(shape.center);
    }
    return at;
}

} // namespace

glm::vec3 marked_point(const ScreenMarker& m) {
    if (auto b = marked_bounds(m)) {
        // On the thing itself, where the aiming dot focuses it: the middle of
        // its box, or of its biggest part when that middle is between parts
        // (a nozzle's grip and its spout).
        const glm::vec3 mid = (b->lo + b->hi) * 0.5f;
        const GameObject* o = marked_object(m);
        return !o || inside_a_collider(*o, mid) ? mid : biggest_collider_middle(*o);
    }
    return m.tracked()->transform.position() + m.offset;
}

float marker_distance(const ScreenMarker& m, glm::vec3 eye) {
    // How far the player has to go: to the thing's nearest side, not its
    // middle or its origin (a wide desk is near when its edge is).
    if (auto b = marked_bounds(m)) return glm::distance(eye, glm::clamp(eye, b->lo, b->hi));
    return glm::distance(eye, marked_point(m));
}

namespace {

struct Badge {
    std::string_view icon, badge;
};

// Every marker icon of the game with its badge. Several icons share a first
// letter (computer, cap, cupboard, Cola, Chips, Chocolate), so each has a
// word of its own.
constexpr Badge kBadges[] = {
    {"arrow", "Go"},       {"walk", "Walk"},      {"computer", "PC"},     {"drawer", "Drawer"},
    {"cupboard", "Cupbd"}, {"key", "Key"},        {"button", "Button"},   {"nozzle", "Nozzle"},
    {"cap", "Cap"},        {"car", "Car"},        {"fuel", "Fuel"},       {"oil", "Oil"},
    {"pour", "Pour"},      {"stand", "Stand"},    {"shop", "Shop"},       {"bottle", "Spray"},
    {"dirt", "Dirt"},      {"paint", "Paint"},    {"power", "Power"},     {"litter", "Litter"},
    {"gun", "Pistol"},     {"Chocolate", "Choc"}, {"Croissant", "Crois"}, {"Chips", "Chips"},
    {"Cola", "Cola"},      {"driver", "Driver"},
};

} // namespace

std::string marker_badge(const std::string& icon) {
    if (icon.empty()) return "!";
    for (const Badge& b : kBadges)
        if (b.icon == icon) return std::string(b.badge);
    std::string out = icon.substr(0, icon.size() > 6 ? 4 : icon.size());
    out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

float marker_badge_half_width(const std::string& badge, float radius) {
    // The badge's letters are 1.2 radii high, about 0.62 of that wide each.
    return std::max(radius, radius * 0.37f * float(badge.size()) + radius * 0.45f);
}

MarkerBlock marker_dot_block(glm::vec2 screen, float radius) {
    // The dot, and the prompt in a pill just under it ("E  Hang up nozzle").
    const glm::vec2 c = screen * 0.5f;
    return {{c.x - radius * 6.f, c.y - radius * 1.2f}, {c.x + radius * 6.f, c.y + radius * 3.6f}};
}

bool marker_distance_above(const MarkerView& v) {
    return v.on_screen && (!v.marker || v.marker->label.empty());
}

MarkerBlock marker_footprint(const MarkerView& v, glm::vec2 disc, float radius) {
    // The disc with its arrow, its badge's width, and its words (a distance
    // above, see marker_distance_above, or a label below at about a third of
    // a radius per letter each side).
    const std::string_view words = v.marker ? std::string_view(v.marker->label) : std::string_view();
    const float half = std::max({radius * 2.f, radius * 0.36f * float(words.size()),
                                 marker_badge_half_width(marker_badge(v.icon), radius) + radius * 0.2f});
    const float above = marker_distance_above(v) ? kMarkerDistanceAbove : 2.f;
    return {{disc.x - half, disc.y - radius * above}, {disc.x + half, disc.y + radius * 2.6f}};
}

void arrange_markers(std::vector<MarkerView>& views, glm::vec2 screen, float radius,
                     const std::vector<MarkerBlock>& blocks) {
    const float scale = radius / 15.f;
    const float margin = radius + 3.f * scale, below = 20.f * scale;
    // Nearest first: it keeps its place when two compete.
    std::stable_sort(views.begin(), views.end(),
                     [](const MarkerView& a, const MarkerView& b) { return a.distance < b.distance; });
    std::vector<MarkerBlock> taken;
    auto overlaps = [](const MarkerBlock& a, const MarkerBlock& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    // The footprint of the marker being placed, round its disc's centre
    // (worked out once per marker: the places tried are many).
    MarkerBlock shape{};
    // Its disc's least height from the top border: more for a distance drawn above it.
    float top = margin;
    // The disc kept whole on screen, its words too (a long label keeps its
    // first and last letters a little way off the border).
    auto clamp_disc = [&](glm::vec2 c) {
        const float mx = std::max(margin, shape.max.x + 4.f * scale);
        return glm::vec2{std::clamp(c.x, mx, std::max(mx, screen.x - mx)),
                         std::clamp(c.y, top, std::max(top, screen.y - margin - below))};
    };
    // What the marker being placed keeps off besides the panels: for a
    // marker drawn aside, its own thing and the aiming dot.
    std::vector<MarkerBlock> own;
    auto free_at = [&](glm::vec2 c) {
        const MarkerBlock f{shape.min + c, shape.max + c};
        for (const MarkerBlock& b : blocks)
            if (overlaps(f, b)) return false;
        for (const MarkerBlock& b : own)
            if (overlaps(f, b)) return false;
        for (const MarkerBlock& t : taken)
            if (overlaps(f, t)) return false;
        return true;
    };
    auto take = [&](MarkerView& v, glm::vec2 c) {
        v.disc = c;
        v.arranged = true;
        taken.push_back({shape.min + c, shape.max + c});
    };
    for (size_t i = 0; i < views.size(); ++i) {
        MarkerView& v = views[i];
        shape = marker_footprint(v, {0.f, 0.f}, radius);
        top = marker_distance_above(v) ? radius * kMarkerDistanceAbove + 2.f * scale : margin;
        v.hidden = false;
        v.aside = false;
        own.clear();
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
            // Just above the marked point; when that place is taken (another
            // marker, a panel) the nearest free place around it, with the
            // pointer still reaching the point.
            glm::vec2 home = clamp_disc({p.x, p.y - radius * kMarkerLift});
            // Within reach, or in the middle of the view: aside, above the thing.
            const glm::vec2 centre = screen * 0.5f;
            if (v.distance <= kMarkerAsideReach || glm::distance(p, centre) < radius * 6.f) {
                v.aside = true;
                own.push_back(marker_dot_block(screen, radius));
                float top = p.y;
                v.tip = p;
                if (v.has_extent) {
                    // The box as drawn (y down), at most a little over half the
                    // screen high round its middle: a thing filling the view
                    // still leaves room to mark it.
                    glm::vec2 lo = to_px({v.extent_min.x, v.extent_max.y}, screen);
                    glm::vec2 hi = to_px({v.extent_max.x, v.extent_min.y}, screen);
                    const glm::vec2 mid = (lo + hi) * 0.5f, cap = screen * 0.28f;
                    lo = glm::max(lo, mid - cap) - glm::vec2(radius * 0.3f);
                    hi = glm::min(hi, mid + cap) + glm::vec2(radius * 0.3f);
                    own.push_back({lo, hi});
                    top = lo.y;
                    v.tip = {std::clamp(p.x, lo.x, hi.x), lo.y};
                }
                home = clamp_disc({p.x, top - shape.max.y - radius * 0.4f});
            }
            const float sx = radius * 4.2f, sy = radius * 4.8f;
            bool placed = false;
            auto search = [&](std::initializer_list<glm::vec2> tries) {
                for (int k = 0; k <= 12 && !placed; ++k)
                    for (glm::vec2 d : tries) {
                        const glm::vec2 c = clamp_disc(home + d * float(k));
                        if (free_at(c)) {
                            take(v, c);
                            placed = true;
                            break;
                        }
                        if (k == 0) break;
                    }
            };
            if (v.marker && v.marker->prefer_beside) {
                // Above or beside, however far; under it only as a last resort.
                search({{0.f, -sy}, {-sx, 0.f}, {sx, 0.f}});
                if (!placed) search({{0.f, sy}});
            } else {
                search({{0.f, -sy}, {0.f, sy}, {-sx, 0.f}, {sx, 0.f}});
            }
            // Under a wide panel every ring round the point may be covered:
            // the nearest free place anywhere on the screen (off the panel,
            // never gone while there is room).
            if (!placed) {
                std::optional<glm::vec2> best;
                const float grid = radius;
                for (float y = margin; y <= screen.y - margin; y += grid)
                    for (float x = margin; x <= screen.x - margin; x += grid) {
                        const glm::vec2 c = clamp_disc({x, y});
                        if (best && glm::distance(c, home) >= glm::distance(*best, home)) continue;
                        if (free_at(c)) best = c;
                    }
                if (best) {
                    take(v, *best);
                    placed = true;
                }
            }
            v.hidden = !placed;
            v.faint = placed && glm::distance(v.disc, screen * 0.5f) < radius * 2.5f;
            v.aside = v.aside && placed;
            continue;
        }
        // At the edge: slide along it, alternately either way, to a free place.
        const bool vertical_edge = std::min(p.x, screen.x - p.x) <= std::min(p.y, screen.y - p.y);
        const glm::vec2 along = vertical_edge ? glm::vec2(0.f, 1.f) : glm::vec2(1.f, 0.f);
        const float step = vertical_edge ? radius * 1.6f : radius * 2.f;
        bool placed = false;
        for (int k = 0; k < 120 && !placed; ++k) {
            const glm::vec2 q = p + along * (step * float((k + 1) / 2) * (k % 2 ? 1.f : -1.f));
            const glm::vec2 c = clamp_disc(q);
            // Past the corner (a wide label may sit further in from its edge).
            if (glm::dot(glm::abs(c - q), along) > radius * 3.f) continue;
            if (free_at(c)) {
                v.position = {q.x / screen.x, 1.f - q.y / screen.y};
                take(v, c);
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

namespace {

// The box of what a drawn thing shows: its mesh shapes and its children's.
void add_mesh_bounds(const GameObject& o, Bounds& b, bool& any, int depth) {
    if (!o.active_in_hierarchy()) return;
    for (const MeshRenderer* r : o.get_components<MeshRenderer>()) {
        if (!r->enabled()) continue;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner =
                r->offset + r->size * 0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const glm::vec3 w = o.transform.transform_point(corner);
            b.lo = glm::min(b.lo, w), b.hi = glm::max(b.hi, w);
        }
        any = true;
    }
    if (depth > 0)
        for (const auto& c : o.children())
            add_mesh_bounds(*c, b, any, depth - 1);
}

// The marked thing's box on screen (see MarkerView::has_extent).
void set_extent(MarkerView& v, const ScreenMarker& m, const Camera& camera) {
    std::optional<Bounds> box = marked_bounds(m);
    if (!box) {
        Bounds b;
        bool any = false;
        add_mesh_bounds(*m.tracked(), b, any, 3);
        if (any) box = b;
    }
    if (!box) return;
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{i & 1 ? box->hi.x : box->lo.x, i & 2 ? box->hi.y : box->lo.y,
                               i & 4 ? box->hi.z : box->lo.z};
        const glm::vec3 p = camera.world_to_viewport(corner);
        if (p.z <= camera.near_clip) return; // partly behind the eye: no box to speak of
        lo = glm::min(lo, glm::vec2(p)), hi = glm::max(hi, glm::vec2(p));
    }
    v.has_extent = true;
    v.extent_min = glm::clamp(lo, 0.f, 1.f);
    v.extent_max = glm::clamp(hi, 0.f, 1.f);
}

} // namespace

std::vector<MarkerView> live_markers(const Camera* camera) {
    std::vector<MarkerView> out;
    if (!World::exists()) return out;
    if (!camera) camera = Camera::main();
    if (!camera) camera = Camera::current();
    if (!camera) return out;
    // A result panel (the level's end, the pause panel) or a popup has the
    // player's attention: the world's markers wait behind it.
    for (ui::StackLayer* panel : world().find_objects_of_type<ui::StackLayer>())
        if (panel->stack == ui::Stack::Result && panel->is_active_and_enabled()) return out;
    if (const ui::StackLayer* top = ui::top_panel(); top && top->stack != ui::Stack::Tool) return out;
    for (ScreenMarker* m : world().find_objects_of_type<ScreenMarker>()) {
        if (!m->is_active_and_enabled()) continue;
        GameObject* t = m->tracked();
        // Two markers on one thing: the first one speaks for both.
        if (std::any_of(out.begin(), out.end(),
                        [&](const MarkerView& o) { return o.marker->tracked() == t; }))
            continue;
        MarkerView v = place_marker(*camera, marked_point(*m));
        // The thing in view with its marked point just past the border (the
        // words over a customer's head, close up): marked on the thing, not
        // at the edge as if it were out of sight.
        if (!v.on_screen && m->offset != glm::vec3(0.f))
            if (MarkerView at = place_marker(*camera, m->tracked()->transform.position()); at.on_screen)
                v = at;
        if (v.on_screen) set_extent(v, *m, *camera);
        v.distance = marker_distance(*m, camera->transform().position());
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
