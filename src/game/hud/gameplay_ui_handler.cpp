/*
 * Runs the popups of the gameplay scene as coroutines: a button press starts a Handle routine,
 * which plays the open or close animation and, for the win and lose popups, then loads a scene. On
 * start, opening() restores the saved name and avatar, wires the name-and-avatar popup and waits
 * until it is hidden; only then does it set the sliders and wire the other buttons. Name, avatar
 * and level number are written to the preferences.
 */
#include "game/hud/gameplay_ui_handler.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/audio/sound_manager.h"
#include "game/core/cash_math.h"
#include "game/frontend/popup_animation.h"
#include "game/hud/hud_hooks.h"
#include "game/services/ads_handler.h"
#include "game/services/watch_ads_handler.h"

namespace game {
namespace {

// An empty button reference is skipped, so a scene may leave a button out. Listeners are added,
// not replaced: wiring a button twice would run its action twice.
void wire(const BtnRef& button, std::function<void()> action) {
    if (button) button->on_click.add_listener(std::move(action));
}

void set_active(const ObjRef& obj, bool active) {
    if (obj) obj->set_active(active);
}

} // namespace

void GameplayUIHandler::awake() {
    Instance = this;
    // The callback is static and can outlive this handler, so it captures nothing and looks up
    // Instance on each call; with no handler it does nothing.
    AdsHandler::GameplayAdsNotAvailablePopup = [](bool show) {
        if (GameplayUIHandler* g = Instance.get()) g->start_routine(g->HandleAdsNotAvailablePopup(show));
    };
}

void GameplayUIHandler::on_destroy() {
    // When a later handler has already taken over Instance and the callback, an earlier one being
    // destroyed must leave that callback in place.
    if (Instance.get() == this) AdsHandler::GameplayAdsNotAvailablePopup = nullptr;
}

void GameplayUIHandler::start() {
    start_routine(opening());
}

void GameplayUIHandler::run(eng::Routine r) {
    start_routine(std::move(r));
}

void GameplayUIHandler::PlayButtonSound() {
    game::PlayButtonSound();
}

eng::Routine GameplayUIHandler::opening() {
    auto& prefs = eng::Prefs::get();
    SelectAvatar(prefs.get_int("PlayerAvatarNum", 0));
    auto& popup = enterNameAndAvatar;
    wire(popup.continueBtn, [this] {
        eng::Prefs::get().set_string("IsRegistered", "true");
        run(HandleAvatarPopup(false));
    });
    if (popup.field)
        popup.field->on_end_edit.add_listener([this](const std::string& text) {
            eng::log::info("End Edit");
            eng::Prefs::get().set_string("UserName", text);
            if (setting.name) setting.name->text = eng::Prefs::get().get_string("UserName", "");
        });
    for (const BtnRef& b : popup.selectBtns)
        if (b) {
            eng::ui::Button* button = b.get();
            // The avatar number is the button's position among its siblings, so the order of the
            // buttons in the scene must match the order of the icons and avatars.
            wire(b, [this, button] { SelectAvatar(button->game_object().sibling_index()); });
        }
    const std::string name = prefs.get_string("UserName", "");
    if (!name.empty()) {
        if (popup.field) popup.field->set_text_without_notify(name);
        if (setting.name) setting.name->text = name;
    }
    const int avatar = prefs.get_int("PlayerAvatarNum", 0);
    if (avatar >= 0 && avatar < static_cast<int>(popup.selectIcons.size()))
        set_active(popup.selectIcons[static_cast<size_t>(avatar)], true);

    eng::GameObject* root = popup.targetPopup.get();
    // With no popup assigned, or one that is hidden from the start, the wait ends at once and the
    // buttons below are still wired.
    co_await eng::wait_until([root] { return !root || !root->active_in_hierarchy(); });

    if (setting.musicSlider) {
        // Shows the saved level, or 1 when none is saved. This is done without notifying and
        // before the listener is added, so restoring the value does not count as a change by the
        // player.
        setting.musicSlider->set_value_without_notify(eng::Prefs::get().get_float("MusicLevel", 1.f));
        setting.musicSlider->on_value_changed.add_listener([](float v) {
            if (SoundManager* s = SoundManager::instance.get()) s->SetMusicLevel(v);
        });
    }
    if (setting.soundSlider) {
        setting.soundSlider->set_value_without_notify(eng::Prefs::get().get_float("SoundLevel", 1.f));
        setting.soundSlider->on_value_changed.add_listener([](float v) {
            if (SoundManager* s = SoundManager::instance.get()) s->SetSoundLevel(v);
        });
    }
    wire_buttons();
}

// Runs as the last step of opening(); until then buttonsWired() is false and these buttons have no
// action from here.
void GameplayUIHandler::wire_buttons() {
    m_wired = true;
    wire(setting.closeBtn, [this] { run(HandleSettingPopup(false)); });
    wire(setting.changeAvatar, [this] { run(HandleAvatarPopup(true)); });
    wire(notEnoughCash.closeBtn, [] {});
    wire(rateUs.rateUsBtn, [] {});
    wire(adsNotAvailable.closeBtn, [this] { run(HandleAdsNotAvailablePopup(false)); });
    wire(rateUs.closeBtn, [this] { run(HandleRateusPopup(false)); });
    // Closing ignores the type, so Cash250 is only there to fill the parameter.
    wire(watchAds.closeBtn, [this] { run(HandleWatchVideoPopup(false, AdsTypes::Cash250)); });
    wire(menuBtns.pauseBtn, [this] { run(HandlePausePopup(true)); });
    wire(menuBtns.settingBtn, [this] { run(HandleSettingPopup(true)); });
    for (const BtnRef* b : {&pause.homeBtn, &pause.restartBtn, &pause.resumeBtn})
        wire(*b, [this] { run(HandlePausePopup(false)); });
    wire(gameWin.homeBtn, [this] { run(HandleGameWinPopup(false, State::Home)); });
    wire(gameWin.restartBtn, [this] { run(HandleGameWinPopup(false, State::Replay)); });
    wire(gameWin.nextLevel, [this] { run(HandleGameWinPopup(false, State::Next)); });
    wire(gameLose.homeBtn, [this] { run(HandleGameLosePopup(false, State::Home)); });
    wire(gameLose.restartBtn, [this] { run(HandleGameLosePopup(false, State::Replay)); });
}

eng::Routine GameplayUIHandler::HandleSettingPopup(bool show) {
    PlayButtonSound();
    co_await OpenClosePopupWIthAnim(show, setting.myAnim, show ? setting.animOpen : setting.animClose);
}

eng::Routine GameplayUIHandler::HandlePausePopup(bool show) {
    PlayButtonSound();
    co_await OpenClosePopupWIthAnim(show, pause.myAnim, show ? pause.animOpen : pause.animClose);
}

eng::Routine GameplayUIHandler::HandleRateusPopup(bool show) {
    PlayButtonSound();
    co_await OpenClosePopupWIthAnim(show, rateUs.myAnim, show ? rateUs.animOpen : rateUs.animClose);
}

eng::Routine GameplayUIHandler::HandleAdsNotAvailablePopup(bool show) {
    PlayButtonSound();
    co_await OpenClosePopupWIthAnim(show, adsNotAvailable.myAnim,
                                    show ? adsNotAvailable.animOpen : adsNotAvailable.animClose);
}

eng::Routine GameplayUIHandler::HandleWatchVideoPopup(bool show, AdsTypes type) {
    if (show) {
        PlayButtonSound();
        set_active(watchAds.targetPopup, true);
        // The offer is looked up inside the popup after the popup has been activated, and filled
        // in before the opening animation. If the popup holds none, the shared WatchAdsHandler is
        // used; with neither, the popup opens without new details.
        WatchAdsHandler* offer = watchAds.targetPopup
                                     ? watchAds.targetPopup->get_component_in_children<WatchAdsHandler>()
                                     : nullptr;
        if (!offer) offer = WatchAdsHandler::Instance();
        if (offer) offer->SetPopupDetails(type);
        co_await OpenClosePopupWIthAnim(true, watchAds.myAnim, watchAds.animOpen);
    } else {
        co_await OpenClosePopupWIthAnim(false, watchAds.myAnim, watchAds.animClose);
    }
}

void GameplayUIHandler::load(int scene) {
    if (HudHooks::AsynchronousLoad)
        start_routine(HudHooks::AsynchronousLoad(scene));
    else
        eng::world().load_scene(scene);
}

// The state is acted on only after the animation, so a scene load does not cut the closing short.
// A caller that shows the popup must pass State::None, because every other state loads a scene
// even when show is true.
eng::Routine GameplayUIHandler::HandleGameWinPopup(bool show, State state) {
    PlayButtonSound();
    co_await OpenClosePopupWIthAnim(show, gameWin.myAnim, show ? gameWin.animOpen : gameWin.animClose);
    auto& prefs = eng::Prefs::get();
    switch (state) {
    case State::Next:
        // Next and Replay load the same scene; only the saved number differs. After level 4, Next
        // stores 5; with nothing saved it stores 1.
        prefs.set_int("LevelNumber", wrap_add(prefs.get_int("LevelNumber", 0), 1));
        load(2);
        break;
    case State::Replay:
        load(2);
        break;
    case State::Home:
        load(1);
        break;
    case State::None:
        break;
    }
}

eng::Routine GameplayUIHandler::HandleGameLosePopup(bool show, State state) {
    PlayButtonSound();
    co_await OpenClosePopupWIthAnim(show, gameLose.myAnim, show ? gameLose.animOpen : gameLose.animClose);
    // None and Next load nothing here; the popup has simply been opened or closed.
    if (state == State::Replay)
        load(2);
    else if (state == State::Home)
        load(1);
}

// Clears all the ticks first, so at most one stays lit. An index outside the lists is still saved
// but changes no picture. The two lists are checked separately as their lengths may differ: with 6
// icons and 4 avatars, index 5 lights a tick and leaves the avatar picture as it was.
void GameplayUIHandler::SelectAvatar(int index) {
    const auto& icons = enterNameAndAvatar.selectIcons;
    for (const ObjRef& tick : icons)
        set_active(tick, false);
    eng::Prefs::get().set_int("PlayerAvatarNum", index);
    if (index >= 0 && index < static_cast<int>(setting.avatars.size()) && setting.avatar)
        setting.avatar->sprite = setting.avatars[static_cast<size_t>(index)];
    if (index >= 0 && index < static_cast<int>(icons.size()))
        set_active(icons[static_cast<size_t>(index)], true);
}

eng::Routine GameplayUIHandler::HandleAvatarPopup(bool show) {
    PlayButtonSound();
    co_await OpenClosePopupWIthAnim(show, enterNameAndAvatar.myAnim,
                                    show ? enterNameAndAvatar.animOpen : enterNameAndAvatar.animClose);
    // Reached after closing as well as opening, so the list is back at its zero position either
    // way.
    if (enterNameAndAvatar.scroll) enterNameAndAvatar.scroll->set_normalized_position({0.f, 0.f});
}

} // namespace game
