// A car's fuel cap. Interact checks that the lane's nozzle is in the hand and
// that the stock covers the car's demand, then flies the nozzle in, which
// opens the refuelling. Marked as a push button (IsPushed) it pours the fuel
// deal being delivered into the storage instead.
#pragma once
#include "engine/graphics/camera.h"
#include "engine/graphics/highlight.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/player/aim_leeway.h"
#include "game/player/interactable.h"

namespace game {

class GasStation;

class CarTank : public eng::Component, public IInteractable, public AimLeeway {
  public:
    eng::Ref<eng::GameObject> point; // where the inserted nozzle sits
    float requiredFuel = 0.f;        // the car's demand in litres
    eng::Ref<GasStation> gasStation; // the lane the car stopped at
    bool IsPushed = false;
    eng::Ref<eng::Camera> Cam;
    // Push buttons only: a parked tanker's delivery waits to be poured in. Set by the level; the press that
    // pours it clears it, so an early press does nothing and one delivery is added once.
    bool deliveryWaiting = false;
    // The first cap created.
    inline static eng::Ref<CarTank> Instance;

    eng::Ref<eng::Outline> outline; // shown while focused, as the nozzle's
    bool IsReady() override { return true; }
    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;
    // The cap of the car waiting at its lane while that lane's nozzle is in the hand.
    bool WantedNow() const override;
    // Wanted, it answers off the dot while on screen within 3 m of the eye,
    // with the view's middle passing within kNearCentreRay of it (and 55
    // degrees): by the feet beside the car the flap is awkward to put the
    // dot on, but a look at the sky, along the lane or across the car is not
    // a look at the cap.
    static constexpr float kNearCentreRay = 1.2f;
    Reach LeewayNow() const override;
    const eng::GameObject& LeewayObject() const override { return game_object(); }
    void on_enable() override { join_leeway(); }
    void on_disable() override { leave_leeway(); }

    void SetRequiredFuel(float value) { requiredFuel = value; }
    eng::Routine PushButtonAnimation();

    void awake() override;
    void start() override;
};

} // namespace game
