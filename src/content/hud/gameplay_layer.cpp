/*
 * Builds the layer shown during play: cash display, fuel gauge, pause button, side task captions
 * and the objective tracker. The helpers attach their widgets to this layer and store pointers in
 * the UIBinding, so hiding ui.gameplay hides them all at once.
 */
#include "content/hud/hud_sections.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/objective_tracker.h"
#include "game/hud/ui_binding.h"

namespace content::hud {

using namespace content::ui;
using game::UIBinding;

namespace {

// The cash display is where the earned-cash badge flies to; its labels are the list currencyTexts.
void build_cash_display(eng::GameObject& gameplay, UIBinding& ui) {
    auto& cash_panel = panel("targetRect", gameplay, {kTopRight, {-220.f, -70.f}, {360.f, 90.f}});
    ui.targetRect = &eng::ui::rect_of(cash_panel.game_object());
    eng::GameObject& cash_labels = layer("currencyTexts", cash_panel.game_object());
    auto& cash = label("CashText", cash_labels, "0", {kCenter, {0.f, 0.f}, {340.f, 80.f}}, 48.f);
    // Adds to the list and does not replace it, so labels already in currencyTexts are kept.
    ui.currencyTexts.push_back(&cash);
}

void build_fuel_gauge(eng::GameObject& gameplay, UIBinding& ui) {
    auto& gauge = panel("FuelGauge", gameplay, {kTopLeft, {260.f, -70.f}, {420.f, 90.f}});
    auto& fill = panel("fuelAmountFill", gauge.game_object(), {kCenter, {0.f, 0.f}, {400.f, 70.f}},
                       {0.2f, 0.75f, 0.3f, 1.f});
    // The gauge is drawn by filling the image sideways, not by resizing it. The text is created
    // after the fill so that it stays readable on top.
    fill.fill_method = eng::ui::FillMethod::Horizontal;
    ui.fuelAmountFill = &fill;
    ui.fuelAmountText =
        &label("fuelAmountText", gauge.game_object(), "", {kCenter, {0.f, 0.f}, {400.f, 70.f}}, 40.f);
}

} // namespace

void build_gameplay_layer(eng::GameObject& root, UIBinding& ui) {
    eng::GameObject& gameplay = layer("gameplay", root);
    ui.gameplay = &gameplay;
    // The pause handler runs long after this function has returned, so it holds this Ref by value
    // and not the local reference ui.
    eng::Ref<UIBinding> binding = &ui;

    build_cash_display(gameplay, ui);
    build_fuel_gauge(gameplay, ui);
    button("PauseButton", gameplay, "II", {kTop, {0.f, -70.f}, {110.f, 90.f}}, on(binding, [](UIBinding& u) {
               u.Pause_Deactive();
               u.PauseScreen();
           }));

    // Captions of the side tasks.
    ui.lightRestoreObject = &hidden(
        label("lightRestoreObject", gameplay, "Restore the lights", {kTop, {0.f, -180.f}, {700.f, 70.f}})
            .game_object());
    // Shares its position with the lights caption; both start hidden, and showing them together
    // would overlap the texts.
    ui.carWashObject = &hidden(
        label("carWashObject", gameplay, "Wash the car", {kTop, {0.f, -180.f}, {700.f, 70.f}}).game_object());
    game::ObjectiveTracker::build(gameplay);
}

} // namespace content::hud
