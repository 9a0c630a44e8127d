// A walking body: an upright capsule that moves its object with collisions,
// sliding along what it meets and climbing steps up to step_offset. It is a
// collider too (not a trigger), so it meets trigger volumes and ray casts.
// Gravity is the caller's business: pass it in the motion.
#pragma once
#include "engine/physics/collider.h"

namespace eng {

class CharacterController : public Collider {
  public:
    CharacterController() {
        watch_shape(&this->center, sizeof this->center + sizeof this->radius + sizeof this->height);
    }
    glm::vec3 center{0.f}; // capsule centre relative to the object (not scaled or rotated)
    float radius = 0.5f;
    float height = 2.f;       // caps included
    float slope_limit = 45.f; // degrees: steeper surfaces act as walls
    float step_offset = 0.3f; // highest step climbed while walking on the ground
    float skin = 0.08f;       // gap kept to other colliders

    // Moves by `motion` (world units, this frame) against non-trigger colliders.
    void move(glm::vec3 motion);
    // The last move ended with ground below the capsule.
    bool is_grounded() const { return m_grounded; }
    // Distance actually moved by the last move per second of its frame.
    glm::vec3 velocity() const { return m_velocity; }
    // The last move was stopped or deflected sideways.
    bool hit_sides() const { return m_hit_sides; }

    detail::ShapeDesc shape_desc() const override;

  private:
    bool m_grounded = false;
    bool m_hit_sides = false;
    glm::vec3 m_velocity{0.f};

    // The last move, kept for a body standing still: the same move from the same
    // place, with nothing changed around it since, ends the same way.
    struct LastMove {
        bool valid = false;
        uint32_t proxy_id = 0;
        int layer = 0;
        const void* body = nullptr;
        glm::vec3 start{0.f}, motion{0.f}, center{0.f};
        float radius = 0.f, height = 0.f, slope_limit = 0.f, step_offset = 0.f, skin = 0.f;
        bool grounded_before = false;
        uint64_t seen = 0;          // the world's change count after the move
        glm::vec3 lo{0.f}, hi{0.f}; // the space the move looked at
        glm::vec3 end{0.f};
        bool grounded = false, hit_sides = false;
    };
    LastMove m_last;
    bool same_move(const LastMove& l, const glm::vec3& start, const glm::vec3& motion) const;
};

} // namespace eng
