// The runtime: time, scenes, the frame loop, routines, delayed calls and
// services. One World is current at a time (tests make their own).
//
// Frame order (World::step):
//   1. time advances (scaled by the time scale)
//   2. first-frame handlers (start) of components that are enabled and have
//      not started; components enabled during this frame wait for the next
//   3. services' pre_update (physics: trigger enter/exit)
//   4. per-frame handlers (update) in enable order
//   5. routines whose waits are over, then delayed calls that are due
//   6. services' post_update (tweens, animation, movers, agents)
//   7. after-update handlers (late_update)
//   8. services' late (cameras, audio)
//   9. end of frame: queued destroys, then a requested scene change
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/system.h"
#include "engine/time.h"

namespace eng {

// An object template: a factory that builds an object (and its children and
// components) under `parent` and returns it. Lifecycle handlers of the new
// objects run after the factory returns, so authored fields are set first.
using Template = std::function<GameObject&(GameObject* parent)>;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    static World& current();
    static bool exists();

    // ---- time
    const Time& time() const { return m_time; }
    void set_time_scale(float s) { m_time.time_scale = s < 0 ? 0 : s; }
    float fixed_step = 1.f / 60.f;

    // ---- objects
    GameObject& create(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& t, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& t, const glm::vec3& pos, const glm::quat& rot,
                            GameObject* parent = nullptr);
    void destroy(GameObject* obj, float delay = 0.f);
    void destroy(Component* c, float delay = 0.f);
    // Runs `build` with lifecycle handlers held back, then runs them for
    // everything that is active (how scenes and templates are built).
    void build(const std::function<void()>& build);

    // ---- scenes
    void register_scene(int build_index, std::string name, SceneBuilder builder);
    bool has_scene(int build_index) const { return m_registry.count(build_index) > 0; }
    // Takes effect at the end of the current frame; outside a frame, at once
    // unless a handler is running (then at the next safe point: flush() or
    // the end of the next frame).
    void load_scene(int build_index);
    std::shared_ptr<AsyncLoad> load_scene_async(int build_index);
    Scene* active_scene() const { return m_active.get(); }
    Scene& persistent_scene() { return *m_persistent; }
    bool scene_change_pending() const { return m_pending_load >= 0 || m_async; }

    // ---- finding (loaded scenes: persistent first, then the active scene)
    // Components of a type come from the World's lists of live components by
    // type, in hierarchy order (objects depth first, then component order).
    template <class T> T* find_object_of_type(bool include_inactive = false) const {
        Component* c = first_of_type(detail::type_id<T>(), &detail::is_a<T>, include_inactive);
        return c ? detail::as<T>(c) : nullptr;
    }
    // The first (in hierarchy order) component of type T for which pred holds; only the
    // matches are put in order, so a rare match among many components is quick to find.
    template <class T, class P> T* find_object_of_type_where(P&& pred, bool include_inactive = false) const {
        Component* c = first_of_type(detail::type_id<T>(), &detail::is_a<T>, include_inactive,
                                     [&](Component* c) { return pred(detail::as<T>(c)); });
        return c ? detail::as<T>(c) : nullptr;
    }
    template <class T> std::vector<T*> find_objects_of_type(bool include_inactive = false) const {
        std::vector<T*> out;
        for (Component* c : all_of_type(detail::type_id<T>(), &detail::is_a<T>, include_inactive))
            out.push_back(detail::as<T>(c));
        return out;
    }
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    // An active object by path from a root ("HUD/panel/OK") or by name.
    GameObject* find(std::string_view path_or_name) const;
    // Any object (active or not) by path, or by unique name. Sets *ambiguous
    // when a bare name matches more than one object.
    GameObject* find_any(std::string_view path_or_name, bool* ambiguous = nullptr) const;
    // Visits every object in hierarchy order until fn returns false.
    void visit(const std::function<bool(GameObject&)>& fn) const;

    // ---- the loop
    void step(float dt);
    void run_frames(int frames);  // fixed steps
    void run_for(double seconds); // fixed steps covering the span
    bool in_frame() const { return m_in_frame; }
    // Outside a frame and with no handler running, carries out destroys and a
    // scene change that were asked for meanwhile. Harmless elsewhere.
    void flush();
    bool at_safe_point() const;
    void request_quit() { m_quit = true; }
    bool quit_requested() const { return m_quit; }

    // ---- application events
    void notify_focus(bool has_focus);
    void notify_pause(bool paused);
    // Calls fn for every enabled component on an active object.
    void for_each_enabled(const std::function<void(Component&)>& fn);

    // ---- services
    template <class S> S& service() {
        auto key = std::type_index(typeid(S));
        auto it = m_services.find(key);
        if (it != m_services.end()) return static_cast<S&>(*it->second);
        auto s = std::make_unique<S>();
        S& ref = *s;
        add_service(key, std::move(s));
        return ref;
    }
    template <class S> S* find_service() const {
        auto it = m_services.find(std::type_index(typeid(S)));
        return it == m_services.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // ---- used by Component and GameObject
    RoutineId start_routine(Component& owner, Routine r);
    void stop_routine(RoutineId id);
    void stop_routines(const Component& owner);
    size_t routine_count() const;
    void add_invoke(Component& owner, std::string name, float delay, float rate, std::function<void()> fn);
    void cancel_invokes(const Component& owner, std::string_view name);
    bool is_invoking(const Component& owner, std::string_view name) const;
    void on_attached(Component& c);
    void on_active_changed(GameObject& obj, bool now_active);
    void on_enabled_changed(Component& c);
    void drop_from_updates(Component& c, bool late);
    // Every live component of the types that pass `is`, in hierarchy order.
    std::vector<Component*> all_of_type(uint32_t query, bool (*is)(Component*), bool include_inactive) const;
    Component* first_of_type(uint32_t query, bool (*is)(Component*), bool include_inactive,
                             const std::function<bool(Component*)>& where = {}) const;

  private:
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        std::weak_ptr<void> owner_life;
        Routine::Handle handle;
        bool cancelled = false;
    };
    struct InvokeEntry {
        Component* owner;
        std::weak_ptr<void> owner_life;
        std::string name;
        double due;
        float rate; // < 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct PendingDestroy {
        std::weak_ptr<void> life;
        GameObject* obj = nullptr;
        Component* comp = nullptr;
        double due;
    };

    // Live components by exact type: a component is listed when it is attached
    // and unlisted when it is destroyed (list() and unlist() are the only
    // writers). Activity is read from the objects when asked.
    struct TypeList {
        uint32_t type;
        std::vector<Component*> items;
    };
    // Which lists hold components of a queried type: judged once per list,
    // on its first component.
    struct TypeQuery {
        std::vector<uint32_t> lists;
        std::vector<uint32_t> unjudged; // lists that were empty when looked at
        size_t looked = 0;              // lists looked at so far
    };
    void list(Component& c);
    static void unlist(Component& c);
    void collect_of_type(uint32_t query, bool (*is)(Component*), bool include_inactive,
                         std::vector<Component*>& out) const;
    // Scene rank, then the place of each object from the root down, then the component's place.
    std::vector<uint32_t> hierarchy_key(const Component& c) const;

    void add_service(std::type_index key, std::unique_ptr<System> s);
    void run_lifecycle(GameObject& root);
    void enable_component(Component& c);
    void register_updates(Component& c);
    void disable_component(Component& c);
    void run_starts();
    void run_updates(bool late);
    template <bool Late> void run_update_list();
    bool tick_routine(Routine::Handle h);
    void run_routines();
    void sweep_routines();
    void run_invokes();
    void process_destroys(bool force_all);
    void destroy_now(GameObject& obj);
    void destroy_component_now(Component& c);
    void teardown_object(GameObject& obj);
    void unload_scene(std::unique_ptr<Scene>& scene);
    void switch_scene(int index);
    void advance_async();
    void compact_update_lists();
    Scene& target_scene();

    Time m_time;
    bool m_in_frame = false;
    bool m_quit = false;
    int m_build_depth = 0;
    bool m_switching = false;
    World* m_previous = nullptr;

    std::unique_ptr<Scene> m_persistent;
    std::unique_ptr<Scene> m_active;
    Scene* m_building_scene = nullptr;
    std::unordered_map<int, std::pair<std::string, SceneBuilder>> m_registry;
    int m_pending_load = -1;
    std::shared_ptr<AsyncLoad> m_async;

    std::vector<Component*> m_updaters;
    std::vector<Component*> m_late_updaters;
    bool m_update_holes = false;
    std::vector<Ref<Component>> m_start_queue;

    std::vector<RoutineEntry> m_routines;
    RoutineId m_next_routine = 0;
    bool m_routines_dirty = false;
    std::vector<InvokeEntry> m_invokes;
    std::vector<PendingDestroy> m_destroys;

    std::vector<TypeList> m_types;
    std::vector<int32_t> m_list_of_type;      // by detail::type_id: index in m_types, or -1
    mutable std::vector<TypeQuery> m_queries; // by the queried type's detail::type_id

    std::unordered_map<std::type_index, std::unique_ptr<System>> m_services;
    std::vector<System*> m_service_order;
};

// Shorthands for the current World.
inline World& world() {
    return World::current();
}
inline const Time& time() {
    return World::current().time();
}
inline void set_time_scale(float s) {
    World::current().set_time_scale(s);
}
inline GameObject& create_object(std::string name, GameObject* parent = nullptr) {
    return World::current().create(std::move(name), parent);
}
inline GameObject& instantiate(const Template& t, GameObject* parent = nullptr) {
    return World::current().instantiate(t, parent);
}
inline void destroy(GameObject* o, float delay = 0.f) {
    World::current().destroy(o, delay);
}
inline void destroy(Component* c, float delay = 0.f) {
    World::current().destroy(c, delay);
}
template <class T> T* find_object_of_type(bool include_inactive = false) {
    return World::current().find_object_of_type<T>(include_inactive);
}

// Runs fn, logging any exception as an error line; returns false if it threw.
bool guarded(const char* where, const std::function<void()>& fn);
std::string demangle(const char* mangled);

} // namespace eng
