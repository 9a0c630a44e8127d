// Trigger enter/exit bookkeeping. The overlapping pairs are kept by collider
// id; each change reaches both objects once. Handlers may enable, disable or
// destroy anything: every event re-checks its pair before it is delivered.
#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "engine/physics/physics_impl.h"

namespace eng {

using detail::ColliderProxy;

namespace {

// Holds obj through a shared pointer, so a handler that destroys it cannot free it mid-loop.
// Exceptions are caught per component: one failing handler is logged and the remaining components
// still get the event.
void notify(GameObject& obj, bool enter, Collider& other) {
    auto keep = obj.shared_from_this();
    auto comps = obj.components(); // handlers may add or remove components
    for (auto& c : comps) {
        // An earlier handler in this loop may have destroyed a component that the copied list
        // still holds.
        if (c->is_destroyed()) continue;
        try {
            if (enter)
                c->on_trigger_enter(other);
            else
                c->on_trigger_exit(other);
        } catch (const std::exception& e) {
            log::error("Exception in " + c->type_name() + (enter ? ".on_trigger_enter" : ".on_trigger_exit") +
                       " on '" + obj.name + "': " + e.what());
        } catch (...) {
            log::error("Exception in " + c->type_name() + (enter ? ".on_trigger_enter" : ".on_trigger_exit") +
                       " on '" + obj.name + "': unknown error");
        }
    }
}

// Both colliders and both objects are held before the first handler runs, because the handlers on
// a's object may destroy b, which the second notify still needs. The object of a hears first;
// drop_pairs_of relies on that order.
void deliver(bool enter, Collider& a, Collider& b) {
    auto keep_a = a.shared_from_this();
    auto keep_b = b.shared_from_this();
    auto obj_a = a.game_object().shared_from_this();
    auto obj_b = b.game_object().shared_from_this();
    notify(*obj_a, enter, b);
    notify(*obj_b, enter, a);
}

bool sorted_contains(const std::vector<uint64_t>& v, uint64_t k) {
    return std::binary_search(v.begin(), v.end(), k);
}

// Needs v sorted. False means the key was absent, which tells update_triggers that the pair has
// already ended.
bool sorted_erase(std::vector<uint64_t>& v, uint64_t k) {
    auto it = std::lower_bound(v.begin(), v.end(), k);
    if (it == v.end() || *it != k) return false;
    v.erase(it);
    return true;
}

// A broadphase pair only means that the bounding boxes overlap. The shapes count as touching when
// some contact point has a negative distance, so a contact at exactly 0 or within a positive
// margin does not.
bool touching(btBroadphasePair& pair, btManifoldArray& manifolds) {
    if (!pair.m_algorithm) return false;
    // getAllContactManifolds appends, so the results of the previous pair must go first.
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
        for (int j = 0; j < manifolds[i]->getNumContacts(); ++j)
            if (manifolds[i]->getContactPoint(j).getDistance() < 0.f) return true;
    return false;
}

} // namespace

void PhysicsWorld::Impl::update_triggers() {
    world.computeOverlappingPairs();

    // One pass over the broadphase pairs: a pair where something moved (or a new
    // one) gets its narrow phase and is judged again; a resting pair keeps its
    // contacts, so it overlaps now exactly when it did before.
    std::vector<uint64_t> now;
    btManifoldArray manifolds;
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    const btDispatcherInfo& info = world.getDispatchInfo();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        auto* a = detail::proxy_of(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
        auto* b = detail::proxy_of(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        const bool fresh = !pair.m_algorithm || !a || !b || a->dirty || b->dirty;
        if (fresh) detail::near_callback(pair, dispatcher, info);
        if (!a || !b) continue;
        const uint64_t key = detail::pair_key(a->id, b->id);
        if (fresh ? touching(pair, manifolds) : sorted_contains(overlaps, key)) now.push_back(key);
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    for (auto& p : proxies)
        p->dirty = false;

    std::vector<uint64_t> exits, enters;
    std::set_difference(overlaps.begin(), overlaps.end(), now.begin(), now.end(), std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), overlaps.begin(), overlaps.end(), std::back_inserter(enters));

    auto lookup = [&](uint64_t key, ColliderProxy*& a, ColliderProxy*& b) {
        auto ia = by_id.find(static_cast<uint32_t>(key >> 32));
        auto ib = by_id.find(static_cast<uint32_t>(key & 0xFFFFFFFFu));
        a = ia == by_id.end() ? nullptr : ia->second;
        b = ib == by_id.end() ? nullptr : ib->second;
        return a && b;
    };
    for (uint64_t key : exits) {
        ColliderProxy *a, *b;
        if (!sorted_erase(overlaps, key)) continue; // already ended by a disable
        if (lookup(key, a, b)) deliver(false, *a->collider, *b->collider);
    }
    for (uint64_t key : enters) {
        ColliderProxy *a, *b;
        if (!lookup(key, a, b) || sorted_contains(overlaps, key)) continue; // gone meanwhile
        overlaps.insert(std::lower_bound(overlaps.begin(), overlaps.end(), key), key);
        deliver(true, *a->collider, *b->collider);
    }
}

// A collider leaves the world: its overlaps end now, for both sides (the one that stays first).
void PhysicsWorld::Impl::drop_pairs_of(ColliderProxy& gone) {
    // All pairs of gone leave overlaps before the first exit is sent, so handlers never change the
    // vector while it is being walked. The collider must still be owned by a shared pointer here,
    // as deliver takes one from it.
    std::vector<uint32_t> others;
    std::erase_if(overlaps, [&](uint64_t key) {
        uint32_t a = static_cast<uint32_t>(key >> 32), b = static_cast<uint32_t>(key & 0xFFFFFFFFu);
        if (a != gone.id && b != gone.id) return false;
        others.push_back(a == gone.id ? b : a);
        return true;
    });
    for (uint32_t id : others) {
        // Looked up afresh each time, as an earlier exit handler may have removed this collider.
        auto it = by_id.find(id);
        if (it != by_id.end()) deliver(false, *it->second->collider, *gone.collider);
    }
}

} // namespace eng
