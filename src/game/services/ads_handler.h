// The game's one entry point to advertising: interstitials, rewarded videos
// (with the reward callback), the banner and the once-per-run app-open ad,
// over the first advertising service with the second as fallback.
#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "game/core/singleton.h"

namespace game {

class AdsHandler : public SingletonDoNotDestroy<AdsHandler> {
  public:
    bool testing = false;
    bool PrimaryInitialized = false;
    bool isShowingAppOpenAd = true;
    std::string primaryAppID;
    std::string rewardedAdId = "offline-rewarded";
    std::string bannerAdId = "offline-banner";
    std::string interstitialAdId = "offline-interstitial";
    std::string AppOpenAdsID = "offline-app-open";
    // When the current app-open ad was loaded or last shown (UTC).
    std::chrono::system_clock::time_point dataTime{};
    std::function<void()> rewardAction;
    bool isShowingAd = false;

    // The popups that say no advertisement is available, set by the main
    // menu and the gameplay menus. Unset: an error line says so.
    static inline std::function<void(bool)> MainMenuAdsNotAvailablePopup;
    static inline std::function<void(bool)> GameplayAdsNotAvailablePopup;

    void ShowInterstitialAds();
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
    bool show_primary_rewarded();
    void on_rewarded_closed();
    bool m_appOpenLoaded = false;
};

// The second advertising service (interstitial and rewarded videos).
enum class AdsValues { Interstitial = 0, Rewarded = 1 };

class VideoAdsScript : public SingletonDoNotDestroy<VideoAdsScript> {
  public:
    std::string androidGameId = "offline-android-game";
    std::string iOSGameId = "offline-ios-game";
    std::string androidRewarded = "Rewarded_Android";
    std::string androidInterstitial = "Interstitial_Android";
    std::string iOSRewarded = "Rewarded_iOS";
    std::string iOSInterstitial = "Interstitial_iOS";
    std::string _adGameId;

    void OnVideoAdsShowClick(AdsValues adsValues);

    // Replaces the base's creation handler: no duplicate check, stays in its scene.
    void awake() override;

  private:
    void load_ads();
};

} // namespace game
