// The watch-a-video-for-cash offer of the main menu (and the gameplay
// menus' watch popup): fills the popup for an offer type and binds its watch
// button to a rewarded video that pays 250 cash.
#pragma once
#include <functional>
#include <vector>

#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/singleton.h"
#include "game/services/ads_types.h"

namespace game {

class WatchAdsHandler : public Singleton<WatchAdsHandler> {
  public:
    std::vector<AdsDetails> adsDetails;
    eng::Ref<eng::ui::Image> rewardImg; // not written
    eng::Ref<eng::ui::Text> des, amount;
    eng::Ref<eng::ui::Button> watchAds;

    // Set by the main menu: its CoinsEarned (+250 cash and the earned notice)
    // and its HandleWatchVideoPopup. Unset (the gameplay scene): the game
    // manager pays the 250 and the popup's own close button closes it.
    static inline std::function<void()> MainMenuCoinsEarned;
    static inline std::function<void(bool show, AdsTypes type)> MainMenuWatchVideoPopup;

    // Fills the popup for the first offer of that type; none: nothing changes.
    void SetPopupDetails(AdsTypes type);
    void SetThings(const AdsDetails& detail);
    // A rewarded video whose reward calls the main menu's CoinsEarned.
    static void WatchAdsToGetCoins();
};

// The main menu's two rewarded-video buttons; each press does nothing.
struct AdsButtons {
    eng::Ref<eng::ui::Button> rewardedAdsBtn, rewardedInterAdsBtn;
};

class AdsCalling : public eng::Component {
  public:
    AdsButtons adsButtons;
    void start() override;
};

} // namespace game
