// A weak handle to a component through one of the interfaces it implements
// (ILevels, IInteractable ...). Like eng::Ref it tests false once the
// component is destroyed, and `->` on a dead handle throws eng::NullReference.
//
//   IRef<ILevels> level = levelObject.get_component<ILevels>();
//   if (level) level->UpdateData();
#pragma once
#include <type_traits>

#include "engine/object.h"

namespace game {

template <class I> class IRef {
  public:
    IRef() = default;
    IRef(std::nullptr_t) {}
    // Any pointer to the interface; it must belong to a component.
    IRef(I* p) : m_iface(p), m_comp(dynamic_cast<eng::Component*>(p)) {
        if (!m_comp) m_iface = nullptr;
    }

    I* get() const { return m_comp ? m_iface : nullptr; }
    eng::Component* component() const { return m_comp.get(); }
    explicit operator bool() const { return static_cast<bool>(m_comp); }
    I* operator->() const { return &deref(); }
    I& operator*() const { return deref(); }
    void reset() { *this = IRef(); }
    friend bool operator==(const IRef& a, const IRef& b) { return a.get() == b.get(); }

  private:
    I& deref() const {
        if (!m_comp) throw eng::NullReference("null reference: object was destroyed or never set");
        return *m_iface;
    }
    I* m_iface = nullptr;
    eng::Ref<eng::Component> m_comp;
};

} // namespace game
