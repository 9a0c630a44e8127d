// The game's one entry point to advertising: interstitials, rewarded videos
// (with the reward callback), the banner and the once-per-run app-open ad,
// over the first advertising service with the second (VideoAdsScript) as
// fallback. The services are reached through platform/ad_provider.h.
#pragma once
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "game/core/singleton.h"
#include "platform/ad_provider.h"

namespace game {

class AdsHandler : public SingletonDoNotDestroy<AdsHandler> {
  public:
    AdsHandler();         // unit identifiers from the settings file
    bool testing = false; // not read
    bool PrimaryInitialized = false;
    // The first service's current ad of each format (its unit identifier), or empty.
    std::optional<std::string> bannerView, interstitial, rewardedAd, appOpenAd;
    bool isShowingAppOpenAd = true; // the app-open ad may still be shown in this run
    std::string primaryAppID;       // not read
    std::string rewardedAdId, bannerAdId, interstitialAdId, AppOpenAdsID;
    // When the current app-open ad was loaded or last shown (UTC).
    std::chrono::system_clock::time_point dataTime{};
    std::array<std::string, 4> placements; // the second service's units; not read
    // Runs when the player has earned the reward of the last rewarded video
    // requested with a callback; it stays until the next such request.
    std::function<void()> rewardAction;
    bool isShowingAd = false; // never set

    // The popups that say no advertisement is available, set by the main
    // menu and the gameplay menus. Unset: an error line says so.
    static inline std::function<void(bool)> MainMenuAdsNotAvailablePopup;
    static inline std::function<void(bool)> GameplayAdsNotAvailablePopup;

    // Shows an interstitial, at most one per interstitial_min_interval_seconds
    // of play (the game's clock, which stands still while paused); the run's
    // start counts as one shown.
    void ShowInterstitialAds();
    // Seconds of play before ShowInterstitialAds may show one (0: now).
    double seconds_to_next_interstitial() const;
    void ShowRewardedAds(std::function<void()> action);
    void ShowRewaeddd();
    void ShowBannerAds();
    void ShowAdIfAvailable();
    void Reward();
    bool IsAdAvailable() const;

    void InitializeOnceAgain();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewarded();
    void CreateAndLoadRewardedAd();
    void RequestAppOpenAd();

    // Opens the ads-not-available popup of the current scene's menu.
    static void OpenAdsNotAvailablePopup();

    void start() override;

  private:
    eng::Routine initialise();
    void load_rewarded(bool with_show_logs, bool non_personalised);
    bool show_first_rewarded();
    bool m_rewardedShowLogs = true; // the current rewarded video logs opening and failed-to-show
    std::optional<double>
        m_lastInterstitial; // the game's clock at the last interstitial shown (or the start)
};

// The second advertising service (interstitial and rewarded videos).
enum class AdsValues { Interstitial = 0, Rewarded = 1 };

class VideoAdsScript : public SingletonDoNotDestroy<VideoAdsScript> {
  public:
    VideoAdsScript(); // identifiers from the settings file
    std::string androidBanner, androidRewarded, androidInterstitial;
    std::string iOSBanner, iOSRewarded, iOSInterstitial;
    std::string androidGameId, iOSGameId;
    std::string _adGameId; // the game identifier chosen at start

    void OnVideoAdsShowClick(AdsValues adsValues);

    // Replaces the base's creation handler: no duplicate check, stays in its scene.
    void awake() override;

  private:
    void load_interstitial();
    void load_rewarded();
};

} // namespace game
