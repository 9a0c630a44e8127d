/*
 * Builds two HUD panels, both left inactive, and returns pointers into the object tree for callers
 * to show them and write their texts.
 */
#include "content/tanker/filling_panel.h"

#include "content/ui_kit.h"
#include "engine/ui/stack_layer.h"

namespace content {

using namespace content::ui;

FillingPanelParts build_filling_panel(eng::GameObject& hud) {
    auto& panel_img = panel("fillingUI", hud, {kBottom, {0.f, 260.f}, {760.f, 300.f}});
    eng::GameObject& root = panel_img.game_object();
    label("Title", root, "Storage tank", {kTop, {0.f, -45.f}, {700.f, 60.f}}, 40.f);
    auto& counter = label("fillerText", root, "", {kCenter, {0.f, 25.f}, {500.f, 90.f}}, 72.f);
    // The counter is hidden separately, so showing the panel does not show an empty count.
    counter.game_object().set_active(false);
    auto& filling = root.add_component<game::FillingPanel>();
    // The component has to exist before the button, because the click handler captures it; the
    // button is then handed back to it through fillButton.
    eng::Ref<game::FillingPanel> self = &filling;
    auto& fill = button("FillButton", root, "Fill", {kBottom, {0.f, 70.f}, {300.f, 100.f}}, [self] {
        if (self) self->Fill();
    });
    filling.fillButton = &fill;
    eng::ui::stack_panel(root, eng::ui::Stack::Tool);
    root.set_active(false);
    return {&root, &counter};
}

TimerPanelParts build_timer_panel(eng::GameObject& parent) {
    auto& clock = panel("LevelTimer", parent, {kTop, {0.f, -190.f}, {260.f, 90.f}});
    auto& text = label("timeText", clock.game_object(), "00:00", {kCenter, {0.f, 0.f}, {240.f, 80.f}}, 56.f);
    clock.game_object().set_active(false);
    return {&clock.game_object(), &text};
}

} // namespace content
