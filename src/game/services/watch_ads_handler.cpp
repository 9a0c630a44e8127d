/*
 * Fills the watch-a-video popup and pays for the watched video. A press on the button runs
 * WatchAdsToGetCoins(), which hands AdsHandler a reward callback; that callback pays through the
 * main menu's hook if there is one, else through the game manager.
 */
#include "game/services/watch_ads_handler.h"

#include "engine/log.h"
#include "game/gameplay/game_manager.h"
#include "game/services/ads_handler.h"

namespace game {

void WatchAdsHandler::SetPopupDetails(AdsTypes type) {
    for (const AdsDetails& d : adsDetails) {
        if (d.type == type) {
            SetThings(d);
            return;
        }
    }
}

void WatchAdsHandler::SetThings(const AdsDetails& detail) {
    if (des) des->text = detail.myDescription.rewardTxt;
    if (amount) amount->text = detail.myDescription.amount;
    if (!watchAds) {
        eng::log::error("WatchAdsHandler: the popup has no watch button");
        return;
    }
    // Without this, filling the popup again would stack a second listener and one press would
    // request two videos.
    watchAds->on_click.remove_all_listeners(); // the scene's own handlers stay
    if (detail.type == AdsTypes::Cash250) {
        watchAds->on_click.add_listener([] {
            WatchAdsToGetCoins();
            // The popup is told to close right after the video is requested, without waiting for
            // the reward.
            if (MainMenuWatchVideoPopup) MainMenuWatchVideoPopup(false, AdsTypes::Cash250);
        });
    }
}

void WatchAdsHandler::WatchAdsToGetCoins() {
    AdsHandler* ads = AdsHandler::Instance();
    if (!ads) return;
    ads->ShowRewardedAds([] {
        // The hook is looked up when the reward arrives, not when the button is pressed.
        if (MainMenuCoinsEarned) {
            MainMenuCoinsEarned();
        } else if (GameManager* gm = GameManager::instance.get()) {
            gm->AddCash(250, 0); // the gameplay menus' offer: a watched video is never paid with nothing
        } else {
            eng::log::error("WatchAdsHandler: neither a main menu nor a game manager to pay the 250 cash");
        }
    });
}

void AdsCalling::start() {
    for (auto* b : {&adsButtons.rewardedAdsBtn, &adsButtons.rewardedInterAdsBtn})
        if (*b) (*b)->on_click.add_listener([] {});
}

} // namespace game
