#include "game/player/player_input.h"

#include "engine/input.h"

namespace game {

void PlayerInput::update() {
    if (controls && !controls->active_in_hierarchy()) {
        look = movement = glm::vec2(0.f);
        return;
    }
    look = {eng::input::get_axis("Mouse X"), eng::input::get_axis("Mouse Y")};
    movement = {eng::input::get_axis_raw("Horizontal"), eng::input::get_axis_raw("Vertical")};
}

void PlayerInput::on_enable() {
    look = movement = glm::vec2(0.f);
}
void PlayerInput::on_disable() {
    look = movement = glm::vec2(0.f);
}

} // namespace game
