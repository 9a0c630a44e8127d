#include "content/hud/hud_sections.h"
#include "engine/ui/stack_layer.h"
#include "game/hud/hud_helpers.h"
#include "game/hud/ui_binding.h"

namespace content::hud {

using namespace content::ui;

// The first label of a pop-up is its objective text.
void build_objective_popups(eng::GameObject& root, game::UIBinding& ui, GameplaySceneRefs& refs) {
    auto& popup = panel("objectivesPopUp", root, {kCenter, {0.f, 0.f}, {1100.f, 520.f}});
    auto& text = label("Text", popup.game_object(), "", {kCenter, {0.f, 60.f}, {1000.f, 320.f}}, 44.f);
    auto& ok = button("OK", popup.game_object(), "OK", {kBottom, {0.f, 80.f}, {260.f, 100.f}});
    // A step's objective is over when the level ends.
    eng::ui::stack_panel(popup.game_object(), eng::ui::Stack::Popup, &ok).closes_with_result = true;
    popup.game_object().add_component<game::PopUp>();
    ui.objectivesPopUp = &hidden(popup.game_object());
    refs.objective_ok = &ok;
    refs.objective_text = &text;

    // Below the objective tracker, so its request line ("Wants: ...") stays readable.
    auto& ad_popup = panel("AdWatch_ObjectivePopUp", root, {kCenter, {0.f, -100.f}, {1100.f, 520.f}});
    label("Text", ad_popup.game_object(), "", {kCenter, {0.f, 60.f}, {1000.f, 320.f}}, 44.f);
    // Enter picks the advertisement (the default), Escape the costly refusal, as
    // the other pop-ups' OK and close; their badges say so.
    refs.missing_product_refuse =
        &button("Refuse", ad_popup.game_object(), "Refuse", {kBottom, {-250.f, 80.f}, {340.f, 100.f}});
    refs.missing_product_get =
        &button("WatchAd", ad_popup.game_object(), "Watch ad", {kBottom, {200.f, 80.f}, {520.f, 100.f}});
    auto& ad_layer =
        eng::ui::stack_panel(ad_popup.game_object(), eng::ui::Stack::Popup, refs.missing_product_refuse);
    ad_layer.confirm = refs.missing_product_get;
    ad_layer.closes_with_result = true;
    ad_popup.game_object().add_component<game::PopUp>();
    ui.AdWatch_ObjectivePopUp = &hidden(ad_popup.game_object());
}

} // namespace content::hud
