/*
 * Drives the main menu as a set of routines that animate panels in and out. start shows the
 * balance and launches opening, which prepares the level buttons, brings in the title panel, wires
 * the buttons and applies the stored sound levels. From then on a button press either runs a popup
 * or panel routine through run, or calls a plain method directly. Choosing a level ends the flow:
 * selectLevel stores the index in the preferences, and SetLevel reads it back and loads the scene.
 * Instance ties the ad services' callbacks to the current menu.
 */
#include "game/frontend/ui_handler_main_menu.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/audio/sound_manager.h"
#include "game/core/cash_account.h"
#include "game/core/cash_math.h"
#include "game/core/data_manager.h"
#include "game/core/number_text.h"
#include "game/core/player_progress_manager.h"
#include "game/core/shared_pref.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/popup_animation.h"
#include "game/services/ads_handler.h"
#include "game/services/ga_script.h"
#include "game/services/watch_ads_handler.h"
#include "platform/device.h"

namespace game {
namespace {

// The three helpers here ignore an empty reference, so a panel may leave out a button, image or
// object without its callers having to check.
void set_active(const ObjRef& obj, bool active) {
    if (obj) obj->set_active(active);
}

void wire(const BtnRef& button, std::function<void()> action) {
    if (button) button->on_click.add_listener(std::move(action));
}

void show_sprite(const ImageRef& image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

} // namespace

std::string UIBaseMainMenu::privacyPolicyAndroid() const {
    return platform::settings().privacy_policy;
}

std::string UIBaseMainMenu::moreGamesAndroid() const {
    return platform::settings().publisher_page;
}

void UIHandlerMainMenu::awake() {
    Instance = this;
    // The watch-a-video offer pays and closes through the menu.
    WatchAdsHandler::MainMenuCoinsEarned = [] {
        // The callbacks capture nothing and look up Instance when they are called, so they reach
        // whichever menu is current then and do nothing when there is none.
        if (UIHandlerMainMenu* m = Instance.get()) m->CoinsEarned();
    };
    WatchAdsHandler::MainMenuWatchVideoPopup = [](bool show, AdsTypes type) {
        if (UIHandlerMainMenu* m = Instance.get()) m->start_routine(m->HandleWatchVideoPopup(show, type));
    };
    AdsHandler::MainMenuAdsNotAvailablePopup = [](bool show) {
        if (UIHandlerMainMenu* m = Instance.get()) m->start_routine(m->HandleAdsNotAvailablePopup(show));
    };
}

void UIHandlerMainMenu::on_destroy() {
    // If another menu has already put itself in Instance, the callbacks now serve that one, and
    // clearing them here would cut it off from the ad services.
    if (Instance.get() != this) return;
    WatchAdsHandler::MainMenuCoinsEarned = nullptr;
    WatchAdsHandler::MainMenuWatchVideoPopup = nullptr;
    AdsHandler::MainMenuAdsNotAvailablePopup = nullptr;
}

void UIHandlerMainMenu::start() {
    // The stored balance from the first frame drawn, not only once the opening ends.
    UpdateCash();
    start_routine(opening());
}

void UIHandlerMainMenu::run(eng::Routine r) {
    start_routine(std::move(r));
}

void UIHandlerMainMenu::PlayButtonSound() {
    game::PlayButtonSound();
}

// ---- opening sequence ------------------------------------------------------------

eng::Routine UIHandlerMainMenu::opening() {
    if (AdsHandler* ads = AdsHandler::instance.get()) ads->ShowBannerAds();
    // The state is looked up first, so an animator without it is simply left as it is.
    if (mainMenu.myAnim && mainMenu.myAnim->find_state("MainMenuStart"))
        mainMenu.myAnim->play("MainMenuStart");
    // Must be set before initLevelSelection, which takes the number of open levels from this
    // field.
    levelSelection.totalLevelsUnlocked = DataManager::Get().UnlockLevelGet();
    eng::log::info("Unlocked Levels" + std::to_string(levelSelection.totalLevelsUnlocked));
    initLevelSelection();
    // Passing false animates the mode panel out and the title panel in; the routine waits for both
    // before it goes on.
    co_await SwitchBWModeSelectionAndMainMenu(false);
    if (mainMenu.myAnim && mainMenu.myAnim->find_state("MainMenuStart"))
        mainMenu.myAnim->play("MainMenuStart");
    co_await eng::wait_seconds(1.5f);
    // Started on its own rather than awaited, so the wiring and sound setup below do not wait for
    // the popup's animation.
    run(HandleDailyRewardPopup(true));
    // Call this once only: the listeners are added to those already there, so a second call would
    // make each press act twice.
    wire_buttons();

    auto& prefs = eng::Prefs::get();
    SoundManager* sound = SoundManager::instance.get();
    if (setting.musicSlider) {
        // The slider is set silently and its level passed on by hand, with 1 used when nothing is
        // stored; the listener comes last and handles only later moves.
        setting.musicSlider->set_value_without_notify(prefs.get_float("MusicLevel", 1.f));
        if (sound) sound->SetMusicLevel(setting.musicSlider->value());
        setting.musicSlider->on_value_changed.add_listener([](float v) {
            if (SoundManager* s = SoundManager::instance.get()) s->SetMusicLevel(v);
        });
    }
    if (setting.soundSlider) {
        setting.soundSlider->set_value_without_notify(prefs.get_float("SoundLevel", 1.f));
        if (sound) sound->SetSoundLevel(setting.soundSlider->value());
        setting.soundSlider->on_value_changed.add_listener([](float v) {
            if (SoundManager* s = SoundManager::instance.get()) s->SetSoundLevel(v);
        });
    }
    UpdateCash();
    // Started after both levels have been applied, so the background music does not begin at
    // another volume.
    if (sound) sound->PlayBG(SoundName::Background);
}

void UIHandlerMainMenu::wire_buttons() {
    m_wired = true;
    const std::string privacy = privacyPolicyAndroid();
    const std::string more = moreGamesAndroid();
    // Panels that repeat a button get the same action for each copy, so both places behave alike.
    for (const BtnRef* b : {&mainMenu.privacyPolicy, &modeSelection.privacyPolicy})
        wire(*b, [this, privacy] { open_address(privacy); });
    for (const BtnRef* b : {&mainMenu.moreGames, &modeSelection.moreGames})
        wire(*b, [this, more] { open_address(more); });
    // The type is fixed to Cash250 for the offers opened from these buttons; other types can still
    // arrive through the callback set in awake.
    for (const BtnRef* b :
         {&mainMenu.watchvideoAds, &modeSelection.watchvideoAds, &playerSelection.watchvideoAds})
        wire(*b, [this] { run(HandleWatchVideoPopup(true, AdsTypes::Cash250)); });
    for (const BtnRef* b : {&mainMenu.settingBtn, &modeSelection.settingBtn})
        wire(*b, [this] { run(HandleSettingPopup(true)); });
    for (const BtnRef* b : {&mainMenu.dailyRewardBtn, &modeSelection.dailyRewardBtn})
        wire(*b, [this] { run(HandleDailyRewardPopup(true)); });
    for (const BtnRef* b : {&mainMenu.rateUsBtn, &modeSelection.rateUsBtn})
        wire(*b, [this] { run(HandleRateusPopup(true)); });
    // Routine handlers go through run because calling one only creates the routine; start_routine
    // is what hands it to the engine.
    wire(mainMenu.startGameBtn, [this] { run(SwitchBWModeSelectionAndMainMenu(true)); });
    wire(mainMenu.spinWheelBtn, [this] { HandleSpinWheelPopup(false); });
    wire(spinWheel.closeBtn, [this] { HandleSpinWheelPopup(false); });
    wire(modeSelection.traineeBarberBtn, [this] { SwitchModes(true); });
    wire(modeSelection.makeoverBtn, [this] { SwitchModes(false); });
    wire(modeSelection.backToMainMenu, [this] { run(SwitchBWModeSelectionAndMainMenu(false)); });
    // A plain method, not a routine: the panels are swapped at once, without an animation.
    wire(modeSelection.goToCharacterSelection, [this] { ContinueToLevelSelection(); });
    wire(modeSelection.makeoverCloseBtn, [this] {
        run(OpenClosePopupWIthAnim(false, modeSelection.makeOverSoonAnim,
                                   modeSelection.makeOverSoonAnimClose));
    });
    wire(setting.closeBtn, [this] { run(HandleSettingPopup(false)); });
    wire(setting.changeAvatar, [this] { run(HandleAvatarPopup(true)); });
    wire(playerSelection.backToModeSelection,
         [this] { run(SwitchBWPlayerSelectionAndModeSelection(false)); });
    wire(playerSelection.goToLevelSelection, [this] { run(HandleLevelSelection(true)); });
    wire(adsNotAvailable.closeBtn, [this] { run(HandleAdsNotAvailablePopup(false)); });
    wire(rateUs.rateUsBtn, [this] { run(rateUsPopUp()); });
    wire(rateUs.closeBtn, [this] { run(HandleRateusPopup(false)); });
    wire(watchAds.closeBtn, [this] { run(HandleWatchVideoPopup(false, AdsTypes::Cash250)); });
    wire(dailyReward.closeBtn, [this] { run(HandleDailyRewardPopup(false)); });
    wire(levelSelection.closeBtn, [this] { CloseLevelSelection(); });
    for (const BtnRef* b : {&playerSelection.buy, &notEnoughCash.closeBtn, &general.testtt})
        wire(*b, [] {});
}

// ---- popups -----------------------------------------------------------------------

eng::Routine UIHandlerMainMenu::rateUsPopUp() {
    co_await eng::wait_seconds(0.f);
    set_active(rateUs.targetPopup, false);
    open_address(platform::settings().store_page);
}

void UIHandlerMainMenu::open_address(const std::string& url) {
    // The notice text depends on the result, so the address is opened before the notice is filled
    // in and shown.
    const bool opened = platform::open_url(url);
    if (urlNoticeText)
        urlNoticeText->text = opened ? "Opened in your web browser." : "Could not open the web browser.";
    if (urlNotice) {
        urlNotice->set_active(false); // restarts its timer
        urlNotice->set_active(true);
    }
}

eng::Routine UIHandlerMainMenu::HandleSettingPopup(bool show) {
    PlayButtonSound();
    // The same flag picks both the direction and the clip, so the two cannot disagree; the rate-us
    // and ads-not-available popups follow this pattern too.
    co_await OpenClosePopupWIthAnim(show, setting.myAnim, show ? setting.animOpen : setting.animClose);
}

eng::Routine UIHandlerMainMenu::HandleRateusPopup(bool show) {
    PlayButtonSound();
    co_await OpenClosePopupWIthAnim(show, rateUs.myAnim, show ? rateUs.animOpen : rateUs.animClose);
}

eng::Routine UIHandlerMainMenu::HandleAdsNotAvailablePopup(bool show) {
    PlayButtonSound();
    co_await OpenClosePopupWIthAnim(show, adsNotAvailable.myAnim,
                                    show ? adsNotAvailable.animOpen : adsNotAvailable.animClose);
}

eng::Routine UIHandlerMainMenu::HandleWatchVideoPopup(bool show, AdsTypes type) {
    PlayButtonSound();
    if (show) {
        set_active(watchAds.targetPopup, true);
        // The handler inside this popup is preferred; the shared instance is used only when the
        // popup is missing or holds none.
        WatchAdsHandler* offer = watchAds.targetPopup
                                     ? watchAds.targetPopup->get_component_in_children<WatchAdsHandler>()
                                     : nullptr;
        if (!offer) offer = WatchAdsHandler::Instance();
        // The details are set before the opening animation, so the popup does not slide in with
        // those of an earlier offer.
        if (offer) offer->SetPopupDetails(type);
        co_await OpenClosePopupWIthAnim(true, watchAds.myAnim, watchAds.animOpen);
    } else {
        // Closing ignores the type, so callers may pass any value along with false.
        co_await OpenClosePopupWIthAnim(false, watchAds.myAnim, watchAds.animClose);
    }
}

void UIHandlerMainMenu::CoinsEarned() {
    set_active(mainMenu.coinsEarned, true);
    // The amount is fixed here, as the callback carries no offer type. The balance changes before
    // UpdateCash, which reads it again for the labels.
    change_cash(250);
    UpdateCash();
}

eng::Routine UIHandlerMainMenu::HandleDailyRewardPopup(bool show) {
    // Each call takes a number, and only the latest may settle the popup's final state. Say
    // opening is call 1 and the player closes during its animation, which is call 2: when call 1
    // resumes, 1 no longer equals 2, so it leaves the popup alone, and call 2 hides it.
    const int call = ++m_dailyRewardCalls;
    if (show) {
        PlayButtonSound();
        // Activated before the animation so that it can be seen opening; when closing, the object
        // is deactivated only after the animation has finished.
        set_active(dailyReward.targetPopup, true);
        co_await OpenClosePopupWIthAnim(true, dailyReward.myAnim, dailyReward.animOpen);
    } else {
        co_await OpenClosePopupWIthAnim(false, dailyReward.myAnim, dailyReward.animClose);
    }
    // Closed while it was still opening: it stays closed.
    if (call == m_dailyRewardCalls) set_active(dailyReward.targetPopup, show);
}

void UIHandlerMainMenu::HandleSpinWheelPopup(bool) {
    PlayButtonSound();
}

void UIHandlerMainMenu::SelectAvatar(int index) {
    const auto& icons = enterNameAndAvatar.selectIcons;
    // Every tick is cleared first, so at most one is left showing, and an index outside the list
    // leaves none.
    for (const ObjRef& tick : icons)
        set_active(tick, false);
    eng::Prefs::get().set_int("PlayerAvatarNum", index);
    // The pictures and the ticks are separate lists that may differ in length, so the index is
    // checked against each on its own.
    if (index >= 0 && index < static_cast<int>(setting.avatars.size()) && setting.avatar)
        setting.avatar->sprite = setting.avatars[static_cast<size_t>(index)];
    if (index >= 0 && index < static_cast<int>(icons.size()))
        set_active(icons[static_cast<size_t>(index)], true);
}

eng::Routine UIHandlerMainMenu::HandleAvatarPopup(bool show) {
    PlayButtonSound();
    // The name field takes the keys at once and shows its text cursor.
    if (show && enterNameAndAvatar.field) enterNameAndAvatar.field->focus();
    co_await OpenClosePopupWIthAnim(show, enterNameAndAvatar.myAnim,
                                    show ? enterNameAndAvatar.animOpen : enterNameAndAvatar.animClose);
    // Reset after the animation has been awaited, and on closing as well as on opening.
    if (enterNameAndAvatar.scroll) enterNameAndAvatar.scroll->set_normalized_position({0.f, 0.f});
}

void UIHandlerMainMenu::UpdateCash() {
    // Formatted once and shared, so all the cash labels show the same balance.
    const std::string text = int_text(DataManager::Get().GetCash());
    for (const TextRef& label : cashDataCenter.cash)
        if (label) label->text = text;
}

// ---- panels -----------------------------------------------------------------------

eng::Routine UIHandlerMainMenu::SwitchBWModeSelectionAndMainMenu(bool toModeSelection) {
    PlayButtonSound();
    if (GAScript* ga = GAScript::instance.get()) ga->GA_Event_Call(GA_EventType::Start, "Game Start");
    if (toModeSelection) {
        // Entering the panel forgets an earlier choice: both modes get their unselected sprite and
        // the continue button stays hidden until SwitchModes(true) shows it.
        if (modeSelection.goToCharacterSelection)
            modeSelection.goToCharacterSelection->game_object().set_active(false);
        show_sprite(modeSelection.ModeChangeSelectedLevels, modeSelection.traineeSimple);
        show_sprite(modeSelection.ModeChangeSelectedStory, modeSelection.makeoverSimple);
        // The two animations are awaited one after the other, so the title panel has finished
        // leaving before the mode panel starts to come in.
        co_await OpenClosePopupWIthAnim(false, mainMenu.myAnim, mainMenu.ToModeSelection);
        co_await OpenClosePopupWIthAnim(true, modeSelection.myAnim, modeSelection.FromMainMenu);
    } else {
        co_await OpenClosePopupWIthAnim(false, modeSelection.myAnim, modeSelection.ToMainMenu);
        co_await OpenClosePopupWIthAnim(true, mainMenu.myAnim, mainMenu.ToMainMenu);
    }
}

void UIHandlerMainMenu::SwitchModes(bool levelsMode) {
    PlayButtonSound();
    // Continue is offered only for the levels mode. The other mode is marked as selected too, but
    // hides the button and opens its popup instead.
    auto continue_btn = modeSelection.goToCharacterSelection;
    if (levelsMode) {
        show_sprite(modeSelection.ModeChangeSelectedLevels, modeSelection.traineeSelected);
        show_sprite(modeSelection.ModeChangeSelectedStory, modeSelection.makeoverSimple);
        if (continue_btn) continue_btn->game_object().set_active(true);
    } else {
        show_sprite(modeSelection.ModeChangeSelectedLevels, modeSelection.traineeSimple);
        show_sprite(modeSelection.ModeChangeSelectedStory, modeSelection.makeoverSelected);
        if (continue_btn) continue_btn->game_object().set_active(false);
        run(OpenClosePopupWIthAnim(true, modeSelection.makeOverSoonAnim, modeSelection.makeOverSoonAnimOpen));
    }
}

void UIHandlerMainMenu::ContinueToLevelSelection() {
    set_active(modeSelection.targetPopup, false);
    set_active(levelSelection.targetPopup, true);
    // Requested after the swap, so the level panel is already active behind the ad.
    if (AdsHandler* ads = AdsHandler::Instance()) ads->ShowInterstitialAds();
}

void UIHandlerMainMenu::CloseLevelSelection() {
    // The sprites and the continue button are not reset, so the mode picked earlier is still
    // selected when the panel returns.
    set_active(levelSelection.targetPopup, false);
    set_active(modeSelection.targetPopup, true);
}

eng::Routine UIHandlerMainMenu::SwitchBWPlayerSelectionAndModeSelection(bool toSelection) {
    PlayButtonSound();
    if (toSelection) {
        // The level panel is switched on before the mode panel leaves, and in the other direction
        // switched off only after the mode panel has arrived, so one of them is active throughout
        // the animation.
        set_active(levelSelection.targetPopup, true);
        co_await OpenClosePopupWIthAnim(false, modeSelection.myAnim, modeSelection.toLevelSelection);
    } else {
        // Coming back clears the choice of mode, just as arriving from the title panel does.
        if (modeSelection.goToCharacterSelection)
            modeSelection.goToCharacterSelection->game_object().set_active(false);
        show_sprite(modeSelection.ModeChangeSelectedLevels, modeSelection.traineeSimple);
        show_sprite(modeSelection.ModeChangeSelectedStory, modeSelection.makeoverSimple);
        co_await OpenClosePopupWIthAnim(true, modeSelection.myAnim, modeSelection.fromLevelSelection);
        set_active(levelSelection.targetPopup, false);
    }
}

eng::Routine UIHandlerMainMenu::HandleLevelSelection(bool show) {
    PlayButtonSound();
    if (show) {
        // Here the character panel is animated out completely before the level panel appears.
        co_await OpenClosePopupWIthAnim(false, playerSelection.myAnim, playerSelection.animClose);
        set_active(levelSelection.targetPopup, true);
    } else {
        set_active(levelSelection.targetPopup, false);
        // Closing leads to the mode panel, not back to the character panel that the opening branch
        // left.
        co_await OpenClosePopupWIthAnim(true, modeSelection.myAnim, modeSelection.fromLevelSelection);
    }
}

eng::Routine UIHandlerMainMenu::ModeToLevelSeelction(bool show) {
    PlayButtonSound();
    // The locks are brought up to date before the panel is shown.
    initLevelSelection();
    set_active(levelSelection.targetPopup, show);
    co_await eng::next_frame();
}

// ---- level selection ---------------------------------------------------------------

void UIHandlerMainMenu::initLevelSelection() {
    eng::log::info("Unlocked Levels" + std::to_string(DataManager::Get().UnlockLevelGet()));
    eng::log::info("Unlock is Here");
    // Two passes: the first gives each button that has a handler the unlocked count for its hint,
    // the second takes the locks off the open levels.
    const auto& levels = levelSelection.Levels;
    for (const auto& level : levels)
        if (auto* handler = level ? level->get_component<LevelBtnHandler>() : nullptr)
            handler->ShowLockHint(levelSelection.totalLevelsUnlocked);
    // Bounded by both numbers: with 5 levels unlocked and 3 buttons it stops after index 2, and
    // with 2 unlocked it opens indexes 0 and 1.
    for (int i = 0; i < levelSelection.totalLevelsUnlocked && i < static_cast<int>(levels.size()); ++i) {
        eng::GameObject* button = levels[static_cast<size_t>(i)].get();
        if (!button) continue;
        // The second child is the lock. It is only hidden here, never shown again, so the buttons
        // must start with it active; selectLevel reads the same child to decide whether a level is
        // open.
        if (button->children().size() > 1) button->children()[1]->set_active(false);
        eng::log::info(button->name + " is Unlocked.");
    }
}

void UIHandlerMainMenu::selectLevel(int index) {
    eng::log::info("Level Called" + std::to_string(index));
    const auto& levels = levelSelection.Levels;
    // The range is tested before the element is read, so a bad index never reaches the list; an
    // empty entry is rejected in the same way.
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(index)]) {
        eng::log::error("UIHandlerMainMenu.selectLevel: there is no level button " + std::to_string(index));
        return;
    }
    eng::GameObject& button = *levels[static_cast<size_t>(index)];
    // A button with fewer than two children has no lock and counts as open.
    if (button.children().size() > 1 && button.children()[1]->active_self()) return; // locked
    eng::log::info("Level Called 1");
    // The level's start for the analytics service, named by its level number.
    if (GAScript* ga = GAScript::instance.get())
        ga->GA_Event_Call(GA_EventType::Start, "Level " + std::to_string(wrap_add(index, 1)));
    // Must be written before SetLevel, which takes the index from this preference and not from an
    // argument.
    eng::Prefs::get().set_int(SharedPref::SelectedLevel, index);
    SetLevel(PlayerProgressManager::Instance.get());
}

// The holder passed is the live one, which choose_level reaches itself.
void UIHandlerMainMenu::SetLevel(PlayerProgressManager* /*holder*/) {
    auto& prefs = eng::Prefs::get();
    // With nothing stored the first level is used: index 0, passed to choose_level as 1.
    const int index = prefs.get_int(SharedPref::SelectedLevel, 0);
    eng::log::info("Level Set To = " + std::to_string(index));
    choose_level(wrap_add(index, 1));
    DataManager& dm = DataManager::Get();
    eng::log::info(prefs.has_key(SharedPref::PlayerProgress) ? "Here" : "Here 1");
    // Asked after choose_level has run; the answer picks the scene, 3 when it is exactly 1 and 2
    // for any other value.
    const int seen = dm.initStart();
    eng::log::info(std::to_string(seen) + "Level Index THis");
    eng::world().load_scene(seen == 1 ? 3 : 2);
}

} // namespace game
