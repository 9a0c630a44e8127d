/*
 * Drives the HUD through a level: it swaps the gameplay layers with the market, writes texts and
 * gauges, flies the earned-cash badge, and handles pause and the end of the level. Winning and
 * failing each start a routine that waits, shows an interstitial, opens its panel and stops time.
 * NextLevel, Home and Restart set time running again before they load a scene. `completed` lets a
 * win through once and makes later failures be ignored. Parts missing from the scene are skipped,
 * some with an error line.
 */
#include "game/hud/ui_binding.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/world.h"
#include "game/audio/sound_manager.h"
#include "game/core/cash_account.h"
#include "game/core/cash_math.h"
#include "game/core/data_manager.h"
#include "game/core/number_text.h"
#include "game/core/player_progress_manager.h"
#include "game/core/shared_pref.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_rules.h"
#include "game/hud/hud_helpers.h"
#include "game/hud/hud_hooks.h"
#include "game/hud/level_progress.h"
#include "game/services/ads_handler.h"
#include "game/services/ga_script.h"
#include "platform/ads.h"
#include "platform/device.h"

// The market controller comes with the market; until then tabs get no highlight.
#if __has_include("game/hud/market_ui.h")
#include "game/hud/market_ui.h"
#define ROADSIDE_HAVE_MARKET_UI 1
#else
#define ROADSIDE_HAVE_MARKET_UI 0
#endif

namespace game {
namespace {

int level_number() {
    return DataManager::Get().GetLevelNum();
}

// A HUD part the scene did not author: the operation is skipped with an error line.
bool authored(bool present, const char* operation, const char* field) {
    // Returns `present` unchanged, so a caller can log the missing part and guard its use in one
    // condition.
    if (!present) eng::log::error(std::string("UIBinding.") + operation + ": no " + field + " on this HUD");
    return present;
}

// A missing object is passed over silently here; `authored` is for the parts whose absence should
// be logged.
void set_active(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (obj) obj->set_active(active);
}

void click_sound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundName::ButtonClick);
}

void interstitial() {
    if (AdsHandler* ads = AdsHandler::instance.get()) ads->ShowInterstitialAds();
}

// A full-screen ad shows alone: a result panel waits until it is closed.
bool ad_card_closed() {
    return !platform::ads::Service::card_on_screen();
}

} // namespace

// ---- first frame and every frame --------------------------------------------

namespace {
// A popup over the result panel shows alone: everything behind it is dimmed
// and takes no touches until the popup closes.
void dim_behind(const eng::Ref<eng::GameObject>& popup) {
    // The search by name keeps a second call from adding another layer and darkening the
    // background twice.
    if (!popup || popup->find("Dimmer")) return;
    eng::GameObject& dim = eng::ui::create_ui_object("Dimmer", popup.get());
    auto& rt = eng::ui::rect_of(dim);
    // A fixed size far beyond the popup, since the layer has to cover the screen around it and not
    // just the popup's own area.
    rt.size_delta = {7680.f, 4320.f};
    auto& img = dim.add_component<eng::ui::Image>();
    img.color = {0.f, 0.f, 0.f, 0.6f};
    // First among the popup's children, so it lies behind the popup's own texts and buttons
    // instead of covering them.
    dim.set_sibling_index(0);
}
} // namespace

void UIBinding::start() {
    dim_behind(rateUsPopUp);
    dim_behind(cashRewardPopUp);
    // Below the reward, so the amount earned stays in view.
    if (rateUsPopUp)
        if (auto* rt = rateUsPopUp->get_component<eng::ui::RectTransform>()) rt->anchored_position.y = -195.f;
    set_active(handPointTut, true);
    // Taken once, before the badge has ever flown; every later flight starts from this position.
    if (earnedCashGO) startingPos = earnedCashGO->anchored_position;
    completed = false;
    if (GAScript* ga = GAScript::instance.get()) ga->LogLevelStarted(0, level_number());
}

void UIBinding::update() {
    // OpenMenu sets this flag when tab 1 is asked for. start switches the hint on regardless, so
    // this check also hides it again in a scene begun after the flag was set.
    if (eng::Prefs::get().get_int(SharedPref::HandClicked, 0) == 1) set_active(handPointTut, false);
}

// ---- market screen ---------------------------------------------------------------

void UIBinding::OpenMenu(int index) {
    if (index == 1) eng::Prefs::get().set_int(SharedPref::HandClicked, 1);
    // Checked before the tabs are switched off, so a wrong index leaves the tab now open in place.
    if (index < 0 || index >= static_cast<int>(menus.size())) {
        eng::log::error("UIBinding: the market has no tab " + std::to_string(index));
        return;
    }
    for (auto& menu : menus)
        set_active(menu, false);
    set_active(menus[static_cast<size_t>(index)], true);
#if ROADSIDE_HAVE_MARKET_UI
    if (marketUI && HudHooks::Active_Selected) HudHooks::Active_Selected(*marketUI, index);
#endif
}

void UIBinding::OpenMarket() {
    // Switching the controls off also ends the refuelling guidance, which shows only while they
    // are active.
    set_active(controls, false);
    set_active(gameplay, false);
    set_active(shared, false);
    set_active(marketGO, true);
    // On the tab the level's market step needs; the goods when it has none.
    const int tab = playing_level_rules().market_tab;
    // With four tabs, a market_tab of 2 opens tab 2, while -1 or 4 falls back to tab 0. With no
    // tabs at all, OpenMenu logs the error.
    OpenMenu(tab >= 0 && tab < static_cast<int>(menus.size()) ? tab : 0);
}

void UIBinding::CloseMarket() {
    set_active(controls, true);
    set_active(gameplay, true);
    set_active(shared, true);
    set_active(marketGO, false);
}

// ---- texts -------------------------------------------------------------------------

void UIBinding::ShowMessageWithText(const std::string& text) {
    if (messageText) messageText->text = text;
    if (authored(static_cast<bool>(messageBox), "ShowMessageWithText", "messageBox"))
        messageBox->set_active(true);
}

float UIBinding::reading_seconds(const std::string& text) {
    int words = 0;
    bool in_word = false;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n';
        // A word is counted at its first character, so repeated spaces or line breaks add nothing.
        // "Buy more fuel" has 3 words and gives 3 + 0.9 = 3.9 seconds; an empty text gives 3.
        if (!space && !in_word) ++words;
        in_word = !space;
    }
    return 3.f + 0.3f * static_cast<float>(words);
}

void UIBinding::ShowMessageToRead(const std::string& text) {
    // Without a box there is no timer to adjust; the call still sets the text and logs the missing
    // box.
    if (!messageBox) return ShowMessageWithText(text);
    auto* timer = messageBox->get_component<disableHelper>();
    // Restarted, so an earlier message's timer does not cut this one short.
    messageBox->set_active(false);
    const float usual = timer ? timer->disableTime : 0.f;
    // Only ever lengthens the time: with a usual 5 s, a 3-word text keeps 5 s, while a 10-word
    // text gets 6 s.
    if (timer) timer->disableTime = std::max(usual, reading_seconds(text));
    ShowMessageWithText(text);
    // Put back at once so that later plain messages keep the usual time. This relies on the timer
    // taking its delay while the box is being switched on in ShowMessageWithText.
    if (timer) timer->disableTime = usual;
}

void UIBinding::Alert_Product_Text(const std::string& text) {
    if (product_Alert_Text) product_Alert_Text->text = text;
    if (authored(static_cast<bool>(product_Alert), "Alert_Product_Text", "product_Alert"))
        product_Alert->set_active(true);
}

void UIBinding::UpdateCurrencyTexts(int amount) {
    for (auto& label : currencyTexts)
        if (label) label->text = int_text(amount);
}

void UIBinding::RewardCash(int amount) {
    if (cashReward) cashReward->text = int_text(amount);
    if (authored(static_cast<bool>(cashRewardPopUp), "RewardCash", "cashRewardPopUp"))
        cashRewardPopUp->set_active(true);
}

void UIBinding::UpdateFuel(float litres) {
    if (fuelAmountText) fuelAmountText->text = float_text(litres) + " L";
    // 50 litres give 0.25 and 200 give 1; larger amounts go above 1, as nothing is clamped here.
    float fill = litres / 200.f; // the gauge's full scale, whatever the station holds
    eng::log::info("Fuel Restored amount: " + float_text(fill) + " actual amount: " + float_text(litres));
    if (fuelAmountFill) fuelAmountFill->set_fill_amount(fill);
}

// ---- earned-cash badge ------------------------------------------------------------

void UIBinding::EarnMoney(int amount, int tip) {
    badge('+', amount, tip);
}
void UIBinding::Loss_Cash(int amount, int tip) {
    badge('-', amount, tip);
}

void UIBinding::badge(char sign, int amount, int tip) {
    // The sign also tells which public method was called, so the error line names that one.
    if (!authored(static_cast<bool>(earnedCashGO), sign == '+' ? "EarnMoney" : "Loss_Cash", "earnedCashGO"))
        return;
    eng::ui::RectTransform& rect = *earnedCashGO;
    rect.game_object().set_active(true);
    // The previous flight left the badge at its target, so it has to be put back before it is
    // shown again.
    rect.anchored_position = startingPos;
    if (earnedTotalCashText) earnedTotalCashText->text = std::string(1, sign) + int_text(amount);
    if (earnedTipText) earnedTipText->text = "+" + int_text(tip) + " tip";
    // Rises by a twentieth of the screen height: 54 for a height of 1080.
    glm::vec2 up{startingPos.x, startingPos.y + 0.05f * eng::ui::screen_size().y};
    // Without a target the badge sinks back to where it started.
    glm::vec2 target = targetRect ? targetRect->anchored_position : startingPos;
    // The completion callback runs later, so it holds a reference it can test instead of the local
    // `rect`.
    eng::Ref<eng::GameObject> obj = &rect.game_object();
    eng::tween::Sequence s = eng::tween::sequence();
    s.append(eng::tween::anchored_move(rect, up, earnedAnimationSpeed))
        .append_interval(waitInterval)
        .append(eng::tween::anchored_move(rect, target, earnedAnimationSpeed));
    s.set_link(rect.game_object());
    s.on_complete([obj] {
        if (obj) obj->set_active(false);
    });
}

// ---- pause ------------------------------------------------------------------------------

void UIBinding::PauseScreen() {
    interstitial();
    set_active(pausePanel, true);
    click_sound();
    eng::set_time_scale(0.f);
}

void UIBinding::ResumeScreen() {
    set_active(pausePanel, false);
    eng::set_time_scale(1.f);
    click_sound();
}

void UIBinding::Pause_Deactive() {
    // Only objects that are on now are noted, so Pause_Active does not switch on one that was off
    // before the pause. A repeated call adds no duplicates, because the noted objects are already
    // off by then.
    if (carWashObject && carWashObject->active_self()) Pauseobj.push_back(carWashObject);
    if (lightRestoreObject && lightRestoreObject->active_self()) Pauseobj.push_back(lightRestoreObject);
    for (auto& obj : Pauseobj)
        set_active(obj, false);
}

void UIBinding::Pause_Active() {
    for (auto& obj : Pauseobj)
        set_active(obj, true);
    // Without this, the next Pause_Active would also bring back objects noted for this pause.
    Pauseobj.clear();
}

// ---- end of level -----------------------------------------------------------------------

int UIBinding::reward_for(int n) const {
    // Levels count from 1, so 0 and anything above level_count() are refused before the rules are
    // looked up.
    if (n < 1 || n > level_count()) {
        eng::log::error("UIBinding: there is no level " + std::to_string(n) + " to reward; paying 0");
        return 0;
    }
    return level_rules(n).reward;
}

bool UIBinding::complete_level() {
    if (completed) {
        eng::log::info("Level completion already requested");
        return false;
    }
    // Set before the routine starts, not when the panel opens: a second request during the waits
    // would otherwise pay the reward twice.
    completed = true;
    start_routine(waitForCompletion());
    return true;
}

void UIBinding::GameCompleted() {
    complete_level();
}

eng::Routine UIBinding::waitForCompletion() {
    eng::log::info("Level completed started: waitForCompletion");
    // The level won is the one playing now, whatever is stored by the time
    // the panel opens.
    const int n = level_number();
    co_await eng::wait_seconds(0.3f);
    set_active(controls, false);
    // The interstitial plays in the pause before the panel and is closed
    // before the panel opens: no ad card is ever over a result panel.
    interstitial();
    co_await eng::wait_seconds(level_rules(n).completion_pause);
    co_await eng::wait_until(ad_card_closed);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayBG(SoundName::Level_Complete);
    set_active(levelCompleted, true);
    DataManager& dm = DataManager::Get();
    if (GAScript* ga = GAScript::instance.get()) ga->LogLevelCompleted(0, n);
    int reward = reward_for(n);
    // A reward of 500 shows 500 here and "+1000 more" on the advertisement's label.
    if (level_Complete_Cash) level_Complete_Cash->text = int_text(reward);
    // The advertisement adds twice the reward on top of the one just paid.
    if (doubleRewardText) doubleRewardText->text = "Watch ad: +" + int_text(sat_mul(2, reward)) + " more";
    set_active(gameFinished, n >= level_count());
    // The reward is paid as the panel opens, not on a button press, and the labels take the value
    // change_cash returns.
    UpdateCurrencyTexts(change_cash(reward));
    int unlocked = dm.UnlockLevelGet();
    // Winning level 3 with 3 unlocked opens level 4; winning level 2 with 5 unlocked changes
    // nothing.
    if (n >= unlocked) dm.UnlockedLevelSet(wrap_add(unlocked, 1)); // replaying an older level unlocks nothing
    if (level_rules(n).rate_us) set_active(rateUsPopUp, true);
    // Comes after all the waits of this routine; the buttons that leave the panel set the scale
    // back to 1.
    eng::set_time_scale(0.f);
}

void UIBinding::LevelFialed(const std::string& reason) {
    // Once a win has been requested a failure no longer counts, even if the win panel is not open
    // yet.
    if (completed) return;
    if (failedReason) {
        // The reason comes first and the level's count goes on a second line, as in "Out of time"
        // above "Cars 1/3". Either may be empty, and the line break is added only when both are
        // there.
        std::string text = reason;
        if (GameManager* gm = GameManager::instance.get())
            if (auto* level = dynamic_cast<const LevelProgress*>(gm->currentLevel.component()))
                if (std::string count = level->count_text(); !count.empty())
                    text += (text.empty() ? "" : "\n") + count;
        failedReason->text = text;
    }
    start_routine(failedLevel());
}

eng::Routine UIBinding::failedLevel() {
    co_await eng::wait_seconds(0.3f);
    // The controls stay on for the first 0.3 s, then go off before the advertisement and the
    // longer pause.
    set_active(controls, false);
    interstitial(); // in the pause, closed before the panel opens (as on completion)
    co_await eng::wait_seconds(3.f);
    co_await eng::wait_until(ad_card_closed);
    if (GAScript* ga = GAScript::instance.get()) ga->LogLevelFailed(0, level_number());
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayBG(SoundName::Level_Failed);
    set_active(FailedLevel, true);
    eng::set_time_scale(0.f);
}

void UIBinding::CallCash() {
    AdsHandler* ads = AdsHandler::instance.get();
    if (!ads) return;
    // The reward callback may run after this HUD is gone, so it keeps a reference it can test
    // rather than a bare `this`.
    eng::Ref<UIBinding> self = this;
    ads->ShowRewardedAds([self] {
        PlayerProgressManager* progress = PlayerProgressManager::Instance.get();
        if (!progress)
            eng::log::error("UIBinding.CallCash: no PlayerProgressManager; paying the stored level's reward");
        int p = progress ? progress->PlayerProgress : level_number(); // the same number during play
        int reward = self ? self->reward_for(p) : 0;
        GameManager* gm = GameManager::instance.get();
        // Leaves before any popup or label changes, so no reward is announced that could not be
        // paid.
        if (!gm) {
            eng::log::error("UIBinding.CallCash: there is no game manager to pay the reward");
            return;
        }
        gm->AddRewardedCash(reward);
        if (!self) return;
        // For a level reward of 500 the popup says 1000, and the result panel, if still open, goes
        // from 500 to 500 + 1000 = 1500. The saturating arithmetic keeps very large rewards from
        // overflowing.
        self->RewardCash(sat_mul(2, reward));
        // The result panel shows what the level brought in all.
        if (self->level_Complete_Cash && self->levelCompleted && self->levelCompleted->active_in_hierarchy())
            self->level_Complete_Cash->text = int_text(sat_add(reward, sat_mul(2, reward)));
    });
}

void UIBinding::Rate_Us_URL() {
    platform::open_url(platform::settings().store_page);
}

// ---- leaving the result panels ----------------------------------------------------

void UIBinding::load_scene(int index) {
    if (HudHooks::AsynchronousLoad)
        start_routine(HudHooks::AsynchronousLoad(index));
    else
        eng::world().load_scene_async(index); // switches during a frame, never under this call
}

static int own_scene_index(const eng::GameObject& obj) {
    // The active scene decides; the object's own scene is used only when none is active, and index
    // 3 when the object has no scene either.
    if (eng::Scene* s = eng::world().active_scene()) return s->build_index();
    return obj.scene() ? obj.scene()->build_index() : 3;
}

void UIBinding::NextLevel() {
    interstitial();
    click_sound();
    // The result panel left the time scale at 0, and it is set on the engine rather than on this
    // scene, so it is restored before loading.
    eng::set_time_scale(1.f);
    int n = level_number();
    // After the last level: the main menu, and the level number stays.
    if (n >= level_count()) {
        load_scene(1);
        return;
    }
    // The same scene is loaded again for the next level, so the new number has to be chosen before
    // the load starts.
    choose_level(n + 1);
    load_scene(own_scene_index(game_object()));
}

void UIBinding::Home() {
    interstitial();
    click_sound();
    eng::set_time_scale(1.f);
    // Scene 1 is the main menu, the same one NextLevel goes to after the last level.
    load_scene(1);
}

void UIBinding::Restart() {
    click_sound();
    eng::set_time_scale(1.f);
    // The level number is left alone, so the reloaded scene plays the same level again.
    load_scene(own_scene_index(game_object()));
}

} // namespace game
