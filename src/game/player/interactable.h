// What every usable object of the station offers the interaction driver:
// focus and unfocus (the outline highlight), the action, whether it may be
// focused right now, and the name a player calls it by.
#pragma once
#include <string>

namespace game {

class IInteractable {
  public:
    virtual ~IInteractable() = default;
    virtual void OnFocus() = 0;
    virtual void OnUnFocus() = 0;
    virtual void Interact() = 0;
    virtual bool IsReady() = 0;

    // What the prompt under the aiming dot calls it ("Nozzle", "Fuel cap",
    // "Cola"): set by the content that places it.
    std::string displayName;
    // What the prompt says E does now; the name by default. An object whose
    // action changes with its state (a nozzle in the hand is hung up) says so.
    virtual std::string PromptName() const { return displayName; }

    // What the hands are ready for now (a fuel cap while its lane's nozzle is
    // in the hand): it wins the focus near the aiming dot over an object that
    // gives way, unless the dot is well inside that one.
    virtual bool WantedNow() const { return false; }
    // Whether this object gives way to a wanted one near the dot (a holster
    // whose nozzle is in the hand, which only hangs it back up).
    virtual bool GivesWayNearDot() const { return false; }
};

// The name shown for an interactable: its display name, or a plain "Use" for
// one the content left unnamed (a player never sees a class name).
inline std::string shown_name(const IInteractable& i) {
    const std::string name = i.PromptName();
    return name.empty() ? "Use" : name;
}

} // namespace game
