#include "content/hud/hud_sections.h"
#include "engine/ui/stack_layer.h"
#include "game/hud/hud_helpers.h"
#include "game/hud/ui_binding.h"

namespace content::hud {

using namespace content::ui;
using game::UIBinding;

namespace {

// A result or pause panel takes every touch on the screen, so nothing behind
// it (the pause button, the controls) can be used while it is up.
void block_touches_behind(eng::GameObject& panel_object) {
    // Callers add the blocker after the buttons, so it has to be moved to index 0: children draw
    // in order, and as the last child it would lie over the buttons and take their touches too. It
    // has zero alpha, so it is not seen, and its 7680 x 4320 size reaches far beyond the panel it
    // is centred on.
    panel("TouchBlocker", panel_object, {kCenter, {0.f, 0.f}, {7680.f, 4320.f}}, glm::vec4(0.f))
        .game_object()
        .set_sibling_index(0);
}

void build_level_completed(eng::GameObject& root, UIBinding& ui) {
    eng::Ref<UIBinding> hud = &ui;
    eng::GameObject& d = panel("levelCompleted", root, {kCenter, {0.f, 0.f}, {1100.f, 700.f}}).game_object();
    label("Title", d, "Level completed!", {kTop, {0.f, -90.f}, {1000.f, 100.f}}, 64.f);
    label("RewardCaption", d, "Reward (cash)", {kCenter, {0.f, 165.f}, {600.f, 50.f}}, 34.f);
    ui.level_Complete_Cash =
        &label("level_Complete_Cash", d, "0", {kCenter, {0.f, 90.f}, {600.f, 90.f}}, 56.f);
    // Its words name the cash it adds once the level's reward is known.
    auto& twice = button("DoubleReward", d, "Watch ad: more cash", {kCenter, {0.f, -40.f}, {560.f, 100.f}},
                         on(hud, [](UIBinding& u) { u.CallCash(); }));
    ui.doubleRewardText = twice.game_object().get_component_in_children<eng::ui::Text>(true);
    button("Home", d, "Home", {kBottom, {-330.f, 90.f}, {280.f, 100.f}},
           on(hud, [](UIBinding& u) { u.Home(); }));
    button("Restart", d, "Restart", {kBottom, {0.f, 90.f}, {280.f, 100.f}},
           on(hud, [](UIBinding& u) { u.Restart(); }));
    button("Next", d, "Next", {kBottom, {330.f, 90.f}, {280.f, 100.f}},
           on(hud, [](UIBinding& u) { u.NextLevel(); }));
    // After the last level: the game is finished, and what is left to do.
    ui.gameFinished = &hidden(label("GameFinished", d,
                                    "That was the last level: you have finished the game! Replay any level "
                                    "from the level list, or spin the wheel in the main menu.",
                                    {kCenter, {0.f, -150.f}, {1000.f, 110.f}}, 30.f)
                                  .game_object());
    block_touches_behind(d);
    eng::ui::stack_panel(d, eng::ui::Stack::Result);
    d.add_component<game::PopUp>();
    ui.levelCompleted = &hidden(d);
}

void build_level_failed(eng::GameObject& root, UIBinding& ui) {
    eng::Ref<UIBinding> hud = &ui;
    eng::GameObject& f = panel("FailedLevel", root, {kCenter, {0.f, 0.f}, {1100.f, 600.f}}).game_object();
    label("Title", f, "Level failed", {kTop, {0.f, -100.f}, {1000.f, 100.f}}, 64.f);
    // Room for a reason of two lines and the count under it, in full.
    ui.failedReason = &label("Reason", f, "", {kCenter, {0.f, 20.f}, {1000.f, 180.f}}, 36.f);
    button("Home", f, "Home", {kBottom, {-180.f, 100.f}, {300.f, 100.f}},
           on(hud, [](UIBinding& u) { u.Home(); }));
    // Named apart from the pause panel's Restart: Enter plays the level again
    // here (as it goes on to the next level on the completed panel), never from a pause.
    button("Retry", f, "Restart", {kBottom, {180.f, 100.f}, {300.f, 100.f}},
           on(hud, [](UIBinding& u) { u.Restart(); }));
    block_touches_behind(f);
    eng::ui::stack_panel(f, eng::ui::Stack::Result);
    f.add_component<game::PopUp>();
    ui.FailedLevel = &hidden(f);
}

void build_pause_panel(eng::GameObject& root, UIBinding& ui) {
    eng::Ref<UIBinding> hud = &ui;
    eng::GameObject& p = panel("pausePanel", root, {kCenter, {0.f, 0.f}, {900.f, 720.f}}).game_object();
    label("Title", p, "Paused", {kTop, {0.f, -70.f}, {800.f, 100.f}}, 64.f);
    auto& resume =
        button("Resume", p, "Resume", {kCenter, {0.f, 160.f}, {400.f, 100.f}}, on(hud, [](UIBinding& u) {
                   u.ResumeScreen();
                   u.Pause_Active();
               }));
    button("Restart", p, "Restart", {kCenter, {0.f, 40.f}, {400.f, 100.f}},
           on(hud, [](UIBinding& u) { u.Restart(); }));
    button("Home", p, "Home", {kCenter, {0.f, -80.f}, {400.f, 100.f}},
           on(hud, [](UIBinding& u) { u.Home(); }));
    block_touches_behind(p);
    // The game stands still behind a dim: the panel reads as the one thing in play.
    if (auto* blocker = p.find("TouchBlocker"))
        if (auto* img = blocker->get_component<eng::ui::Image>()) img->color = {0.f, 0.f, 0.f, 0.45f};
    eng::ui::stack_panel(p, eng::ui::Stack::Popup, &resume);
    ui.pausePanel = &hidden(p);
}

void build_cash_reward_popup(eng::GameObject& root, UIBinding& ui) {
    eng::GameObject& r = panel("cashRewardPopUp", root, {kCenter, {0.f, 0.f}, {800.f, 450.f}}).game_object();
    label("Title", r, "Reward", {kTop, {0.f, -70.f}, {700.f, 90.f}}, 56.f);
    ui.cashReward = &label("cashReward", r, "0", {kCenter, {0.f, 10.f}, {600.f, 90.f}}, 60.f);
    eng::Ref<eng::GameObject> reward_obj = &r;
    button("OK", r, "OK", {kBottom, {0.f, 80.f}, {260.f, 100.f}}, [reward_obj] {
        if (reward_obj) reward_obj->set_active(false);
    });
    block_touches_behind(r);
    eng::ui::stack_panel(r, eng::ui::Stack::Popup);
    r.add_component<game::PopUp>();
    ui.cashRewardPopUp = &hidden(r);
}

void build_rate_us_popup(eng::GameObject& root, UIBinding& ui) {
    eng::Ref<UIBinding> hud = &ui;
    eng::GameObject& ru = panel("rateUsPopUp", root, {kCenter, {0.f, 0.f}, {900.f, 450.f}}).game_object();
    label("Title", ru, "Enjoying the station? Rate us!", {kTop, {0.f, -90.f}, {850.f, 100.f}}, 48.f);
    eng::Ref<eng::GameObject> rate_obj = &ru;
    button("RateUs", ru, "Rate us", {kBottom, {-170.f, 90.f}, {300.f, 100.f}}, [hud, rate_obj] {
        if (hud) hud->Rate_Us_URL();
        if (rate_obj) rate_obj->set_active(false);
    });
    button("Later", ru, "Later", {kBottom, {170.f, 90.f}, {300.f, 100.f}}, [rate_obj] {
        if (rate_obj) rate_obj->set_active(false);
    });
    // Over the result panel: nothing behind it is half-covered and still tappable.
    block_touches_behind(ru);
    eng::ui::stack_panel(ru, eng::ui::Stack::Popup);
    ru.add_component<game::PopUp>();
    ui.rateUsPopUp = &hidden(ru);
}

} // namespace

// The result panel's double reward is offered once per showing of the panel:
// the reward paid (its popup opens over the panel), the offer goes until the
// panel shows again.
void offer_double_reward_once(UIBinding& ui) {
    if (!ui.levelCompleted || !ui.cashRewardPopUp) return;
    eng::GameObject* offer = ui.levelCompleted->find("DoubleReward");
    if (!offer) return;
    eng::Ref<eng::GameObject> offer_ref = offer, result = ui.levelCompleted.get();
    ui.levelCompleted->add_component<game::EnableDisableHelper>().onEnable.add_listener([offer_ref] {
        if (offer_ref) offer_ref->set_active(true);
    });
    ui.cashRewardPopUp->add_component<game::EnableDisableHelper>().onEnable.add_listener([offer_ref, result] {
        if (offer_ref && result && result->active_in_hierarchy()) offer_ref->set_active(false);
    });
}

void build_result_panels(eng::GameObject& root, UIBinding& ui) {
    build_level_completed(root, ui);
    build_level_failed(root, ui);
    build_pause_panel(root, ui);
    build_cash_reward_popup(root, ui);
    build_rate_us_popup(root, ui);
    offer_double_reward_once(ui);
}

} // namespace content::hud
