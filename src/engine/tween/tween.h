// Value tweens: animate a position, rotation, scale, UI offset, colour or any
// float/vector over time, with easing, delay, loops and a completion call.
//
//   using namespace eng;
//   tween::move(nozzle, target, 0.5f)
//       .set_ease(tween::Ease::InOutQuad)
//       .on_complete([this] { used(); });
//   tween::scale(popup, 1.f, 0.5f).set_ease(tween::Ease::InOutBounce);
//
//   tween::Sequence s = tween::sequence();
//   s.append(tween::anchored_move(badge, up, 0.4f))
//       .append_interval(1.f)
//       .append(tween::anchored_move(badge, home, 0.4f));
//   s.on_complete([&] { badge.game_object().set_active(false); });
//
// Rules:
// - Tweens start playing at once and advance in the tween service's
//   post_update (after per-frame handlers and routines) on SCALED time, so a
//   time scale of 0 freezes them; set_unscaled() makes one run on real time.
//   A tween created during a frame already advances by that frame's time.
// - Start values are taken when the tween starts (after its delay), so
//   several tweens appended in a sequence chain from where the previous ended.
// - The last step sets the end value exactly; then on_complete runs (once,
//   after the last loop) and the tween is killed (set_auto_kill(false) keeps
//   it for restart()/rewind(), as the authored TweenAnimation does).
// - A tween on a scene object stops silently once that object is destroyed
//   (its completion never runs). Generic tweens (to/fade on references or
//   getter/setter pairs) should be tied to an object with set_link() for the
//   same protection; a tween tied to no object ends, silently, when a scene
//   is unloaded (it may point into that scene).
// - Tweens added to a sequence belong to it: the sequence drives them, and
//   pause/kill/loops apply to the sequence as a whole.
// - A handle is shared: copies refer to the same tween. An empty handle (or one
//   whose tween has ended) accepts every call and does nothing.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <type_traits>

#include "engine/tween/ease.h"

namespace eng {
class GameObject;
class Transform;
} // namespace eng

namespace eng::tween {

enum class LoopType {
    Restart, // every loop starts again from the start value
    Yoyo,    // every other loop plays backwards
};

enum class RotateMode {
    Fast,          // the shortest way to the target angles (never more than 360 degrees)
    FastBeyond360, // each Euler angle runs from its current value to the given one, any amount
    WorldAxisAdd,  // adds the given Euler rotation about the world axes
    LocalAxisAdd,  // adds the given Euler rotation about the object's own axes
};

namespace detail {
struct Node;
}

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::Node> node) : m_node(std::move(node)) {}

    Tween& set_ease(Ease ease);
    Tween& set_delay(float seconds);
    // loops: number of plays (1 = once); -1 repeats forever.
    Tween& set_loops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& set_relative(bool relative = true);
    Tween& set_unscaled(bool unscaled = true);
    // false: the tween stays after completing, for restart()/rewind().
    Tween& set_auto_kill(bool auto_kill);
    // Stops silently once `obj` is destroyed (factories on objects do this).
    Tween& set_link(GameObject& obj);
    // The id kill_tweens_of(id) matches (factories set the object / widget).
    Tween& set_target(const void* id);
    Tween& on_complete(std::function<void()> fn);
    // After every advance (the value has been set).
    Tween& on_update(std::function<void()> fn);

    void pause();
    void play();
    // Back to the start values (before the delay) and playing.
    void restart();
    // Back to the start values, paused.
    void rewind();
    // complete = true: jumps to the end values and runs on_complete first.
    void kill(bool complete = false);

    // Not killed (a completed auto-kill tween is no longer active).
    bool is_active() const;
    // Active, not paused and not yet complete.
    bool is_playing() const;
    bool is_complete() const;
    // Length of one loop, without the delay.
    float duration() const;
    // Seconds played so far (delay excluded, all loops).
    float elapsed() const;

    explicit operator bool() const { return m_node != nullptr; }
    const std::shared_ptr<detail::Node>& node() const { return m_node; }

  protected:
    std::shared_ptr<detail::Node> m_node;
};

// A timeline of tweens, intervals and callbacks; itself a tween.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::Node> node) : Tween(std::move(node)) {}

    // After everything appended so far.
    Sequence& append(Tween t);
    // At the same time as the last appended (or joined) tween.
    Sequence& join(Tween t);
    Sequence& append_interval(float seconds);
    Sequence& append_callback(std::function<void()> fn);
    // At `time` seconds from the start; does not move the append point.
    Sequence& insert(float time, Tween t);
    Sequence& insert_callback(float time, std::function<void()> fn);
};

Sequence sequence();

// ---- transforms (the tween is linked to the object and targets it)
Tween move(GameObject& obj, glm::vec3 to, float duration); // world position
Tween move(Transform& t, glm::vec3 to, float duration);
Tween local_move(GameObject& obj, glm::vec3 to, float duration);
Tween local_move(Transform& t, glm::vec3 to, float duration);
Tween rotate(GameObject& obj, glm::vec3 euler_to, float duration, RotateMode mode = RotateMode::Fast);
Tween rotate(Transform& t, glm::vec3 euler_to, float duration, RotateMode mode = RotateMode::Fast);
Tween local_rotate(GameObject& obj, glm::vec3 euler_to, float duration, RotateMode mode = RotateMode::Fast);
Tween local_rotate(Transform& t, glm::vec3 euler_to, float duration, RotateMode mode = RotateMode::Fast);
Tween scale(GameObject& obj, glm::vec3 to, float duration); // local scale
Tween scale(GameObject& obj, float to, float duration);
Tween scale(Transform& t, glm::vec3 to, float duration);
Tween scale(Transform& t, float to, float duration);
// Shakes the local scale by `punch` and settles back where it started.
// vibrato: oscillations over the duration; elasticity 0..1: how far it
// swings back past the start.
Tween punch_scale(GameObject& obj, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);

// ---- generic values
Tween to(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween to(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
         float duration);
Tween to(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
         float duration);
Tween to(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
         float duration);

// A UI offset held by reference (e.g. a widget's anchored_position). Link it
// to the widget's object with set_link(), or use the widget overload below.
Tween anchored_move(glm::vec2& anchored_position, glm::vec2 to, float duration);
// Any widget with a `glm::vec2 anchored_position` member; when the widget is a
// component the tween is linked to its object.
template <class W>
requires requires(W w) {
    w.anchored_position = glm::vec2{};
}
Tween anchored_move(W& widget, glm::vec2 to, float duration) {
    Tween t = anchored_move(widget.anchored_position, to, duration);
    t.set_target(&widget);
    if constexpr (requires { widget.game_object(); }) t.set_link(widget.game_object());
    return t;
}

// The alpha of a colour held by reference (rgb unchanged).
Tween fade(glm::vec4& colour, float alpha, float duration);
// Any widget with a `glm::vec4 color` (or `colour`) member.
template <class W>
requires requires(W w) {
    w.color = glm::vec4{};
} || requires(W w) {
    w.colour = glm::vec4{};
}
Tween fade(W& widget, float alpha, float duration) {
    Tween t;
    if constexpr (requires { widget.color = glm::vec4{}; })
        t = fade(widget.color, alpha, duration);
    else
        t = fade(widget.colour, alpha, duration);
    t.set_target(&widget);
    if constexpr (requires { widget.game_object(); }) t.set_link(widget.game_object());
    return t;
}

// Calls fn after `delay` seconds (scaled), like a one-step sequence.
Tween delayed_call(float delay, std::function<void()> fn);

// Kills every running top-level tween whose target is `target` (a GameObject,
// its Transform, or a widget). complete = true jumps them to their end first.
// Returns how many were killed.
int kill_tweens_of(const void* target, bool complete = false);
int kill_all();
// Running top-level tweens (sequences count once).
int active_count();

} // namespace eng::tween
