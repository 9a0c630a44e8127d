/*
 * Chooses the box's place again each frame without remembering the last one, so the box returns by
 * itself once no panel is open.
 */
#include "game/frontend/clear_of_panels.h"

namespace game {

bool ClearOfPanels::any_panel_open() const {
    for (const auto& p : panels)
        if (p && p->active_in_hierarchy()) return true;
    return false;
}

void ClearOfPanels::late_update() {
    const Place& at = any_panel_open() ? aside : normal;
    auto& box = eng::ui::rect_of(game_object());
    box.set_anchor(at.anchor);
    box.anchored_position = at.position;
    box.size_delta = at.size;
    for (auto& child : game_object().children()) {
        auto& text = eng::ui::rect_of(*child);
        // With the default width of 100 and margin of 40 this gives 60.
        text.size_delta.x = at.size.x - textMargin;
    }
}

} // namespace game
