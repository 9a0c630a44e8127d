/*
 * Plays the press animation in a routine and switches on the button's camera. Cam and Anim must
 * both be assigned before use, as neither is tested.
 */
#include "game/equipment/push_button.h"

#include "engine/graphics/highlight.h"
#include "engine/world.h"

namespace game {

void PushButton::OnFocus() {
    if (auto* o = get_component<eng::Outline>()) o->set_enabled(true);
}

void PushButton::OnUnFocus() {
    if (auto* o = get_component<eng::Outline>()) o->set_enabled(false);
}

void PushButton::Interact() {
    start_routine(PushButtonAnimation());
    Cam->game_object().set_active(true);
}

eng::Routine PushButton::PushButtonAnimation() {
    // The flag stays set for the 3.1 seconds of the wait and is then cleared for the next press.
    Anim->set_bool("PushButton", true);
    if (!Anim->get_bool("PushButton")) co_return;
    Anim->play("PushButtonAnim");
    co_await eng::wait_seconds(3.1f);
    Anim->set_bool("PushButton", false);
}

} // namespace game
