/*
 * Keeps the object tree and its component links consistent, and tells the World when something it
 * must react to has changed. Tree edits happen here directly on the child and root lists, whose
 * shared pointers own the objects, while parent, scene and component back links are raw pointers.
 * Enabling, activation, attachment, timed calls and routines are passed on to the World. State is
 * written before the World is told, so its handlers see the new flag or parent.
 */
#include "engine/object.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/log.h"
#include "engine/world.h"

namespace eng {

namespace detail {
uint32_t new_type_id() {
    static uint32_t last = 0;
    // Ids run from 1 to 65535: 0 means no type, and attach() narrows the id to 16 bits, so a
    // larger one would wrap onto another type's.
    if (last == UINT16_MAX) throw std::length_error("too many component types");
    return ++last;
}
} // namespace detail

// ---- Component ---------------------------------------------------------------

Component::~Component() = default;

const std::string& Component::name() const {
    return m_object->name;
}

void Component::set_enabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Without an object or a World the flag is just stored.
    if (m_object && World::exists()) World::current().on_enabled_changed(*this);
}

bool Component::is_active_and_enabled() const {
    return m_enabled && m_enable_called && !m_destroyed && m_object && m_object->active_in_hierarchy();
}

void Component::update() {
    // Reached when a subclass has no override, or when its override calls this base version, which
    // unsubscribes it just the same.
    m_no_update = true;
    World::current().drop_from_updates(*this, false);
}
void Component::late_update() {
    m_no_late_update = true;
    World::current().drop_from_updates(*this, true);
}

RoutineId Component::start_routine(Routine routine) {
    return World::current().start_routine(*this, std::move(routine));
}
void Component::stop_routine(RoutineId id) {
    World::current().stop_routine(id);
}
void Component::stop_all_routines() {
    World::current().stop_routines(*this);
}

void Component::invoke(std::string name, float delay, std::function<void()> fn) {
    World::current().add_invoke(*this, std::move(name), delay, -1.f, std::move(fn));
}
void Component::invoke_repeating(std::string name, float delay, float rate, std::function<void()> fn) {
    // The floor keeps the rate positive, since a negative one is what invoke() passes for a single
    // call.
    World::current().add_invoke(*this, std::move(name), delay, std::max(rate, 1e-4f), std::move(fn));
}
void Component::cancel_invoke(std::string_view name) {
    World::current().cancel_invokes(*this, name);
}
bool Component::is_invoking(std::string_view name) const {
    return World::current().is_invoking(*this, name);
}

std::string Component::type_name() const {
    std::string n = demangle(typeid(*this).name());
    // Drop namespaces and template arguments' namespaces: "game::GasStation" -> "GasStation".
    size_t lt = n.find('<');
    // The search stops at the first '<', so "a::Box<b::C>" is cut after "a::" and gives
    // "Box<b::C>", not "C>".
    size_t cut = n.rfind("::", lt == std::string::npos ? std::string::npos : lt);
    return cut == std::string::npos ? n : n.substr(cut + 2);
}

// ---- GameObject ----------------------------------------------------------------

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

void GameObject::attach(std::shared_ptr<Component> c, uint32_t type) {
    // The back link and type must be set before on_attached, which receives the component ready to
    // use.
    c->m_object = this;
    c->m_type = static_cast<uint16_t>(type);
    m_components.push_back(c);
    if (World::exists()) World::current().on_attached(*c);
}

void GameObject::set_active(bool active) {
    if (m_active_self == active) return;
    m_active_self = active;
    // A root has no parent to ask, so being in a scene counts as an active parent.
    bool parent_active = m_parent ? m_parent->m_active_in_hierarchy : m_scene != nullptr;
    bool now = parent_active && active;
    if (now != m_active_in_hierarchy && World::exists()) World::current().on_active_changed(*this, now);
}

bool GameObject::is_descendant_of(const GameObject& other) const {
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        if (p == &other) return true;
    return false;
}

void GameObject::set_scene_recursive(Scene* s) {
    m_scene = s;
    for (auto& c : m_children)
        c->set_scene_recursive(s);
}

void GameObject::set_parent(GameObject* p, bool keep_world) {
    if (p == m_parent) return;
    // A cycle would make the parent walks here, such as is_descendant_of(), run forever.
    if (p == this || (p && p->is_descendant_of(*this))) {
        log::error("Cannot make '" + name + "' a child of itself or of its own descendant");
        return;
    }
    // World placement is read before the parent changes, because afterwards the same local values
    // would give a different result.
    glm::vec3 pos = transform.position();
    glm::quat rot = transform.rotation();
    glm::vec3 scale = transform.lossy_scale();
    // Holds the object alive while it is in neither list.
    std::shared_ptr<GameObject> self = shared_from_this();

    auto& from = m_parent ? m_parent->m_children : m_scene->m_roots;
    std::erase(from, self);
    Scene* scene = p ? p->m_scene : m_scene;
    m_parent = p;
    transform.mark_changed();
    if (p)
        p->m_children.push_back(self);
    else
        scene->m_roots.push_back(self);
    set_scene_recursive(scene);

    if (keep_world) {
        transform.set_position(pos);
        transform.set_rotation(rot);
        glm::vec3 ps = p ? p->transform.lossy_scale() : glm::vec3(1.f);
        // For example, world scale 2 under a parent of scale 4 gives local scale 0.5. The lower
        // bound avoids dividing by zero.
        transform.local_scale = scale / glm::max(ps, glm::vec3(1e-6f));
    }
    bool parent_active = p ? p->m_active_in_hierarchy : true;
    bool now = parent_active && m_active_self;
    if (now != m_active_in_hierarchy && World::exists()) World::current().on_active_changed(*this, now);
}

int GameObject::sibling_index() const {
    const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::set_sibling_index(int index) {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    int cur = sibling_index();
    if (cur < 0) return;
    auto self = list[static_cast<size_t>(cur)];
    list.erase(list.begin() + cur);
    // Clamped after the removal, so the index is the final place: in A B C D, moving A to 2 gives
    // B C A D, and anything above 3 means last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
}

// Follows the first live child of each name without backtracking, so a later sibling with the same
// name is not tried. Empty parts are skipped, making "a//b" equal "a/b", and a path with no names
// gives nullptr.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->m_children)
            if (c->name == part && !c->m_destroyed) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::string GameObject::path() const {
    return m_parent ? m_parent->path() + "/" + name : name;
}

void GameObject::dont_destroy_on_load() {
    // The whole tree moves, since only roots sit in a scene's list.
    GameObject* root = this;
    while (root->m_parent)
        root = root->m_parent;
    if (!World::exists()) return;
    Scene& keep = World::current().persistent_scene();
    if (root->m_scene == &keep || !root->m_scene) return;
    auto self = root->shared_from_this();
    std::erase(root->m_scene->m_roots, self);
    keep.m_roots.push_back(self);
    root->set_scene_recursive(&keep);
}

// ---- Scene ---------------------------------------------------------------------

GameObject& Scene::create(std::string n) {
    auto obj = std::make_shared<GameObject>(std::move(n));
    obj->m_scene = this;
    // Set directly: a new object has no components yet to notify.
    obj->m_active_in_hierarchy = true;
    m_roots.push_back(obj);
    return *obj;
}

GameObject* Scene::find(std::string_view path) const {
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : m_roots) {
        if (r->name != head || r->is_destroyed()) continue;
        if (slash == std::string_view::npos) return r.get();
        // Unlike the child search, a failed match moves on to the next root of that name. "HUD/"
        // leaves an empty rest and finds nothing.
        if (GameObject* g = r->find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

} // namespace eng
