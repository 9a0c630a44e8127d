#include "engine/path/path_mover.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/system.h"
#include "engine/world.h"

namespace eng::path {

class PathSystem : public System {
  public:
    int order() const override { return 90; }
    void add(PathMover& m) { m_movers.emplace_back(&m); }
    void post_update() override {
        const float dt = eng::time().delta_time;
        HandlerScope busy;
        // Index loop: waypoint listeners may start other movers. One try block
        // for the loop: a mover that throws is logged and the loop goes on after it.
        size_t i = 0;
        while (i < m_movers.size()) {
            try {
                for (; i < m_movers.size(); ++i) {
                    PathMover* m = m_movers[i].get();
                    if (m && m->is_moving() && m->is_active_and_enabled()) m->advance(dt);
                }
            } catch (...) {
                log_handler_exception("path mover", std::current_exception());
                ++i;
            }
        }
        std::erase_if(m_movers, [](const Ref<PathMover>& r) { return !r; });
    }

  private:
    std::vector<Ref<PathMover>> m_movers;
};

void PathMover::start() {
    // A pass already begun by an earlier start_move() call is not started over.
    if (play_on_start && !m_moving) start_move();
}

void PathMover::start_move() {
    if (!path || path->count() == 0) {
        log::error("PathMover on " + game_object().path() + ": no path to follow");
        return;
    }
    if (!m_registered) {
        world().service<PathSystem>().add(*this);
        m_registered = true;
    }
    ++m_pass;
    m_moving = true;
    m_paused = false;
    m_pause_left = 0.f;
    m_dir = 1;
    m_current = -1;
    m_target = 0;
    m_from = 0;
    m_dist = 0.f;
    m_held_length = 0.f;
    m_approach = true;
    // Without move_to_path the first leg has no length: the object is placed
    // on waypoint 0 and reaches it in the next step.
    if (!move_to_path) transform().set_position(path->waypoint(0));
    m_approach_from = transform().position();
}

void PathMover::pause(float seconds) {
    if (!m_moving) return;
    m_paused = true;
    // A negative time becomes 0, which holds until resume().
    m_pause_left = std::max(0.f, seconds);
}

void PathMover::resume() {
    m_paused = false;
    m_pause_left = 0.f;
}

void PathMover::stop() {
    ++m_pass;
    m_moving = false;
    m_paused = false;
    m_pause_left = 0.f;
}

void PathMover::change_speed(float units_per_second) {
    m_speed = std::max(0.f, units_per_second);
}

glm::vec3 PathMover::next_waypoint_position() const {
    return path ? path->waypoint(m_target) : transform().position();
}

GameObject* PathMover::next_waypoint_node() const {
    return m_moving && path ? path->node(m_target) : nullptr;
}

// ---- legs: the straight run onto the path, or one segment in either direction

PathMover::Leg PathMover::leg() const {
    Leg l;
    if (m_approach) {
        l.from = m_approach_from;
        l.to = path->waypoint(m_target);
        l.length = glm::distance(l.from, l.to);
        return l;
    }
    // A segment is named by its lower end in path order: going back from waypoint 3 to 2 drives
    // segment 2 in reverse.
    l.segment = &path->segment(m_dir > 0 ? m_from : m_target);
    l.length = l.segment->length;
    l.backwards = m_dir < 0;
    return l;
}

glm::vec3 PathMover::Leg::point(float d) const {
    if (!segment) return length > 0.f ? from + (to - from) * std::clamp(d / length, 0.f, 1.f) : to;
    // On a reversed leg of length 10, 3 units travelled is the point 7 units along the segment.
    return segment->point_at(backwards ? length - d : d);
}

void PathMover::begin_leg(int from, int to) {
    m_approach = false;
    m_from = from;
    m_target = to;
    m_dist = 0.f;
    m_held_length = 0.f;
}

void PathMover::advance(float dt) {
    if (!m_moving) return;
    if (!path) {
        stop(); // the path is gone
        return;
    }
    if (m_paused) {
        if (m_pause_left <= 0.f) return; // until resumed
        m_pause_left -= dt;
        if (m_pause_left > 0.f) return;
        dt = -m_pause_left; // the rest of this frame is travel
        resume();
    }
    float remaining = m_speed * dt;
    // Held inside its leg and not moved by anything else since: nothing to do.
    if (remaining == 0.f && m_dist < m_held_length && transform().world_version() == m_placed_version) return;
    const uint64_t pass = m_pass;
    for (int guard = 0; guard < 10000; ++guard) {
        // Looked up again after every waypoint: its listeners may change the path.
        const Leg l = leg();
        if (m_dist + remaining < l.length) {
            m_dist += remaining;
            m_held_length = l.length;
            // Held (speed 0): placed again only if something else moved it meanwhile.
            if (remaining > 0.f || transform().world_version() != m_placed_version) place(l);
            return;
        }
        remaining -= l.length - m_dist;
        m_dist = l.length;
        transform().set_position(l.point(m_dist));
        arrive();
        if (!m_moving || m_paused || pass != m_pass) return; // a listener took over
    }
    place(leg());
}

void PathMover::place(const Leg& l) {
    transform().set_position(l.point(m_dist));
    if (orient_to_path) orient(l);
    m_placed_version = transform().world_version();
}

void PathMover::arrive() {
    // Saved because it separates the first arrival at waypoint 0 from the return to it that
    // completes a closed path.
    const bool was_approach = m_approach;
    m_current = m_target;
    const uint64_t pass = m_pass;
    on_waypoint.invoke(m_current);
    if (auto it = m_events.find(m_current); it != m_events.end()) it->second.invoke();
    if (!m_moving || pass != m_pass || !path) return;

    const int n = path->count();
    const bool at_end = n < 2 || (path->closed ? (m_current == 0 && !was_approach)
                                               : (m_dir > 0 ? m_current == n - 1 : m_current == 0));
    if (!at_end) {
        int next = m_current + m_dir;
        // Going backwards from waypoint 0 of 4 gives -1, which wraps to 3.
        if (path->closed) next = ((next % n) + n) % n;
        begin_leg(m_current, next);
        return;
    }
    end_of_pass();
}

void PathMover::end_of_pass() {
    const int n = path->count();
    if (n < 2 || loop_type == LoopType::None) {
        m_moving = false;
        on_path_end.invoke();
        return;
    }
    if (loop_type == LoopType::Loop) {
        if (path->closed) {
            begin_leg(0, 1);
        } else {
            // Jump back to the start and reach waypoint 0 again.
            m_approach = true;
            m_approach_from = path->waypoint(0);
            m_target = 0;
            m_dist = 0.f;
            m_held_length = 0.f;
        }
        return;
    }
    // PingPong: turn back; the end waypoint has fired once.
    m_dir = -m_dir;
    int next = m_current + m_dir;
    if (path->closed) next = ((next % n) + n) % n;
    begin_leg(m_current, next);
}

glm::vec3 PathMover::Leg::direction(float d) const {
    if (!segment) return to - from;
    if (!segment->curved) return (segment->p[2] - segment->p[1]) * (backwards ? -1.f : 1.f);
    // Along a curve: the chord over a short stretch round the point.
    const float step = std::min(0.05f, length * 0.5f);
    return point(std::min(length, d + step)) - point(std::max(0.f, d - step));
}

void PathMover::orient(const Leg& l) {
    if (l.length <= 0.f) return;
    glm::vec3 dir = l.direction(m_dist);
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    Transform& t = transform();
    if (!lock_rotation_x && !lock_rotation_z) {
        t.set_rotation(look_rotation(dir));
        return;
    }
    if (lock_rotation_x && lock_rotation_z) {
        // Only the heading follows the path: turn about the world's up axis from
        // the current heading to the path's, keeping pitch and roll.
        const glm::quat cur = t.rotation();
        const glm::vec3 f = cur * glm::vec3(0, 0, 1);
        glm::vec2 from{f.x, f.z}, to{dir.x, dir.z};
        const float lf = glm::length(from), lt = glm::length(to);
        if (lt < 1e-6f) return; // straight up or down: no heading to take
        if (lf > 1e-3f) {
            from /= lf;
            to /= lt;
            const float c = glm::dot(from, to), s = from.y * to.x - from.x * to.y;
            if (c > 0.f && std::abs(s) < 1e-6f) return; // already heading that way
            // Half the angle without trigonometry: (1 + cos, sin) points halfway.
            const glm::quat turn = c < -1.f + 1e-6f ? glm::quat(0.f, 0.f, 1.f, 0.f)
                                                    : glm::normalize(glm::quat(1.f + c, 0.f, s, 0.f));
            t.set_rotation(turn * cur);
            return;
        }
        // Facing straight up or down: the heading is read from the angles below.
    }
    glm::vec3 e = quat_to_euler(look_rotation(dir));
    const glm::vec3 cur = t.euler_angles();
    if (lock_rotation_x) e.x = cur.x;
    if (lock_rotation_z) e.z = cur.z;
    t.set_rotation(euler_to_quat(e));
}

} // namespace eng::path
