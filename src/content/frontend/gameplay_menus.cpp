/*
 * Builds the menus shown during play as children of the HUD and hands their widgets to the
 * GameplayUIHandler it adds there. The pause buttons are looked up in the HUD, which has to exist
 * already, while the popups are created on the spot. Each popup follows the same path: build a
 * card, put its buttons on it, then store the parts in the matching section of the handler. No
 * click action is attached in this code, so a button that isn't stored in the handler can't be
 * wired by it.
 */
#include "content/frontend/gameplay_menus.h"

#include "content/frontend/menu_kit.h"
#include "content/frontend/panel_animations.h"
#include "content/services.h"
#include "engine/log.h"
#include "game/hud/gameplay_ui_handler.h"
#include "game/hud/ui_binding.h"
#include "game/services/watch_ads_handler.h"

namespace content::frontend {
namespace {
using namespace content::ui;

// Returns null both when the path finds no object and when that object has no button, so renaming
// a HUD child leaves a null field in the handler and raises no error here.
eng::ui::Button* button_at(eng::GameObject& root, std::string_view path) {
    eng::GameObject* o = root.find(path);
    return o ? o->get_component<eng::ui::Button>() : nullptr;
}

} // namespace

// Needs refs.hud and refs.userInterface filled in beforehand. If either is null, it logs and
// returns before the handler is added, leaving the HUD unchanged.
void build_gameplay_menus(GameplaySceneRefs& refs) {
    if (!refs.hud || !refs.userInterface) {
        eng::log::error("Gameplay menus: the scene has no HUD");
        return;
    }
    eng::GameObject& hud = *refs.hud;
    game::UIBinding& ui = *refs.userInterface;
    auto& g = hud.add_component<game::GameplayUIHandler>();

    // Pause: the HUD's pause panel, animated on real time (the game stands still).
    // Settings is the fourth of its evenly spaced buttons, as tall as the others.
    if (eng::GameObject* pause = ui.pausePanel.get()) {
        // Home, Restart and Resume must already exist under the pause panel by these names;
        // Settings is the one created here. With no pause panel, all four buttons and the animator
        // stay unset.
        g.pause.myAnim = &animate_popup(*pause, true);
        g.pause.homeBtn = button_at(*pause, "Home");
        g.pause.restartBtn = button_at(*pause, "Restart");
        g.pause.resumeBtn = button_at(*pause, "Resume");
        g.menuBtns.settingBtn =
            &button("Settings", *pause, "Settings", {kCenter, {0.f, -200.f}, {400.f, 100.f}});
    }
    g.menuBtns.pauseBtn = button_at(hud, "gameplay/PauseButton");

    SettingsPopup settings = settings_popup(hud, true);
    record(g.setting, settings.popup);
    g.setting.soundSlider = settings.sound;
    g.setting.musicSlider = settings.music;
    g.setting.closeBtn = settings.close;
    g.setting.changeAvatar = settings.changeAvatar;
    g.setting.avatars = avatar_sprites();
    g.setting.avatar = settings.avatar;
    g.setting.name = settings.name;

    AvatarPopup avatars = avatar_popup(hud, true);
    record(g.enterNameAndAvatar, avatars);

    {
        Popup p = popup("GameRateUsPopup", hud, {900.f, 450.f}, "Enjoying the station?", true);
        g.rateUs.rateUsBtn = &button("RateUs", *p.card, "Rate us", {kBottom, {-170.f, 70.f}, {300.f, 90.f}});
        g.rateUs.closeBtn = &button("Later", *p.card, "Later", {kBottom, {170.f, 70.f}, {300.f, 90.f}});
        record(g.rateUs, p);
    }
    {
        Popup p = popup("GameWatchAdPopup", hud, {1000.f, 560.f}, "Free cash", true);
        add_watch_ads_offer(*p.card);
        g.watchAds.closeBtn = &button("Close", *p.card, "No thanks", {kBottom, {0.f, 60.f}, {300.f, 80.f}});
        record(g.watchAds, p);
    }
    {
        Popup p = popup("GameAdsNotAvailablePopup", hud, {900.f, 420.f}, "No advertisement", true);
        label("Text", *p.card, "No advertisement is available right now. Try again later.",
              {kCenter, {0.f, 20.f}, {800.f, 140.f}}, 40.f);
        g.adsNotAvailable.closeBtn = &button("OK", *p.card, "OK", {kBottom, {0.f, 70.f}, {300.f, 90.f}});
        record(g.adsNotAvailable, p);
    }
    {
        Popup p = popup("GameNotEnoughCashPopup", hud, {900.f, 420.f}, "Not enough cash", true);
        label("Text", *p.card, "You do not have the cash for this yet. Serve more customers first.",
              {kCenter, {0.f, 20.f}, {800.f, 140.f}}, 40.f);
        // This section gets its root and close button directly instead of through record, so the
        // popup's animator isn't stored here.
        g.notEnoughCash.targetPopup = p.root;
        g.notEnoughCash.closeBtn = &button("OK", *p.card, "OK", {kBottom, {0.f, 70.f}, {300.f, 90.f}});
    }
    {
        Popup p = popup("GameWinPopup", hud, {1000.f, 520.f}, "You made it!", true);
        // The win and lose sections are given just the animator and their buttons; the popup's
        // root isn't stored in them.
        g.gameWin.myAnim = p.anim;
        g.gameWin.homeBtn = &button("Home", *p.card, "Home", {kBottom, {-320.f, 80.f}, {280.f, 90.f}});
        g.gameWin.restartBtn = &button("Restart", *p.card, "Replay", {kBottom, {0.f, 80.f}, {280.f, 90.f}});
        g.gameWin.nextLevel = &button("Next", *p.card, "Next", {kBottom, {320.f, 80.f}, {280.f, 90.f}});
    }
    {
        Popup p = popup("GameLosePopup", hud, {900.f, 480.f}, "Not this time", true);
        g.gameLose.myAnim = p.anim;
        g.gameLose.homeBtn = &button("Home", *p.card, "Home", {kBottom, {-170.f, 80.f}, {280.f, 90.f}});
        g.gameLose.restartBtn =
            &button("Restart", *p.card, "Replay", {kBottom, {170.f, 80.f}, {280.f, 90.f}});
    }
}

} // namespace content::frontend
