/*
 * Builds the market screen's frame and leaves it inactive: the pages start empty and hidden, and
 * the tabs and close button hold no logic but forward to the binding while it is alive.
 */
#include "content/hud/hud_sections.h"
#include "engine/ui/stack_layer.h"
#include "game/hud/ui_binding.h"

namespace content::hud {

using namespace content::ui;
using game::UIBinding;

void build_market_frame(eng::GameObject& root, UIBinding& ui, GameplaySceneRefs& refs) {
    eng::Ref<UIBinding> binding = &ui;
    auto& market = panel("marketGO", root, {kCenter, {0.f, 0.f}, {1800.f, 1000.f}});
    eng::GameObject& m = market.game_object();
    eng::GameObject& pages = layer("Pages", m);
    refs.market_pages = &pages;
    for (int i = 0; i < 2; ++i) {
        eng::GameObject& page = layer("menu" + std::to_string(i), pages);
        // Appended in tab order, so the page's index in menus equals the i its tab passes to
        // OpenMenu, provided menus was empty before.
        ui.menus.emplace_back(&hidden(page));
        // Places are centres: the tabs sit at x 200 and 530, covering 50..350 and 380..680, a gap
        // of 30 units.
        button("Tab" + std::to_string(i), m, i == 0 ? "Goods" : "Fuel",
               {kTopLeft, {200.f + 330.f * static_cast<float>(i), -70.f}, {300.f, 90.f}},
               on(binding, [i](UIBinding& u) { u.OpenMenu(i); }));
    }
    // Beside the Fuel tab, on its row, pointing back at it (under it, a
    // right arrow would point at the page's title instead).
    ui.handPointTut =
        &label("handPointTut", m, "<-", {kTopLeft, {760.f, -70.f}, {120.f, 90.f}}, 60.f).game_object();
    button("Close", m, "X", {kTopRight, {-70.f, -70.f}, {90.f, 90.f}},
           on(binding, [](UIBinding& u) { u.CloseMarket(); }));
    ui.notEnoughCash =
        &notice("notEnoughCash", m, "Not enough cash", {kBottom, {0.f, 120.f}, {700.f, 90.f}}, 2.f);
    // Shares its spot with notEnoughCash and, as the later sibling, draws over it when both are
    // up.
    ui.fuelFilledAlready = &notice("fuelFilledAlready", m, "This deal does not fit into the storage",
                                   {kBottom, {0.f, 120.f}, {900.f, 90.f}}, 2.f);
    eng::ui::stack_panel(m, eng::ui::Stack::Tool);
    ui.marketGO = &hidden(m);
}

} // namespace content::hud
