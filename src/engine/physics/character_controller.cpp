// Collide-and-slide: lift by the step height, slide horizontally (up to four
// deflections), then settle back down; a surface found below is ground.
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/physics_impl.h"
#include "engine/world.h"

namespace eng {

using detail::ColliderProxy;
using detail::to_bt;
using detail::to_glm;

namespace {

struct SweepHit {
    bool hit = false;
    float distance = 0.f;
    glm::vec3 normal{0.f};
    glm::vec3 point{0.f};
};

// What the capsule can bump into: non-trigger colliders of other bodies on layers that meet.
bool blocks(const PhysicsWorld::Impl& im, const ColliderProxy& self, const btCollisionObject* obj) {
    const ColliderProxy* p = detail::proxy_of(obj);
    return p && p != &self && !p->trigger && im.collides(self, *p);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const PhysicsWorld::Impl& im, const ColliderProxy& self, const btVector3& from,
                  const btVector3& to)
        : ClosestConvexResultCallback(from, to), im(im), self(self), dir((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(im, self, static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        btVector3 n = normal_in_world
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces we are not moving into (sliding along, moving away) do not stop us.
        if (n.dot(dir) > -1e-3f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
    }
    const PhysicsWorld::Impl& im;
    const ColliderProxy& self;
    btVector3 dir;
};

// Every collider the probe overlaps, each with its deepest contact: a body
// wedged between two (a pump and the nozzle holder on its side, a car and a
// kerb) is pushed out of both at once, not back and forth between them.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const PhysicsWorld::Impl& im, const ColliderProxy& self,
                        const btCollisionObject* probe)
        : im(im), self(self), probe(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(im, self, static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const float depth = -cp.getDistance();
        if (depth <= kMinDepth) return 0;
        const bool probe_is_a = a->getCollisionObject() == probe;
        const btCollisionObject* other = probe_is_a ? b->getCollisionObject() : a->getCollisionObject();
        // The normal points from B to A; push the probe out of the other collider.
        const glm::vec3 n = to_glm(probe_is_a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        for (Contact& c : contacts)
            if (c.other == other) {
                if (depth > c.depth) c = {other, depth, n};
                return 0;
            }
        contacts.push_back({other, depth, n});
        return 0;
    }
    static constexpr float kMinDepth = 1e-4f;
    struct Contact {
        const btCollisionObject* other;
        float depth;
        glm::vec3 normal;
    };
    const PhysicsWorld::Impl& im;
    const ColliderProxy& self;
    const btCollisionObject* probe;
    std::vector<Contact> contacts;
};

class Mover {
  public:
    Mover(PhysicsWorld::Impl& im, const ColliderProxy& self, const CharacterController& cc)
        : im(im), self(self), cc(cc),
          shape(std::max(cc.radius, 1e-3f), std::max(0.f, cc.height - 2.f * cc.radius)),
          cos_limit(std::cos(glm::radians(std::clamp(cc.slope_limit, 0.f, 90.f)))) {}

    struct Result {
        glm::vec3 pos{0.f};
        bool grounded = false;
        bool hit_sides = false;
        bool stepped = false;
        glm::vec3 ground{0.f, 1.f, 0.f};
        glm::vec3 ground_point{0.f};
        float step_top = 0.f; // highest ground a step may reach
    };

    SweepHit sweep(const glm::vec3& from, const glm::vec3& delta) const {
        SweepHit h;
        float len = glm::length(delta);
        if (len < 1e-7f) return h;
        btTransform f, t;
        f.setIdentity();
        t.setIdentity();
        f.setOrigin(to_bt(from));
        t.setOrigin(to_bt(from + delta));
        SweepCallback cb(im, self, f.getOrigin(), t.getOrigin());
        im.world.convexSweepTest(&shape, f, t, cb);
        if (!cb.hasHit()) return h;
        h.hit = true;
        h.distance = cb.m_closestHitFraction * len;
        glm::vec3 n = to_glm(cb.m_hitNormalWorld);
        h.normal = glm::length(n) > 1e-8f ? glm::normalize(n) : -delta / len;
        h.point = to_glm(cb.m_hitPointWorld);
        return h;
    }

    // The surface just beyond a contact point, looking straight down: on the edge of a
    // step the contact normal leans over and the contact sits low on the rounded
    // edge; the face itself is flat and at its true height.
    bool surface_below(const glm::vec3& point, const glm::vec3& ahead, glm::vec3& top,
                       glm::vec3& normal) const {
        glm::vec3 from = point + ahead * 0.02f + glm::vec3(0.f, 0.5f, 0.f);
        glm::vec3 to = from - glm::vec3(0.f, 0.7f, 0.f);
        struct Ray : btCollisionWorld::ClosestRayResultCallback {
            Ray(const Mover& m, const btVector3& a, const btVector3& b)
                : ClosestRayResultCallback(a, b), m(m) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return blocks(m.im, m.self, static_cast<btCollisionObject*>(proxy->m_clientObject));
            }
            const Mover& m;
        } cb(*this, to_bt(from), to_bt(to));
        im.world.rayTest(to_bt(from), to_bt(to), cb);
        if (!cb.hasHit()) return false;
        top = to_glm(cb.m_hitPointWorld);
        normal = glm::normalize(to_glm(cb.m_hitNormalWorld));
        return true;
    }

    // How far to go along dir before a surface with normal n so that `skin` stays between.
    float travel_to(const SweepHit& h, const glm::vec3& dir, float len) const {
        float facing = std::max(-glm::dot(dir, h.normal), 0.25f);
        return std::clamp(h.distance - cc.skin / facing, 0.f, len);
    }

    // The colliders the capsule overlaps at pos.
    std::vector<PenetrationCallback::Contact> overlaps(const glm::vec3& pos) const {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btCapsuleShape*>(&shape));
        btTransform t;
        t.setIdentity();
        t.setOrigin(to_bt(pos));
        probe.setWorldTransform(t);
        PenetrationCallback cb(im, self, &probe);
        im.world.contactTest(&probe, cb);
        return std::move(cb.contacts);
    }

    // No collider's face between the two points at the body's axis (low, middle, high).
    bool clear_between(const glm::vec3& a, const glm::vec3& b) const {
        struct Ray : btCollisionWorld::ClosestRayResultCallback {
            Ray(const Mover& m, const btVector3& from, const btVector3& to)
                : ClosestRayResultCallback(from, to), m(m) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return blocks(m.im, m.self, static_cast<btCollisionObject*>(proxy->m_clientObject));
            }
            const Mover& m;
        };
        const float half = std::max(0.f, 0.5f * cc.height - cc.radius);
        for (const float y : {-half, 0.f, half}) {
            const btVector3 from = to_bt(a + glm::vec3(0.f, y, 0.f)), to = to_bt(b + glm::vec3(0.f, y, 0.f));
            Ray cb(*this, from, to);
            im.world.rayTest(from, to, cb);
            if (cb.hasHit()) return false;
        }
        return true;
    }

    // Out of whatever the capsule overlaps (a car stopped on it, a collider
    // switched on around it, a placement): each pass moves it out of the
    // deepest overlap. Wedged between two whose ways out oppose (a car parked
    // closer to a pump than the body is wide), that only swaps one overlap for
    // the other, so it goes to the nearest free spot beside instead: a body
    // left inside a collider would walk on through it, since a sweep that
    // starts inside sees no face ahead.
    glm::vec3 depenetrate(glm::vec3 pos) const {
        const glm::vec3 start = pos;
        std::vector<PenetrationCallback::Contact> contacts = overlaps(pos);
        if (contacts.empty()) return pos;
        auto deepest_of = [](const std::vector<PenetrationCallback::Contact>& cs) {
            return *std::max_element(cs.begin(), cs.end(),
                                     [](const auto& a, const auto& b) { return a.depth < b.depth; });
        };
        const std::vector<PenetrationCallback::Contact> first = contacts;
        // Wedged: pushed out of one into another that pushes back, and still deep in.
        bool pushed_back = false;
        glm::vec3 first_push(0.f);
        for (int i = 0; i < kDepenetrationPasses && !contacts.empty(); ++i) {
            const PenetrationCallback::Contact deepest = deepest_of(contacts);
            if (i == 0) first_push = deepest.normal;
            pushed_back = pushed_back || glm::dot(deepest.normal, first_push) < -0.5f;
            pos += deepest.normal * (deepest.depth + 1e-3f);
            contacts = overlaps(pos);
        }
        if (contacts.empty() || !pushed_back || deepest_of(contacts).depth <= kWedgedDepth) return pos;
        // Rings round the start, nearest first, on the level of the start, in a way
        // against none of the first overlaps' ways out (along the gap, never through
        // one of the two to its far side).
        for (int ring = 1; ring <= kFreeSpotRings; ++ring) {
            const float r = kFreeSpotStep * float(ring);
            for (int k = 0; k < kFreeSpotDirections; ++k) {
                const float a = 6.2831853f * float(k) / float(kFreeSpotDirections);
                const glm::vec3 dir(std::cos(a), 0.f, std::sin(a));
                if (std::any_of(first.begin(), first.end(),
                                [&](const auto& c) { return glm::dot(dir, c.normal) < -0.1f; }))
                    continue;
                const glm::vec3 at = start + dir * r;
                if (overlaps(at).empty() && clear_between(start, at)) return at;
            }
        }
        return pos; // nowhere free within reach: as far out as the passes got
    }
    static constexpr int kDepenetrationPasses = 4;
    static constexpr float kWedgedDepth = 0.05f;
    static constexpr int kFreeSpotRings = 16;
    static constexpr float kFreeSpotStep = 0.1f;
    static constexpr int kFreeSpotDirections = 16;

    // step_top: contacts above this height are walls, whatever their normal (the round
    // bottom of the capsule would otherwise ride up edges higher than a step).
    glm::vec3 slide(glm::vec3 pos, glm::vec3 motion, float step_top, Result& r) const {
        glm::vec3 remaining = motion, prev_normal{0.f};
        for (int i = 0; i < 4; ++i) {
            float len = glm::length(remaining);
            if (len < 1e-6f) break;
            glm::vec3 dir = remaining / len;
            SweepHit h = sweep(pos, remaining);
            if (!h.hit) return pos + remaining;
            float travel = travel_to(h, dir, len);
            pos += dir * travel;
            r.hit_sides = true;
            glm::vec3 n = h.normal;
            if (n.y < cos_limit || h.point.y > step_top) { // too steep or too high: a wall
                glm::vec3 flat(n.x, 0.f, n.z);
                if (glm::length(flat) > 1e-4f) n = glm::normalize(flat);
            }
            remaining = dir * (len - travel);
            remaining -= n * glm::dot(remaining, n);
            if (i > 0 && glm::dot(remaining, prev_normal) < 0.f) { // into a corner: follow the crease
                glm::vec3 crease = glm::cross(prev_normal, n);
                float cl = glm::length(crease);
                remaining = cl > 1e-4f ? crease / cl * glm::dot(remaining, crease / cl) : glm::vec3(0.f);
            }
            prev_normal = n;
        }
        return pos;
    }

    Result attempt(glm::vec3 pos, const glm::vec3& motion, bool use_step) const {
        Result r;
        glm::vec3 horizontal(motion.x, 0.f, motion.z);
        float rise = std::max(motion.y, 0.f), fall = std::max(-motion.y, 0.f);
        float lift = use_step ? std::max(cc.step_offset, 0.f) : 0.f;

        const float step_top =
            pos.y - std::max(0.5f * cc.height, cc.radius) + std::max(cc.step_offset, 0.f) + 1e-3f;
        r.step_top = step_top;
        float lifted = 0.f;
        if (rise + lift > 0.f) {
            SweepHit up = sweep(pos, {0.f, rise + lift, 0.f});
            float travel = up.hit ? travel_to(up, {0.f, 1.f, 0.f}, rise + lift) : rise + lift;
            pos.y += travel;
            lifted = std::clamp(travel - rise, 0.f, lift);
        }
        r.stepped = lifted > 0.f;

        pos = slide(pos, horizontal, step_top, r);

        // Settle: undo the lift and apply the fall; look a little further for ground.
        float down = lifted + fall;
        SweepHit below = sweep(pos, {0.f, -(down + 2.f * cc.skin), 0.f});
        if (below.hit && below.normal.y > 1e-3f) {
            r.grounded = true;
            r.ground = below.normal;
            r.ground_point = below.point;
            pos.y -= std::min(down, travel_to(below, {0.f, -1.f, 0.f}, down + 2.f * cc.skin));
        } else {
            pos.y -= below.hit ? std::min(down, travel_to(below, {0.f, -1.f, 0.f}, down)) : down;
        }
        r.pos = pos;
        return r;
    }

    // A step must end on walkable ground no higher than the step offset (else it would
    // climb steep slopes bit by bit, or ride the capsule's round bottom up tall edges).
    bool step_lands(const Result& r, const glm::vec3& motion) const {
        if (!r.grounded) return false;
        if (r.ground.y >= cos_limit && r.ground_point.y <= r.step_top) return true;
        glm::vec3 ahead = glm::normalize(glm::vec3(motion.x, 0.f, motion.z)), top, normal;
        return surface_below(r.ground_point, ahead, top, normal) && top.y <= r.step_top &&
               normal.y >= cos_limit;
    }

  private:
    PhysicsWorld::Impl& im;
    const ColliderProxy& self;
    const CharacterController& cc;
    btCapsuleShape shape;
    float cos_limit;
};

} // namespace

detail::ShapeDesc CharacterController::shape_desc() const {
    return {detail::ShapeDesc::Kind::Capsule, center, glm::vec3(radius, height, 0.f), true};
}

bool CharacterController::same_move(const LastMove& l, const glm::vec3& start,
                                    const glm::vec3& motion) const {
    const ColliderProxy* self = proxy();
    return l.valid && self && l.proxy_id == self->id && l.layer == self->layer && l.body == self->body &&
           l.start == start && l.motion == motion && l.center == center && l.radius == radius &&
           l.height == height && l.slope_limit == slope_limit && l.step_offset == step_offset &&
           l.skin == skin && l.grounded_before == m_grounded;
}

void CharacterController::move(glm::vec3 motion) {
    PhysicsWorld* pw = physics();
    ColliderProxy* self = proxy();
    if (!pw || !self || !is_active_and_enabled()) return;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) return;
    PhysicsWorld::Impl& im = pw->impl();
    pw->sync_transforms();

    Transform& t = transform();
    glm::vec3 start = t.position() + t.rotation() * center;
    glm::vec3 end;
    bool grounded, hit_sides;
    if (same_move(m_last, start, motion) &&
        !im.changed_near(m_last.seen, to_bt(m_last.lo), to_bt(m_last.hi), *self)) {
        end = m_last.end;
        grounded = m_last.grounded;
        hit_sides = m_last.hit_sides;
    } else {
        Mover mover(im, *self, *this);
        glm::vec3 pos = mover.depenetrate(start);

        bool horizontal = motion.x * motion.x + motion.z * motion.z > 1e-12f;
        Mover::Result r = mover.attempt(pos, motion, m_grounded && horizontal && step_offset > 0.f);
        if (r.stepped && !mover.step_lands(r, motion)) r = mover.attempt(pos, motion, false);
        end = r.pos;
        grounded = r.grounded;
        hit_sides = r.hit_sides;

        // Everything the move may have touched: the capsule from start to end,
        // grown by the motion, the step and the probes below it.
        const float reach = std::max(radius, 0.5f * height) + glm::length(motion) +
                            std::max(step_offset, 0.f) + 4.f * std::abs(skin) + 1.f;
        m_last = {true,
                  self->id,
                  self->layer,
                  self->body,
                  start,
                  motion,
                  center,
                  radius,
                  height,
                  slope_limit,
                  step_offset,
                  skin,
                  m_grounded,
                  0,
                  glm::min(start, end) - glm::vec3(reach),
                  glm::max(start, end) + glm::vec3(reach),
                  end,
                  grounded,
                  hit_sides};
    }

    t.set_position(t.position() + (end - start));
    m_grounded = grounded;
    m_hit_sides = hit_sides;
    float dt = world().time().delta_time;
    m_velocity = dt > 0.f ? (end - start) / dt : glm::vec3(0.f);
    im.sync(*self);
    m_last.seen = im.change_seq; // its own move does not count
}

} // namespace eng
