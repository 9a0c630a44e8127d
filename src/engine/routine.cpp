/*
 * Puts a coroutine to sleep by writing what it waits for into its promise: either a timed or
 * conditional Wait, or a child routine that the promise then owns.
 */
#include "engine/routine.h"

#include "engine/world.h"

namespace eng {

void log_routine_error(Routine::Handle h);

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    const Time& t = World::current().time();
    wait.frame = t.frame_count;
    // until arrives as a duration and becomes a deadline: 0.5 at scaled time 12 gives 12.5.
    if (wait.kind == WaitKind::Scaled) wait.until += t.time;
    if (wait.kind == WaitKind::Unscaled) wait.until += t.unscaled_time;
    h.promise().wait = std::move(wait);
}

bool Routine::await_suspend(Handle parent) {
    Handle child = release();
    child.resume(); // runs up to its first wait, like start_routine
    if (child.done()) {
        // The child's error lives in its promise, so this must come before destroy().
        log_routine_error(child);
        child.destroy();
        return false;
    }
    parent.promise().wait = Wait{};
    parent.promise().child = child;
    return true;
}

detail::WaitAwaiter wait_seconds(float s) {
    return {Wait{WaitKind::Scaled, s, 0, {}}};
}
detail::WaitAwaiter wait_unscaled(float s) {
    return {Wait{WaitKind::Unscaled, s, 0, {}}};
}
detail::WaitAwaiter next_frame() {
    return {Wait{WaitKind::Frame, 0, 0, {}}};
}
detail::WaitAwaiter wait_until(std::function<bool()> c) {
    return {Wait{WaitKind::Until, 0, 0, std::move(c)}};
}

} // namespace eng
