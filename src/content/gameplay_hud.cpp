#include "content/gameplay_hud.h"

#include "content/frontend/gameplay_menus.h"
#include "content/ui_kit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_controls.h"
#include "game/hud/hud_helpers.h"
#include "game/hud/ui_binding.h"

namespace content {
namespace {
using namespace content::ui;
using game::UIBinding;

template <class F> std::function<void()> on(eng::Ref<UIBinding> hud, F f) {
    return [hud, f] {
        if (hud) f(*hud);
    };
}

eng::GameObject& hidden(eng::GameObject& obj) {
    obj.set_active(false);
    return obj;
}

// A notice that hides itself after a while.
eng::GameObject& notice(std::string name, eng::GameObject& parent, std::string text, Place at,
                        float seconds) {
    auto& box = panel(std::move(name), parent, at);
    label("Text", box.game_object(), std::move(text), {kCenter, {0.f, 0.f}, at.size - glm::vec2(20.f)}, 36.f);
    box.game_object().add_component<game::disableHelper>().disableTime = seconds;
    return hidden(box.game_object());
}

} // namespace

const std::vector<int>& level_cash() {
    static const std::vector<int> cash{0, 100, 150, 200, 250, 300, 350, 400, 450, 500, 600, 700, 800};
    return cash;
}

void build_gameplay_hud(eng::Scene& scene, GameplaySceneRefs& refs) {
    eng::GameObject& root = scene.create("HUD");
    eng::ui::rect_of(root);
    root.add_component<eng::ui::Canvas>();
    auto& ui = root.add_component<UIBinding>();
    eng::Ref<UIBinding> hud = &ui;
    refs.hud = &root;
    refs.userInterface = &ui;

    ui.earnedAnimationSpeed = 0.5f;
    ui.waitInterval = 1.f;
    ui.levelCash = level_cash();

    // ---- on-screen controls
    eng::GameObject& controls = layer("controls", root);
    ui.controls = &controls;
    {
        auto& look = layer("LookPad", controls).add_component<eng::ui::TouchPad>();
        (void)look;
        auto& stick_bg =
            panel("Joystick", controls, {kBottomLeft, {260.f, 260.f}, {320.f, 320.f}}, {1, 1, 1, 0.25f});
        auto& stick = stick_bg.game_object().add_component<eng::ui::Joystick>();
        stick.radius = 160.f;
        auto& knob =
            panel("Knob", stick_bg.game_object(), {kCenter, {0.f, 0.f}, {120.f, 120.f}}, {1, 1, 1, 0.6f});
        knob.raycast_target = false;
        stick.handle = &eng::ui::rect_of(knob.game_object());
        auto& interact =
            button("interactButton", controls, "Use", {kBottomRight, {-220.f, 240.f}, {220.f, 220.f}});
        ui.interactButton = &interact.game_object();
        refs.interact_button = &interact;
        ui.lightRestoreButton = &hidden(
            button("lightRestoreButton", controls, "Restore", {kBottomRight, {-220.f, 240.f}, {220.f, 220.f}})
                .game_object());
        ui.gunShotButton =
            &hidden(button("gunShotButton", controls, "Fire", {kBottomRight, {-480.f, 240.f}, {200.f, 200.f}})
                        .game_object());
    }

    // ---- gameplay layer: cash, fuel gauge, pause, the earned-cash badge
    eng::GameObject& gameplay = layer("gameplay", root);
    ui.gameplay = &gameplay;
    {
        // The cash display is where the badge flies to; its labels are the list currencyTexts.
        auto& cash_panel = panel("targetRect", gameplay, {kTopRight, {-220.f, -70.f}, {360.f, 90.f}});
        ui.targetRect = &eng::ui::rect_of(cash_panel.game_object());
        eng::GameObject& cash_labels = layer("currencyTexts", cash_panel.game_object());
        auto& cash = label("CashText", cash_labels, "0", {kCenter, {0.f, 0.f}, {340.f, 80.f}}, 48.f);
        ui.currencyTexts.push_back(&cash);

        auto& gauge = panel("FuelGauge", gameplay, {kTopLeft, {260.f, -70.f}, {420.f, 90.f}});
        auto& fill = panel("fuelAmountFill", gauge.game_object(), {kCenter, {0.f, 0.f}, {400.f, 70.f}},
                           {0.2f, 0.75f, 0.3f, 1.f});
        fill.fill_method = eng::ui::FillMethod::Horizontal;
        ui.fuelAmountFill = &fill;
        ui.fuelAmountText =
            &label("fuelAmountText", gauge.game_object(), "", {kCenter, {0.f, 0.f}, {400.f, 70.f}}, 40.f);

        button("PauseButton", gameplay, "II", {kTop, {0.f, -70.f}, {110.f, 90.f}}, on(hud, [](UIBinding& u) {
                   u.Pause_Deactive();
                   u.PauseScreen();
               }));

        auto& badge = panel("earnedCashGO", gameplay, {kTopRight, {-220.f, -300.f}, {320.f, 150.f}},
                            {0.1f, 0.5f, 0.15f, 0.9f});
        badge.raycast_target = false;
        ui.earnedCashGO = &eng::ui::rect_of(badge.game_object());
        ui.earnedTotalCashText = &label("earnedTotalCashText", badge.game_object(), "",
                                        {kCenter, {0.f, 25.f}, {300.f, 70.f}}, 52.f);
        ui.earnedTipText =
            &label("earnedTipText", badge.game_object(), "", {kCenter, {0.f, -40.f}, {300.f, 50.f}}, 34.f);
        hidden(badge.game_object());

        ui.lightRestoreObject = &hidden(
            label("lightRestoreObject", gameplay, "Restore the lights", {kTop, {0.f, -180.f}, {700.f, 70.f}})
                .game_object());
        ui.carWashObject =
            &hidden(label("carWashObject", gameplay, "Wash the car", {kTop, {0.f, -180.f}, {700.f, 70.f}})
                        .game_object());
    }

    // ---- shared layer: messages and alerts
    eng::GameObject& shared = layer("shared", root);
    ui.shared = &shared;
    {
        auto& box = panel("messageBox", shared, {kCenter, {0.f, 260.f}, {900.f, 120.f}});
        ui.messageText =
            &label("messageText", box.game_object(), "", {kCenter, {0.f, 0.f}, {880.f, 100.f}}, 40.f);
        box.game_object().add_component<game::disableHelper>().disableTime = 2.f;
        ui.messageBox = &hidden(box.game_object());

        auto& alert = panel("product_Alert", shared, {kCenter, {0.f, 140.f}, {900.f, 120.f}});
        ui.product_Alert_Text = &label("product_Alert_Text", alert.game_object(), "",
                                       {kCenter, {0.f, 0.f}, {880.f, 100.f}}, 40.f);
        alert.game_object().add_component<game::disableHelper>().disableTime = 2.f;
        ui.product_Alert = &hidden(alert.game_object());

        ui.Customer_Coming_Alert = &notice("Customer_Coming_Alert", shared, "A customer is coming",
                                           {kTop, {0.f, -260.f}, {700.f, 90.f}}, 3.f);
        ui.FuelEmptyStatus = &notice("FuelEmptyStatus", shared, "The fuel storage is empty",
                                     {kTop, {0.f, -360.f}, {700.f, 90.f}}, 3.f);
        ui.propsPlaceObject = &hidden(layer("propsPlaceObject", shared));
    }

    // ---- objective pop-ups (the first label is the objective text)
    {
        auto& popup = panel("objectivesPopUp", root, {kCenter, {0.f, 0.f}, {1100.f, 520.f}});
        auto& text = label("Text", popup.game_object(), "", {kCenter, {0.f, 60.f}, {1000.f, 320.f}}, 44.f);
        auto& ok = button("OK", popup.game_object(), "OK", {kBottom, {0.f, 80.f}, {260.f, 100.f}});
        popup.game_object().add_component<game::PopUp>();
        ui.objectivesPopUp = &hidden(popup.game_object());
        refs.objective_ok = &ok;
        refs.objective_text = &text;

        auto& ad_popup = panel("AdWatch_ObjectivePopUp", root, {kCenter, {0.f, 0.f}, {1100.f, 520.f}});
        label("Text", ad_popup.game_object(), "", {kCenter, {0.f, 60.f}, {1000.f, 320.f}}, 44.f);
        button("OK", ad_popup.game_object(), "OK", {kBottom, {-170.f, 80.f}, {260.f, 100.f}});
        button("WatchAd", ad_popup.game_object(), "Watch ad", {kBottom, {170.f, 80.f}, {300.f, 100.f}});
        ad_popup.game_object().add_component<game::PopUp>();
        ui.AdWatch_ObjectivePopUp = &hidden(ad_popup.game_object());
    }

    // ---- the market screen (its pages and controller come with the market)
    {
        auto& market = panel("marketGO", root, {kCenter, {0.f, 0.f}, {1800.f, 1000.f}});
        eng::GameObject& m = market.game_object();
        eng::GameObject& pages = layer("Pages", m);
        refs.market_pages = &pages;
        for (int i = 0; i < 2; ++i) {
            eng::GameObject& page = layer("menu" + std::to_string(i), pages);
            ui.menus.emplace_back(&hidden(page));
            button("Tab" + std::to_string(i), m, i == 0 ? "Goods" : "Fuel",
                   {kTopLeft, {200.f + 330.f * static_cast<float>(i), -70.f}, {300.f, 90.f}},
                   on(hud, [i](UIBinding& u) { u.OpenMenu(i); }));
        }
        ui.handPointTut =
            &label("handPointTut", m, "->", {kTopLeft, {530.f, -170.f}, {120.f, 90.f}}, 60.f).game_object();
        button("Close", m, "X", {kTopRight, {-70.f, -70.f}, {90.f, 90.f}},
               on(hud, [](UIBinding& u) { u.CloseMarket(); }));
        ui.notEnoughCash =
            &notice("notEnoughCash", m, "Not enough cash", {kBottom, {0.f, 120.f}, {700.f, 90.f}}, 2.f);
        ui.fuelFilledAlready = &notice("fuelFilledAlready", m, "This deal does not fit into the storage",
                                       {kBottom, {0.f, 120.f}, {900.f, 90.f}}, 2.f);
        ui.marketGO = &hidden(m);
    }

    // ---- result panels and popups
    // A result or pause panel takes every touch on the screen, so nothing
    // behind it (the pause button, the controls) can be used while it is up.
    auto block_touches_behind = [](eng::GameObject& panel_object) {
        panel("TouchBlocker", panel_object, {kCenter, {0.f, 0.f}, {7680.f, 4320.f}}, glm::vec4(0.f))
            .game_object()
            .set_sibling_index(0);
    };
    {
        auto& done = panel("levelCompleted", root, {kCenter, {0.f, 0.f}, {1100.f, 700.f}});
        eng::GameObject& d = done.game_object();
        label("Title", d, "Level completed!", {kTop, {0.f, -90.f}, {1000.f, 100.f}}, 64.f);
        ui.level_Complete_Cash =
            &label("level_Complete_Cash", d, "0", {kCenter, {0.f, 90.f}, {600.f, 90.f}}, 56.f);
        button("DoubleReward", d, "Watch ad: reward x2", {kCenter, {0.f, -40.f}, {560.f, 100.f}},
               on(hud, [](UIBinding& u) { u.CallCash(); }));
        button("Home", d, "Home", {kBottom, {-330.f, 90.f}, {280.f, 100.f}},
               on(hud, [](UIBinding& u) { u.Home(); }));
        button("Restart", d, "Restart", {kBottom, {0.f, 90.f}, {280.f, 100.f}},
               on(hud, [](UIBinding& u) { u.Restart(); }));
        button("Next", d, "Next", {kBottom, {330.f, 90.f}, {280.f, 100.f}},
               on(hud, [](UIBinding& u) { u.NextLevel(); }));
        block_touches_behind(d);
        d.add_component<game::PopUp>();
        ui.levelCompleted = &hidden(d);

        auto& failed = panel("FailedLevel", root, {kCenter, {0.f, 0.f}, {1100.f, 600.f}});
        eng::GameObject& f = failed.game_object();
        label("Title", f, "Level failed", {kTop, {0.f, -100.f}, {1000.f, 100.f}}, 64.f);
        button("Home", f, "Home", {kBottom, {-180.f, 100.f}, {300.f, 100.f}},
               on(hud, [](UIBinding& u) { u.Home(); }));
        button("Restart", f, "Restart", {kBottom, {180.f, 100.f}, {300.f, 100.f}},
               on(hud, [](UIBinding& u) { u.Restart(); }));
        block_touches_behind(f);
        f.add_component<game::PopUp>();
        ui.FailedLevel = &hidden(f);

        auto& pause = panel("pausePanel", root, {kCenter, {0.f, 0.f}, {900.f, 700.f}});
        eng::GameObject& p = pause.game_object();
        label("Title", p, "Paused", {kTop, {0.f, -90.f}, {800.f, 100.f}}, 64.f);
        button("Resume", p, "Resume", {kCenter, {0.f, 60.f}, {400.f, 100.f}}, on(hud, [](UIBinding& u) {
                   u.ResumeScreen();
                   u.Pause_Active();
               }));
        button("Restart", p, "Restart", {kCenter, {0.f, -70.f}, {400.f, 100.f}},
               on(hud, [](UIBinding& u) { u.Restart(); }));
        button("Home", p, "Home", {kCenter, {0.f, -200.f}, {400.f, 100.f}},
               on(hud, [](UIBinding& u) { u.Home(); }));
        block_touches_behind(p);
        ui.pausePanel = &hidden(p);

        auto& reward = panel("cashRewardPopUp", root, {kCenter, {0.f, 0.f}, {800.f, 450.f}});
        eng::GameObject& r = reward.game_object();
        label("Title", r, "Reward", {kTop, {0.f, -70.f}, {700.f, 90.f}}, 56.f);
        ui.cashReward = &label("cashReward", r, "0", {kCenter, {0.f, 10.f}, {600.f, 90.f}}, 60.f);
        eng::Ref<eng::GameObject> reward_obj = &r;
        button("OK", r, "OK", {kBottom, {0.f, 80.f}, {260.f, 100.f}}, [reward_obj] {
            if (reward_obj) reward_obj->set_active(false);
        });
        r.add_component<game::PopUp>();
        ui.cashRewardPopUp = &hidden(r);

        auto& rate = panel("rateUsPopUp", root, {kCenter, {0.f, 0.f}, {900.f, 450.f}});
        eng::GameObject& ru = rate.game_object();
        label("Title", ru, "Enjoying the station? Rate us!", {kTop, {0.f, -90.f}, {850.f, 100.f}}, 48.f);
        eng::Ref<eng::GameObject> rate_obj = &ru;
        button("RateUs", ru, "Rate us", {kBottom, {-170.f, 90.f}, {300.f, 100.f}}, [hud, rate_obj] {
            if (hud) hud->Rate_Us_URL();
            if (rate_obj) rate_obj->set_active(false);
        });
        button("Later", ru, "Later", {kBottom, {170.f, 90.f}, {300.f, 100.f}}, [rate_obj] {
            if (rate_obj) rate_obj->set_active(false);
        });
        ru.add_component<game::PopUp>();
        ui.rateUsPopUp = &hidden(ru);
    }

    frontend::build_gameplay_menus(refs);
}

} // namespace content
