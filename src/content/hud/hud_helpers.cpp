/*
 * Builds self-hiding message boxes, and switches HUD objects off in a form that lets a builder
 * store the result's address in one expression.
 */
#include "content/hud/hud_sections.h"

#include "game/hud/hud_helpers.h"

namespace content::hud {

using namespace content::ui;

eng::GameObject& hidden(eng::GameObject& obj) {
    obj.set_active(false);
    return obj;
}

eng::GameObject& notice(std::string name, eng::GameObject& parent, std::string text, Place at,
                        float seconds) {
    auto& box = panel(std::move(name), parent, at);
    // The label keeps a 10 unit margin on each side: a 700 x 90 box gets a 680 x 70 label.
    label("Text", box.game_object(), std::move(text), {kCenter, {0.f, 0.f}, at.size - glm::vec2(20.f)}, 36.f);
    box.game_object().add_component<game::disableHelper>().disableTime = seconds;
    return hidden(box.game_object());
}

} // namespace content::hud
