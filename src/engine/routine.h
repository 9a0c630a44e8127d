// Timed routines as C++20 coroutines.
//
//   eng::Routine Door::open() {
//       anim.play("Open");
//       co_await eng::wait_seconds(0.5f);   // scaled time
//       co_await eng::next_frame();
//       co_await eng::wait_until([this] { return ready; });
//       co_await other_routine();            // runs it and waits for it to end
//   }
//   start_routine(open());
//
// Calling a routine function only creates it; start_routine runs its body at
// once up to the first wait and hands it to the World, which resumes it once
// per frame when its wait is over. Every wait lasts at least one frame.
//
// Compiler note (GCC 12): a temporary with a destructor that is created inside
// a co_await expression may be destroyed twice. Give wait_until a lambda that
// captures only references, `this` or plain pointers; copy a Ref or a string
// into a local before the co_await and capture that local by reference.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind { None, Frame, Scaled, Unscaled, Until };

struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;              // time to reach (Scaled / Unscaled)
    uint64_t frame = 0;              // frame in which the wait began
    std::function<bool()> condition; // Until
};

struct Routine {
    struct promise_type {
        Wait wait;
        std::coroutine_handle<promise_type> child; // awaited sub-routine, owned
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Started by start_routine (or by being awaited), which runs it at once.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    Handle release() { return std::exchange(handle, {}); }
    bool done() const { return !handle || handle.done(); }

    // Awaiting a routine starts it at once and waits until it has ended.
    bool await_ready() const noexcept { return done(); }
    bool await_suspend(Handle parent); // false: it ended at once, go on
    void await_resume() const noexcept {}

    Handle handle;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

detail::WaitAwaiter wait_seconds(float scaled_seconds);
detail::WaitAwaiter wait_unscaled(float seconds);
detail::WaitAwaiter next_frame();
// Tested once per frame; the routine goes on in the first frame it holds.
detail::WaitAwaiter wait_until(std::function<bool()> condition);

} // namespace eng
