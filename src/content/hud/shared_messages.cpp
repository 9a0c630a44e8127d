#include "content/hud/hud_sections.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/hud_helpers.h"
#include "game/hud/ui_binding.h"

namespace content::hud {

using namespace content::ui;

namespace {

// The message column: 800..1440 of the 1920-unit width.
constexpr float kToastX = 160.f;
constexpr float kToastWidth = 640.f;
// Messages keep out of the screen's middle third, where the aiming dot and
// the thing aimed at are: the message just below the level clock (the top
// row's middle, down to 235 units from the top), alerts in the lower third.
constexpr float kMessageY = -300.f; // from the top: 245..355 units
constexpr float kAlertY = 300.f;    // from the bottom: 245..355 units

// The earned-cash badge rises here and flies to the cash display. It is in the
// shared layer because a sale is paid while the gameplay layer is hidden
// (the view is on the car): the player sees the badge over the sale.
void build_earned_cash_badge(eng::GameObject& shared, game::UIBinding& ui) {
    auto& badge = panel("earnedCashGO", shared, {kTopRight, {-220.f, -270.f}, {320.f, 150.f}},
                        {0.1f, 0.5f, 0.15f, 0.9f});
    badge.raycast_target = false;
    ui.earnedCashGO = &eng::ui::rect_of(badge.game_object());
    ui.earnedTotalCashText =
        &label("earnedTotalCashText", badge.game_object(), "", {kCenter, {0.f, 25.f}, {300.f, 70.f}}, 52.f);
    ui.earnedTipText =
        &label("earnedTipText", badge.game_object(), "", {kCenter, {0.f, -40.f}, {300.f, 50.f}}, 34.f);
    hidden(badge.game_object());
}

} // namespace

void build_shared_messages(eng::GameObject& root, game::UIBinding& ui) {
    eng::GameObject& shared = layer("shared", root);
    ui.shared = &shared;

    // Messages keep right of the objective panel (top left), left of the
    // cash display and below the level clock; panels and popups draw over
    // them (the stacking rule).
    auto& box = panel("messageBox", shared, {kTop, {kToastX, kMessageY}, {kToastWidth, 110.f}});
    ui.messageText = &label("messageText", box.game_object(), "",
                            {kCenter, {0.f, 0.f}, {kToastWidth - 20.f, 100.f}}, 36.f);
    box.game_object().add_component<game::disableHelper>().disableTime = 2.f;
    ui.messageBox = &hidden(box.game_object());

    auto& alert = panel("product_Alert", shared, {kBottom, {kToastX, kAlertY}, {kToastWidth, 110.f}});
    ui.product_Alert_Text = &label("product_Alert_Text", alert.game_object(), "",
                                   {kCenter, {0.f, 0.f}, {kToastWidth - 20.f, 100.f}}, 36.f);
    alert.game_object().add_component<game::disableHelper>().disableTime = 2.f;
    ui.product_Alert = &hidden(alert.game_object());

    ui.Customer_Coming_Alert = &notice("Customer_Coming_Alert", shared, "A customer is coming",
                                       {kTop, {kToastX, -300.f}, {kToastWidth, 90.f}}, 3.f);
    ui.FuelEmptyStatus = &notice("FuelEmptyStatus", shared, "The fuel storage is empty",
                                 {kBottom, {kToastX, kAlertY - 110.f}, {kToastWidth, 90.f}}, 3.f);
    ui.propsPlaceObject = &hidden(layer("propsPlaceObject", shared));
    build_earned_cash_badge(shared, ui);
}

} // namespace content::hud
