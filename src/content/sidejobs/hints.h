// A usable spot that only answers with a short message on the HUD ("Pick up
// the spray bottle first."): it tells a first-time player why using
// something does nothing yet. The message comes from a function, so it can
// follow the level's stage; an empty message does nothing.
#pragma once
#include <functional>
#include <string>

#include "engine/object.h"
#include "game/player/interactable.h"

namespace content {

class HintSpot : public eng::Component, public game::IInteractable {
  public:
    std::function<std::string()> message;

    void OnFocus() override {}
    void OnUnFocus() override {}
    void Interact() override;
    bool IsReady() override;
};

// A tool key pressed while its tool cannot act yet (SPRAY before the bottle
// is in the hand, RESTORE before a power box is open, FIRE without the gun)
// says why, once a press. The message function returns "" when the key does its job.
class ToolKeyHint : public eng::Component {
  public:
    std::string key; // the virtual key: "X", "N", "M"
    std::function<std::string()> message;

    void update() override;
};

} // namespace content
