// Moves its object along a WaypointPath at a speed in units per second.
//
//   auto& mover = car.add_component<eng::path::PathMover>();
//   mover.path = &lane_path;
//   mover.change_speed(5.f);
//   mover.events_at(3).add_authored([&] { truck.Supply(); });
//   mover.start_move();
//
// Rules:
// - Movers advance in the path service's post_update on SCALED time (a time
//   scale of 0 freezes them), only while the component is enabled on an
//   active object.
// - start_move() begins a pass at waypoint 0: with move_to_path the object
//   first travels in a straight line from where it stands to waypoint 0,
//   otherwise it is placed there at once. start_move() while moving starts
//   over.
// - Reaching waypoint i (waypoint 0 included) fires on_waypoint(i) and then
//   events_at(i), once per pass; waypoints passed within one frame fire in
//   order. Listeners may pause, stop, change the speed or restart.
// - At the end of the path: LoopType::None stops (a closed path first runs
//   back to waypoint 0) and fires on_path_end; Loop goes round again (an
//   open path jumps back to waypoint 0, firing it again); PingPong turns
//   back (the end waypoint fires once).
// - Speed 0 holds the object in place while it is still "moving".
// - pause(s) holds for s scaled seconds and then resumes; pause(0) holds
//   until resume(). stop() ends the pass.
// - orient_to_path turns the object to look along its direction of travel
//   (about the world up axis only when lock_rotation_x is set: no pitch).
#pragma once
#include <map>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/path/waypoint_path.h"

namespace eng::path {

enum class LoopType { None, Loop, PingPong };

class PathMover : public Component {
  public:
    Ref<WaypointPath> path;
    bool move_to_path = false;
    LoopType loop_type = LoopType::None;
    bool orient_to_path = false;
    bool lock_rotation_x = false; // keep the current pitch
    bool lock_rotation_z = false; // keep the current roll
    bool play_on_start = false;   // start_move() on the first frame

    Event<int> on_waypoint;
    Event<> on_path_end;
    Event<>& events_at(int waypoint) { return m_events[waypoint]; }

    void set_path(WaypointPath* p) {
        path = p;
        m_held_length = 0.f;
    }
    void start_move();
    void pause(float seconds = 0.f);
    void resume();
    void stop();
    void change_speed(float units_per_second);
    float speed() const { return m_speed; }

    bool is_moving() const { return m_moving; }
    bool is_paused() const { return m_moving && m_paused; }
    // The waypoint reached last in this pass (-1 before the first).
    int current_point() const { return m_current; }
    // The waypoint the object is heading for (-1 when not moving).
    int next_point() const { return m_moving ? m_target : -1; }
    glm::vec3 next_waypoint_position() const;
    GameObject* next_waypoint_node() const;

    // Moves by dt seconds of travel; the service calls it.
    void advance(float dt);

    void start() override;

  private:
    // The leg being driven, looked up once: the straight run onto the path, or
    // a measured segment driven forwards or backwards.
    struct Leg {
        const WaypointPath::Segment* segment = nullptr;
        bool backwards = false;
        glm::vec3 from{0.f}, to{0.f}; // the straight run
        float length = 0.f;
        glm::vec3 point(float d) const; // d travelled along the leg
        // The direction of travel at d, not normalised.
        glm::vec3 direction(float d) const;
    };
    Leg leg() const;
    void place(const Leg& l);
    void arrive();
    void end_of_pass();
    void orient(const Leg& l);
    void begin_leg(int from, int to);

    float m_speed = 5.f;
    bool m_moving = false;
    bool m_paused = false;
    float m_pause_left = 0.f; // > 0: timed pause
    bool m_approach = false;  // on the straight leg onto the path
    glm::vec3 m_approach_from{0.f};
    int m_from = 0;   // waypoint the current leg starts at
    int m_target = 0; // waypoint the current leg ends at
    int m_dir = 1;
    float m_dist = 0.f; // travelled along the current leg
    int m_current = -1;
    uint64_t m_pass = 0; // bumps on start/stop so listeners' restarts are seen
    bool m_registered = false;
    uint64_t m_placed_version = 0; // the object's world version when last placed
    float m_held_length = 0.f;     // the length of the leg it stands in, when last looked up
    std::map<int, Event<>> m_events;
};

} // namespace eng::path
