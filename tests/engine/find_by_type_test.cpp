// Finding components by type: the World's lists of live components must give
// what a walk over the loaded scenes gives (persistent scene first, objects
// depth first, each object's components in order), whatever the objects went
// through: new parents, new sibling places, deactivation, destroyed
// components and objects, a move to the persistent scene, a scene change.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/world.h"

namespace {

struct Base : eng::Component {};
struct Derived : Base {};
struct Other : eng::Component {};

// The finding as a walk over the scenes, with a dynamic_cast on every component.
template <class T> std::vector<T*> walked(eng::World& w, bool include_inactive) {
    std::vector<T*> out;
    w.visit([&](eng::GameObject& o) {
        if (include_inactive || o.active_in_hierarchy())
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->is_destroyed()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T> void expect_same(eng::World& w, const std::string& after) {
    for (bool inactive : {false, true}) {
        const std::vector<T*> want = walked<T>(w, inactive);
        EXPECT_EQ(w.find_objects_of_type<T>(inactive), want) << after << (inactive ? " (inactive too)" : "");
        EXPECT_EQ(w.find_object_of_type<T>(inactive), want.empty() ? nullptr : want.front()) << after;
    }
}

TEST(FindByType, TheListsAgreeWithAWalkOverTheScenesAfterEveryChange) {
    eng::World world;
    world.register_scene(1, "next", [](eng::Scene& s) { s.create("fresh").add_component<Derived>(); });
    std::mt19937 rng(7);
    auto pick = [&](size_t n) {
        return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng));
    };
    std::vector<eng::Ref<eng::GameObject>> objects;
    auto live = [&] {
        std::vector<eng::GameObject*> out;
        for (auto& r : objects)
            if (r) out.push_back(r.get());
        return out;
    };
    for (int step = 0; step < 1500; ++step) {
        std::vector<eng::GameObject*> now = live();
        const int op = now.size() < 6 ? 0 : static_cast<int>(pick(9));
        std::string what;
        eng::GameObject* o = now.empty() ? nullptr : now[pick(now.size())];
        switch (op) {
        case 0: { // a new object under a random one (or at the root) with some components
            eng::GameObject* parent = o && pick(3) ? o : nullptr;
            eng::GameObject& made = eng::create_object("o", parent);
            for (size_t k = pick(4); k > 0; --k) {
                switch (pick(3)) {
                case 0:
                    made.add_component<Base>();
                    break;
                case 1:
                    made.add_component<Derived>();
                    break;
                default:
                    made.add_component<Other>();
                    break;
                }
            }
            objects.emplace_back(&made);
            what = "a new object";
            break;
        }
        case 1: // a new parent (or the root)
            if (eng::GameObject* p = now[pick(now.size())]; pick(4))
                o->set_parent(p);
            else
                o->set_parent(nullptr);
            what = "a new parent";
            break;
        case 2:
            o->set_sibling_index(static_cast<int>(pick(4)));
            what = "a new sibling place";
            break;
        case 3:
            o->set_active(!o->active_self());
            what = "activity switched";
            break;
        case 4:
            if (!o->components().empty()) eng::destroy(o->components()[pick(o->components().size())].get());
            what = "a component destroyed";
            break;
        case 5:
            eng::destroy(o);
            what = "an object destroyed";
            break;
        case 6:
            if (!o->parent()) o->dont_destroy_on_load();
            what = "kept over scene changes";
            break;
        case 7:
            o->add_component<Derived>();
            what = "a component added";
            break;
        default:
            if (pick(20) == 0) {
                world.load_scene(1);
                what = "a scene change";
            }
            break;
        }
        SCOPED_TRACE(step);
        expect_same<Base>(world, what);
        expect_same<Derived>(world, what);
        expect_same<Other>(world, what);
        if (HasFailure()) return;
    }
}

} // namespace
