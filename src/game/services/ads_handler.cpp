/*
 * Decides when an advertisement is shown, which of two services shows it and how its reward is
 * paid. AdsHandler starts the first service, loads its formats and requests the next interstitial
 * or rewarded video right after showing one; when none is loaded it turns to VideoAdsScript, which
 * drives the second service. Both paths pay through rewardAction, stored before the show begins.
 * Interstitials and rewarded videos share the clock m_lastInterstitial, which holds back the next
 * interstitial. Callbacks may run after their component is gone, so they test a Ref or carry their
 * own copies.
 */
#include "game/services/ads_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "game/core/shared_pref.h"
#include "platform/device.h"

namespace game {
namespace {
using platform::ads::Format;
using platform::ads::ShowEvents;

platform::ads::Provider& first() {
    return platform::ads::first_service();
}
platform::ads::Provider& second() {
    return platform::ads::second_service();
}

// Used for interstitials and rewarded videos, not for the app-open ad. The stored value is the
// text "false", so whoever reads it must compare strings.
void note_full_screen() {
    eng::Prefs::get().set_string(SharedPref::CanShowAppOpen, "false");
}

const platform::ads::Extras kNonPersonalised{{"npa", "1"}};

// Whole amounts print without decimals: 250.0 gives "250", while 2.5 gives "2.500000". The 1e15
// bound keeps the cast within long long; infinities and NaN go to the last line.
std::string amount_text(double amount) {
    if (std::isfinite(amount) && amount == std::floor(amount) && std::fabs(amount) < 1e15)
        return std::to_string(static_cast<long long>(amount));
    return std::to_string(amount);
}
} // namespace

// The identifiers are copied at construction, so start() and the later requests find them filled;
// a later change to the settings does not reach this object.
AdsHandler::AdsHandler() {
    const auto& s = platform::settings().ads;
    primaryAppID = s.primaryAppID;
    rewardedAdId = s.rewardedAdId;
    bannerAdId = s.bannerAdId;
    interstitialAdId = s.interstitialAdId;
    AppOpenAdsID = s.AppOpenAdsID;
    placements = s.placements;
}

void AdsHandler::start() {
    // Without this return a duplicate would initialise the first service a second time and request
    // every format again.
    if (instance.get() != this) return; // a duplicate, on its way out
    // The run's start counts as an interstitial shown: a pause in the first
    // minutes of play shows none, however the first level was reached.
    m_lastInterstitial = eng::time().time;
    start_routine(initialise());
}

// A routine, because the wait for a connection can span many frames. The screen setting comes
// before the wait, so it holds while offline too.
eng::Routine AdsHandler::initialise() {
    platform::set_screen_never_sleep();
    // A service that lives on the network starts once the device is online;
    // the house services need no network and start at once.
    if (first().needs_network()) {
        co_await eng::wait_until(
            [] { return platform::internet_reachability() != platform::Reachability::NotReachable; });
    }
    InitializeOnceAgain();
}

// The callback holds a Ref and tests it, since the service may answer after this handler is
// destroyed. PrimaryInitialized turns true only once the three requests have been made.
void AdsHandler::InitializeOnceAgain() {
    eng::Ref<AdsHandler> self = this;
    first().initialize(primaryAppID, [self](bool) {
        if (!self) return;
        self->RequestAppOpenAd();
        self->RequestInterstitial();
        self->RequestRewarded();
        self->PrimaryInitialized = true;
        // Foreground and background changes are listened to and change nothing.
    });
}

// ---- loading ------------------------------------------------------------------------

void AdsHandler::ShowBannerAds() {
    RequestBanner();
    eng::log::info("Banner Show Active");
}

void AdsHandler::RequestBanner() {
    eng::log::error("Banner Ads Requested");
    // The old banner goes before the new load, so repeated calls replace it instead of adding
    // another.
    first().destroy(Format::Banner);
    bannerView = bannerAdId;
    eng::log::info("banner Loaded");
    first().load(Format::Banner, bannerAdId); // a loaded banner shows itself at the top
}

void AdsHandler::RequestInterstitial() {
    // Set when the request is made, not when the ad arrives, so ShowInterstitialAds must also ask
    // is_loaded.
    interstitial = interstitialAdId;
    first().load(
        Format::Interstitial, interstitialAdId,
        [](bool ok, const std::string& message) {
            if (ok)
                eng::log::error("HandleAdLoaded event received");
            else
                eng::log::error("HandleFailedToReceiveAd event received with message: " + message);
        },
        kNonPersonalised);
}

void AdsHandler::RequestRewarded() {
    load_rewarded(true, true);
}

void AdsHandler::CreateAndLoadRewardedAd() {
    load_rewarded(false, false);
}

// with_show_logs describes the video being requested here, and show_first_rewarded reads it when
// that video is shown. As with the interstitial, rewardedAd is set before the load has succeeded.
void AdsHandler::load_rewarded(bool with_show_logs, bool non_personalised) {
    rewardedAd = rewardedAdId;
    m_rewardedShowLogs = with_show_logs;
    first().load(
        Format::Rewarded, rewardedAdId,
        [](bool ok, const std::string& message) {
            if (ok)
                eng::log::error("HandleRewardedAdLoaded event received");
            else
                eng::log::info("Rewarded video failed to load: " + message);
        },
        non_personalised ? kNonPersonalised : platform::ads::Extras{});
}

// Here the unit is emptied first and set only on success, so IsAdAvailable stays false during a
// load and after a failed one. The load time is stored with it to measure the ad's age.
void AdsHandler::RequestAppOpenAd() {
    first().destroy(Format::AppOpen);
    appOpenAd.reset();
    eng::log::info("Loading the app open ad.");
    eng::Ref<AdsHandler> self = this;
    std::string unit = AppOpenAdsID;
    first().load(Format::AppOpen, unit, [self, unit](bool ok, const std::string& message) {
        if (!ok) {
            eng::log::info("Failed to load the ad. (reason: " + message + ")");
            return;
        }
        if (!self) return;
        self->appOpenAd = unit;
        eng::log::info("App open ad loaded");
        self->dataTime = std::chrono::system_clock::now();
    });
}

// ---- showing --------------------------------------------------------------------------

double AdsHandler::seconds_to_next_interstitial() const {
    if (!m_lastInterstitial) return 0.0;
    const double gap = platform::settings().house_ads.interstitial_min_interval_seconds;
    return std::max(0.0, gap - (eng::time().time - *m_lastInterstitial));
}

// The time cap is checked before either service is considered, so falling back to the second
// cannot get round it. A wait of exactly the gap is long enough, as the test is a strict
// less-than.
void AdsHandler::ShowInterstitialAds() {
    const double now = eng::time().time;
    const double gap = platform::settings().house_ads.interstitial_min_interval_seconds;
    if (m_lastInterstitial && now - *m_lastInterstitial < gap) {
        eng::log::info("Interstitial skipped: the last one was " +
                       std::to_string(int(now - *m_lastInterstitial)) + " s of play ago");
        return;
    }
    if (interstitial && first().is_loaded(Format::Interstitial)) {
        m_lastInterstitial = now;
        ShowEvents events;
        events.opened = [] { eng::log::error("HandleAdOpening event received"); };
        events.closed = [](bool) { eng::log::error("HandleAdClosed event received"); };
        first().show(Format::Interstitial, std::move(events));
        note_full_screen();
        // The next interstitial is requested at once, so it has the whole gap to load.
        RequestInterstitial();
    } else if (second().initialized()) {
        if (VideoAdsScript* video = VideoAdsScript::Instance()) {
            // The clock is stamped only when the component exists; otherwise nothing is shown and
            // the cap is left as it was.
            m_lastInterstitial = now;
            video->OnVideoAdsShowClick(AdsValues::Interstitial);
        }
    }
}

// Shows the first service's rewarded video; its reward runs rewardAction.
bool AdsHandler::show_first_rewarded() {
    // Returns false before touching any state, so callers can skip their follow-up steps.
    if (!rewardedAd || !first().is_loaded(Format::Rewarded)) return false;
    eng::Ref<AdsHandler> self = this;
    // The callers run RequestRewarded right after the show, which overwrites the member, hence the
    // local copy.
    const bool logs = m_rewardedShowLogs; // of the video being shown, not of the next one
    ShowEvents events;
    if (logs) {
        events.opened = [] { eng::log::error("HandleRewardedAdOpening event received"); };
        events.failed_to_show = [](const std::string& message) {
            eng::log::error("HandleRewardedAdFailedToShow event received with message: " + message);
        };
    }
    // Pays first and requests the next video afterwards. The handler is tested again after the
    // action, because the action may itself have destroyed it.
    events.earned = [self](const platform::ads::Reward& r) {
        eng::log::error("HandleRewardedAdRewarded event received for " + amount_text(r.amount) + " " +
                        r.type);
        eng::log::error("Giving Reward on Earn Reward");
        if (!self || !self->rewardAction) return;
        auto action = self->rewardAction; // the callback may replace rewardAction
        eng::guarded("rewarded advertisement reward", action);
        if (self) self->RequestRewarded();
    };
    // Runs whether or not the reward was earned, so a video closed early is also followed by a
    // fresh load.
    events.closed = [self](bool) {
        eng::log::error("HandleRewardedAdClosed event received");
        if (self) self->CreateAndLoadRewardedAd();
    };
    first().show(Format::Rewarded, std::move(events));
    return true;
}

// Tries the first service, then the second, then tells the player there is nothing to watch. In
// that last case rewardAction is not replaced, so the previous callback stays stored.
void AdsHandler::ShowRewardedAds(std::function<void()> action) {
    // A video the player chose also counts for the interstitial cap: no
    // card straight after it (the level-end one came right behind it).
    if (rewardedAd && first().is_loaded(Format::Rewarded)) {
        // Set before showing: a service may report the reward during the show call.
        rewardAction = std::move(action);
        if (show_first_rewarded()) m_lastInterstitial = eng::time().time;
        note_full_screen();
        RequestRewarded(); // the video on screen still reports its reward here
    } else if (second().initialized()) {
        // The second service pays through Reward(), which reads this member once the video has
        // been watched to the end.
        rewardAction = std::move(action);
        if (VideoAdsScript* video = VideoAdsScript::Instance()) {
            m_lastInterstitial = eng::time().time;
            video->OnVideoAdsShowClick(AdsValues::Rewarded);
        }
    } else {
        OpenAdsNotAvailablePopup();
    }
}

// Takes no callback: the reward runs whatever rewardAction already holds. It uses the first
// service only, and the log line is written even when nothing was shown.
void AdsHandler::ShowRewaeddd() {
    if (show_first_rewarded()) {
        note_full_screen();
        RequestRewarded();
    }
    eng::log::info("Show Rewarded ");
}

// Called by VideoAdsScript after a completed video. It runs a copy, as the action may store a new
// rewardAction, then requests a new video from the first service.
void AdsHandler::Reward() {
    if (rewardAction) {
        auto action = rewardAction;
        eng::guarded("rewarded advertisement reward", action);
    }
    RequestRewarded();
}

// An ad stamped at 10:00 counts as available until just before 14:00; after four hours it is
// treated as stale even if the service still has it loaded.
bool AdsHandler::IsAdAvailable() const {
    return appOpenAd && first().is_loaded(Format::AppOpen) &&
           std::chrono::system_clock::now() - dataTime < std::chrono::hours(4);
}

void AdsHandler::ShowAdIfAvailable() {
    eng::log::info("Showing AppOpen Ads");
    // Despite its name, isShowingAppOpenAd is a permission: it starts true and is cleared below
    // after the first show, so later calls in the run stop here.
    if (!isShowingAppOpenAd || !IsAdAvailable() || isShowingAd) return;
    dataTime = std::chrono::system_clock::now();
    ShowEvents events;
    events.opened = [] { eng::log::info("AppOpen Ads Opened"); };
    events.closed = [](bool) { eng::log::info("AppOpen Ads Closed"); };
    events.failed_to_show = [](const std::string&) { eng::log::info("AppOpen Ads failed to Show"); };
    first().show(Format::AppOpen, std::move(events));
    isShowingAppOpenAd = false;
}

void AdsHandler::OpenAdsNotAvailablePopup() {
    eng::Scene* scene = eng::World::exists() ? eng::world().active_scene() : nullptr;
    // Build index 1 is treated as the main menu. Any other scene, or none at all, uses the
    // gameplay popup.
    bool menu = scene && scene->build_index() == 1;
    auto& popup = menu ? MainMenuAdsNotAvailablePopup : GameplayAdsNotAvailablePopup;
    if (popup)
        popup(true);
    else
        eng::log::error("No advertisement is available, and this scene has no popup to say so");
}

// ---- the second service -----------------------------------------------------

VideoAdsScript::VideoAdsScript() {
    const auto& s = platform::settings().video_ads;
    androidBanner = s.androidBanner;
    androidRewarded = s.androidRewarded;
    androidInterstitial = s.androidInterstitial;
    iOSBanner = s.iOSBanner;
    iOSRewarded = s.iOSRewarded;
    iOSInterstitial = s.iOSInterstitial;
    androidGameId = s.androidGameId;
    iOSGameId = s.iOSGameId;
}

// The game identifier depends on the platform: the iOS one on an iPhone, the Android one
// everywhere else. Nothing is loaded until initialisation reports success.
void VideoAdsScript::awake() {
    _adGameId =
        platform::running_platform() == platform::RuntimePlatform::IPhonePlayer ? iOSGameId : androidGameId;
    eng::Ref<VideoAdsScript> self = this;
    second().initialize(_adGameId, [self](bool ok) {
        if (!ok || !self) return; // a failed initialisation changes nothing
        self->load_interstitial();
        self->load_rewarded();
    });
}

// The second service uses its Android units on every platform.
void VideoAdsScript::load_interstitial() {
    second().load(Format::Interstitial, androidInterstitial);
}

// A failed rewarded load opens the popup, whereas a failed interstitial load passes silently.
void VideoAdsScript::load_rewarded() {
    second().load(Format::Rewarded, androidRewarded, [](bool ok, const std::string&) {
        if (!ok) AdsHandler::OpenAdsNotAvailablePopup();
    });
}

// The lambdas capture unit strings by value and never this component, so reloading and paying
// still work after a scene change.
void VideoAdsScript::OnVideoAdsShowClick(AdsValues adsValues) {
    note_full_screen();
    if (!second().initialized()) return;
    // The show may end after this scene (and this component) is gone: keep the units.
    std::string rewarded = androidRewarded, inter = androidInterstitial;
    auto reload_interstitial = [inter] { second().load(Format::Interstitial, inter); };
    ShowEvents events;
    if (adsValues == AdsValues::Rewarded) {
        // A new rewarded video is requested on every close, but the reward is paid only when the
        // video was completed. AdsHandler is looked up at that moment, since it may be gone by
        // then.
        events.closed = [rewarded, reload_interstitial](bool completed) {
            second().load(Format::Rewarded, rewarded, [](bool ok, const std::string&) {
                if (!ok) AdsHandler::OpenAdsNotAvailablePopup();
            });
            if (completed)
                if (AdsHandler* ads = AdsHandler::instance.get()) ads->Reward();
            reload_interstitial();
        };
        // Nothing to show (its last load failed): say so rather than do nothing.
        if (!second().show(Format::Rewarded, std::move(events))) AdsHandler::OpenAdsNotAvailablePopup();
    } else {
        // The player did not ask for an interstitial, so the result of show is ignored and no
        // popup appears.
        events.closed = [reload_interstitial](bool) { reload_interstitial(); };
        second().show(Format::Interstitial, std::move(events));
    }
}

} // namespace game
