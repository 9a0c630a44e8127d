// Scene objects and components.
//
// A GameObject has a name, tag, layer, an own active flag, a parent and
// ordered children, a Transform, and components. Components carry behaviour;
// the World calls their lifecycle handlers (see docs/runtime.md for the exact
// order). Objects and components are owned by the scene tree and reached
// through raw pointers inside one frame, or through Ref<T> across frames.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/block_pool.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace eng {

class GameObject;
class Scene;
class Collider;
class Component;
class World;
struct Routine;
using RoutineId = uint64_t;

namespace detail {
// Small numbers for component types, handed out on first use (0: none).
uint32_t new_type_id();
template <class T> uint32_t type_id() {
    static const uint32_t id = new_type_id();
    return id;
}
// Whether a component of each exact type is a T, found by one dynamic_cast
// and then remembered (1 yes, -1 no, 0 not yet known).
template <class T> struct TypeMemo { static inline std::vector<int8_t> is; };
template <class T> T* as(Component* c);
template <class T> bool is_a(Component* c);
} // namespace detail

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& game_object() const { return *m_object; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void set_enabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool is_active_and_enabled() const;

    template <class T> T* get_component() const;

    // Timed routines. Starting runs the routine at once up to its first wait.
    // Routines stop when this object is deactivated or destroyed, or its scene
    // ends; disabling only the component does not stop them.
    RoutineId start_routine(Routine routine);
    void stop_routine(RoutineId id);
    void stop_all_routines();

    // Delayed calls on scaled time. Not cancelled by deactivation or disabling;
    // only by cancel_invoke, destroying the component, or the scene ending.
    void invoke(std::string name, float delay, std::function<void()> fn);
    void invoke_repeating(std::string name, float delay, float rate, std::function<void()> fn);
    void cancel_invoke(std::string_view name = {}); // empty name: all of this component's
    bool is_invoking(std::string_view name = {}) const;

    // The class name without namespaces, e.g. "GasStation".
    std::string type_name() const;

    bool is_destroyed() const { return m_destroyed; }
    std::weak_ptr<void> life_token() { return weak_from_this(); }
    // detail::type_id of the exact type (0 for one not made by add_component).
    uint32_t exact_type() const { return m_type; }

    // Lifecycle handlers, called by the World.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    virtual void update();      // by default unsubscribes itself from per-frame calls
    virtual void late_update(); // likewise
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_application_focus(bool /*has_focus*/) {}
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_destroy() {}

  private:
    friend class GameObject;
    friend class World;
    // Kept small: a subclass's own fields then start in the cache line of
    // its vtable pointer more often, which per-frame loops notice.
    GameObject* m_object = nullptr;
    World* m_lister = nullptr; // the World that lists it
    int32_t m_listed = -1;     // place in the World's list of its type
    int32_t m_update_slot = -1;
    int32_t m_late_slot = -1;
    uint16_t m_type = 0; // detail::type_id of the exact type
    bool m_enabled : 1 = true;
    bool m_awoken : 1 = false;
    bool m_enable_called : 1 = false; // on_enable ran without a matching on_disable
    bool m_started : 1 = false;
    bool m_start_queued : 1 = false;
    bool m_no_update : 1 = false;
    bool m_no_late_update : 1 = false;
    bool m_destroyed : 1 = false;
    bool m_destroy_queued : 1 = false;
};

namespace detail {
// The component as a T, or nullptr: after the first component of its exact
// type this is a table lookup, not a dynamic_cast.
template <class T> T* as(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        const uint32_t e = c->exact_type();
        std::vector<int8_t>& memo = TypeMemo<T>::is;
        if (e < memo.size() && memo[e] != 0) return memo[e] > 0 ? static_cast<T*>(c) : nullptr;
        T* t = dynamic_cast<T*>(c);
        if (e != 0) {
            if (memo.size() <= e) memo.resize(e + 1, 0);
            memo[e] = t ? 1 : -1;
        }
        return t;
    } else {
        return dynamic_cast<T*>(c);
    }
}
template <class T> bool is_a(Component* c) {
    return as<T>(c) != nullptr;
}
} // namespace detail

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    explicit GameObject(std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{*this};

    bool active_self() const { return m_active_self; }
    bool active_in_hierarchy() const { return m_active_in_hierarchy; }
    void set_active(bool active);

    GameObject* parent() const { return m_parent; }
    // keep_world: the object keeps its world placement under the new parent.
    void set_parent(GameObject* parent, bool keep_world = true);
    const std::vector<std::shared_ptr<GameObject>>& children() const { return m_children; }
    size_t child_count() const { return m_children.size(); }
    GameObject* child(size_t i) const { return i < m_children.size() ? m_children[i].get() : nullptr; }
    int sibling_index() const;
    void set_sibling_index(int index);
    // Finds a descendant by relative path "a/b/c" (any active flag).
    GameObject* find(std::string_view path) const;
    // Slash-separated path from the scene root, e.g. "HUD/objectivesPopUp/OK".
    std::string path() const;
    Scene* scene() const { return m_scene; }
    bool is_descendant_of(const GameObject& other) const;

    template <class T, class... Args> T& add_component(Args&&... args) {
        auto c = std::allocate_shared<T>(detail::PoolAllocator<T>(), std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), detail::type_id<T>());
        return ref;
    }
    template <class T> T* get_component() const {
        for (auto& c : m_components)
            if (auto* t = detail::as<T>(c.get()); t && !c->m_destroyed) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = detail::as<T>(c.get()); t && !c->m_destroyed) out.push_back(t);
        return out;
    }
    // Searches this object, then its descendants in order.
    template <class T> T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !m_active_in_hierarchy) return nullptr;
        if (T* t = get_component<T>()) return t;
        for (auto& ch : m_children)
            if (T* t = ch->get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children<T>(out, include_inactive);
        return out;
    }
    template <class T> T* get_component_in_parent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->get_component<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return m_components; }

    bool is_destroyed() const { return m_destroyed; }
    std::weak_ptr<void> life_token() { return weak_from_this(); }
    // Survives scene changes (moves to the persistent scene; roots only).
    void dont_destroy_on_load();

  private:
    friend class World;
    friend class Scene;
    friend class Component;
    template <class T> void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !m_active_in_hierarchy) return;
        for (T* t : get_components<T>())
            out.push_back(t);
        for (auto& ch : m_children)
            ch->collect_in_children<T>(out, include_inactive);
    }
    void attach(std::shared_ptr<Component> c, uint32_t type);
    void set_scene_recursive(Scene* s);

    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::shared_ptr<GameObject>> m_children;
    std::vector<std::shared_ptr<Component>> m_components;
    bool m_active_self = true;
    bool m_active_in_hierarchy = false; // becomes true when placed in a scene
    bool m_destroyed = false;
    bool m_destroy_queued = false;
};

inline Transform& Component::transform() const {
    return m_object->transform;
}

template <class T> T* Component::get_component() const {
    return m_object->get_component<T>();
}

} // namespace eng
