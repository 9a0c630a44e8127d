#include "engine/graphics/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/world.h"

namespace eng {
namespace {

float g_screen_aspect = 16.f / 9.f;
uint64_t g_enable_counter = 0;

bool usable(const Camera* c) {
    return c && c->is_active_and_enabled();
}

} // namespace

// The first usable camera on an object tagged MainCamera, in hierarchy order:
// read from the World's list of cameras, not from a walk over the scene (it is
// asked every frame, by every car's engine sound among others).
Camera* Camera::main() {
    if (!World::exists()) return nullptr;
    // Within one frame, and while no camera has been enabled since, the answer
    // stands as long as that camera is still usable.
    static const World* s_world = nullptr;
    static uint64_t s_frame = 0, s_enables = 0;
    static Ref<Camera> s_main;
    World& w = world();
    if (&w == s_world && w.time().frame_count == s_frame && g_enable_counter == s_enables) {
        Camera* c = s_main.get();
        if (!c || (c->game_object().tag == "MainCamera" && usable(c))) return c;
    }
    Camera* found = w.find_object_of_type_where<Camera>(
        [](const Camera* c) { return c->game_object().tag == "MainCamera" && usable(c); });
    s_world = &w;
    s_frame = w.time().frame_count;
    s_enables = g_enable_counter;
    s_main = found;
    return found;
}

Camera* Camera::current() {
    if (!World::exists()) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : world().find_objects_of_type<Camera>()) {
        if (!usable(c)) continue;
        // The highest depth wins, then the latest enabled: of depths 0, 1 and 1 with enable orders
        // 7, 2 and 5, the last is chosen.
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->enable_order() > best->enable_order()))
            best = c;
    }
    return best;
}

// NaN fails both comparisons, so it is ignored as well.
void Camera::set_screen_aspect(float aspect) {
    // A minimised window reports 0 x 0; keep the last sane value.
    if (aspect > 1e-3f && aspect < 1e3f) g_screen_aspect = aspect;
}

float Camera::screen_aspect() {
    return g_screen_aspect;
}

void Camera::on_enable() {
    m_enable_order = ++g_enable_counter;
}

Ray Camera::viewport_point_to_ray(glm::vec2 vp) const {
    const float t = glm::tan(glm::radians(field_of_view) * 0.5f);
    const glm::vec2 ndc = vp * 2.f - 1.f;
    // Point on the plane one unit ahead, in camera space.
    const glm::vec3 local{ndc.x * t * aspect(), ndc.y * t, 1.f};
    const glm::quat rot = transform().rotation();
    Ray r;
    r.direction = glm::normalize(rot * local);
    // local has z = 1, so scaling it by near_clip starts the ray on the near plane instead of at
    // the camera. With a 90 degree field of view t is 1, and viewport (0.5, 1) gives local (0, 1,
    // 1).
    r.origin = transform().position() + rot * (local * near_clip);
    return r;
}

glm::vec3 Camera::world_to_viewport(glm::vec3 world) const {
    const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float t = glm::tan(glm::radians(field_of_view) * 0.5f);
    // Points on the camera plane have no projection; push them just ahead.
    const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    const float nx = local.x / (z * t * aspect());
    const float ny = local.y / (z * t);
    // The third value is the unadjusted distance along the view axis. It is negative behind the
    // camera, where x and y come out mirrored, so check it before using them.
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, local.z};
}

glm::mat4 Camera::view_matrix() const {
    const glm::mat4 placed =
        glm::translate(glm::mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(placed);
}

glm::mat4 Camera::projection_matrix() const {
    const float n = near_clip > 1e-4f ? near_clip : 1e-4f;
    // Keeps far beyond near, since equal planes would divide by zero: near 0.3 with far 0.3 gives
    // about 1.3003.
    const float f = far_clip > n * 1.001f ? far_clip : n * 1.001f + 1.f;
    return glm::perspectiveLH_NO(glm::radians(field_of_view), aspect(), n, f);
}

} // namespace eng
