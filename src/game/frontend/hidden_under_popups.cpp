/*
 * Sets the object's canvas group alpha at each late update from the topmost panel, adding the
 * group first if there is none.
 */
#include "game/frontend/hidden_under_popups.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/stack_layer.h"

namespace game {

void HiddenUnderPopups::late_update() {
    auto* group = get_component<eng::ui::CanvasGroup>();
    if (!group) group = &game_object().add_component<eng::ui::CanvasGroup>();
    const eng::ui::StackLayer* top = eng::ui::top_panel();
    group->alpha = top && top->stack != eng::ui::Stack::Tool ? 0.f : 1.f;
}

} // namespace game
