// A prop the player can pick up (an oil can, a box): using it sends the prop
// to the player's carry point; once there it counts as carried.
#pragma once
#include "engine/graphics/highlight.h"
#include "engine/object.h"
#include "game/player/interactable.h"

namespace game {

class propsPos;

class propsPicker : public eng::Component, public IInteractable {
  public:
    eng::Ref<eng::GameObject> mainObject; // the prop that travels
    eng::Ref<eng::Outline> outliner;
    eng::Ref<propsPos> propsPosi;
    bool startMove = false;
    eng::Ref<eng::GameObject> hudNav;  // optional marker
    eng::Ref<eng::GameObject> nextNav; // optional marker shown once picked up: where the prop goes

    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;
    bool IsReady() override { return true; }

    void start() override;
    void update() override;
};

// Where a carried prop belongs: using it with the right prop puts the prop
// there and reports the placement to the level.
class PropMainPlace : public eng::Component, public IInteractable {
  public:
    eng::Ref<propsPos> propsPlacer;
    bool startMove = false;
    eng::Ref<eng::GameObject> target;      // where the prop ends
    std::string nameObject;                // the object name this place takes
    eng::Ref<eng::GameObject> objectIndic; // optional indicator
    // Switched on once the prop is in place, which then reports the step
    // itself (the oil poured from the placed can); empty: placing reports it.
    eng::Ref<eng::GameObject> nextStep;

    void OnFocus() override {}
    void OnUnFocus() override {}
    void Interact() override;
    bool IsReady() override { return true; }

    void start() override;
    void update() override;
};

} // namespace game
