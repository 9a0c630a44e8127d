// Weak handles to scene objects and components: they test false once the
// target has been destroyed (at the end of the frame it was destroyed in).
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace eng {

// Thrown when a dead or empty handle is dereferenced. Like any exception it
// is caught at the handler boundary, logged, and the frame goes on.
struct NullReference : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_ptr(p) {
        if (p) m_life = p->life_token();
    }
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_life(other.life()), m_ptr(other.get()) {}

    T* get() const { return alive() ? m_ptr : nullptr; }
    bool alive() const { return m_ptr && !m_life.expired() && !m_ptr->is_destroyed(); }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    void reset() { *this = Ref(); }
    const std::weak_ptr<void>& life() const { return m_life; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T& deref() const {
        if (!alive()) throw NullReference("null reference: object was destroyed or never set");
        return *m_ptr;
    }
    std::weak_ptr<void> m_life;
    T* m_ptr = nullptr;
};

} // namespace eng
