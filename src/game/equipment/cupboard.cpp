/*
 * Opens or closes a cupboard from its door's current state, and announces the result of an unlock.
 * Interact starts the door's own routine and, if there is a message, a second one timed to follow
 * it.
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
        door.start_routine(door.OpenKeyDoor(3.4f));
        if (!story_mode()) set_active(key, false);
        if (!openedMessage.empty())
            start_routine([](eng::Ref<Kabard> self) -> eng::Routine {
                // The 3.5 seconds outlast the 3.4-second unlock by 0.1. The cupboard is passed as
                // a weak parameter and checked again, as it may be gone after the wait.
                co_await eng::wait_seconds(3.5f); // the key view, then the door opens
                if (self && self->openCloseDoor && self->openCloseDoor->closeOPen)
                    if (GameManager* gm = GameManager::instance.get(); gm && gm->userInterface)
                        gm->userInterface->ShowMessageWithText(self->openedMessage);
            }(this));
    }
    set_active(hudNav, false);
}

} // namespace game
