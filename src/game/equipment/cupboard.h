// A cupboard: using it while the door is closed starts the 3.4-second unlock
// with the key (it does not check that the key was picked up); using it while
// the door is open closes it.
#pragma once
#include <string>

#include "engine/graphics/highlight.h"
#include "engine/object.h"
#include "game/player/interactable.h"

namespace game {

class openCloseDoor;

class Kabard : public eng::Component, public IInteractable {
  public:
    eng::Ref<eng::Outline> outline;
    eng::Ref<game::openCloseDoor> openCloseDoor; // the cupboard door
    eng::Ref<eng::GameObject> hudNav;            // on-screen marker (optional)
    eng::Ref<eng::GameObject> key;               // the key in the player's hand
    // Said as the door opens after the unlock: what became of the key and
    // what is inside ("" says nothing).
    std::string openedMessage;

    bool currentModeDefine() const;

    bool IsReady() override { return true; }
    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;
};

} // namespace game
