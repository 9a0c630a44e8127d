// The player's body: reaches its input, movement and interaction driver, and
// freezes them while an action plays (Immobalize).
#pragma once
#include "engine/object.h"

namespace game {

class PlayerInput;
class FirstPersonController;
class FPSInteractor;

class Player : public eng::Component {
  public:
    // The first Player created; a later one leaves it unchanged.
    inline static eng::Ref<Player> Instance;

    eng::Ref<PlayerInput> input;
    eng::Ref<FirstPersonController> controller;
    eng::Ref<FPSInteractor> interactor;
    eng::Ref<eng::GameObject> paintBotel; // the spray bottle held in the hand
    eng::Ref<eng::GameObject> Bin;        // the litter bin held in the hand

    // true: input off (walking and turning stop) and detection off (the focus
    // drops); false: input on, walking free and detection on again.
    void Immobalize(bool value);
    // true: walking stops and detection is off while an item flies to or from
    // the hand, but the input stays on, so a look sent meanwhile turns the
    // view; false: the same as Immobalize(false).
    void HoldStill(bool value);

    void awake() override;
};

} // namespace game
