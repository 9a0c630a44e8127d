/*
 * Switches the outline with focus and turns each use into a door action chosen by the door's
 * closeOPen flag.
 */
#include "game/equipment/cupboard.h"

#include "game/equipment/door.h"
#include "game/equipment/fuel_supply_context.h"

namespace game {

using namespace delivery;

bool Kabard::currentModeDefine() const {
    return !story_mode();
}

void Kabard::OnFocus() {
    if (outline) outline->set_enabled(true);
}

void Kabard::OnUnFocus() {
    if (outline) outline->set_enabled(false);
}

void Kabard::Interact() {
    game::openCloseDoor& door = *openCloseDoor;
    if (door.closeOPen) {
        door.OpenCloseDoor();
    } else {
        // The routine opens the door only at its end, so closeOPen stays false for those 3.4
        // seconds.
        door.start_routine(door.OpenKeyDoor(3.4f));
        if (!story_mode()) set_active(key, false);
    }
    set_active(hudNav, false);
}

} // namespace game
