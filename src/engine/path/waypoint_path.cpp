#include "engine/path/waypoint_path.h"

#include <algorithm>

namespace eng::path {
namespace {

constexpr int kSamples = 16; // straight pieces per curved segment when measuring

glm::vec3 catmull_rom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                      float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

} // namespace

int WaypointPath::count() const {
    return points.empty() ? int(game_object().child_count()) : int(points.size());
}

glm::vec3 WaypointPath::waypoint(int i) const {
    const int n = count();
    if (n == 0) return glm::vec3(0.f);
    i = ((i % n) + n) % n;
    if (!points.empty()) return points[size_t(i)];
    return game_object().child(size_t(i))->transform.position();
}

GameObject* WaypointPath::node(int i) const {
    if (!points.empty() || i < 0 || i >= count()) return nullptr;
    return game_object().child(size_t(i));
}

int WaypointPath::segment_count() const {
    const int n = count();
    if (n < 2) return 0;
    return closed ? n : n - 1;
}

glm::vec3 WaypointPath::point_on_segment(int s, float t) const {
    const int n = count();
    if (n == 0) return glm::vec3(0.f);
    t = std::clamp(t, 0.f, 1.f);
    const glm::vec3 p1 = waypoint(s), p2 = waypoint(s + 1);
    if (!smooth || n < 2) return p1 + (p2 - p1) * t;
    // Open ends mirror their neighbour so the curve starts and ends straight.
    const glm::vec3 p0 = (closed || s > 0) ? waypoint(s - 1) : 2.f * p1 - p2;
    const glm::vec3 p3 = (closed || s + 2 < n) ? waypoint(s + 2) : 2.f * p2 - p1;
    return catmull_rom(p0, p1, p2, p3, t);
}

float WaypointPath::segment_length(int s) const {
    if (!smooth) return glm::distance(waypoint(s), waypoint(s + 1));
    float len = 0.f;
    glm::vec3 prev = point_on_segment(s, 0.f);
    for (int i = 1; i <= kSamples; ++i) {
        glm::vec3 p = point_on_segment(s, float(i) / kSamples);
        len += glm::distance(prev, p);
        prev = p;
    }
    return len;
}

glm::vec3 WaypointPath::point_at_distance(int s, float distance) const {
    if (!smooth) {
        const float len = segment_length(s);
        return point_on_segment(s, len > 0.f ? distance / len : 1.f);
    }
    if (distance <= 0.f) return point_on_segment(s, 0.f);
    glm::vec3 prev = point_on_segment(s, 0.f);
    float walked = 0.f;
    for (int i = 1; i <= kSamples; ++i) {
        glm::vec3 p = point_on_segment(s, float(i) / kSamples);
        const float piece = glm::distance(prev, p);
        if (walked + piece >= distance && piece > 0.f) {
            const float f = (distance - walked) / piece;
            return point_on_segment(s, (float(i - 1) + f) / kSamples);
        }
        walked += piece;
        prev = p;
    }
    return point_on_segment(s, 1.f);
}

float WaypointPath::length() const {
    float len = 0.f;
    for (int s = 0; s < segment_count(); ++s)
        len += segment_length(s);
    return len;
}

} // namespace eng::path
