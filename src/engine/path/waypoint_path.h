// A path of waypoints through the world, followed by a PathMover.
//
// The waypoints are `points` (world positions) when that list is not empty,
// otherwise the children of the path's object in order (their live world
// positions, so a path can be built and moved in a scene). A closed path
// runs on from the last waypoint back to the first. With `smooth` the path
// is a Catmull-Rom curve through the waypoints instead of straight segments.
//
// Each segment's shape and length are measured once and kept until one of
// the waypoints it depends on moves (or the list, `closed` or `smooth`
// changes), so following a path costs a few comparisons per frame.
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/object.h"

namespace eng::path {

class WaypointPath : public Component {
  public:
    std::vector<glm::vec3> points;
    bool closed = false;
    bool smooth = false;

    static constexpr int kSamples = 16; // straight pieces per curved segment when measuring

    // One measured segment: its control points and, for a curve, the
    // distance walked at each of its sample points.
    struct Segment {
        std::array<glm::vec3, 4> p{}; // waypoints s-1 .. s+2 (mirrored at open ends)
        bool curved = false;
        float length = 0.f;
        std::array<float, kSamples + 1> walked{}; // at each sample point
        std::array<float, kSamples + 1> piece{};  // piece[i]: from sample i - 1 to i

        glm::vec3 point(float t) const;           // t in 0..1
        glm::vec3 point_at(float distance) const; // measured along the segment
    };

    int count() const;
    glm::vec3 waypoint(int i) const; // i is wrapped into range; (0,0,0) when empty
    // The child object that is waypoint i; nullptr for a path of points.
    GameObject* node(int i) const;

    // Segment s runs from waypoint s to waypoint s + 1 (the last segment of
    // a closed path back to waypoint 0).
    int segment_count() const;
    // t in 0..1 along segment s (not arc-length uniform on a smooth path).
    glm::vec3 point_on_segment(int s, float t) const;
    float segment_length(int s) const;
    // The point `distance` along segment s (measured along the curve).
    glm::vec3 point_at_distance(int s, float distance) const;
    float length() const;

    // Segment s (wrapped into range), measured now if a waypoint it uses
    // moved. The reference holds until the path's waypoints next change.
    const Segment& segment(int s) const;

  private:
    struct Cached {
        Segment segment;
        bool valid = false;
        std::array<glm::vec3, 4> waypoints{};     // waypoints s-1 .. s+2 as measured
        std::array<const GameObject*, 4> nodes{}; // the objects they came from
        std::array<uint64_t, 4> versions{};       // and their world versions then
    };
    bool still_valid(const Cached& c, int s, int n) const;
    void measure(Cached& c, int s, int n) const;

    mutable std::vector<Cached> m_cache;
    mutable bool m_cached_closed = false;
    mutable bool m_cached_smooth = false;
    mutable bool m_cached_from_points = false;
};

} // namespace eng::path
