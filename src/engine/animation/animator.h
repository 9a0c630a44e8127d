// Animation controller: named states (each a clip of a given length that
// drives properties of the object or its children), parameters, and
// transitions between states on parameter conditions or at the end of a clip.
//
//   auto& a = door.add_component<eng::anim::Animator>();
//   a.add_trigger("open");
//   a.add_trigger("close");
//   a.add_state({.name = "Closed"});
//   a.add_state({.name = "Open", .length = 1.f,
//                .tracks = {eng::anim::Track::local_euler("Hinge", {{0, {0, 0, 0}}, {1, {0, 90, 0}}})}});
//   a.add_state({.name = "Close", .length = 1.f, .tracks = {...}});
//   a.add_transition({.from = "", .to = "Open", .conditions = {eng::anim::Condition::trigger("open")}});
//   a.add_transition({.from = "Close", .to = "Closed", .exit_time = 1.f});
//   ...
//   a.set_trigger("open");
//
// Rules:
// - Animators advance in the animation service's post_update on SCALED time
//   (time scale 0 freezes them) times `speed` and the state's own speed;
//   set `unscaled` for menus that animate behind a pause.
// - Each frame, per layer: (1) transitions without an exit time are tested,
//   so a parameter set in this frame's update acts at once; (2) the state's
//   time advances and its pose is applied (keyframe tracks, float tracks,
//   then `drive`); (3) transitions with an exit time are tested, so a clip
//   leaves in the frame it reaches its exit time. In each test the first
//   transition that holds is taken: those from any state ("" as from) first,
//   then those of the current state, each in the order added. A new state
//   starts at time 0 with its first pose applied at once. Transitions are
//   instant (no blending).
// - A transition holds when all its conditions hold and, with an exit time,
//   the current state's normalised time has reached it (for a looping state:
//   the fraction crossed it this frame). A transition with neither fires at
//   once. Taking a transition consumes the triggers of its conditions;
//   triggers that no transition used stay set until reset_trigger.
// - A transition from any state does not re-enter the state it leads to
//   unless `to_self` is set.
// - Parameters must be declared (add_bool, add_trigger, ...); setting an
//   undeclared one writes one error line per name and does nothing, reading
//   one gives false / 0.
// - Disabling the component (or deactivating its object) resets every layer
//   to its default state and the parameters to their defaults, unless
//   keep_state_on_disable is set.
// - Every state is also a clip of the same name (or `clip` when given) and
//   `length`; clips() lists them, for "wait the length of the clip".
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/object.h"

namespace eng::anim {

template <class V> struct Key {
    float time; // seconds from the start of the state
    V value;
};

// Local position, Euler angles (degrees) or scale of the object at `path`
// ("" = the animator's own object, "Hinge/Leaf" = a descendant), linearly
// interpolated between keys and held before the first and after the last.
struct Track {
    enum class Property { LocalPosition, LocalEuler, LocalScale };
    std::string path{};
    Property property = Property::LocalPosition;
    std::vector<Key<glm::vec3>> keys{};

    static Track local_position(std::string path, std::vector<Key<glm::vec3>> keys);
    static Track local_euler(std::string path, std::vector<Key<glm::vec3>> keys);
    static Track local_scale(std::string path, std::vector<Key<glm::vec3>> keys);
    glm::vec3 sample(float time) const;
};

// Any float property (a widget offset, a light's intensity, a needle): the
// interpolated value is handed to `set` with the animator's object.
struct FloatTrack {
    std::vector<Key<float>> keys{};
    std::function<void(GameObject&, float)> set{};
    float sample(float time) const;
};

struct AnimState {
    std::string name{};
    float length = 0.f; // seconds; also the clip's length
    bool loop = false;
    float speed = 1.f;
    std::vector<Track> tracks{};
    std::vector<FloatTrack> floats{};
    // Free-form driving: called each frame with the state's normalised time
    // (0..1; for a looping state the fraction of the current cycle).
    std::function<void(GameObject&, float t01)> drive{};
    std::string clip{}; // clip name; empty = the state's name
};

struct Condition {
    enum class Op { Trigger, IsTrue, IsFalse, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Op op = Op::Trigger;
    float threshold = 0.f; // Greater/Less (float or int), Equals/NotEqual (int)

    static Condition trigger(std::string name) { return {std::move(name), Op::Trigger, 0.f}; }
    static Condition is_true(std::string name) { return {std::move(name), Op::IsTrue, 0.f}; }
    static Condition is_false(std::string name) { return {std::move(name), Op::IsFalse, 0.f}; }
    static Condition greater(std::string name, float v) { return {std::move(name), Op::Greater, v}; }
    static Condition less(std::string name, float v) { return {std::move(name), Op::Less, v}; }
    static Condition equals(std::string name, int v) { return {std::move(name), Op::Equals, float(v)}; }
    static Condition not_equal(std::string name, int v) { return {std::move(name), Op::NotEqual, float(v)}; }
};

struct Transition {
    std::string from{}; // empty: from any state
    std::string to{};
    std::vector<Condition> conditions{};
    std::optional<float> exit_time{}; // normalised time of `from` (1 = its end)
    bool to_self = false;             // from-any transitions: may re-enter `to`
};

struct Layer {
    std::string name{};
    std::vector<AnimState> states{};
    std::vector<Transition> transitions{};
    std::string default_state{}; // empty: the first state
};

struct ClipInfo {
    std::string name;
    float length;
};

class Animator : public Component {
  public:
    Animator();

    float speed = 1.f;
    bool unscaled = false;
    bool keep_state_on_disable = false;

    // ---- authoring (layer 0 unless a layer index is given)
    std::vector<Layer> layers; // layers[0] always exists
    AnimState& add_state(AnimState s, int layer = 0);
    void add_transition(Transition t, int layer = 0);
    int add_layer(std::string name);
    void add_trigger(const std::string& name);
    void add_bool(const std::string& name, bool initial = false);
    void add_float(const std::string& name, float initial = 0.f);
    void add_int(const std::string& name, int initial = 0);
    bool has_parameter(const std::string& name) const;

    // ---- parameters
    void set_trigger(const std::string& name);
    void reset_trigger(const std::string& name);
    bool get_trigger(const std::string& name) const;
    void set_bool(const std::string& name, bool v);
    bool get_bool(const std::string& name) const;
    void set_float(const std::string& name, float v);
    // Moves the value toward `target`, arriving in about `damp_time` seconds
    // when called every frame with that frame's time (smooth, no overshoot).
    void set_float(const std::string& name, float target, float damp_time, float dt);
    float get_float(const std::string& name) const;
    void set_int(const std::string& name, int v);
    int get_int(const std::string& name) const;

    // ---- states
    // Switches at once; an unknown state writes an error line and does nothing.
    void play(const std::string& state, int layer = 0, float normalized_time = 0.f);
    const std::string& current_state(int layer = 0) const;
    bool is_in_state(const std::string& state, int layer = 0) const;
    // Time in the current state / its length (grows past 1; loops count up).
    float normalized_time(int layer = 0) const;
    const AnimState* find_state(const std::string& name, int layer = 0) const;

    // ---- clips
    std::vector<ClipInfo> clips() const;
    // The length of the first clip of that name; 0 when there is none.
    float clip_length(const std::string& name) const;

    // Advances by dt seconds (before speed); the service calls it.
    void advance(float dt);

    void on_enable() override;
    void on_disable() override;

  private:
    struct Param {
        enum class Kind { Trigger, Bool, Float, Int } kind;
        float value = 0.f;
        float initial = 0.f;
        float velocity = 0.f; // damping
    };
    struct Run {
        int state = -1;
        float time = 0.f;
    };
    Param* param(const std::string& name, const char* what);
    const Param* find_param(const std::string& name) const;
    void reset();
    void ensure_runs();
    void enter(size_t layer, int state, float time);
    void apply(size_t layer);
    bool holds(const Transition& t, size_t layer, float prev_norm) const;
    bool take_transition(size_t layer, bool with_exit_time, float prev_norm);
    int state_index(size_t layer, const std::string& name) const;

    std::unordered_map<std::string, Param> m_params;
    std::vector<Run> m_runs;
    mutable std::unordered_set<std::string> m_warned;
    bool m_registered = false;
};

} // namespace eng::anim
