#include "game/services/ads_handler.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "game/core/shared_pref.h"
#include "platform/ads.h"
#include "platform/device.h"

namespace game {
namespace {
using platform::ads::Format;
using platform::ads::Service;

void note_full_screen() {
    eng::Prefs::get().set_string(SharedPref::CanShowAppOpen, "false");
}
} // namespace

void AdsHandler::start() {
    if (instance.get() != this) return; // a duplicate, on its way out
    start_routine(initialise());
}

eng::Routine AdsHandler::initialise() {
    platform::set_screen_never_sleep();
    co_await eng::wait_until(
        [] { return platform::internet_reachability() != platform::Reachability::NotReachable; });
    InitializeOnceAgain();
}

void AdsHandler::InitializeOnceAgain() {
    Service::primary().initialize(primaryAppID, [this](bool) {
        RequestAppOpenAd();
        RequestInterstitial();
        RequestRewarded();
        PrimaryInitialized = true;
    });
}

void AdsHandler::RequestBanner() {
    eng::log::error("Banner Ads Requested");
    Service::primary().destroy(Format::Banner);
    eng::log::info("banner Loaded");
    Service::primary().load(Format::Banner, bannerAdId, [](bool ok, const std::string&) {
        if (ok) Service::primary().show(Format::Banner); // a loaded banner shows itself
    });
}

void AdsHandler::RequestInterstitial() {
    Service::primary().load(Format::Interstitial, interstitialAdId, [](bool ok, const std::string& message) {
        if (ok)
            eng::log::error("HandleAdLoaded event received");
        else
            eng::log::error("HandleFailedToReceiveAd event received with message: " + message);
    });
}

void AdsHandler::RequestRewarded() {
    Service::primary().load(Format::Rewarded, rewardedAdId, [](bool ok, const std::string&) {
        if (ok) eng::log::error("HandleRewardedAdLoaded event received");
    });
}

void AdsHandler::CreateAndLoadRewardedAd() {
    RequestRewarded();
}

void AdsHandler::RequestAppOpenAd() {
    Service::primary().destroy(Format::AppOpen);
    m_appOpenLoaded = false;
    eng::log::info("Loading the app open ad.");
    Service::primary().load(Format::AppOpen, AppOpenAdsID, [this](bool ok, const std::string& message) {
        if (!ok) {
            eng::log::info("Failed to load the ad. (reason: " + message + ")");
            return;
        }
        m_appOpenLoaded = true;
        eng::log::info("App open ad loaded");
        dataTime = std::chrono::system_clock::now();
    });
}

void AdsHandler::ShowBannerAds() {
    RequestBanner();
    eng::log::info("Banner Show Active");
}

void AdsHandler::ShowInterstitialAds() {
    if (Service::primary().is_loaded(Format::Interstitial)) {
        eng::log::error("HandleAdOpening event received");
        Service::primary().show(Format::Interstitial, {},
                                [](bool) { eng::log::error("HandleAdClosed event received"); });
        note_full_screen();
        RequestInterstitial();
    } else if (Service::secondary().initialized()) {
        if (VideoAdsScript* video = VideoAdsScript::Instance())
            video->OnVideoAdsShowClick(AdsValues::Interstitial);
    }
}

// Shows the first service's rewarded video; the reward runs rewardAction.
bool AdsHandler::show_primary_rewarded() {
    if (!Service::primary().is_loaded(Format::Rewarded)) return false;
    eng::Ref<AdsHandler> self = this;
    eng::log::error("HandleRewardedAdOpening event received");
    Service::primary().show(
        Format::Rewarded,
        [self](const platform::ads::Reward& r) {
            eng::log::error("HandleRewardedAdRewarded event received for " +
                            std::to_string(static_cast<int>(r.amount)) + " " + r.type);
            eng::log::error("Giving Reward on Earn Reward");
            if (!self) return;
            if (self->rewardAction) {
                auto action = self->rewardAction;
                eng::guarded("rewarded advertisement reward", action);
                if (self) self->RequestRewarded();
            }
        },
        [self](bool) {
            if (self) self->on_rewarded_closed();
        });
    return true;
}

void AdsHandler::on_rewarded_closed() {
    eng::log::error("HandleRewardedAdClosed event received");
    CreateAndLoadRewardedAd();
}

void AdsHandler::ShowRewardedAds(std::function<void()> action) {
    if (Service::primary().is_loaded(Format::Rewarded)) {
        // Offline the reward arrives during show(), so the callback is set first.
        rewardAction = std::move(action);
        show_primary_rewarded();
        note_full_screen();
        RequestRewarded();
    } else if (Service::secondary().initialized()) {
        rewardAction = std::move(action);
        if (VideoAdsScript* video = VideoAdsScript::Instance())
            video->OnVideoAdsShowClick(AdsValues::Rewarded);
    } else {
        OpenAdsNotAvailablePopup();
    }
}

void AdsHandler::ShowRewaeddd() {
    if (show_primary_rewarded()) {
        note_full_screen();
        RequestRewarded();
    }
    eng::log::info("Show Rewarded ");
}

void AdsHandler::Reward() {
    if (rewardAction) {
        auto action = rewardAction;
        eng::guarded("rewarded advertisement reward", action);
    }
    RequestRewarded();
}

bool AdsHandler::IsAdAvailable() const {
    return m_appOpenLoaded && Service::primary().is_loaded(Format::AppOpen) &&
           std::chrono::system_clock::now() - dataTime < std::chrono::hours(4);
}

void AdsHandler::ShowAdIfAvailable() {
    eng::log::info("Showing AppOpen Ads");
    if (!isShowingAppOpenAd || !IsAdAvailable() || isShowingAd) return;
    dataTime = std::chrono::system_clock::now();
    Service::primary().show(Format::AppOpen, {}, [](bool) { eng::log::info("AppOpen Ads Closed"); });
    eng::log::info("AppOpen Ads Opened");
    isShowingAppOpenAd = false;
}

void AdsHandler::OpenAdsNotAvailablePopup() {
    eng::Scene* scene = eng::World::exists() ? eng::world().active_scene() : nullptr;
    bool menu = scene && scene->build_index() == 1;
    auto& popup = menu ? MainMenuAdsNotAvailablePopup : GameplayAdsNotAvailablePopup;
    if (popup)
        popup(true);
    else
        eng::log::error("No advertisement is available, and this scene has no popup to say so");
}

// ---- the second service -----------------------------------------------------

void VideoAdsScript::awake() {
    _adGameId =
        platform::running_platform() == platform::RuntimePlatform::IPhonePlayer ? iOSGameId : androidGameId;
    eng::Ref<VideoAdsScript> self = this;
    Service::secondary().initialize(_adGameId, [self](bool ok) {
        if (ok && self) self->load_ads();
    });
}

void VideoAdsScript::load_ads() {
    Service::secondary().load(Format::Interstitial, androidInterstitial);
    Service::secondary().load(Format::Rewarded, androidRewarded, [](bool ok, const std::string&) {
        if (!ok) AdsHandler::OpenAdsNotAvailablePopup();
    });
}

void VideoAdsScript::OnVideoAdsShowClick(AdsValues adsValues) {
    note_full_screen();
    if (!Service::secondary().initialized()) return;
    // The second service uses its Android units on every platform.
    std::string rewarded = androidRewarded, interstitial = androidInterstitial;
    if (adsValues == AdsValues::Rewarded) {
        Service::secondary().show(Format::Rewarded, {}, [rewarded, interstitial](bool completed) {
            Service::secondary().load(Format::Rewarded, rewarded, [](bool ok, const std::string&) {
                if (!ok) AdsHandler::OpenAdsNotAvailablePopup();
            });
            if (completed)
                if (AdsHandler* ads = AdsHandler::Instance()) ads->Reward();
            Service::secondary().load(Format::Interstitial, interstitial);
        });
    } else {
        Service::secondary().show(Format::Interstitial, {}, [interstitial](bool) {
            Service::secondary().load(Format::Interstitial, interstitial);
        });
    }
}

} // namespace game
