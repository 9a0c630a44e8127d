// Inside the physics world (Bullet). Only physics sources include this.
#pragma once
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstring>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics_world.h"

namespace eng {
namespace detail {

inline btVector3 to_bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// A collider's presence in the Bullet world.
struct ColliderProxy {
    Collider* collider = nullptr;
    uint32_t id = 0;
    size_t slot = 0; // index in Impl::proxies
    btCollisionObject object;
    std::unique_ptr<btConvexShape> shape;

    // What the Bullet object was built from; a difference means rebuild.
    ShapeDesc desc;
    std::array<unsigned char, 32> shape_bytes{}; // the collider's shape fields then
    const Transform* transform = nullptr;        // the collider's object's
    int raw_layer = 0;                           // its layer field then
    glm::vec3 scale{1.f};
    bool trigger = false;
    int layer = 0;
    const GameObject* body = nullptr;
    uint32_t body_epoch = 0;
    // The placement last seen: the object's world version and matrix, and the
    // objects from it up to its root (a new parent may change the body).
    uint64_t version = 0;
    glm::mat4 placed{1.f};
    std::vector<const GameObject*> chain;

    bool dirty = true; // moved or rebuilt since the last trigger pass
};

// Pair key of two collider ids, smaller id first.
inline uint64_t pair_key(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

// Pairs the broadphase keeps: only those that can make trigger events.
struct TriggerPairFilter : btOverlapFilterCallback {
    const std::array<uint32_t, kLayerCount>* ignore = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

} // namespace detail

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    detail::TriggerPairFilter filter;

    std::vector<std::unique_ptr<detail::ColliderProxy>> proxies;
    std::unordered_map<uint32_t, detail::ColliderProxy*> by_id;
    std::vector<uint64_t> overlaps;             // sorted pair keys of overlapping trigger pairs
    std::array<uint32_t, kLayerCount> ignore{}; // bit b of ignore[a]: layers a and b do not meet
    uint32_t next_id = 1;
    uint32_t body_epoch = 1;
    bool refilter_all = false; // the layer matrix changed: every pair is judged again

    // Where colliders changed (moved, reshaped, refiltered, came or went), newest
    // last: a character controller's last move still holds while nothing in
    // here reaches the space it looked at.
    struct Change {
        uint64_t seq;
        btVector3 lo, hi;
        const detail::ColliderProxy* proxy;
    };
    std::deque<Change> changes;
    uint64_t change_seq = 0;
    uint64_t everything_changed = 0; // seq of the last change that concerns every collider (layers)
    void note_change(const detail::ColliderProxy& p, const btVector3& lo, const btVector3& hi);
    // Whether a collider other than `self` changed within [lo, hi] after `since`.
    bool changed_near(uint64_t since, const btVector3& lo, const btVector3& hi,
                      const detail::ColliderProxy& self) const;

    // Nothing about the collider changed since its last sync, as far as a few comparisons tell.
    bool unchanged(const detail::ColliderProxy& p) const {
        const Collider& c = *p.collider;
        const auto [fields, size] = c.shape_fields();
        if (p.transform->world_version() != p.version || p.body_epoch != body_epoch ||
            c.is_trigger != p.trigger || c.game_object().layer != p.raw_layer || size == 0 ||
            size > p.shape_bytes.size())
            return false;
        // Sizes the compiler can compare inline: the shapes' 16, 20 and 24 bytes.
        switch (size) {
        case 16:
            return std::memcmp(fields, p.shape_bytes.data(), 16) == 0;
        case 20:
            return std::memcmp(fields, p.shape_bytes.data(), 20) == 0;
        case 24:
            return std::memcmp(fields, p.shape_bytes.data(), 24) == 0;
        default:
            return std::memcmp(fields, p.shape_bytes.data(), size) == 0;
        }
    }
    // Brings one collider up to date with its object; returns true if it moved or changed.
    bool sync(detail::ColliderProxy& p);
    // The object's world matrix, split into its rotation and axis scales.
    struct Pose {
        glm::mat4 matrix;
        glm::quat rotation;
        glm::vec3 scale;
    };
    static Pose pose_of(const GameObject& o);
    void rebuild_shape(detail::ColliderProxy& p, const Pose& pose);
    void place(detail::ColliderProxy& p, const Pose& pose);
    void relink(detail::ColliderProxy& p); // re-enter the broadphase so pairs are filtered anew
    bool collides(const detail::ColliderProxy& a, const detail::ColliderProxy& b) const;

    // Trigger bookkeeping (triggers.cpp).
    void update_triggers();
    void drop_pairs_of(detail::ColliderProxy& p);
};

namespace detail {
// Whether a query may see this collider.
bool query_accepts(const btCollisionObject* obj, uint32_t mask, bool hit_triggers);
ColliderProxy* proxy_of(const btCollisionObject* obj);
// The narrow phase of a pair: only where something moved (a resting pair keeps its contacts).
void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
} // namespace detail

} // namespace eng
