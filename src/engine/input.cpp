/*
 * Turns reported axes, keys and pointer moves into per-frame answers. Setters create the state in
 * the current World on first use; readers only look it up and fall back to zero or false, as they
 * also do without a World. Held flags, axis values and the pointer position change at once,
 * whereas edges and deltas are stamped with the following frame's number and count only while the
 * frame counter equals it, so no pass has to clear them. Once per frame, pre_update moves the
 * smoothed axes toward their raw values.
 */
#include "engine/input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/world.h"

namespace eng::input {

namespace {

// A stamp the frame counter does not reach in practice, so an untouched key or axis never reads as
// just changed.
constexpr uint64_t never = ~uint64_t{0};

struct Axis {
    float value = 0.f;
    float delta = 0.f;
    uint64_t delta_frame = never;
    float smoothed = 0.f;
    float rate = 0.f;
    bool unit = false; // clamped to -1..1
};

struct KeyState {
    bool held = false;
    uint64_t down_frame = never;
    uint64_t up_frame = never;
};

// The input of the current World. Changes become "this frame" for the next
// frame that starts; pre_update moves the smoothed axes.
struct InputState : System {
    std::map<std::string, Axis, std::less<>> axes;
    std::map<std::string, KeyState, std::less<>> keys;
    KeyState pointer;
    glm::vec2 position{0.f};
    bool has_position = false; // the first report moves nothing
    glm::vec2 delta{0.f};
    uint64_t delta_frame = never;

    InputState() {
        for (const char* n : {"Horizontal", "Vertical"}) {
            axes[n].rate = 3.f;
            axes[n].unit = true;
        }
    }
    int order() const override { return -1000; } // smooth before anything reads
    uint64_t frame() const { return world().time().frame_count; }
    uint64_t next() const { return frame() + 1; }

    float raw(const Axis& a) const {
        // The clamp covers value and delta together: on a unit axis 0.5 plus 0.8 reads as 1.
        float v = a.value + (a.delta_frame == frame() ? a.delta : 0.f);
        return a.unit ? std::clamp(v, -1.f, 1.f) : v;
    }
    void pre_update() override {
        // Unscaled time keeps the smoothing independent of the game's time scale.
        float dt = world().time().unscaled_delta_time;
        for (auto& [name, a] : axes) {
            float target = raw(a);
            if (a.rate <= 0.f) {
                // Keeping smoothed in step here means that smoothing switched on later starts from
                // the current value.
                a.smoothed = target;
                continue;
            }
            // With smoothed at 0.6 and target -1, the axis drops to 0 and already takes its first
            // step toward -1 in this same frame.
            if (target * a.smoothed < 0.f) a.smoothed = 0.f; // reversing snaps through zero
            float step = a.rate * dt;
            // The min and max stop the step from overshooting: rate 3 with dt 0.1 climbs 0.3, 0.6,
            // 0.9, then 1.
            a.smoothed = a.smoothed < target ? std::min(a.smoothed + step, target)
                                             : std::max(a.smoothed - step, target);
        }
    }
    void change(KeyState& k, bool held) {
        // Repeated reports of the same state leave the stamps alone, so holding a key gives a
        // single down edge. A press and release between two frames stamps both edges, so the tap
        // is still seen although held is false again.
        if (k.held == held) return;
        k.held = held;
        (held ? k.down_frame : k.up_frame) = next();
    }
};

InputState* state(bool create) {
    if (!World::exists()) return nullptr;
    return create ? &world().service<InputState>() : world().find_service<InputState>();
}

Axis* find_axis(InputState* s, std::string_view name) {
    if (!s) return nullptr;
    auto it = s->axes.find(name);
    return it == s->axes.end() ? nullptr : &it->second;
}

// A missing axis is created unsmoothed and unclamped. Map nodes do not move, so the reference
// survives later insertions.
Axis& axis(InputState& s, std::string_view name) {
    auto it = s.axes.find(name);
    if (it == s.axes.end()) it = s.axes.emplace(std::string(name), Axis{}).first;
    return it->second;
}

const KeyState* find_key(std::string_view name) {
    InputState* s = state(false);
    if (!s) return nullptr;
    auto it = s->keys.find(name);
    return it == s->keys.end() ? nullptr : &it->second;
}

// One NaN would spoil a whole accumulated delta, so non-finite values count as 0.
float finite(float v) {
    return std::isfinite(v) ? v : 0.f;
}

} // namespace

float get_axis_raw(std::string_view name) {
    InputState* s = state(false);
    Axis* a = find_axis(s, name);
    return a ? s->raw(*a) : 0.f;
}

float get_axis(std::string_view name) {
    InputState* s = state(false);
    Axis* a = find_axis(s, name);
    if (!a) return 0.f;
    // A smoothed axis shows a new value only after the next pre_update, while an unsmoothed one
    // shows it at once.
    return a->rate > 0.f ? a->smoothed : s->raw(*a);
}

void set_axis(std::string_view name, float value) {
    if (InputState* s = state(true)) axis(*s, name).value = finite(value);
}

void add_axis_delta(std::string_view name, float delta) {
    InputState* s = state(true);
    if (!s) return;
    Axis& a = axis(*s, name);
    // The first report for a coming frame starts a new sum and later ones add to it, so 5 and then
    // 3 read as 8.
    if (a.delta_frame != s->next()) {
        a.delta = 0.f;
        a.delta_frame = s->next();
    }
    a.delta += finite(delta);
}

void set_axis_smoothing(std::string_view name, float units_per_second) {
    if (InputState* s = state(true)) axis(*s, name).rate = std::max(0.f, finite(units_per_second));
}

bool key_held(std::string_view name) {
    const KeyState* k = find_key(name);
    return k && k->held;
}

bool key_down(std::string_view name) {
    const KeyState* k = find_key(name);
    return k && k->down_frame == world().time().frame_count;
}

bool key_up(std::string_view name) {
    const KeyState* k = find_key(name);
    return k && k->up_frame == world().time().frame_count;
}

void set_key(std::string_view name, bool held) {
    InputState* s = state(true);
    if (!s) return;
    auto it = s->keys.find(name);
    if (it == s->keys.end()) it = s->keys.emplace(std::string(name), KeyState{}).first;
    s->change(it->second, held);
}

void set_pointer(glm::vec2 position, bool held) {
    InputState* s = state(true);
    if (!s) return;
    // A bad position becomes the last known one, which adds no movement, while the button state is
    // still taken.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) position = s->position;
    if (s->delta_frame != s->next()) {
        s->delta = {0.f, 0.f};
        s->delta_frame = s->next();
    }
    // The difference must be taken before position is overwritten below.
    if (s->has_position) s->delta += position - s->position;
    s->position = position;
    s->has_position = true;
    s->change(s->pointer, held);
}

bool pointer_held() {
    InputState* s = state(false);
    return s && s->pointer.held;
}

bool pointer_down() {
    InputState* s = state(false);
    return s && s->pointer.down_frame == s->frame();
}

bool pointer_up() {
    InputState* s = state(false);
    return s && s->pointer.up_frame == s->frame();
}

glm::vec2 pointer_position() {
    InputState* s = state(false);
    return s ? s->position : glm::vec2(0.f);
}

glm::vec2 pointer_delta() {
    InputState* s = state(false);
    return s && s->delta_frame == s->frame() ? s->delta : glm::vec2(0.f);
}

// Releases go through change(), so whatever was held reports an up edge next frame instead of
// silently vanishing. Smoothing rates and the pointer position survive, so the next pointer report
// is measured from the old position.
void reset() {
    InputState* s = state(false);
    if (!s) return;
    for (auto& [name, k] : s->keys)
        s->change(k, false);
    s->change(s->pointer, false);
    for (auto& [name, a] : s->axes) {
        a.value = a.delta = a.smoothed = 0.f;
        a.delta_frame = never;
    }
    s->delta = {0.f, 0.f};
}

} // namespace eng::input
