/*
 * Builds the text for the object in focus from the key now bound to Interact and a readable name
 * looked up by the component's type name.
 */
#include "app/window/focus_label.h"

#include <utility>

#include "app/window/key_bindings.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"

namespace app::window {

std::string equipment_name(const std::string& class_name) {
    static const std::pair<const char*, const char*> names[] = {
        {"FuelNozzle", "Nozzle"},      {"CarTank", "Fuel cap"}, {"PC", "Computer"},
        {"Drawer", "Drawer"},          {"Kabard", "Cupboard"},  {"Key", "Key"},
        {"PushButton", "Fill button"},
    };
    for (auto& [cls, name] : names)
        if (class_name == cls) return name;
    return class_name;
}

// Each link can be empty, so each is tested before use. The label is read from the bindings at
// every call and therefore follows a rebound key.
std::string focus_label() {
    game::Player* p = game::Player::Instance.get();
    if (!p || !p->interactor || !p->interactor->currentInteractable) return "";
    eng::Component* c = p->interactor->currentInteractable.component();
    if (!c) return "";
    return std::string(binding(Action::Interact).key_label) + "  " + equipment_name(c->type_name());
}

} // namespace app::window
