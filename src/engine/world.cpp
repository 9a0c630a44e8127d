/*
 * Runs the object world: holds a persistent and an active scene, drives the components' handlers,
 * and finds objects and components. step() is one frame: queued starts, updates, routines, delayed
 * calls, late updates, then the destroys and scene switch put off while it ran. Outside a frame
 * flush() does that put-off work, but only when no handler is on the stack. Exceptions from
 * component handlers are logged, so one that throws does not stop the frame. Lists that handlers
 * may change during a walk get null or cancelled entries, which are removed later.
 */
#include "engine/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>

#include "engine/event.h"
#include "engine/log.h"

namespace eng {
namespace {
World* g_current = nullptr;
// Shared by all Worlds. Above zero, at_safe_point() is false, so destroys and scene loads stay
// queued.
int g_handler_depth = 0;

// The token is tested first: once it has expired, c may point to freed memory and must not be
// read.
bool alive(const std::weak_ptr<void>& life, const Component* c) {
    return !life.expired() && !c->is_destroyed();
}
} // namespace

std::string demangle(const char* mangled) {
    int status = 0;
    // The result is allocated with malloc, hence std::free below. When demangling fails the
    // mangled name is returned.
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string s = status == 0 && out ? out : mangled;
    std::free(out);
    return s;
}

HandlerScope::HandlerScope() {
    ++g_handler_depth;
}
HandlerScope::~HandlerScope() {
    --g_handler_depth;
}
int HandlerScope::depth() {
    return g_handler_depth;
}

void log_handler_exception(const char* where, std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        log::error(std::string("Exception in ") + where + ": " + ex.what());
    } catch (...) {
        log::error(std::string("Exception in ") + where + ": unknown error");
    }
}

bool guarded(const char* where, const std::function<void()>& fn) {
    HandlerScope busy;
    try {
        fn();
        return true;
    } catch (...) {
        log_handler_exception(where, std::current_exception());
        return false;
    }
}

void log_routine_error(Routine::Handle h) {
    if (h && h.promise().error) log_handler_exception("routine", h.promise().error);
}

// Calls a handler of a component, logging any exception with its class name.
template <class F> static void call(Component& c, const char* what, F&& f) {
    // Holds flush() off while f runs, so a component that destroys itself is still there when its
    // handler returns and its name is needed for the log.
    HandlerScope busy;
    try {
        f();
    } catch (...) {
        std::string where = c.type_name() + "." + what + " on '" + c.game_object().name + "'";
        log_handler_exception(where.c_str(), std::current_exception());
    }
}

// ---- construction --------------------------------------------------------------

World::World() {
    m_previous = g_current;
    g_current = this;
    m_persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    m_active = std::make_unique<Scene>("Untitled", -1);
}

World::~World() {
    // Scenes go before the services, because unload_scene() still calls each service.
    // m_service_order holds plain pointers to what m_services owns.
    m_in_frame = false;
    unload_scene(m_active);
    unload_scene(m_persistent);
    sweep_routines();
    m_invokes.clear();
    m_services.clear();
    m_service_order.clear();
    // Unlink from the chain of Worlds, whatever order they end in.
    if (g_current == this) {
        g_current = m_previous;
    } else {
        // With Worlds A, B and C made in that order and B ending first, the walk stops at C and
        // links it to A.
        for (World* w = g_current; w; w = w->m_previous)
            if (w->m_previous == this) {
                w->m_previous = m_previous;
                break;
            }
    }
}

World& World::current() {
    if (!g_current) throw NullReference("no World exists");
    return *g_current;
}
bool World::exists() {
    return g_current != nullptr;
}

void World::add_service(std::type_index key, std::unique_ptr<System> s) {
    System* raw = s.get();
    m_services.emplace(key, std::move(s));
    m_service_order.push_back(raw);
    // Stable, so services of equal order() keep the order they were added in.
    std::stable_sort(m_service_order.begin(), m_service_order.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
}

// ---- objects -------------------------------------------------------------------

Scene& World::target_scene() {
    if (m_building_scene) return *m_building_scene;
    return *m_active;
}

GameObject& World::create(std::string name, GameObject* parent) {
    if (!parent) return target_scene().create(std::move(name));
    auto obj = std::make_shared<GameObject>(std::move(name));
    // A child takes its parent's scene and active state now, because on_attached() reads that
    // state to decide whether a new component awakes at once.
    obj->m_parent = parent;
    obj->m_scene = parent->m_scene;
    obj->m_active_in_hierarchy = parent->m_active_in_hierarchy;
    parent->m_children.push_back(obj);
    return *obj;
}

// Runs fn with lifecycle handlers held back, so a tree can be filled in before any awake() sees
// it. Builds nest, and only the outermost one runs the handlers. An exception from fn is logged,
// not passed on, and objects already made still get their handlers.
void World::build(const std::function<void()>& fn) {
    ++m_build_depth;
    try {
        fn();
    } catch (...) {
        log_handler_exception("building objects", std::current_exception());
    }
    --m_build_depth;
    if (m_build_depth > 0) return;
    // Idempotent: only objects that missed their handlers get them.
    for (Scene* s : {m_persistent.get(), m_active.get()}) {
        // Copied because awake() may add or remove roots during the loop.
        auto roots = s->m_roots;
        for (auto& r : roots)
            run_lifecycle(*r);
    }
    flush();
}

// Inside another build() the returned object has not been awoken yet; that happens when the
// outermost build ends.
GameObject& World::instantiate(const Template& t, GameObject* parent) {
    GameObject* made = nullptr;
    build([&] { made = &t(parent); });
    // Also reached when the template threw, since build() has swallowed that exception.
    if (!made) throw NullReference("template made no object");
    return *made;
}

GameObject& World::instantiate(const Template& t, const glm::vec3& pos, const glm::quat& rot,
                               GameObject* parent) {
    GameObject* made = nullptr;
    build([&] {
        made = &t(parent);
        // Placed inside the build, so awake() already sees the final position and rotation.
        made->transform.set_position(pos);
        made->transform.set_rotation(rot);
    });
    if (!made) throw NullReference("template made no object");
    return *made;
}

void World::destroy(GameObject* obj, float delay) {
    if (!obj || obj->m_destroyed) return;
    // The life token lets process_destroys() recognise an object that has gone by another route,
    // so asking twice does no harm. The delay counts in scaled time, and a negative one is taken
    // as zero. Without a delay the destroy happens at once outside handlers and frames, otherwise
    // at the next safe point or frame end.
    m_destroys.push_back({obj->life_token(), obj, nullptr, m_time.time + std::max(0.f, delay)});
    if (delay <= 0) flush();
}

void World::destroy(Component* c, float delay) {
    if (!c || c->m_destroyed) return;
    m_destroys.push_back({c->life_token(), nullptr, c, m_time.time + std::max(0.f, delay)});
    if (delay <= 0) flush();
}

// ---- lifecycle -----------------------------------------------------------------

void World::on_attached(Component& c) {
    // Listed before any return, so components of inactive objects can be found too.
    list(c);
    if (m_build_depth > 0) return;
    GameObject& o = c.game_object();
    if (!o.m_active_in_hierarchy) return;
    // Set before the call: a build() inside awake() runs the lifecycle over all roots again and
    // would awake this component twice.
    c.m_awoken = true;
    call(c, "awake", [&] { c.awake(); });
    // awake() may have disabled the component, deactivated its object, or already caused
    // on_enable() by toggling the flag, so everything is tested again.
    if (o.m_active_in_hierarchy && c.m_enabled && !c.m_enable_called && !c.m_destroyed) enable_component(c);
    flush();
}

void World::on_enabled_changed(Component& c) {
    if (m_build_depth > 0 || c.m_destroyed) return;
    GameObject& o = c.game_object();
    // Before awake() only the flag matters; on_attached() or run_lifecycle() reads it when the
    // component's turn comes.
    if (!o.m_active_in_hierarchy || !c.m_awoken) return;
    if (c.m_enabled && !c.m_enable_called)
        enable_component(c);
    else if (!c.m_enabled && c.m_enable_called)
        disable_component(c);
    flush();
}

// Per-frame lists hold only started components, so the loop needs no check.
void World::register_updates(Component& c) {
    // A slot is the component's index in the list, and below zero means not listed. It lets
    // removal clear the entry without a search, and makes a second registration harmless.
    if (!c.m_no_update && c.m_update_slot < 0) {
        c.m_update_slot = static_cast<int32_t>(m_updaters.size());
        m_updaters.push_back(&c);
    }
    if (!c.m_no_late_update && c.m_late_slot < 0) {
        c.m_late_slot = static_cast<int32_t>(m_late_updaters.size());
        m_late_updaters.push_back(&c);
    }
}

void World::enable_component(Component& c) {
    // Flags and lists are settled before on_enable(), so a handler that disables its own component
    // undoes a complete state. A component not yet started is queued once, however often it is
    // toggled; one already started goes straight back to the per-frame lists.
    c.m_enable_called = true;
    if (c.m_started) register_updates(c);
    if (!c.m_started && !c.m_start_queued) {
        c.m_start_queued = true;
        m_start_queue.emplace_back(&c);
    }
    call(c, "on_enable", [&] { c.on_enable(); });
}

void World::disable_component(Component& c) {
    c.m_enable_called = false;
    if (c.m_update_slot >= 0) {
        // Cleared, not erased: run_update_list() may be walking this list by index.
        // compact_update_lists() closes the gap.
        m_updaters[static_cast<size_t>(c.m_update_slot)] = nullptr;
        c.m_update_slot = -1;
        m_update_holes = true;
    }
    if (c.m_late_slot >= 0) {
        m_late_updaters[static_cast<size_t>(c.m_late_slot)] = nullptr;
        c.m_late_slot = -1;
        m_update_holes = true;
    }
    call(c, "on_disable", [&] { c.on_disable(); });
}

// Awake and enable every component of the active objects under root that has
// not had them yet. Idempotent.
void World::run_lifecycle(GameObject& root) {
    // Parents come before children. Objects are gathered first, and held by shared pointers,
    // because handlers may change the tree.
    std::vector<std::shared_ptr<GameObject>> order;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        if (!o.m_active_in_hierarchy) return;
        order.push_back(o.shared_from_this());
        for (auto& ch : o.m_children)
            collect(*ch);
    };
    collect(root);
    for (auto& o : order) {
        // A handler of an earlier object may have deactivated this one.
        if (!o->m_active_in_hierarchy || o->m_destroyed) continue;
        auto comps = o->m_components;
        for (auto& c : comps) {
            if (c->m_destroyed) continue;
            if (!c->m_awoken) {
                c->m_awoken = true;
                call(*c, "awake", [&] { c->awake(); });
            }
            if (o->m_active_in_hierarchy && c->m_enabled && !c->m_enable_called && !c->m_destroyed)
                enable_component(*c);
        }
    }
}

void World::on_active_changed(GameObject& obj, bool now) {
    std::vector<std::shared_ptr<GameObject>> changed;
    // The object itself changes; descendants change unless their own flag is off.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        // The walk sets every flag before any handler runs, so handlers see the final state of the
        // whole subtree. A part already in the wanted state is not entered.
        if (o.m_active_in_hierarchy == now) return;
        o.m_active_in_hierarchy = now;
        changed.push_back(o.shared_from_this());
        for (auto& ch : o.m_children)
            if (ch->m_active_self) mark(*ch);
    };
    mark(obj);
    if (now) {
        if (m_build_depth > 0) return;
        run_lifecycle(obj);
        flush();
        return;
    }
    for (auto& o : changed) {
        if (o->m_active_in_hierarchy) continue; // re-activated by a handler meanwhile
        auto comps = o->m_components;
        for (auto& c : comps) {
            if (c->m_enable_called) disable_component(*c);
            // Deactivating an object ends the routines of its components, even of disabled ones.
            // Disabling a component alone leaves its routines running.
            stop_routines(*c);
        }
    }
    flush();
}

void World::run_starts() {
    // The queue is taken out first, so a component enabled by some start() lands in the fresh
    // queue and starts next frame.
    auto queue = std::move(m_start_queue);
    m_start_queue.clear();
    for (auto& ref : queue) {
        Component* c = ref.get();
        if (!c || c->m_started) continue;
        if (!c->is_active_and_enabled()) {
            // m_start_queued stays true here, so enabling it again does not add a second entry.
            m_start_queue.push_back(ref); // starts once it is enabled again
            continue;
        }
        c->m_started = true;
        c->m_start_queued = false;
        call(*c, "start", [&] { c->start(); });
        // start() may have disabled or destroyed the component. If it toggled itself off and on it
        // is registered already, which register_updates() ignores.
        if (c->m_enable_called && !c->m_destroyed) register_updates(*c);
    }
}

void World::run_updates(bool late) {
    if (late)
        run_update_list<true>();
    else
        run_update_list<false>();
}

// The try block wraps the whole loop, so the common path has no per-call
// exception bookkeeping; a throwing handler is logged and the loop resumes
// after it.
template <bool Late> void World::run_update_list() {
    auto& list = Late ? m_late_updaters : m_updaters;
    HandlerScope busy;
    // Fixed before the loop: entries appended meanwhile wait for the next pass. A component
    // disabled and enabled again before its turn moves to the end and so misses this pass. Access
    // is by index because appending may move the storage.
    const size_t n = list.size();
    size_t i = 0;
    while (i < n) {
        try {
            for (; i < n; ++i) {
                Component* c = list[i];
                if (!c) continue;
                if constexpr (Late)
                    c->late_update();
                else
                    c->update();
            }
        } catch (...) {
            // Null when the handler disabled its own component before throwing, so there is no
            // name to log.
            Component* c = list[i];
            std::string where = (c ? c->type_name() + (Late ? ".late_update" : ".update") + " on '" +
                                         c->game_object().name + "'"
                                   : std::string("update"));
            log_handler_exception(where.c_str(), std::current_exception());
            ++i;
        }
    }
}

// Called by the default handlers: a component that does not override them
// leaves the per-frame list after its first call.
void World::drop_from_updates(Component& c, bool late) {
    int32_t& slot = late ? c.m_late_slot : c.m_update_slot;
    // Already unlisted, for example when the default handler is called directly.
    if (slot < 0) return;
    (late ? m_late_updaters : m_updaters)[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    m_update_holes = true;
}

void World::compact_update_lists() {
    if (!m_update_holes) return;
    m_update_holes = false;
    // Runs once the update loops are over. Order is kept and slots are renumbered: [A, null, B]
    // becomes [A, B] and B's slot goes from 2 to 1.
    std::erase(m_updaters, nullptr);
    std::erase(m_late_updaters, nullptr);
    for (size_t i = 0; i < m_updaters.size(); ++i)
        m_updaters[i]->m_update_slot = static_cast<int32_t>(i);
    for (size_t i = 0; i < m_late_updaters.size(); ++i)
        m_late_updaters[i]->m_late_slot = static_cast<int32_t>(i);
}

// ---- routines ------------------------------------------------------------------

RoutineId World::start_routine(Component& owner, Routine r) {
    // A return of 0 means there is nothing left to stop: no routine, an inactive or destroyed
    // owner, or a routine that ended before its first wait.
    if (!r.handle) return 0;
    if (!owner.game_object().active_in_hierarchy() || owner.is_destroyed()) {
        log::error("Routine couldn't be started because the game object '" + owner.game_object().name +
                   "' is inactive!");
        return 0;
    }
    Routine::Handle h = r.release();
    h.resume(); // up to the first wait
    if (h.done()) {
        log_routine_error(h);
        h.destroy();
        return 0;
    }
    RoutineId id = ++m_next_routine;
    m_routines.push_back({id, &owner, owner.life_token(), h, false});
    return id;
}

// Only marks the entry. The coroutine frame is destroyed later by sweep_routines(), so a routine
// may stop itself while it is running.
void World::stop_routine(RoutineId id) {
    for (auto& e : m_routines)
        if (e.id == id) e.cancelled = m_routines_dirty = true;
}

void World::stop_routines(const Component& owner) {
    for (auto& e : m_routines)
        if (e.owner == &owner) e.cancelled = m_routines_dirty = true;
}

size_t World::routine_count() const {
    return static_cast<size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                             [](const RoutineEntry& e) { return !e.cancelled; }));
}

static bool wait_over(const Wait& w, const Time& t, bool& failed) {
    // Even a wait of zero length lasts until the frame count has passed w.frame.
    if (t.frame_count <= w.frame) return false;
    switch (w.kind) {
    case WaitKind::None:
    case WaitKind::Frame:
        return true;
    case WaitKind::Scaled:
        // Time is a running sum of frame steps and may land a hair below the due time; the margin
        // saves one extra frame of waiting.
        return t.time >= w.until - 1e-9;
    case WaitKind::Unscaled:
        return t.unscaled_time >= w.until - 1e-9;
    case WaitKind::Until:
        try {
            return w.condition();
        } catch (...) {
            log_handler_exception("routine wait condition", std::current_exception());
            // Makes tick_routine() report the routine as ended, so a throwing condition is not
            // tried again every frame.
            failed = true;
            return false;
        }
    }
    return true;
}

// Returns true when the routine has ended.
bool World::tick_routine(Routine::Handle h) {
    auto& p = h.promise();
    // While a child routine exists only the child advances. When it ends, its error is logged and
    // its frame destroyed, and the parent goes on in the same tick, even after a failed child.
    if (p.child) {
        if (!tick_routine(p.child)) return false;
        log_routine_error(p.child);
        p.child.destroy();
        p.child = {};
        h.resume();
        return h.done();
    }
    bool failed = false;
    if (!wait_over(p.wait, m_time, failed)) return failed;
    // Cleared before resuming; clearing it afterwards would wipe the wait the routine has just
    // set.
    p.wait = Wait{};
    h.resume();
    return h.done();
}

void World::run_routines() {
    HandlerScope busy;
    // Routines started during the loop are appended and first ticked next frame. Entries are
    // reached by index each time, because that may move the storage.
    const size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_routines[i].cancelled) continue;
        if (!alive(m_routines[i].owner_life, m_routines[i].owner)) {
            m_routines[i].cancelled = m_routines_dirty = true;
            continue;
        }
        Routine::Handle h = m_routines[i].handle;
        if (tick_routine(h)) {
            log_routine_error(h);
            m_routines[i].cancelled = m_routines_dirty = true;
        }
    }
}

void World::sweep_routines() {
    if (!m_routines_dirty) return;
    // Reset first, so a stop requested by a destructor below sets it again for the next sweep.
    m_routines_dirty = false;
    // Destroying a frame may run destructors that stop other routines.
    std::vector<Routine::Handle> dead;
    std::erase_if(m_routines, [&](RoutineEntry& e) {
        if (e.cancelled) dead.push_back(e.handle);
        return e.cancelled;
    });
    for (auto h : dead)
        h.destroy();
}

// ---- delayed calls ----------------------------------------------------------------

void World::add_invoke(Component& owner, std::string name, float delay, float rate,
                       std::function<void()> fn) {
    // A negative rate means one call; zero or more repeats.
    m_invokes.push_back({&owner, owner.life_token(), std::move(name), m_time.time + std::max(0.f, delay),
                         rate, std::move(fn)});
}

void World::cancel_invokes(const Component& owner, std::string_view name) {
    // An empty name cancels all delayed calls of the owner.
    for (auto& e : m_invokes)
        if (e.owner == &owner && (name.empty() || e.name == name)) e.cancelled = true;
}

bool World::is_invoking(const Component& owner, std::string_view name) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner == &owner && (name.empty() || e.name == name);
    });
}

void World::run_invokes() {
    const size_t n = m_invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_invokes[i].cancelled) continue;
        if (!alive(m_invokes[i].owner_life, m_invokes[i].owner)) {
            m_invokes[i].cancelled = true;
            continue;
        }
        if (m_invokes[i].due > m_time.time + 1e-9) continue;
        auto fn = m_invokes[i].fn; // the list may grow while it runs
        Component& owner = *m_invokes[i].owner;
        // Settled before the call, so a function that cancels its own repeat is obeyed, and a
        // single call no longer counts as pending. A repeat is counted from its due time, not from
        // now: due 2.0 with rate 0.5 is next due at 2.5 even if this frame is at 2.1. An entry
        // runs at most once per frame.
        if (m_invokes[i].rate < 0)
            m_invokes[i].cancelled = true;
        else
            m_invokes[i].due += m_invokes[i].rate;
        std::string what = "invoke " + m_invokes[i].name;
        call(owner, what.c_str(), fn);
    }
    std::erase_if(m_invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

// ---- destroying ---------------------------------------------------------------------

void World::teardown_object(GameObject& root) {
    // Two passes: the whole subtree gets on_disable() before any component gets on_destroy(). The
    // tree's links are left in place; the caller removes the root from its parent or scene.
    std::vector<std::shared_ptr<GameObject>> all;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        all.push_back(o.shared_from_this());
        for (auto& ch : o.m_children)
            collect(*ch);
    };
    collect(root);
    for (auto& o : all) {
        auto comps = o->m_components;
        for (auto& c : comps)
            if (c->m_enable_called && !c->m_destroyed) disable_component(*c);
    }
    for (auto& o : all) {
        auto comps = o->m_components;
        for (auto& c : comps) {
            if (c->m_destroyed) continue;
            // A component that was never awoken gets no on_destroy().
            if (c->m_awoken) call(*c, "on_destroy", [&] { c->on_destroy(); });
            stop_routines(*c);
            cancel_invokes(*c, {});
            c->m_destroyed = true;
            unlist(*c);
        }
        o->m_destroyed = true;
        o->m_active_in_hierarchy = false;
    }
}

void World::destroy_now(GameObject& obj) {
    if (obj.m_destroyed) return;
    // Keeps obj alive through its own teardown, and is the value looked up in the sibling list
    // below.
    auto keep = obj.shared_from_this();
    teardown_object(obj);
    sweep_routines();
    auto& list = obj.m_parent ? obj.m_parent->m_children : obj.m_scene->m_roots;
    std::erase(list, keep);
}

void World::destroy_component_now(Component& c) {
    if (c.m_destroyed) return;
    // Holds the component until the end, since its handlers still run; its object stays.
    auto keep = c.shared_from_this();
    if (c.m_enable_called) disable_component(c);
    if (c.m_awoken) call(c, "on_destroy", [&] { c.on_destroy(); });
    stop_routines(c);
    cancel_invokes(c, {});
    c.m_destroyed = true;
    unlist(c);
    sweep_routines();
    std::erase(c.m_object->m_components, keep);
}

void World::process_destroys(bool force_all) {
    // Destroy handlers may queue further destroys; keep going until none are due.
    for (int pass = 0; pass < 16 && !m_destroys.empty(); ++pass) {
        // The due entries are split off before any handler runs, so requests made by on_destroy()
        // go into m_destroys for the next pass. After 16 passes what is left stays queued for a
        // later call. force_all also takes entries whose delay has not run out.
        std::vector<PendingDestroy> due, later;
        for (auto& d : m_destroys)
            (force_all || d.due <= m_time.time + 1e-9 ? due : later).push_back(d);
        m_destroys = std::move(later);
        if (due.empty()) break;
        for (auto& d : due) {
            // For example, a child that went with its parent earlier in this loop.
            if (d.life.expired()) continue;
            if (d.obj && !d.obj->m_destroyed) destroy_now(*d.obj);
            if (d.comp && !d.comp->m_destroyed) destroy_component_now(*d.comp);
        }
    }
}

// ---- scenes -------------------------------------------------------------------------

void World::register_scene(int index, std::string name, SceneBuilder builder) {
    m_registry[index] = {std::move(name), std::move(builder)};
}

void World::load_scene(int index) {
    if (!has_scene(index)) {
        log::error("Scene with build index " + std::to_string(index) + " couldn't be loaded: not registered");
        return;
    }
    // A later request before the switch replaces this one. Outside handlers and frames the switch
    // happens at once, otherwise it waits.
    m_pending_load = index;
    flush();
}

bool World::at_safe_point() const {
    return !m_in_frame && HandlerScope::depth() == 0;
}

void World::flush() {
    // build() ends with a flush, so without m_switching a load requested by an awaking scene would
    // start a second switch inside the first. switch_scene() flushes again once it has finished.
    if (!at_safe_point() || m_switching) return;
    process_destroys(false);
    if (m_pending_load >= 0) switch_scene(m_pending_load);
}

std::shared_ptr<AsyncLoad> World::load_scene_async(int index) {
    auto op = std::make_shared<AsyncLoad>();
    op->build_index = index;
    if (!has_scene(index)) {
        log::error("Scene with build index " + std::to_string(index) + " couldn't be loaded: not registered");
        return op;
    }
    m_async = op;
    return op;
}

void World::advance_async() {
    if (!m_async) return;
    auto op = m_async;
    // Progress is counted in frames: 0.3, 0.6, then 0.9, where it holds until allow_activation is
    // set. The scene is built in one go on activation.
    if (op->progress < 0.9f) op->progress = std::min(0.9f, op->progress + 0.3f);
    if (op->progress >= 0.9f && op->allow_activation) {
        // Released before the switch, so an async load started by the new scene's handlers is not
        // cleared by this one.
        m_async.reset();
        switch_scene(op->build_index);
        op->progress = 1.f;
        op->done = true;
    }
}

void World::unload_scene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    // Services are told while the scene's objects are still intact.
    for (System* s : m_service_order)
        s->on_scene_unload(*scene);
    auto roots = scene->m_roots;
    for (auto& r : roots)
        teardown_object(*r);
    sweep_routines();
    scene->m_roots.clear();
}

void World::switch_scene(int index) {
    // Cleared first, so a load requested during the unload or the build is kept and handled by a
    // later flush.
    m_pending_load = -1;
    auto it = m_registry.find(index);
    // An unknown index leaves the current scene loaded.
    if (it == m_registry.end()) return;
    unload_scene(m_active);
    m_active = std::make_unique<Scene>(it->second.first, index);
    Scene* scene = m_active.get();
    // Copied, so the builder survives if its scene is registered again while it runs.
    SceneBuilder builder = it->second.second;
    m_building_scene = scene;
    m_switching = true;
    build([&] { builder(*scene); });
    m_switching = false;
    m_building_scene = nullptr;
    // When called from step() this does nothing, as m_in_frame is still set; the requests wait for
    // a later safe point.
    flush(); // destroys asked for while the scene awoke
}

// ---- finding --------------------------------------------------------------------------

void World::list(Component& c) {
    if (c.m_lister || c.m_destroyed || c.m_type == 0) return;
    // Maps a type number to its place in m_types, or -1. m_types only grows and keeps its order,
    // which collect_of_type() relies on.
    if (m_list_of_type.size() <= c.m_type) m_list_of_type.resize(c.m_type + 1, -1);
    int32_t& slot = m_list_of_type[c.m_type];
    if (slot < 0) {
        slot = static_cast<int32_t>(m_types.size());
        m_types.push_back({c.m_type, {}});
    }
    auto& items = m_types[static_cast<size_t>(slot)].items;
    c.m_listed = static_cast<int32_t>(items.size());
    c.m_lister = this;
    items.push_back(&c);
}

void World::unlist(Component& c) {
    // The World that listed the component, which need not be this one.
    World* w = c.m_lister;
    if (!w) return;
    auto& items = w->m_types[static_cast<size_t>(w->m_list_of_type[c.m_type])].items;
    const size_t i = static_cast<size_t>(c.m_listed);
    // The last item fills the gap: removing A from [A, B, C] leaves [C, B]. The lists are
    // therefore unordered, and searches sort by hierarchy_key().
    items[i] = items.back();
    items[i]->m_listed = static_cast<int32_t>(i);
    items.pop_back();
    c.m_listed = -1;
    c.m_lister = nullptr;
}

void World::collect_of_type(uint32_t query, bool (*is)(Component*), bool include_inactive,
                            std::vector<Component*>& out) const {
    if (m_queries.size() <= query) m_queries.resize(query + 1);
    TypeQuery& q = m_queries[query];
    // Each query remembers how many type lists it has seen, so only new ones are added for
    // judging.
    for (; q.looked < m_types.size(); ++q.looked)
        q.unjudged.push_back(static_cast<uint32_t>(q.looked));
    // One component decides for its whole type list, and the answer is kept. An empty list offers
    // nothing to test and stays unjudged until a later search.
    std::erase_if(q.unjudged, [&](uint32_t list) {
        const auto& items = m_types[list].items;
        if (items.empty()) return false;
        if (is(items.front())) q.lists.push_back(list);
        return true;
    });
    const Scene* loaded[] = {m_persistent.get(), m_active.get()};
    for (uint32_t list : q.lists)
        for (Component* c : m_types[list].items) {
            const GameObject& o = c->game_object();
            if (!include_inactive && !o.m_active_in_hierarchy) continue;
            if (o.m_scene != loaded[0] && o.m_scene != loaded[1]) continue;
            out.push_back(c);
        }
}

// Built from the end: the component's place after a 0, then each object's
// place + 1 up to the root, then the scene. Read from the front, an object's
// components (0) come before its children (1 and up).
std::vector<uint32_t> World::hierarchy_key(const Component& c) const {
    // Component 1 on the first child of the active scene's third root gives 1, 3, 1, 0, 1. A
    // component on that root itself starts 1, 3, 0 and so sorts before it.
    std::vector<uint32_t> key;
    const GameObject& obj = c.game_object();
    const auto& comps = obj.m_components;
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == &c) key.push_back(static_cast<uint32_t>(i));
    key.push_back(0);
    for (const GameObject* o = &obj; o; o = o->m_parent) {
        const auto& siblings = o->m_parent ? o->m_parent->m_children : o->m_scene->m_roots;
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == o) key.push_back(static_cast<uint32_t>(i + 1));
    }
    key.push_back(obj.m_scene == m_persistent.get() ? 0u : 1u);
    std::reverse(key.begin(), key.end());
    return key;
}

std::vector<Component*> World::all_of_type(uint32_t query, bool (*is)(Component*),
                                           bool include_inactive) const {
    std::vector<Component*> out;
    collect_of_type(query, is, include_inactive, out);
    // Fewer than two results need no order, which saves building the keys.
    if (out.size() < 2) return out;
    std::vector<std::pair<std::vector<uint32_t>, Component*>> keyed;
    keyed.reserve(out.size());
    for (Component* c : out)
        keyed.emplace_back(hierarchy_key(*c), c);
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = keyed[i].second;
    return out;
}

Component* World::first_of_type(uint32_t query, bool (*is)(Component*), bool include_inactive,
                                const std::function<bool(Component*)>& where) const {
    std::vector<Component*> found;
    collect_of_type(query, is, include_inactive, found);
    // Filtered first, because each key costs a walk up to the root. Only the smallest key is kept,
    // so nothing is sorted.
    if (where) std::erase_if(found, [&](Component* c) { return !where(c); });
    if (found.size() < 2) return found.empty() ? nullptr : found.front();
    Component* best = found.front();
    std::vector<uint32_t> best_key = hierarchy_key(*best);
    for (size_t i = 1; i < found.size(); ++i)
        if (std::vector<uint32_t> k = hierarchy_key(*found[i]); k < best_key) {
            best_key = std::move(k);
            best = found[i];
        }
    return best;
}

namespace {
// Depth first, skipping destroyed objects; false once fn asked to stop.
bool walk_tree(GameObject& o, const std::function<bool(GameObject&)>& fn) {
    if (o.is_destroyed()) return true;
    if (!fn(o)) return false;
    // The size is read again on each turn, since fn may add children.
    for (size_t i = 0; i < o.children().size(); ++i)
        if (!walk_tree(*o.children()[i], fn)) return false;
    return true;
}
} // namespace

void World::visit(const std::function<bool(GameObject&)>& fn) const {
    // The persistent scene comes first, so its objects win when both scenes have a match.
    for (Scene* s : {m_persistent.get(), m_active.get()}) {
        if (!s) continue;
        for (size_t i = 0; i < s->m_roots.size(); ++i)
            if (!walk_tree(*s->m_roots[i], fn)) return;
    }
}

GameObject* World::find_with_tag(std::string_view tag) const {
    GameObject* found = nullptr;
    visit([&](GameObject& o) {
        if (o.m_active_in_hierarchy && o.tag == tag) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    visit([&](GameObject& o) {
        if (o.m_active_in_hierarchy && o.tag == tag) out.push_back(&o);
        return true;
    });
    return out;
}

GameObject* World::find(std::string_view path) const {
    // A path with a slash is resolved by each scene; a plain name is searched at any depth.
    if (path.find('/') != std::string_view::npos) {
        for (Scene* s : {m_persistent.get(), m_active.get()})
            if (GameObject* g = s->find(path); g && g->active_in_hierarchy()) return g;
        return nullptr;
    }
    GameObject* found = nullptr;
    visit([&](GameObject& o) {
        if (o.m_active_in_hierarchy && o.name == path) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

GameObject* World::find_any(std::string_view path, bool* ambiguous) const {
    // Unlike find(), inactive objects count too. Only plain names can be reported as ambiguous,
    // and for them the walk does not stop at the first match, so that it can count.
    if (ambiguous) *ambiguous = false;
    if (path.find('/') != std::string_view::npos) {
        for (Scene* s : {m_persistent.get(), m_active.get()})
            if (GameObject* g = s->find(path)) return g;
        return nullptr;
    }
    GameObject* found = nullptr;
    int count = 0;
    visit([&](GameObject& o) {
        if (o.name == path) {
            if (!found) found = &o;
            ++count;
        }
        return true;
    });
    if (ambiguous) *ambiguous = count > 1;
    return found;
}

// ---- the loop ---------------------------------------------------------------------------

void World::step(float dt) {
    // Keeps flush() from acting until the frame is over.
    m_in_frame = true;
    m_time.frame_count++;
    m_time.unscaled_delta_time = dt;
    // With time_scale 0 the scaled time stands still, but updates still run and unscaled waits
    // still end.
    m_time.delta_time = dt * m_time.time_scale;
    m_time.time += m_time.delta_time;
    m_time.unscaled_time += dt;

    run_starts();
    for (System* s : m_service_order)
        s->pre_update();
    run_updates(false);
    run_routines();
    sweep_routines();
    run_invokes();
    for (System* s : m_service_order)
        s->post_update();
    run_updates(true);
    for (System* s : m_service_order)
        s->late();

    // Destroys come first because they cancel routines and leave holes in the update lists, which
    // the next two calls clear. Holes left by a scene switch below are skipped until the next
    // frame's end.
    process_destroys(false);
    sweep_routines();
    compact_update_lists();
    advance_async();
    if (m_pending_load >= 0) switch_scene(m_pending_load);
    m_in_frame = false;
}

void World::run_frames(int frames) {
    for (int i = 0; i < frames && !m_quit; ++i)
        step(fixed_step);
}

void World::run_for(double seconds) {
    // Rounds up to whole frames: with a fixed_step of 0.02, 0.05 seconds is 2.5 and runs 3. The
    // small subtraction keeps a rounding error just above a whole number from adding a frame.
    int frames = static_cast<int>(std::ceil(seconds / fixed_step - 1e-6));
    run_frames(frames);
}

void World::for_each_enabled(const std::function<void(Component&)>& fn) {
    std::vector<Ref<Component>> targets; // handlers may change the tree
    visit([&](GameObject& o) {
        if (o.m_active_in_hierarchy)
            for (auto& c : o.m_components)
                if (c->is_active_and_enabled()) targets.emplace_back(c.get());
        return true;
    });
    // Components destroyed by an earlier handler are skipped; those merely disabled meanwhile are
    // still called.
    for (auto& r : targets)
        if (Component* c = r.get()) fn(*c);
}

void World::notify_focus(bool has_focus) {
    for_each_enabled(
        [&](Component& c) { call(c, "on_application_focus", [&] { c.on_application_focus(has_focus); }); });
}

void World::notify_pause(bool paused) {
    for_each_enabled(
        [&](Component& c) { call(c, "on_application_pause", [&] { c.on_application_pause(paused); }); });
}

} // namespace eng
