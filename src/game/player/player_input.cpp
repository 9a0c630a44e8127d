#include "game/player/player_input.h"

#include "engine/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/stack_layer.h"

namespace game {

void PlayerInput::update() {
    // Hidden controls, a popup or panel open, or a text field taking the keys:
    // the player stands and the view stays put. The keys' state is kept, so a
    // key still held when the panel closes walks on, one let go does not.
    if ((controls && !controls->active_in_hierarchy()) || eng::ui::top_panel() || eng::ui::focused_input()) {
        look = movement = glm::vec2(0.f);
        return;
    }
    look = {eng::input::get_axis("Mouse X"), eng::input::get_axis("Mouse Y")};
    movement = walkingHeld
                   ? glm::vec2(0.f)
                   : glm::vec2(eng::input::get_axis_raw("Horizontal"), eng::input::get_axis_raw("Vertical"));
}

void PlayerInput::on_enable() {
    look = movement = glm::vec2(0.f);
}
void PlayerInput::on_disable() {
    look = movement = glm::vec2(0.f);
}

} // namespace game
