/*
 * Plays keyframed and code-driven states on a game object, in layers whose transitions depend on
 * named parameters. Once a frame AnimatorSystem advances each live, enabled animator: a layer may
 * take one plain transition, then its clock moves and the pose is written, then it may take one
 * exit-time transition. Setters only change the parameter table, so they act at the next advance,
 * while play writes its pose at once. The list of runs matches the layers by index and is filled
 * on demand. Layers are applied in index order, so a later layer wins where two write the same
 * property.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/event.h"
#include "engine/log.h"
#include "engine/system.h"
#include "engine/world.h"

namespace eng::anim {
namespace {

// Blends linearly between the two keys around the time and holds the end values outside them. With
// value 0 at time 0 and 10 at time 2, time 0.5 gives a fraction of 0.25 and so 2.5. The keys must
// already be sorted by time.
template <class V> V sample_keys(const std::vector<Key<V>>& keys, float time) {
    if (keys.empty()) return V{};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than the time. The two returns above ensure that it is
    // neither the first key nor the end, so stepping back one is valid. Two inner keys at the same
    // time make a step: the later one applies from that moment.
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key<V>& k) { return t < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float f = span > 0.f ? (time - lo->time) / span : 1.f;
    return lo->value + (hi->value - lo->value) * f;
}

// The sort is stable because the authored order of keys with equal times decides which value a
// step ends on.
template <class V> std::vector<Key<V>> sorted(std::vector<Key<V>> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key<V>& a, const Key<V>& b) { return a.time < b.time; });
    return keys;
}

// Critically damped smoothing toward a target (no overshoot).
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
    // The floor keeps the division below finite when the smoothing time is zero.
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.f / smooth_time;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the result has reached or passed the target from the side it started on. Snapping
    // there and clearing the velocity stops it from swinging back.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = 0.f;
    }
    return out;
}

// current_state returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNoState;

} // namespace

// ---- tracks

Track Track::local_position(std::string path, std::vector<Key<glm::vec3>> keys) {
    return {std::move(path), Property::LocalPosition, sorted(std::move(keys))};
}
// Angles are blended per component and do not take the shorter way round: keys of 350 and 10
// degrees pass through 180.
Track Track::local_euler(std::string path, std::vector<Key<glm::vec3>> keys) {
    return {std::move(path), Property::LocalEuler, sorted(std::move(keys))};
}
Track Track::local_scale(std::string path, std::vector<Key<glm::vec3>> keys) {
    return {std::move(path), Property::LocalScale, sorted(std::move(keys))};
}
glm::vec3 Track::sample(float time) const {
    return sample_keys(keys, time);
}
float FloatTrack::sample(float time) const {
    return sample_keys(keys, time);
}

// ---- the service

class AnimatorSystem : public System {
  public:
    int order() const override { return 110; }
    void add(Animator& a) { m_animators.emplace_back(&a); }
    void post_update() override {
        const Time& t = eng::time();
        HandlerScope busy;
        // Index loop: a state's drive may create animators. One try block for
        // the loop: an animator that throws is logged and the loop goes on after it.
        size_t i = 0;
        while (i < m_animators.size()) {
            try {
                for (; i < m_animators.size(); ++i) {
                    Animator* a = m_animators[i].get();
                    if (a && a->is_active_and_enabled())
                        a->advance(a->unscaled ? t.unscaled_delta_time : t.delta_time);
                }
            } catch (...) {
                log_handler_exception("animator", std::current_exception());
                // Steps past the animator that threw; without this the outer loop would retry it
                // forever.
                ++i;
            }
        }
        // Destroyed animators are dropped only after the loop, so indices do not shift while it
        // runs.
        std::erase_if(m_animators, [](const Ref<Animator>& r) { return !r; });
    }

  private:
    std::vector<Ref<Animator>> m_animators;
};

// ---- authoring

Animator::Animator() {
    layers.push_back(Layer{"Base Layer", {}, {}, {}});
}

// Keys are sorted here too, since a track or float track need not come from the sorting factory
// functions. A layer index out of range falls back to the base layer.
AnimState& Animator::add_state(AnimState s, int layer) {
    if (layer < 0 || size_t(layer) >= layers.size()) layer = 0;
    for (auto& tr : s.tracks)
        tr.keys = sorted(std::move(tr.keys));
    for (auto& f : s.floats)
        f.keys = sorted(std::move(f.keys));
    layers[layer].states.push_back(std::move(s));
    return layers[layer].states.back();
}

void Animator::add_transition(Transition t, int layer) {
    if (layer < 0 || size_t(layer) >= layers.size()) layer = 0;
    layers[layer].transitions.push_back(std::move(t));
}

// Returns the index to pass as the layer elsewhere. A layer added while the animator is running
// starts at the next ensure_runs.
int Animator::add_layer(std::string name) {
    layers.push_back(Layer{std::move(name), {}, {}, {}});
    return int(layers.size()) - 1;
}

void Animator::add_trigger(const std::string& name) {
    m_params[name] = {Param::Kind::Trigger, 0.f, 0.f};
}
void Animator::add_bool(const std::string& name, bool initial) {
    m_params[name] = {Param::Kind::Bool, initial ? 1.f : 0.f, initial ? 1.f : 0.f};
}
void Animator::add_float(const std::string& name, float initial) {
    m_params[name] = {Param::Kind::Float, initial, initial};
}
// Every kind of parameter is stored as a float, so whole numbers are exact only up to 16777216.
void Animator::add_int(const std::string& name, int initial) {
    m_params[name] = {Param::Kind::Int, float(initial), float(initial)};
}
bool Animator::has_parameter(const std::string& name) const {
    return m_params.count(name) > 0;
}

// ---- parameters

Animator::Param* Animator::param(const std::string& name, const char* what) {
    auto it = m_params.find(name);
    if (it != m_params.end()) return &it->second;
    // Each unknown name is logged once per animator. The same set also holds missing children and
    // states, kept apart by the "path:" and "state:" prefixes. Getters use find_param and stay
    // silent.
    if (m_warned.insert(name).second)
        log::error(std::string("Animator on ") + game_object().path() + ": " + what + " \"" + name +
                   "\" is not a parameter");
    return nullptr;
}

const Animator::Param* Animator::find_param(const std::string& name) const {
    auto it = m_params.find(name);
    return it == m_params.end() ? nullptr : &it->second;
}

// The trigger stays set until a transition that tests it as a trigger is taken, or until it is
// reset. If nothing uses it now, it can still fire a transition later.
void Animator::set_trigger(const std::string& name) {
    if (Param* p = param(name, "set_trigger")) p->value = 1.f;
}
void Animator::reset_trigger(const std::string& name) {
    if (Param* p = param(name, "reset_trigger")) p->value = 0.f;
}
bool Animator::get_trigger(const std::string& name) const {
    const Param* p = find_param(name);
    return p && p->value != 0.f;
}
void Animator::set_bool(const std::string& name, bool v) {
    if (Param* p = param(name, "set_bool")) p->value = v ? 1.f : 0.f;
}
bool Animator::get_bool(const std::string& name) const {
    const Param* p = find_param(name);
    return p && p->value != 0.f;
}
void Animator::set_float(const std::string& name, float v) {
    if (Param* p = param(name, "set_float")) {
        p->value = v;
        // Drops the speed left from earlier damped calls, so the next one starts from rest at this
        // value.
        p->velocity = 0.f;
    }
}
// Moves one step toward the target per call, so it has to be called repeatedly to arrive. A dt of
// zero or less changes nothing, and a damp time of zero or less jumps straight to the target.
void Animator::set_float(const std::string& name, float target, float damp_time, float dt) {
    Param* p = param(name, "set_float");
    if (!p || dt <= 0.f) return;
    p->value = damp_time <= 0.f ? target : smooth_damp(p->value, target, p->velocity, damp_time, dt);
}
float Animator::get_float(const std::string& name) const {
    const Param* p = find_param(name);
    return p ? p->value : 0.f;
}
void Animator::set_int(const std::string& name, int v) {
    if (Param* p = param(name, "set_int")) p->value = float(v);
}
int Animator::get_int(const std::string& name) const {
    const Param* p = find_param(name);
    return p ? int(p->value) : 0;
}

// ---- states

int Animator::state_index(size_t layer, const std::string& name) const {
    if (layer >= layers.size()) return -1;
    auto& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

// Starts each layer that has no run yet in its default state, or in its first state if no default
// is named or the name is unknown. A layer without states gets state -1 and is skipped by advance;
// states added to it afterwards do not start by themselves until play or a reset.
void Animator::ensure_runs() {
    while (m_runs.size() < layers.size()) {
        const size_t layer = m_runs.size();
        // The run must exist before enter, which indexes it.
        m_runs.push_back({});
        const Layer& l = layers[layer];
        int idx = l.default_state.empty() ? (l.states.empty() ? -1 : 0) : state_index(layer, l.default_state);
        if (idx < 0 && !l.states.empty()) idx = 0;
        if (idx >= 0) enter(layer, idx, 0.f);
    }
}

// Writes the new state's pose immediately, with no blend from the old one, so the change shows
// without waiting for the next advance.
void Animator::enter(size_t layer, int state, float time) {
    m_runs[layer].state = state;
    m_runs[layer].time = time;
    apply(layer);
}

void Animator::apply(size_t layer) {
    const Run& run = m_runs[layer];
    if (run.state < 0 || size_t(run.state) >= layers[layer].states.size()) return;
    const AnimState& s = layers[layer].states[run.state];
    float t = run.time;
    // With a length of 2, a run time of 4.5 samples at 0.5 when looping and at 2 when not. A state
    // of zero length keeps its raw time.
    if (s.length > 0.f) t = s.loop ? std::fmod(std::max(0.f, t), s.length) : std::clamp(t, 0.f, s.length);
    // At a run time of exactly 4 the remainder is 0, which would show the first pose; this shows
    // the last one instead. A run time of 0 still gives the start.
    if (s.loop && s.length > 0.f && run.time > 0.f && t == 0.f) t = s.length; // a cycle's end
    GameObject& self = game_object();
    for (const Track& tr : s.tracks) {
        if (tr.keys.empty()) continue;
        // An empty path means the animator's own object. Children are looked up again on each
        // apply, and a missing one skips only its own track.
        GameObject* target = tr.path.empty() ? &self : self.find(tr.path);
        if (!target) {
            if (m_warned.insert("path:" + tr.path).second)
                log::error("Animator on " + self.path() + ": no child \"" + tr.path + "\"");
            continue;
        }
        const glm::vec3 v = tr.sample(t);
        switch (tr.property) {
        case Track::Property::LocalPosition:
            target->transform.local_position = v;
            break;
        case Track::Property::LocalEuler:
            target->transform.set_local_euler_angles(v);
            break;
        case Track::Property::LocalScale:
            target->transform.local_scale = v;
            break;
        }
    }
    for (const FloatTrack& f : s.floats)
        if (f.set && !f.keys.empty()) f.set(self, f.sample(t));
    // The drive runs after the tracks, so it can override what they wrote. It receives progress
    // from 0 to 1, or 1 for a state without length.
    if (s.drive) s.drive(self, s.length > 0.f ? t / s.length : 1.f);
}

// All conditions must pass, and one that names an unknown parameter fails the transition. Triggers
// are only read here, so a transition that fails does not use them up.
bool Animator::holds(const Transition& t, size_t layer, float prev_norm) const {
    const Run& run = m_runs[layer];
    for (const Condition& c : t.conditions) {
        const Param* p = find_param(c.parameter);
        if (!p) return false;
        bool ok = false;
        switch (c.op) {
        case Condition::Op::Trigger:
        case Condition::Op::IsTrue:
            ok = p->value != 0.f;
            break;
        case Condition::Op::IsFalse:
            ok = p->value == 0.f;
            break;
        case Condition::Op::Greater:
            ok = p->value > c.threshold;
            break;
        case Condition::Op::Less:
            ok = p->value < c.threshold;
            break;
        case Condition::Op::Equals:
            // Both sides are truncated to whole numbers, so a float parameter of 1.9 equals a
            // threshold of 1.
            ok = int(p->value) == int(c.threshold);
            break;
        case Condition::Op::NotEqual:
            ok = int(p->value) != int(c.threshold);
            break;
        }
        if (!ok) return false;
    }
    if (t.exit_time) {
        const float exit = *t.exit_time;
        const AnimState& s = layers[layer].states[run.state];
        // A state without length counts as having reached its exit time, whatever that is.
        const float norm = s.length > 0.f ? run.time / s.length : std::max(1.f, exit);
        // For loops, norm keeps counting past 1. With an exit of 0.75, going from 0.70 to 0.80
        // leaves; from 0.80 to 0.90 stays, even if the conditions have just come true; the next
        // chance is the step across 1.75. A state that does not loop may leave at any time after
        // its exit.
        if (norm < exit) return false;
        // A looping state leaves when its cycle passes the exit time.
        if (s.loop && s.length > 0.f && std::floor(norm - exit) <= std::floor(prev_norm - exit) &&
            prev_norm >= exit)
            return false;
    }
    return true;
}

// The first pass tries transitions from any state, the second those from the current state, and
// within a pass the first one added that holds wins. The flag selects transitions with or without
// an exit time, so each call sees only one kind.
bool Animator::take_transition(size_t layer, bool with_exit_time, float prev_norm) {
    const Run& run = m_runs[layer];
    if (run.state < 0) return false;
    const std::string current = layers[layer].states[run.state].name;
    const Transition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass) {
        for (const Transition& t : layers[layer].transitions) {
            const bool any = t.from.empty();
            if ((pass == 0) != any || t.exit_time.has_value() != with_exit_time) continue;
            if (!any && t.from != current) continue;
            // Without this, a transition from any state would restart its own target on each frame
            // while its conditions hold.
            if (any && t.to == current && !t.to_self) continue;
            if (holds(t, layer, prev_norm)) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken) return false;
    const int to = state_index(layer, taken->to);
    // Checked before the triggers are cleared, so a transition to an unknown state leaves them
    // set.
    if (to < 0) {
        if (m_warned.insert("state:" + taken->to).second)
            log::error("Animator on " + game_object().path() + ": no state \"" + taken->to + "\"");
        return false;
    }
    // Triggers are cleared before enter, so one that the new state's drive sets again is kept. A
    // condition that tests a trigger with IsTrue does not clear it.
    for (const Condition& c : taken->conditions)
        if (c.op == Condition::Op::Trigger)
            if (auto it = m_params.find(c.parameter); it != m_params.end()) it->second.value = 0.f;
    enter(layer, to, 0.f);
    return true;
}

void Animator::advance(float dt) {
    ensure_runs();
    for (size_t layer = 0; layer < layers.size(); ++layer) {
        if (m_runs[layer].state < 0) continue;
        // Parameters set during this frame act before the state advances.
        take_transition(layer, false, normalized_time(int(layer)));
        // Fetched after the transition above, which may have changed the state.
        Run& run = m_runs[layer];
        const AnimState& s = layers[layer].states[run.state];
        // Must be read before the clock moves, because the exit-time test compares both sides of
        // this step.
        const float prev_norm = normalized_time(int(layer));
        // The time is not wrapped, so loops can count their cycles. Time past an exit is not
        // carried over: the next state starts at 0.
        run.time += dt * speed * s.speed;
        apply(layer);
        // A clip that reaches its exit time this frame leaves this frame.
        take_transition(layer, true, prev_norm);
    }
}

// Enters the state even if it is already playing, which restarts it. The start is a fraction of
// the length: 0.5 of a state 4 long starts at time 2, and negative values start at 0.
void Animator::play(const std::string& state, int layer, float normalized_time) {
    ensure_runs();
    const int idx = state_index(size_t(std::max(layer, 0)), state);
    if (layer < 0 || idx < 0) {
        log::error("Animator on " + game_object().path() + ": no state \"" + state + "\" to play");
        return;
    }
    const float len = layers[layer].states[idx].length;
    enter(size_t(layer), idx, std::max(0.f, normalized_time) * len);
}

const AnimState* Animator::find_state(const std::string& name, int layer) const {
    const int idx = state_index(size_t(std::max(layer, 0)), name);
    return idx < 0 ? nullptr : &layers[layer].states[idx];
}

const std::string& Animator::current_state(int layer) const {
    if (layer < 0 || size_t(layer) >= layers.size()) return kNoState;
    const Layer& l = layers[layer];
    int idx;
    if (size_t(layer) < m_runs.size())
        idx = m_runs[layer].state;
    else {
        // Before the layer has started, this answers with the state ensure_runs would pick,
        // without starting it.
        idx = l.default_state.empty() ? 0 : state_index(layer, l.default_state);
        if (idx < 0) idx = 0;
    }
    return idx >= 0 && size_t(idx) < l.states.size() ? l.states[idx].name : kNoState;
}

bool Animator::is_in_state(const std::string& state, int layer) const {
    const std::string& cur = current_state(layer);
    // The empty check keeps a query for an empty name from matching a layer that has no state.
    return !cur.empty() && cur == state;
}

// Not wrapped: 2.5 on a loop means halfway through its third cycle. A layer that has not started
// gives 0, and a state without length gives 1.
float Animator::normalized_time(int layer) const {
    if (layer < 0 || size_t(layer) >= m_runs.size()) return 0.f;
    const Run& run = m_runs[layer];
    if (run.state < 0) return 0.f;
    const float len = layers[layer].states[run.state].length;
    return len > 0.f ? run.time / len : 1.f;
}

// ---- clips

std::vector<ClipInfo> Animator::clips() const {
    std::vector<ClipInfo> out;
    for (const Layer& l : layers)
        for (const AnimState& s : l.states) {
            // A state without a clip name is listed under its own name. States that share a clip
            // name give one entry, with the length of the first.
            const std::string& name = s.clip.empty() ? s.name : s.clip;
            if (std::none_of(out.begin(), out.end(), [&](const ClipInfo& c) { return c.name == name; }))
                out.push_back({name, s.length});
        }
    return out;
}

float Animator::clip_length(const std::string& name) const {
    for (const ClipInfo& c : clips())
        if (c.name == name) return c.length;
    return 0.f;
}

// ---- lifecycle

void Animator::reset() {
    // Parameters return to their initial values, and clearing the runs makes the next advance
    // enter the default states again. The pose already written is not undone here.
    for (auto& [name, p] : m_params) {
        p.value = p.initial;
        p.velocity = 0.f;
    }
    m_runs.clear();
}

void Animator::on_enable() {
    // Registers only once, as a second entry would advance the animator twice a frame. It stays
    // listed while disabled, and the system's loop passes over it.
    if (!m_registered) {
        world().service<AnimatorSystem>().add(*this);
        m_registered = true;
    }
}

void Animator::on_disable() {
    if (!keep_state_on_disable) reset();
}

} // namespace eng::anim
