#include "content/tanker/filling_panel.h"

#include "content/ui_kit.h"
#include "engine/log.h"
#include "engine/ui/stack_layer.h"
#include "game/equipment/gas_station.h"
#include "game/gameplay/game_manager.h"
#include "game/levels/level_01_fuel_purchase.h"
#include "game/levels/level_06_timed_refuelling.h"
#include "game/levels/level_03_restocking.h"

namespace content {

using namespace content::ui;

bool start_filling(game::ILevels& level) {
    if (auto* l = dynamic_cast<game::Level_12*>(&level)) {
        l->StartFilling();
    } else if (auto* r = dynamic_cast<game::Refuel_Level*>(&level)) {
        r->StartFilling();
    } else if (auto* m = dynamic_cast<game::MultipleFuel*>(&level)) {
        m->StartFilling();
    } else if (game::GasStation* station = game::GasStation::instance.get()) {
        // A level without a counted refill of its own (a deal bought at the
        // computer to refill a storage run low): the delivery is poured in
        // at once and the tanker goes on.
        station->Filled();
    } else {
        eng::log::error("FillingPanel: this level has no storage refill");
        return false;
    }
    return true;
}

void FillingPanel::on_enable() {
    if (fillButton) fillButton->game_object().set_active(true);
}

void FillingPanel::Fill() {
    // One counted fill per delivery: the button goes until the panel shows again.
    if (fillButton) fillButton->game_object().set_active(false);
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm || !gm->currentLevel) {
        eng::log::error("FillingPanel: no level is playing");
        return;
    }
    start_filling(*gm->currentLevel);
}

FillingPanelParts build_filling_panel(eng::GameObject& hud) {
    auto& panel_img = panel("fillingUI", hud, {kBottom, {0.f, 260.f}, {760.f, 300.f}});
    eng::GameObject& root = panel_img.game_object();
    label("Title", root, "Storage tank", {kTop, {0.f, -45.f}, {700.f, 60.f}}, 40.f);
    auto& counter = label("fillerText", root, "", {kCenter, {0.f, 25.f}, {500.f, 90.f}}, 72.f);
    counter.game_object().set_active(false);
    auto& filling = root.add_component<FillingPanel>();
    eng::Ref<FillingPanel> self = &filling;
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
