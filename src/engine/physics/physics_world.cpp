/*
 * Mirrors each enabled collider into a Bullet collision world and answers ray and sphere queries
 * against it. Each collider has a proxy that remembers the state last pushed to Bullet: pose,
 * shape, layer, trigger flag and owning body. Before a query or the trigger pass, sync compares
 * that state with the live object and updates just what differs. Every applied change is also
 * logged as a numbered box, which changed_near searches, and marks the proxy dirty so that the
 * trigger pass judges its pairs again. Collider code calls add and remove; both leave the tables
 * consistent before any handler can run.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/graphics/camera.h"
#include "engine/physics/physics_impl.h"
#include "engine/world.h"

namespace eng {

using detail::ColliderProxy;
using detail::to_bt;
using detail::to_glm;

namespace detail {

ColliderProxy* proxy_of(const btCollisionObject* obj) {
    return obj ? static_cast<ColliderProxy*>(obj->getUserPointer()) : nullptr;
}

// The filter for queries: the caller's mask and trigger flag decide, and the table of ignored
// layers plays no part. An object without a proxy is refused.
bool query_accepts(const btCollisionObject* obj, uint32_t mask, bool hit_triggers) {
    const ColliderProxy* p = proxy_of(obj);
    if (!p) return false;
    if (p->trigger && !hit_triggers) return false;
    return (mask & layer_bit(p->layer)) != 0;
}

// Lets a pair form only if at least one side is a trigger and the two belong to different bodies.
// One row of the ignore table is enough, because ignore_layer_collision writes both directions.
bool TriggerPairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* a = proxy_of(static_cast<btCollisionObject*>(p0->m_clientObject));
    auto* b = proxy_of(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || (!a->trigger && !b->trigger) || a->body == b->body) return false;
    return ((*ignore)[static_cast<size_t>(a->layer)] & layer_bit(b->layer)) == 0;
}

// Narrow phase only for pairs where something moved: a resting pair keeps its contacts.
void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = detail::proxy_of(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    auto* b = detail::proxy_of(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    // A pair without an algorithm has not been through the narrow phase yet, so it must run even
    // if neither side moved.
    if (pair.m_algorithm && a && b && !a->dirty && !b->dirty) return;
    if (pair.m_algorithm) {
        // Manifolds keep their points between runs. Emptying them first makes the result depend on
        // the current placement, not on contacts left from the old one.
        btManifoldArray manifolds;
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i)
            manifolds[i]->clearManifold();
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

} // namespace detail

namespace {

// An out-of-range layer counts as layer 0, which keeps later indexing of the ignore table in
// bounds.
int sanitize_layer(int layer) {
    return layer >= 0 && layer < kLayerCount ? layer : 0;
}

// Records the objects from o up to its root; true if they differ from the last ones.
bool relink_chain(std::vector<const GameObject*>& chain, const GameObject& o) {
    size_t n = 0;
    bool changed = false;
    for (const GameObject* g = &o; g; g = g->parent(), ++n)
        if (n >= chain.size() || chain[n] != g) changed = true;
    // The loop above sees a longer or different chain; a chain that merely lost its upper objects
    // matches throughout and shows up just here, by its length.
    if (n != chain.size()) changed = true;
    if (changed) {
        chain.clear();
        for (const GameObject* g = &o; g; g = g->parent())
            chain.push_back(g);
    }
    return changed;
}

// Rotation and axis lengths of a world matrix.
void decompose(const glm::mat4& m, glm::quat& rot, glm::vec3& scale) {
    glm::mat3 r;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 axis(m[i]);
        scale[i] = glm::length(axis);
        // An axis scaled to nothing has no direction, so the matching unit axis stands in and no
        // division by zero occurs.
        r[i] = scale[i] > 1e-8f ? axis / scale[i] : glm::vec3(i == 0, i == 1, i == 2);
    }
    if (glm::determinant(r) < 0) r[0] = -r[0]; // mirrored: keep a proper rotation
    rot = glm::normalize(glm::quat_cast(r));
}

bool finite(const PhysicsWorld::Impl::Pose& p) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(p.matrix[c][r])) return false;
    return true;
}

} // namespace

// ---- Impl ----------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
    // The filter points into this Impl, so an Impl must stay at its address while the world lives.
    filter.ignore = &ignore;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&detail::near_callback);
    world.setForceUpdateAllAabbs(false);
}

// Bullet holds raw pointers to the objects inside the proxies, so they leave the world before the
// proxies are freed.
PhysicsWorld::Impl::~Impl() {
    for (auto& p : proxies)
        world.removeCollisionObject(&p->object);
}

bool PhysicsWorld::Impl::collides(const ColliderProxy& a, const ColliderProxy& b) const {
    return a.body != b.body && (ignore[static_cast<size_t>(a.layer)] & layer_bit(b.layer)) == 0;
}

PhysicsWorld::Impl::Pose PhysicsWorld::Impl::pose_of(const GameObject& o) {
    Pose pose;
    pose.matrix = o.transform.world_matrix();
    decompose(pose.matrix, pose.rotation, pose.scale);
    return pose;
}

// Builds the Bullet shape from the collider's description and the world scale, and stores both as
// what sync compares against next time. Callers must place the object afterwards, since the centre
// offset is applied there.
void PhysicsWorld::Impl::rebuild_shape(ColliderProxy& p, const Pose& pose) {
    p.desc = p.collider->shape_desc();
    if (const auto [fields, size] = p.collider->shape_fields(); size <= p.shape_bytes.size())
        std::memcpy(p.shape_bytes.data(), fields, size);
    p.scale = pose.scale;
    // Upright shapes ignore the object's scale altogether.
    glm::vec3 s = p.desc.upright ? glm::vec3(1.f) : pose.scale;
    const glm::vec3& d = p.desc.dims;
    switch (p.desc.kind) {
    case detail::ShapeDesc::Kind::Box: {
        // Half extents have a floor: dims (2, 1, 0) at scale 1 give (1, 0.5, 0.001), so a flat box
        // still has some volume.
        glm::vec3 half = glm::max(glm::abs(d * s) * 0.5f, glm::vec3(1e-3f));
        auto box = std::make_unique<btBoxShape>(to_bt(half));
        // Bullet keeps the margin inside the box; thin boxes need a thinner one.
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        p.shape = std::move(box);
        break;
    }
    case detail::ShapeDesc::Kind::Sphere: {
        // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2)
        // becomes 1.5.
        float r = std::abs(d.x) * std::max({s.x, s.y, s.z});
        p.shape = std::make_unique<btSphereShape>(std::max(r, 1e-3f));
        break;
    }
    case detail::ShapeDesc::Kind::Capsule: {
        float r = std::max(std::abs(d.x) * std::max(s.x, s.z), 1e-3f);
        float h = std::abs(d.y) * s.y;
        // Bullet wants the distance between the cap centres, not the full height: height 2 with
        // radius 0.5 passes 1. A height below twice the radius passes 0, which leaves a sphere.
        p.shape = std::make_unique<btCapsuleShape>(r, std::max(0.f, h - 2.f * r));
        break;
    }
    }
    // Assigning p.shape freed the previous shape, so the object must get the new pointer before
    // Bullet uses it again.
    p.object.setCollisionShape(p.shape.get());
}

void PhysicsWorld::Impl::place(ColliderProxy& p, const Pose& pose) {
    const glm::quat& rot = pose.rotation;
    btTransform t;
    t.setIdentity();
    // An upright shape keeps the world axes: its centre offset turns with the object but is not
    // scaled, and its own rotation stays identity.
    if (p.desc.upright) {
        t.setOrigin(to_bt(glm::vec3(pose.matrix[3]) + rot * p.desc.center));
    } else {
        t.setOrigin(to_bt(glm::vec3(pose.matrix * glm::vec4(p.desc.center, 1.f))));
        t.setRotation(btQuaternion(rot.x, rot.y, rot.z, rot.w));
    }
    p.object.setWorldTransform(t);
}

// The broadphase asks the pair filter when a pair forms, so a changed layer, trigger flag or body
// needs the object taken out and added again. This also discards pair algorithms made for the old
// shape.
void PhysicsWorld::Impl::relink(ColliderProxy& p) {
    world.removeCollisionObject(&p.object);
    world.addCollisionObject(&p.object);
}

namespace {
// Limits the change log. Once older entries are dropped, changed_near answers true to callers that
// would have needed them.
constexpr size_t kKeptChanges = 1024;

// The object's box as the broadphase holds it (with the contact margin).
void aabb_of(const btCollisionObject& o, btVector3& lo, btVector3& hi) {
    if (const btBroadphaseProxy* h = o.getBroadphaseHandle()) {
        lo = h->m_aabbMin;
        hi = h->m_aabbMax;
    } else {
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    }
}
} // namespace

void PhysicsWorld::Impl::note_change(const ColliderProxy& p, const btVector3& lo, const btVector3& hi) {
    changes.push_back({++change_seq, lo, hi, &p});
    if (changes.size() > kKeptChanges) changes.pop_front();
}

// Tells whether anything other than self changed in the given box after sequence number since. It
// may answer true without a real change nearby, but a caller can rely on false.
bool PhysicsWorld::Impl::changed_near(uint64_t since, const btVector3& lo, const btVector3& hi,
                                      const ColliderProxy& self) const {
    if (everything_changed > since) return true;
    // If the oldest kept entry is 50, a caller at 49 needs 50 onwards and can be answered; a
    // caller at 48 also needs 49, which is gone, so the answer is true.
    if (change_seq > since && (changes.empty() || changes.front().seq > since + 1)) return true; // forgotten
    // Sequence numbers rise towards the back, so the walk starts at the newest entry and stops at
    // the first one the caller already knows. Boxes that just touch count as overlapping.
    for (auto it = changes.rbegin(); it != changes.rend() && it->seq > since; ++it)
        if (it->proxy != &self && it->lo.x() <= hi.x() && it->hi.x() >= lo.x() && it->lo.y() <= hi.y() &&
            it->hi.y() >= lo.y() && it->lo.z() <= hi.z() && it->hi.z() >= lo.z())
            return true;
    return false;
}

// Brings one proxy in line with its collider and returns true if Bullet's copy was updated.
bool PhysicsWorld::Impl::sync(ColliderProxy& p) {
    Collider& c = *p.collider;
    GameObject& obj = c.game_object();

    // A world version that has not changed means nothing moved up to the root;
    // a new one is checked against the last placement, and a new parent on the
    // way may change the owning body.
    bool moved = false, relinked = false;
    if (const uint64_t v = obj.transform.world_version(); v != p.version) {
        p.version = v;
        relinked = relink_chain(p.chain, obj);
        moved = relinked || obj.transform.world_matrix() != p.placed;
    }

    const GameObject* body = p.body;
    // Looking up the owning body is repeated only when the parent chain changed or
    // on_bodies_changed moved the epoch on.
    if (relinked || p.body_epoch != body_epoch) {
        p.body_epoch = body_epoch;
        body = c.attached_body();
    }
    bool trigger = c.is_trigger;
    p.raw_layer = obj.layer;
    int layer = sanitize_layer(obj.layer);
    bool refilter = trigger != p.trigger || layer != p.layer || body != p.body;
    bool reshape = !(c.shape_desc() == p.desc);
    if (!moved && !reshape && !refilter) return false;

    Pose pose = pose_of(obj);
    p.placed = pose.matrix;
    if (!finite(pose)) return false; // keep the last good placement
    // The tolerance absorbs rounding: an object that merely turns may yield a scale of 1.000001,
    // which should not cost a new shape.
    reshape = reshape || glm::any(glm::greaterThan(glm::abs(pose.scale - p.scale), glm::vec3(1e-5f)));
    // The box it filled in the broadphase before and after: where it changed.
    btVector3 lo, hi;
    // Must be read before the object is placed or relinked, as both overwrite the box in the
    // broadphase.
    aabb_of(p.object, lo, hi);
    p.trigger = trigger;
    p.layer = layer;
    p.body = body;
    if (reshape) rebuild_shape(p, pose);
    place(p, pose);
    if (reshape || refilter)
        relink(p);
    else
        world.updateSingleAabb(&p.object);
    btVector3 now_lo, now_hi;
    aabb_of(p.object, now_lo, now_hi);
    // The logged box covers both places: a move from x 0..1 to 4..5 is noted as 0..5, so those
    // near the old spot notice the departure too.
    lo.setMin(now_lo);
    hi.setMax(now_hi);
    note_change(p, lo, hi);
    p.dirty = true;
    return true;
}

// ---- PhysicsWorld -------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : m(std::make_unique<Impl>()) {}
// Runs before m is destroyed, so the proxies can still be walked here.
PhysicsWorld::~PhysicsWorld() {
    for (auto& p : m->proxies) { // colliders that outlive the world forget it
        p->collider->m_proxy = nullptr;
        p->collider->m_physics = nullptr;
    }
}

void PhysicsWorld::pre_update() {
    sync_transforms();
    m->update_triggers();
}

// Leaves the dirty flags set; update_triggers clears them. A query in mid-frame can therefore sync
// a collider without its trigger events being lost.
void PhysicsWorld::sync_transforms() {
    for (auto& p : m->proxies)
        if (!m->unchanged(*p)) m->sync(*p);
}

size_t PhysicsWorld::collider_count() const {
    return m->proxies.size();
}

void PhysicsWorld::on_bodies_changed() {
    ++m->body_epoch;
}

void PhysicsWorld::add(Collider& c) {
    if (c.m_proxy) return;
    auto p = std::make_unique<ColliderProxy>();
    p->collider = &c;
    // Ids rise with each add, which gives overlap_sphere its order and trigger pairs their key.
    p->id = m->next_id++;
    p->slot = m->proxies.size();
    // The pair filter and the queries find the proxy through this pointer, so it must be set
    // before the object enters the world.
    p->object.setUserPointer(p.get());
    // Bullet's dispatcher skips a pair when both objects are inactive, so colliders are kept
    // awake.
    p->object.setActivationState(DISABLE_DEACTIVATION);
    if (c.is_trigger) p->object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    GameObject& obj = c.game_object();
    p->transform = &obj.transform;
    p->raw_layer = obj.layer;
    p->version = obj.transform.world_version();
    p->placed = obj.transform.world_matrix();
    relink_chain(p->chain, obj);
    p->trigger = c.is_trigger;
    p->layer = sanitize_layer(obj.layer);
    p->body = c.attached_body();
    p->body_epoch = m->body_epoch;
    Impl::Pose pose = Impl::pose_of(obj);
    // A pose with NaN or infinity is replaced by identity at the origin, so that the broadphase
    // gets a usable box.
    if (!finite(pose)) pose = {glm::mat4(1.f), glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(1.f)};
    m->rebuild_shape(*p, pose);
    m->place(*p, pose);
    c.m_proxy = p.get();
    c.m_physics = this;
    m->by_id[p->id] = p.get();
    m->world.addCollisionObject(&p->object);
    btVector3 lo, hi;
    aabb_of(p->object, lo, hi);
    m->note_change(*p, lo, hi);
    m->proxies.push_back(std::move(p));
}

// Undoes add, then ends the collider's trigger overlaps. A second call returns early because
// m_proxy is already null, even from a handler run by the first.
void PhysicsWorld::remove(Collider& c) {
    ColliderProxy* p = c.m_proxy;
    if (!p) return;
    c.m_proxy = nullptr;
    c.m_physics = nullptr;
    btVector3 lo, hi;
    aabb_of(p->object, lo, hi);
    m->note_change(*p, lo, hi);
    m->world.removeCollisionObject(&p->object);
    m->by_id.erase(p->id);
    size_t slot = p->slot;
    // Keeps the proxy alive after it leaves the table, because drop_pairs_of still reads its id
    // and collider.
    std::unique_ptr<ColliderProxy> keep = std::move(m->proxies[slot]);
    // The last proxy fills the gap: removing slot 1 of 5 moves slot 4 to 1 and updates its slot
    // number. Table order is therefore not the order of enabling.
    if (slot + 1 < m->proxies.size()) {
        m->proxies[slot] = std::move(m->proxies.back());
        m->proxies[slot]->slot = slot;
    }
    m->proxies.pop_back();
    // Comes last because it runs exit handlers, which may add or remove colliders and need the
    // tables complete.
    m->drop_pairs_of(*keep);
}

void PhysicsWorld::ignore_layer_collision(int a, int b, bool ignore) {
    a = sanitize_layer(a);
    b = sanitize_layer(b);
    auto set = [&](int x, int y) {
        if (ignore)
            m->ignore[static_cast<size_t>(x)] |= layer_bit(y);
        else
            m->ignore[static_cast<size_t>(x)] &= ~layer_bit(y);
    };
    set(a, b);
    set(b, a);
    m->refilter_all = true; // scenes set many pairs at once: re-judge pairs once, when next needed
    // Every sequence number handed out earlier is now below everything_changed, so changed_near
    // returns true for all of them.
    m->everything_changed = ++m->change_seq;
}

bool PhysicsWorld::layers_collide(int a, int b) const {
    return (m->ignore[static_cast<size_t>(sanitize_layer(a))] & layer_bit(b)) == 0;
}

// ---- queries ------------------------------------------------------------------------

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
    // Replaces Bullet's own group and mask test with the caller's mask and trigger choice.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return detail::query_accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    uint32_t mask;
    bool triggers;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, uint32_t mask, bool triggers)
        : probe(probe), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return detail::query_accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points that are close but still apart; only a negative distance is
        // real overlap.
        if (cp.getDistance() >= 0.f) return 0;
        // The probe may arrive on either side of the pair.
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        if (auto* p = detail::proxy_of(other)) found.push_back(p);
        return 0;
    }
    const btCollisionObject* probe;
    uint32_t mask;
    bool triggers;
    std::vector<ColliderProxy*> found;
};

} // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float max_distance, uint32_t mask,
                                                bool hit_triggers) {
    float len = glm::length(ray.direction);
    // The comparisons are negated so that NaN fails them too.
    if (!(max_distance > 0.f) || !(len > 1e-8f) || !std::isfinite(len)) return std::nullopt;
    glm::vec3 dir = ray.direction / len;
    // An infinite max_distance still needs a finite end point for the ray.
    float dist = std::min(max_distance, 1e6f);
    sync_transforms();
    btVector3 from = to_bt(ray.origin), to = to_bt(ray.origin + dir * dist);
    RayCallback cb(from, to, mask, hit_triggers);
    m->world.rayTest(from, to, cb);
    ColliderProxy* p = cb.hasHit() ? detail::proxy_of(cb.m_collisionObject) : nullptr;
    if (!p) return std::nullopt;
    RaycastHit hit;
    hit.collider = p->collider;
    hit.game_object = &p->collider->game_object();
    hit.body = p->collider->attached_body();
    hit.point = to_glm(cb.m_hitPointWorld);
    glm::vec3 n = to_glm(cb.m_hitNormalWorld);
    hit.normal = glm::length(n) > 1e-8f ? glm::normalize(n) : -dir;
    // The fraction is relative to the clamped length: 0.25 of a 20 unit ray is 5.
    hit.distance = cb.m_closestHitFraction * dist;
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::raycast_from_camera(const Camera& camera, glm::vec2 viewport,
                                                            float length, uint32_t mask) {
    return raycast(camera.viewport_point_to_ray(viewport), length, mask);
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(glm::vec3 center, float radius, uint32_t mask,
                                                    bool hit_triggers) {
    std::vector<Collider*> out;
    if (!(radius > 0.f) || !std::isfinite(radius)) return out;
    sync_transforms();
    btSphereShape shape(radius);
    // The probe is never added to the world, so it leaves no pairs and no entry in the change log.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    btTransform t;
    t.setIdentity();
    t.setOrigin(to_bt(center));
    probe.setWorldTransform(t);
    OverlapCallback cb(&probe, mask, hit_triggers);
    m->world.contactTest(&probe, cb);
    // Several contact points can report one collider. Sorting by id puts repeats side by side for
    // unique: 7, 3, 7 becomes 3, 7, 7 and then 3, 7.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    for (auto* p : cb.found)
        out.push_back(p->collider);
    return out;
}

} // namespace eng
