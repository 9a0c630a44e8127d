/*
 * Toggles the door and runs the timed key views around it as routines. Unlocking waits in
 * OpenKeyDoor and then calls OpenCloseDoor; closing starts in OpenCloseDoor and continues in
 * closeKeyDoor. Both end in UpdateData, and the controls are hidden while the key view is shown.
 */
#include "game/equipment/door.h"

#include "engine/log.h"
#include "game/equipment/cupboard.h"
#include "game/equipment/fuel_supply_context.h"
#include "game/equipment/reporting_levels.h"

namespace game {

using namespace delivery;

void openCloseDoor::start() {
    anim = get_component<eng::anim::Animator>();
}

bool openCloseDoor::modeCheck() const {
    return !story_mode();
}

void openCloseDoor::trigger(const char* name) {
    if (anim) anim->set_trigger(name);
}

void openCloseDoor::play_door() {
    if (door) door->play();
}

void openCloseDoor::OpenCloseDoor() {
    if (!closeOPen) {
        trigger("open");
        closeOPen = true;
        play_door();
        return;
    }
    trigger("close");
    play_door();
    // The level hears of the closing 6.4 seconds later: 1.3 + 3.7 here, 0.4 at the end of
    // closeKeyDoor and 1 in UpdateData.
    start_routine(closeKeyDoor(1.3f, 3.7f));
    closeOPen = false;
}

eng::Routine openCloseDoor::OpenKeyDoor(float wait) {
    set_active(keyStore, true);
    set_active(hud().controls, false);
    co_await eng::wait_seconds(wait);
    set_active(keyStore, false);
    set_active(hud().controls, true);
    start_routine(UpdateData());
    // This is a toggle, so it opens the door only if closeOPen is still false after the wait. The
    // report started above waits a second and therefore follows the opening.
    OpenCloseDoor();
}

eng::Routine openCloseDoor::closeKeyDoor(float wait, float wait2) {
    co_await eng::wait_seconds(wait);
    set_active(keyStore, true);
    SetKey(false);
    set_active(hud().controls, false);
    co_await eng::wait_seconds(wait2);
    set_active(keyStore, false);
    SetKey(true);
    eng::log::info("I m 1");
    set_active(hud().controls, true);
    co_await eng::wait_seconds(0.4f);
    start_routine(UpdateData());
}

eng::Routine openCloseDoor::UpdateData() {
    co_await eng::wait_seconds(1.f);
    // Asked after the wait, so the answer is the one valid at the moment of reporting.
    if (!reports_steps(*this)) co_return;
    eng::log::info("Data Updated");
    current_level().UpdateData();
}

void openCloseDoor::SetKey(bool value) {
    eng::log::info("I m 3");
    if (!kaybard) return;
    eng::log::info("I m 2");
    if (!story_mode()) set_active(kaybard->key, value);
}

} // namespace game
