// Two relays whose events fire as their objects are switched on and off; what
// the events do is authored with the scene (a cash-earned or cash-spent
// flourish on the market screen).
#pragma once
#include "engine/event.h"
#include "engine/object.h"

namespace game {

template <class Self> class CashEventRelay : public eng::Component {
  public:
    eng::Event<> Onenable;
    eng::Event<> Ondisable;
    // The first relay of this kind created.
    inline static eng::Ref<Self> Instance;

    void awake() override {
        if (!Instance) Instance = static_cast<Self*>(this);
    }
    void on_enable() override { Onenable.invoke(); }
    void on_disable() override { Ondisable.invoke(); }
};

class CashEarn : public CashEventRelay<CashEarn> {};
class CashRemove : public CashEventRelay<CashRemove> {};

} // namespace game
