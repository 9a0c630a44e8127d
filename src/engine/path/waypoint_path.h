// A path of waypoints through the world, followed by a PathMover.
//
// The waypoints are `points` (world positions) when that list is not empty,
// otherwise the children of the path's object in order (their live world
// positions, so a path can be built and moved in a scene). A closed path
// runs on from the last waypoint back to the first. With `smooth` the path
// is a Catmull-Rom curve through the waypoints instead of straight segments.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/object.h"

namespace eng::path {

class WaypointPath : public Component {
  public:
    std::vector<glm::vec3> points;
    bool closed = false;
    bool smooth = false;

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
};

} // namespace eng::path
