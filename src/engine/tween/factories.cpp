// The ready-made tweens: transforms, generic values, UI offsets, colours.
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/detail/node.h"
#include "engine/tween/tween.h"

namespace eng::tween {
namespace {

using detail::ValueNode;

// Both ends come back untouched by the arithmetic: any e at or below 0 gives a itself, and exactly
// 1 gives b. Values above 1 extrapolate, so with a = 0 and b = 10, an eased 1.1 gives 11.
template <class V> V lerp_exact(const V& a, const V& b, float e) {
    if (e <= 0.f) return a;
    if (e == 1.f) return b; // the end value exactly (OutBack passes above 1)
    return a + (b - a) * e;
}

// A negative duration becomes 0, so duration() is not negative for any tween built here.
std::shared_ptr<ValueNode> make(float duration) {
    auto n = std::make_shared<ValueNode>();
    n->dur = std::max(0.f, duration);
    return n;
}

// Called last, once both closures are in place. The returned handle shares the registered node, so
// settings chained on it reach the running tween.
Tween finish(const std::shared_ptr<ValueNode>& n) {
    detail::register_node(n);
    return Tween(n);
}

// The closures of object tweens hold a bare Transform pointer, so the link is what ends the tween
// when the object is destroyed. Storing both addresses lets kill_tweens_of match the object or its
// Transform.
Tween finish_on(const std::shared_ptr<ValueNode>& n, Transform& t) {
    GameObject& obj = t.game_object();
    n->target = &obj;
    n->target_alt = &t;
    n->linked = true;
    n->link = &obj;
    return finish(n);
}

// A value read at the start and written every step through two closures.
template <class V>
Tween value_tween(std::function<V()> get, std::function<void(V)> set, V end, float duration) {
    auto n = make(duration);
    struct State {
        V start{}, end{};
    };
    // Shared because the capture closure writes the ends and the apply closure reads them later;
    // each std::function keeps its own copy of the pointer, not of the state.
    auto st = std::make_shared<State>();
    n->on_capture = [st, get, end](bool relative) {
        // Without a getter the start is a value-initialised V, 0 for a float. A relative tween
        // from 2 with end 3 finishes at 5.
        st->start = get ? get() : V{};
        st->end = relative ? st->start + end : end;
    };
    n->on_apply = [st, set](float e) {
        if (set) set(lerp_exact(st->start, st->end, e));
    };
    return finish(n);
}

enum class Space { World, Local };

// Fast uses the quaternion pair, FastBeyond360 the Euler pair, and the two additive modes q0 with
// `to`. Each step is computed from the captured start, not from the previous frame, so rounding
// does not build up.
Tween rotate_in(Transform& t, glm::vec3 to, float duration, RotateMode mode, Space space) {
    auto n = make(duration);
    struct State {
        glm::quat q0{1, 0, 0, 0}, q1{1, 0, 0, 0};
        glm::vec3 e0{0.f}, e1{0.f};
    };
    auto st = std::make_shared<State>();
    Transform* tr = &t;
    // The conditional yields a plain glm::quat, so the capture stores a snapshot and not the live
    // field.
    auto get = [tr, space] { return space == Space::World ? tr->rotation() : tr->local_rotation; };
    auto set = [tr, space](const glm::quat& q) {
        if (space == Space::World)
            tr->set_rotation(q);
        else
            tr->local_rotation = glm::normalize(q);
    };
    n->on_capture = [st, get, to](bool relative) {
        st->q0 = get();
        st->e0 = quat_to_euler(st->q0);
        st->e1 = relative ? st->e0 + to : to;
        st->q1 = euler_to_quat(st->e1);
        // The shortest way: both ends in the same hemisphere.
        if (glm::dot(st->q0, st->q1) < 0.f) st->q1 = -st->q1;
    };
    n->on_apply = [st, set, to, mode](float e) {
        switch (mode) {
        case RotateMode::Fast:
            // Sets the target without slerp rounding. q1 may have been negated during capture,
            // which is still the same rotation.
            if (e == 1.f)
                set(st->q1);
            else
                set(glm::normalize(glm::slerp(st->q0, st->q1, e)));
            break;
        // Angles run as plain numbers: from 10 to 370 is a full turn passing 190 halfway, where
        // Fast would see equal ends. The start is read in [0, 360), so an object at -90 starts
        // from 270.
        case RotateMode::FastBeyond360:
            set(euler_to_quat(lerp_exact(st->e0, st->e1, e)));
            break;
        // Multiplying on the left turns about the fixed axes, which for a local rotation are the
        // parent's; LocalAxisAdd multiplies on the right for the object's own axes. `relative`
        // makes no difference to either, as both use `to` directly.
        case RotateMode::WorldAxisAdd:
            set(euler_to_quat(to * e) * st->q0);
            break;
        case RotateMode::LocalAxisAdd:
            set(st->q0 * euler_to_quat(to * e));
            break;
        }
    };
    return finish_on(n, t);
}

// World ends are fixed at capture, so a parent that moves meanwhile does not shift the path; a
// local move rides along with its parent.
Tween position_in(Transform& t, glm::vec3 to, float duration, Space space) {
    auto n = make(duration);
    auto st = std::make_shared<std::pair<glm::vec3, glm::vec3>>();
    Transform* tr = &t;
    n->on_capture = [st, tr, to, space](bool relative) {
        st->first = space == Space::World ? tr->position() : tr->local_position;
        st->second = relative ? st->first + to : to;
    };
    n->on_apply = [st, tr, space](float e) {
        glm::vec3 p = lerp_exact(st->first, st->second, e);
        if (space == Space::World)
            tr->set_position(p);
        else
            tr->local_position = p;
    };
    return finish_on(n, t);
}

} // namespace

Tween move(Transform& t, glm::vec3 to, float duration) {
    return position_in(t, to, duration, Space::World);
}
Tween move(GameObject& obj, glm::vec3 to, float duration) {
    return move(obj.transform, to, duration);
}
Tween local_move(Transform& t, glm::vec3 to, float duration) {
    return position_in(t, to, duration, Space::Local);
}
Tween local_move(GameObject& obj, glm::vec3 to, float duration) {
    return local_move(obj.transform, to, duration);
}

Tween rotate(Transform& t, glm::vec3 euler_to, float duration, RotateMode mode) {
    return rotate_in(t, euler_to, duration, mode, Space::World);
}
Tween rotate(GameObject& obj, glm::vec3 euler_to, float duration, RotateMode mode) {
    return rotate(obj.transform, euler_to, duration, mode);
}
Tween local_rotate(Transform& t, glm::vec3 euler_to, float duration, RotateMode mode) {
    return rotate_in(t, euler_to, duration, mode, Space::Local);
}
Tween local_rotate(GameObject& obj, glm::vec3 euler_to, float duration, RotateMode mode) {
    return local_rotate(obj.transform, euler_to, duration, mode);
}

Tween scale(Transform& t, glm::vec3 to, float duration) {
    auto n = make(duration);
    auto st = std::make_shared<std::pair<glm::vec3, glm::vec3>>();
    Transform* tr = &t;
    n->on_capture = [st, tr, to](bool relative) {
        st->first = tr->local_scale;
        // Relative scale adds, it does not multiply: from 2 with 1.5 the end is 3.5.
        st->second = relative ? st->first + to : to;
    };
    n->on_apply = [st, tr](float e) { tr->local_scale = lerp_exact(st->first, st->second, e); };
    return finish_on(n, t);
}
Tween scale(Transform& t, float to, float duration) {
    return scale(t, glm::vec3(to), duration);
}
Tween scale(GameObject& obj, glm::vec3 to, float duration) {
    return scale(obj.transform, to, duration);
}
Tween scale(GameObject& obj, float to, float duration) {
    return scale(obj.transform, glm::vec3(to), duration);
}

Tween punch_scale(GameObject& obj, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    auto n = make(duration);
    n->ease = Ease::Linear;
    n->own_curve = true;
    auto start = std::make_shared<glm::vec3>(1.f);
    Transform* tr = &obj.transform;
    const float swings = float(std::max(vibrato, 1));
    const float back = std::clamp(elasticity, 0.f, 1.f);
    // The punch is an offset from the captured scale whether or not the tween is relative.
    n->on_capture = [start, tr](bool) { *start = tr->local_scale; };
    n->on_apply = [=](float t) {
        if (t >= 1.f) {
            tr->local_scale = *start;
            return;
        }
        // A decaying wave: out by `punch`, back past the start by `elasticity`.
        float w = std::sin(t * swings * 3.14159265f);
        // vibrato counts half waves, so 10 gives five swings out and five back. With elasticity
        // 0.5, the first peak at t = 0.05 adds 0.95 of `punch`, and the return at t = 0.15 takes
        // away 0.5 * 0.85 = 0.425 of it. A vibrato of 1 never swings back, so elasticity then has
        // no effect.
        if (w < 0.f) w *= back;
        tr->local_scale = *start + punch * (w * (1.f - t));
    };
    return finish_on(n, obj.transform);
}

Tween to(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return value_tween<float>(std::move(getter), std::move(setter), end, duration);
}
Tween to(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
         float duration) {
    return value_tween<glm::vec2>(std::move(getter), std::move(setter), end, duration);
}
Tween to(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
         float duration) {
    return value_tween<glm::vec3>(std::move(getter), std::move(setter), end, duration);
}
Tween to(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
         float duration) {
    return value_tween<glm::vec4>(std::move(getter), std::move(setter), end, duration);
}

Tween anchored_move(glm::vec2& anchored_position, glm::vec2 to_pos, float duration) {
    // The closures keep this address, so the vector must outlive the tween or the caller must link
    // it to the owning object. The same address is the id for kill_tweens_of until set_target
    // replaces it.
    glm::vec2* p = &anchored_position;
    Tween t = to([p] { return *p; }, [p](glm::vec2 v) { *p = v; }, to_pos, duration);
    t.set_target(p);
    return t;
}

Tween fade(glm::vec4& colour, float alpha, float duration) {
    glm::vec4* c = &colour;
    // Only the alpha is read and written, so other code may change the rgb while the fade runs.
    Tween t = to([c] { return c->a; }, [c](float a) { c->a = a; }, alpha, duration);
    t.set_target(c);
    return t;
}

} // namespace eng::tween
