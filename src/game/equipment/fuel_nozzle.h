// The pump's nozzle. Interact picks it up into the player's hand or puts it
// back; a fuel cap moves it from the hand into the car; carrying it 5 units
// or farther from the holder puts it back by itself. Every move is a flight
// of `animationDuration` seconds: to or from the hand the player stands but
// can still turn the view; into a car's cap the refuelling takes the controls.
#pragma once
#include "engine/graphics/highlight.h"
#include "engine/object.h"
#include "game/player/aim_leeway.h"
#include "game/player/interactable.h"

namespace game {

class GasStation;

class FuelNozzle : public eng::Component, public IInteractable, public AimLeeway {
  public:
    bool ready = true; // false while flying to the hand or back to the holder
    // In the hand, E hangs it back up on the pump (after kDoublePressGuard).
    std::string PromptName() const override { return used ? "Hang up nozzle" : displayName; }
    bool used = false;                // out of the holder (in the hand or in a car)
    eng::Ref<eng::GameObject> slot;   // the holder on the pump
    eng::Ref<eng::GameObject> nozzle; // the model that flies
    eng::Ref<eng::GameObject> hand;   // the player's hand point
    eng::Ref<eng::GameObject> nozzleInHand;
    float animationDuration = 0.5f;
    eng::Ref<eng::Outline> outline;
    bool tutorialCheck = false;
    eng::Ref<GasStation> gasStation;
    // The part of the holder's focus area round the hung nozzle (its spout):
    // off while the nozzle is out, so the empty air there focuses nothing.
    eng::Ref<eng::Component> hungNozzleArea;
    eng::Ref<eng::GameObject> hudNavigationElement; // optional marker
    eng::Ref<eng::GameObject> cabinet;              // its pump's cabinet
    // Set by a level while the player stands where its lane's guidance sent
    // them to take it (the rush-hour level's footprints): see LeewayNow.
    bool playerArrived = false;

    // A second E this soon (game seconds) after the nozzle reaches the hand
    // is the same press doubled, not a wish to hang it up again.
    static constexpr float kDoublePressGuard = 0.6f;

    bool IsReady() override { return ready; }
    // In the hand: the holster only hangs it back up, and a fuel cap near the dot wins.
    bool GivesWayNearDot() const override { return in_hand(); }
    bool in_hand() const;
    // Hung up while its lane's car waits, it answers within 20 degrees of the
    // view and 3 m of the eye: pressed against the pump the cabinet's corner
    // may take the view's middle. With the player arrived where the guidance
    // sent them, it answers with the view roughly towards it (60 degrees,
    // 4.5 m) and its own cabinet does not hide it: from the footprints'
    // far end the cabinet stands between the eye and the holder.
    Reach LeewayNow() const override;
    const eng::GameObject& LeewayObject() const override { return game_object(); }
    void on_enable() override { join_leeway(); }
    void on_disable() override { leave_leeway(); }
    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;

    void PickNozzle();
    void DropNozzle();
    void MoveTowardsTransform(eng::GameObject& target);
    void OnNozzleUsed();
    void OnNozzleReturned();
    void OnNozzleInserted();

    void update() override;

  private:
    double m_in_hand_at = -1.0; // game time the nozzle last reached the hand
    void fly(eng::GameObject& target, void (FuelNozzle::*done)());
};

} // namespace game
