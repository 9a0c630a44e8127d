// The advertising wrapper over the two services: what a rewarded video pays
// and when the next one is requested, the fallbacks, the app-open ad's
// freshness, and the house service's card.
#include "core_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/services/ads_handler.h"
#include "platform/ad_card.h"
#include "platform/ads.h"
#include "platform/device.h"

namespace {
using namespace game_test;
using game::AdsHandler;
using platform::ads::Format;
using platform::ads::Outcome;
using platform::ads::Service;

// Fixture for the advertising tests. By default cards are off, so a show call finishes, pays and
// requests again before it returns, and the tests can check the result on the next line without
// running frames.
class Ads : public Fresh {
  protected:
    // Two frames are enough for the first service to come up. The check is an EXPECT because the
    // method returns a reference, and a fatal assertion needs a void function.
    AdsHandler& ready() {
        AdsHandler* ads = AdsHandler::Instance();
        w().run_frames(2);
        EXPECT_TRUE(ads->PrimaryInitialized);
        return *ads;
    }
    // Past the interstitial cap that the run's start counts for.
    void play_past_the_start_cap() {
        // One second over the configured gap, so no test depends on what happens exactly at the
        // limit.
        w().run_for(platform::settings().house_ads.interstitial_min_interval_seconds + 1.0);
    }
    // With the second service off, whatever the first one refuses stays unshown instead of being
    // served by the fallback. The disabling comes last, so the reset cannot undo it.
    void no_second_service() {
        Service::secondary().reset();
        Service::secondary().set_enabled(false);
    }
    // Fill goes off before the loaded video is dropped, so a request made afterwards cannot bring
    // a new one in. Turning fill off alone would leave the video that ready() has already seen
    // loaded.
    void no_first_rewarded() {
        Service::primary().set_fill(false);
        Service::primary().destroy(Format::Rewarded);
    }
    // The popups of the two menus, counted.
    int menu_popups = 0, gameplay_popups = 0;
    // The hooks are called with true to open a popup. Adding the bool counts openings only, since
    // false adds 0.
    void SetUp() override {
        Fresh::SetUp();
        AdsHandler::MainMenuAdsNotAvailablePopup = [this](bool show) { menu_popups += show; };
        AdsHandler::GameplayAdsNotAvailablePopup = [this](bool show) { gameplay_popups += show; };
    }
    // The hooks are static and capture this fixture, so they are cleared before the base teardown
    // and cannot reach a fixture that is gone. Cards are switched off here for the tests that turn
    // them on.
    void TearDown() override {
        AdsHandler::MainMenuAdsNotAvailablePopup = nullptr;
        AdsHandler::GameplayAdsNotAvailablePopup = nullptr;
        Service::set_cards(false);
        Fresh::TearDown();
    }
};

TEST_F(Ads, StartsAtOnceWithTheHouseServiceAndLoadsEveryFullScreenFormat) {
    platform::set_internet_reachability(platform::Reachability::NotReachable);
    AdsHandler& ads = ready(); // the house service needs no network
    EXPECT_TRUE(platform::screen_never_sleeps());
    for (Format f : {Format::Interstitial, Format::Rewarded, Format::AppOpen})
        EXPECT_TRUE(Service::primary().is_loaded(f)) << platform::ads::format_name(f);
    EXPECT_EQ(Service::primary().last_unit(Format::Rewarded), ads.rewardedAdId);
    // The first request carries the npa extra. The request that follows a closed video carries
    // none, which ClosingTheCardEarlyPaysNothing checks.
    EXPECT_EQ(Service::primary().last_extras(Format::Rewarded), (platform::ads::Extras{{"npa", "1"}}));
}

TEST_F(Ads, AServiceOnTheNetworkWaitsUntilTheDeviceIsOnline) {
    // Both conditions are set before the handler is first asked for, so its first frames already
    // see an offline device. Once the network is back, it initializes within two frames without
    // another call.
    Service::primary().set_needs_network(true);
    platform::set_internet_reachability(platform::Reachability::NotReachable);
    AdsHandler* ads = AdsHandler::Instance();
    w().run_frames(10);
    EXPECT_FALSE(ads->PrimaryInitialized);
    platform::set_internet_reachability(platform::Reachability::ReachableViaCarrierDataNetwork);
    w().run_frames(2);
    EXPECT_TRUE(ads->PrimaryInitialized);
}

TEST_F(Ads, RewardedVideoPaysOnceAndIsRequestedAgainAfterShowingPayingAndClosing) {
    AdsHandler& ads = ready();
    int paid = 0;
    // Start-up has already requested videos, so the count is taken here and only the difference is
    // checked: one request each for showing, paying and closing makes 3.
    int loads = Service::primary().loads(Format::Rewarded);
    ads.ShowRewardedAds([&] { ++paid; });
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Service::primary().loads(Format::Rewarded) - loads, 3);
    // The flag is stored as the text "false", not as a number.
    EXPECT_EQ(prefs().get_string("CanShowAppOpen"), "false");
    EXPECT_TRUE(logged_error("HandleRewardedAdRewarded event received for 1 Reward"));
    EXPECT_TRUE(logged_error("Giving Reward on Earn Reward"));
    EXPECT_TRUE(logged_error("HandleRewardedAdClosed event received"));
}

TEST_F(Ads, RewardedVideoClosedEarlyPaysNothingAndKeepsTheOfferOpen) {
    AdsHandler& ads = ready();
    int paid = 0;
    // The queued outcome applies to the next show only. The second video has nothing queued, runs
    // to its end and pays, so the total is 1.
    Service::primary().queue_outcome(Outcome::Closed);
    ads.ShowRewardedAds([&] { ++paid; });
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(Service::primary().is_loaded(Format::Rewarded)); // the next video is ready
    ads.ShowRewardedAds([&] { ++paid; });
    EXPECT_EQ(paid, 1);
}

TEST_F(Ads, NeitherServiceReadyOpensThePopupOfTheCurrentSceneAndStoresNoCallback) {
    // Each row holds the scene index and the openings expected of the menu and gameplay popups.
    // Scene 1 opens the menu's popup, scenes 2 and 3 the gameplay one.
    struct Case {
        int scene;
        int menu, gameplay;
    } cases[] = {{1, 1, 0}, {3, 0, 1}, {2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        menu_popups = gameplay_popups = 0;
        w().register_scene(c.scene, "scene", [](eng::Scene&) {});
        w().load_scene(c.scene);
        AdsHandler& ads = ready();
        no_second_service();
        no_first_rewarded();
        // Cleared first, so the later check proves that the failed offer stored nothing. A
        // callback left behind could be paid by a later ShowRewaeddd, which runs whatever is
        // stored.
        ads.rewardAction = nullptr;
        int paid = 0;
        ads.ShowRewardedAds([&] { ++paid; });
        EXPECT_EQ(menu_popups, c.menu);
        EXPECT_EQ(gameplay_popups, c.gameplay);
        EXPECT_FALSE(ads.rewardAction);
        EXPECT_EQ(paid, 0);
    }
}

TEST_F(Ads, SecondServiceServesWhenTheFirstHasNothingAndPaysOnlyAWatchedVideo) {
    eng::create_object("VideoAdsScript").add_component<game::VideoAdsScript>();
    AdsHandler& ads = ready();
    no_first_rewarded();
    Service::primary().destroy(Format::Interstitial);
    int paid = 0;
    // The first video of the second service is closed and pays 0, the next is watched and pays 1.
    // Both appear in its shown list, because showing is recorded whether or not it pays.
    Service::secondary().queue_outcome(Outcome::Closed);
    ads.ShowRewardedAds([&] { ++paid; });
    EXPECT_EQ(paid, 0);
    ads.ShowRewardedAds([&] { ++paid; });
    EXPECT_EQ(paid, 1);
    // The wait comes after the videos, so neither the start of the run nor a video just shown can
    // hold the interstitial back.
    play_past_the_start_cap();
    ads.ShowInterstitialAds();
    EXPECT_EQ(Service::secondary().shown(),
              (std::vector<std::string>{"rewarded video", "rewarded video", "interstitial"}));
    EXPECT_TRUE(Service::primary().shown().empty());
}

TEST_F(Ads, ASecondServiceWithoutAVideoOpensThePopupWhenItFailsToLoadAndWhenAsked) {
    // Fill must be off before the component is added, because adding it already requests a video
    // and the failure opens the popup at once. The later request opens it again, so the count goes
    // from 1 to 2.
    Service::secondary().set_fill(false);
    eng::create_object("VideoAdsScript").add_component<game::VideoAdsScript>();
    EXPECT_EQ(gameplay_popups, 1);
    AdsHandler& ads = ready();
    no_first_rewarded();
    int paid = 0;
    ads.ShowRewardedAds([&] { ++paid; });
    EXPECT_EQ(gameplay_popups, 2);
    EXPECT_EQ(paid, 0);
}

TEST_F(Ads, RewardedVideoWithoutACallbackRunsTheEarlierCallbackAgain) {
    AdsHandler& ads = ready();
    int paid = 0;
    ads.ShowRewardedAds([&] { ++paid; });
    // This call takes no callback and runs the one stored by the previous show, so paid goes from
    // 1 to 2. The stored lambda refers to the local counter, so it must not run after the test
    // ends.
    ads.ShowRewaeddd();
    EXPECT_EQ(paid, 2);
    EXPECT_TRUE(logged("Show Rewarded "));
    // Without a video of the first service it has no fallback.
    no_first_rewarded();
    ads.ShowRewaeddd();
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(gameplay_popups, 0);
}

TEST_F(Ads, InterstitialWithNothingLoadedDoesNothing) {
    AdsHandler& ads = ready();
    no_second_service();
    Service::primary().destroy(Format::Interstitial);
    ads.ShowInterstitialAds();
    EXPECT_TRUE(Service::primary().shown().empty());
    EXPECT_EQ(gameplay_popups, 0);
}

TEST_F(Ads, AtMostOneInterstitialPerThreeMinutesOfPlayCountingFromTheStart) {
    AdsHandler& ads = ready();
    no_second_service();
    // The waits below are worked out by hand against 180 seconds, so another default stops the
    // test here instead of failing in confusing places later.
    ASSERT_FLOAT_EQ(platform::settings().house_ads.interstitial_min_interval_seconds, 180.f) << "the default";
    auto shown = [] { return Service::primary().shown().size(); };
    ads.ShowInterstitialAds(); // a pause just after the start (a level entered with --level)
    EXPECT_EQ(shown(), 0u) << "the start counts as one shown";
    w().run_for(20.0);
    ads.ShowInterstitialAds();
    EXPECT_EQ(shown(), 0u);
    // Paused time is not play: the game's clock stands still.
    eng::set_time_scale(0.f);
    // If paused time counted, 20 + 200 seconds would be past the cap and the next call would show
    // an ad. Only 20 seconds count, and the 161 that follow bring the total to 181.
    w().run_for(200.0);
    eng::set_time_scale(1.f);
    ads.ShowInterstitialAds();
    EXPECT_EQ(shown(), 0u);
    w().run_for(161.0);
    ads.ShowInterstitialAds();
    ASSERT_EQ(shown(), 1u) << "three minutes of play after the start";
    w().run_for(20.0);
    ads.ShowInterstitialAds(); // a pause right after: none
    EXPECT_EQ(shown(), 1u);
    // The gap is measured from the last ad shown, not from the refused call in between: 20 + 161 =
    // 181 seconds.
    w().run_for(161.0);
    ads.ShowInterstitialAds();
    EXPECT_EQ(shown(), 2u) << "three minutes of play later";
    ads.ShowInterstitialAds();
    EXPECT_EQ(shown(), 2u);
}

TEST_F(Ads, ARewardedVideoCountsForTheInterstitialCap) {
    AdsHandler& ads = ready();
    no_second_service();
    // The shown list mixes formats here, so the interstitials are picked out by name.
    auto interstitials = [] {
        size_t n = 0;
        for (const std::string& s : Service::primary().shown())
            n += s.find("interstitial") != std::string::npos;
        return n;
    };
    // 200 seconds is over the 180 second cap, so the refusal below can only come from the video.
    w().run_for(200.0); // past the start's cap
    int paid = 0;
    ads.ShowRewardedAds([&] { ++paid; }); // the double reward, say
    EXPECT_EQ(paid, 1);
    ads.ShowInterstitialAds(); // the level's end right after
    EXPECT_EQ(interstitials(), 0u) << "no card straight after a video";
    w().run_for(181.0);
    ads.ShowInterstitialAds();
    EXPECT_EQ(interstitials(), 1u);
}

TEST_F(Ads, AppOpenAdShowsOncePerRunAndOnlyWithinFourHoursOfLoading) {
    AdsHandler& ads = ready();
    // The load time is moved back instead of waiting. Five hours is too old, while 3 hours 59
    // minutes is still inside the limit.
    ads.dataTime = std::chrono::system_clock::now() - std::chrono::hours(5);
    ads.ShowAdIfAvailable();
    EXPECT_TRUE(Service::primary().shown().empty()); // loaded 5 hours ago
    // The flag stays true after a refused showing and turns false once the ad has been shown.
    EXPECT_TRUE(ads.isShowingAppOpenAd);
    ads.dataTime = std::chrono::system_clock::now() - std::chrono::minutes(3 * 60 + 59);
    ads.ShowAdIfAvailable();
    EXPECT_EQ(Service::primary().shown(), std::vector<std::string>{"app-open ad"});
    // With a new ad requested, age or an empty slot cannot explain the refusal that follows, which
    // leaves the once-per-run rule.
    ads.RequestAppOpenAd(); // a fresh one, in the same run
    ads.ShowAdIfAvailable();
    EXPECT_EQ(Service::primary().shown().size(), 1u);
    EXPECT_FALSE(ads.isShowingAppOpenAd);
}

TEST_F(Ads, BannerShowsAtTheTopOfItsSceneAndARequestReplacesIt) {
    // Cards are needed for the banner to have a Canvas. Both scenes are registered empty, so every
    // Canvas found belongs to a banner.
    Service::set_cards(true);
    w().register_scene(1, "menu", [](eng::Scene&) {});
    w().register_scene(3, "gameplay", [](eng::Scene&) {});
    w().load_scene(1);
    AdsHandler& ads = ready();
    ads.ShowBannerAds();
    ads.ShowBannerAds();
    EXPECT_TRUE(Service::primary().banner_up());
    EXPECT_EQ(w().find_objects_of_type<eng::ui::Canvas>().size(), 1u) << "one banner, not two";
    EXPECT_TRUE(logged_error("Banner Ads Requested"));
    EXPECT_TRUE(logged("Banner Show Active"));
    w().load_scene(3);
    EXPECT_FALSE(Service::primary().banner_up()) << "the gameplay HUD's top row stays clear";
    EXPECT_TRUE(w().find_objects_of_type<eng::ui::Canvas>().empty());
}

// The card as the player meets it: a countdown on real time, a close button.
class AdCardTest : public Ads {
  protected:
    void SetUp() override {
        Ads::SetUp();
        Service::set_cards(true);
    }
    // Null when no card is up. Ask again after running time instead of keeping the pointer, since
    // a card goes away when it ends or is closed.
    platform::ads::AdCard* card() { return Service::card_on_screen(); }
};

TEST_F(AdCardTest, RewardedCardPaysWhenItsCountdownEndsEvenWhileThePlayIsPaused) {
    AdsHandler& ads = ready();
    int paid = 0;
    ads.ShowRewardedAds([&] { ++paid; });
    ASSERT_TRUE(card());
    EXPECT_TRUE(card()->rewarded());
    eng::set_time_scale(0.f); // the result panel holds the game
    // Stops half a second before the countdown ends. The next full second passes the end by half a
    // second, so the payment is pinned to the countdown itself.
    run(platform::settings().house_ads.rewarded_seconds - 0.5);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(card());
    run(1.0);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(card());
}

TEST_F(AdCardTest, ClosingTheCardEarlyPaysNothing) {
    AdsHandler& ads = ready();
    int paid = 0;
    ads.ShowRewardedAds([&] { ++paid; });
    run(1.0);
    eng::GameObject* close = w().find("AdCard/Close");
    ASSERT_TRUE(close);
    EXPECT_EQ(eng::ui::click(*close->get_component<eng::ui::Button>()), "");
    run(0.1);
    EXPECT_FALSE(card());
    // Time runs on after the close to show that the countdown of a closed card does not pay later.
    run(10.0);
    EXPECT_EQ(paid, 0);
    // The video after a close is loaded without the non-personalised extra.
    EXPECT_TRUE(Service::primary().last_extras(Format::Rewarded).empty());
    EXPECT_TRUE(Service::primary().is_loaded(Format::Rewarded));
}

TEST_F(AdCardTest, CardCoversTheGameAndOneFullScreenAdShowsAtATime) {
    AdsHandler& ads = ready();
    eng::GameObject& hud = eng::create_object("Hud");
    hud.add_component<eng::ui::Canvas>();
    auto& button = eng::ui::create_ui_object("Pause", &hud).add_component<eng::ui::Button>();
    play_past_the_start_cap();
    ads.ShowInterstitialAds();
    ASSERT_TRUE(card());
    EXPECT_TRUE(eng::ui::covered_by(button)) << "the card takes the taps meant for the game";
    // Asked for while the interstitial is up, the video is refused and does not replace it, so the
    // card keeps its format.
    ads.ShowRewardedAds([] {});
    EXPECT_EQ(card()->format(), Format::Interstitial);
    run(platform::settings().house_ads.interstitial_seconds + 0.1);
    EXPECT_FALSE(card());
    // The button is checked a moment after the card has gone, which gives the interface time to
    // let taps through again.
    run(0.1);
    EXPECT_FALSE(eng::ui::covered_by(button));
}

} // namespace
