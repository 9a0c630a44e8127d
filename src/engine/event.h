// Events with authored listeners (set when a scene is built) and run-time
// listeners. remove_all_listeners() drops only the run-time ones. A listener
// that throws is logged and the others still run.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace eng {

void log_handler_exception(const char* where, std::exception_ptr e);

// While any handler runs, destroys and scene loads asked for outside a frame
// wait for a safe point instead of freeing objects under the running handler.
struct HandlerScope {
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
    static int depth();
};

template <class... Args> class Event {
  public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Id add_listener(Listener fn) {
        m_runtime.push_back({++m_next, std::move(fn)});
        return m_next;
    }
    void remove_listener(Id id) {
        std::erase_if(m_runtime, [id](auto& e) { return e.id == id; });
    }
    void remove_all_listeners() { m_runtime.clear(); }
    void add_authored(Listener fn) { m_authored.push_back(std::move(fn)); }
    size_t listener_count() const { return m_authored.size() + m_runtime.size(); }

    void invoke(Args... args) {
        HandlerScope busy;
        // Copy so that listeners may add or remove listeners while running.
        auto authored = m_authored;
        auto runtime = m_runtime;
        for (auto& fn : authored)
            call(fn, args...);
        for (auto& e : runtime)
            call(e.fn, args...);
    }

  private:
    static void call(const Listener& fn, Args... args) {
        try {
            fn(args...);
        } catch (...) {
            log_handler_exception("event listener", std::current_exception());
        }
    }
    struct Entry {
        Id id;
        Listener fn;
    };
    std::vector<Listener> m_authored;
    std::vector<Entry> m_runtime;
    Id m_next = 0;
};

} // namespace eng
