// What every usable object of the station offers the interaction driver:
// focus and unfocus (the outline highlight), the action, and whether it may
// be focused right now.
#pragma once

namespace game {

class IInteractable {
  public:
    virtual ~IInteractable() = default;
    virtual void OnFocus() = 0;
    virtual void OnUnFocus() = 0;
    virtual void Interact() = 0;
    virtual bool IsReady() = 0;
};

} // namespace game
