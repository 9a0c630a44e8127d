// Advertising and analytics over the offline services: the rewarded-video
// callback, the fallbacks, the once-per-run app-open ad, event names.
#include "core_test_support.h"
#include "game/services/ads_handler.h"
#include "game/services/ga_script.h"
#include "game/services/in_app_review.h"
#include "platform/device.h"

namespace {
using namespace spine_test;
using game::AdsHandler;
using platform::ads::Format;
using platform::ads::Service;

// Runs the ad wrapper and the analytics wrapper against in-process services and inspects what
// those services recorded: loads, shown ads, sent events, preferences and log lines. The ad tests
// call ready() to get an initialised handler, then take away loaded ads or a whole service to
// force a fallback. Callbacks run inside the show call here, so results are checked straight after
// it without running frames.
class AdsOffline : public Fresh {
  protected:
    AdsHandler& ready() {
        AdsHandler* ads = AdsHandler::Instance();
        w().run_frames(3); // first frame, then the wait for the network
        EXPECT_TRUE(ads->PrimaryInitialized);
        return *ads;
    }
    // Takes the second service out of play, so a request that the first cannot serve has nowhere
    // left to go.
    void no_secondary() {
        Service::secondary().reset();
        Service::secondary().set_enabled(false);
    }
};

TEST_F(AdsOffline, InitialisesOnceTheNetworkIsReachableAndLoadsEveryFormat) {
    // Without this the first service would not depend on reachability, and the offline half of the
    // test would prove nothing.
    Service::primary().set_needs_network(true);
    platform::set_internet_reachability(platform::Reachability::NotReachable);
    AdsHandler* ads = AdsHandler::Instance();
    w().run_frames(10);
    EXPECT_FALSE(ads->PrimaryInitialized);
    platform::set_internet_reachability(platform::Reachability::ReachableViaLocalAreaNetwork);
    w().run_frames(2);
    EXPECT_TRUE(ads->PrimaryInitialized);
    EXPECT_TRUE(platform::screen_never_sleeps());
    for (Format f : {Format::Interstitial, Format::Rewarded, Format::AppOpen})
        EXPECT_TRUE(Service::primary().is_loaded(f)) << platform::ads::format_name(f);
}

TEST_F(AdsOffline, RewardedVideoRunsTheCallbackOnceAndRequestsTheNextTwice) {
    AdsHandler& ads = ready();
    int paid = 0;
    // Read after ready(), so the load made during initialisation is not counted in the difference.
    int loads = Service::primary().loads(Format::Rewarded);
    ads.ShowRewardedAds([&] { ++paid; });
    EXPECT_EQ(paid, 1);
    // After paying, after closing and right after showing.
    EXPECT_GE(Service::primary().loads(Format::Rewarded) - loads, 2);
    EXPECT_EQ(prefs().get_string("CanShowAppOpen"), "false");
    EXPECT_TRUE(logged_error("Giving Reward on Earn Reward"));
}

TEST_F(AdsOffline, RewardedVideoWithNoServiceReadyOpensTheNotAvailablePopupAndKeepsNoCallback) {
    AdsHandler& ads = ready();
    no_secondary();
    // Fill is switched off as well as the loaded video dropped, so that a new request cannot put
    // another one in its place.
    Service::primary().set_fill(false);
    Service::primary().destroy(Format::Rewarded);
    int opened = 0, paid = 0;
    // Adding the bool counts only the calls that open the popup; a call with false adds 0.
    AdsHandler::GameplayAdsNotAvailablePopup = [&](bool show) { opened += show; };
    ads.ShowRewardedAds([&] { ++paid; });
    // The handler is static and its lambda refers to locals of this test, so it has to be cleared
    // before they go out of scope.
    AdsHandler::GameplayAdsNotAvailablePopup = nullptr;
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(paid, 0);
    // A stored callback would be run by a later ShowRewaeddd, paying for a video that was never
    // offered.
    EXPECT_FALSE(ads.rewardAction);
}

TEST_F(AdsOffline, SecondServiceServesWhenTheFirstHasNoVideo) {
    // The second service needs this component in the scene for its videos, so it is created before
    // the first service is emptied.
    eng::create_object("VideoAdsScript").add_component<game::VideoAdsScript>();
    AdsHandler& ads = ready();
    Service::primary().set_fill(false);
    Service::primary().destroy(Format::Rewarded);
    Service::primary().destroy(Format::Interstitial);
    int paid = 0;
    ads.ShowRewardedAds([&] { ++paid; });
    EXPECT_EQ(paid, 1);
    ads.ShowInterstitialAds();
    // The list keeps the order of showing, which proves that both formats fell through to the
    // second service.
    EXPECT_EQ(Service::secondary().shown(), (std::vector<std::string>{"rewarded video", "interstitial"}));
}

TEST_F(AdsOffline, RewardedWithoutCallbackRunsTheEarlierCallbackAgain) {
    AdsHandler& ads = ready();
    int paid = 0;
    ads.ShowRewardedAds([&] { ++paid; });
    // This call takes no callback and runs the one kept from the call before, so paid goes from 1
    // to 2.
    ads.ShowRewaeddd();
    EXPECT_EQ(paid, 2);
    EXPECT_TRUE(logged("Show Rewarded "));
}

TEST_F(AdsOffline, InterstitialWithNothingLoadedDoesNothing) {
    AdsHandler& ads = ready();
    no_secondary();
    Service::primary().destroy(Format::Interstitial);
    ads.ShowInterstitialAds();
    EXPECT_TRUE(Service::primary().shown().empty());
}

TEST_F(AdsOffline, AppOpenAdShowsOncePerRunAndOnlyWhenFresh) {
    AdsHandler& ads = ready();
    // Backdating the load time makes the loaded ad stale without waiting. Setting it to the
    // current time below makes the same ad fresh again.
    ads.dataTime = std::chrono::system_clock::now() - std::chrono::hours(5);
    ads.ShowAdIfAvailable();
    EXPECT_TRUE(Service::primary().shown().empty()); // loaded 5 hours ago
    ads.dataTime = std::chrono::system_clock::now();
    ads.ShowAdIfAvailable();
    EXPECT_EQ(Service::primary().shown(), std::vector<std::string>{"app-open ad"});
    // Loading another ad rules out a missing ad as the reason nothing more is shown: the limit is
    // one per run.
    ads.RequestAppOpenAd();
    ads.ShowAdIfAvailable();
    EXPECT_EQ(Service::primary().shown().size(), 1u);
    EXPECT_FALSE(ads.isShowingAppOpenAd);
}

TEST(AnalyticsEventName, ModeLevelAndStatus) {
    EXPECT_EQ(game::GAScript::Form(0, 12, "failed"), "mode_0:level_12:failed");
    EXPECT_EQ(game::GAScript::Form(0, 3, "cleared"), "mode_0:level_3:cleared");
}

class AnalyticsWrapper : public Fresh {};

TEST_F(AnalyticsWrapper, ProgressionEventsAndAnUnknownTypeSendsNothing) {
    auto& ga = eng::create_object("GA").add_component<game::GAScript>();
    w().run_frames(1);
    EXPECT_TRUE(platform::analytics::initialized());
    ga.GA_Event_Call(game::GA_EventType::Start, "Level 1");
    ga.GA_Event_Call(game::GA_EventType::Fail, "Level 4");
    // The value 3 matches no event that is sent, so the list below still holds two entries after
    // three calls.
    ga.GA_Event_Call(static_cast<game::GA_EventType>(3), "Level 9");
    EXPECT_EQ(platform::analytics::sent(),
              (std::vector<std::string>{"progression start Level 1", "progression fail Level 4"}));
}

TEST_F(AnalyticsWrapper, SecondWrapperLeavesTheFirstButAlsoSurvivesSceneChanges) {
    // Scenes a and b each create their own wrapper, while c creates none. Wrappers found after
    // loading c have therefore survived a scene change.
    auto scene = [](eng::Scene& s) { s.create("GAScript").add_component<game::GAScript>(); };
    w().register_scene(0, "a", scene);
    w().register_scene(1, "b", scene);
    w().register_scene(2, "c", [](eng::Scene&) {});
    w().load_scene(0);
    game::GAScript* first = game::GAScript::instance.get();
    w().load_scene(1);
    w().load_scene(2);
    EXPECT_EQ(game::GAScript::instance.get(), first);
    // The second wrapper is not removed as a duplicate. It stays alive beside the first, and only
    // instance tells which one came first.
    EXPECT_EQ(w().find_objects_of_type<game::GAScript>().size(), 2u);
}

TEST_F(AnalyticsWrapper, ReviewEntryPointsOpenNoPrompt) {
    auto& review = eng::create_object("Review").add_component<game::InAppReviewManager>();
    review.start_routine(review.RequestReview());
    EXPECT_TRUE(logged_error("Showing Review"));
    auto& ios = eng::create_object("IOS").add_component<game::DummyInAppReviewIOS>();
    ios.IOSReview = {2, 5, 9};
    // Level 5 is in the IOSReview list, so this is a level at which a review would be due, and
    // still no key is written.
    prefs().set_int("LevelNumber", 5);
    ios.ShowInAppReview();
    EXPECT_FALSE(prefs().has_key("LevelReviewIOS5"));
}

} // namespace
