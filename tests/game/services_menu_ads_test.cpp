// The menus' advertising pieces: the watch-a-video offer (250 cash for one
// rewarded video, bound afresh each time the popup opens) and the native-ad
// panel (filled on the frame after the ad arrives).
#include "content/services.h"
#include "core_test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/services/ads_handler.h"
#include "game/services/native_ads_manager.h"
#include "game/services/watch_ads_handler.h"
#include "platform/ads.h"

namespace {
using namespace game_test;
using game::AdsTypes;
using game::WatchAdsHandler;
using platform::ads::Outcome;
using platform::ads::Service;

// Builds the watch-a-video popup on a bare canvas and puts counters in the two static callbacks of
// WatchAdsHandler, so a test can tell payment from closing without a real main menu. A test opens
// the popup with SetPopupDetails, may queue an ad outcome, then presses the button and reads the
// counters straight away. Both callbacks capture this fixture, so they have to be cleared before
// it goes.
class WatchOffer : public Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        // The ads handler gets two frames to start before the offer is built, because the offer's
        // button asks for a video through the running ad services.
        eng::create_object("AdsHandler").add_component<game::AdsHandler>();
        w().run_frames(2);
        eng::GameObject& canvas = eng::create_object("Menu");
        canvas.add_component<eng::ui::Canvas>();
        offer = &content::add_watch_ads_offer(canvas);
        WatchAdsHandler::MainMenuCoinsEarned = [this] { ++coins_earned; };
        // Adds 1 when show is false and 0 when it is true, so opening the popup leaves the count
        // alone.
        WatchAdsHandler::MainMenuWatchVideoPopup = [this](bool show, AdsTypes) { closed += !show; };
    }
    void TearDown() override {
        // The callbacks are static and outlive the fixture. Left in place, they would write to a
        // destroyed object when a later test pays or closes a popup.
        WatchAdsHandler::MainMenuCoinsEarned = nullptr;
        WatchAdsHandler::MainMenuWatchVideoPopup = nullptr;
        Fresh::TearDown();
    }
    std::string press_watch() { return eng::ui::click(*offer->watchAds); }
    WatchAdsHandler* offer = nullptr;
    int coins_earned = 0, closed = 0;
};

TEST_F(WatchOffer, OpeningFillsThePopupAndWatchingToTheEndPaysOnce) {
    offer->SetPopupDetails(AdsTypes::Cash250);
    offer->SetPopupDetails(AdsTypes::Cash250); // opened twice: still one handler
    EXPECT_EQ(offer->amount->text, "250");
    EXPECT_EQ(offer->des->text, "Watch a short video and get 250 cash");
    EXPECT_EQ(press_watch(), "");
    // If each opening had added its own handler, the one click would pay twice and this count
    // would be 2.
    EXPECT_EQ(coins_earned, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(WatchOffer, ClosingTheVideoEarlyPaysNothingButClosesThePopup) {
    offer->SetPopupDetails(AdsTypes::Cash250);
    // The outcome has to be queued before the press: the ad finishes inside the click, as the
    // counters are checked with no frame run in between.
    Service::primary().queue_outcome(Outcome::Closed);
    press_watch();
    EXPECT_EQ(coins_earned, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(WatchOffer, SceneHandlersStayAndAnUnknownOfferChangesNothing) {
    int authored = 0;
    // Stands for a handler set up in the scene. Opening the popup replaces its own handler, and
    // this one must survive that.
    offer->watchAds->on_click.add_authored([&] { ++authored; });
    offer->SetPopupDetails(AdsTypes::Cash250);
    // A marker text: if the unknown offer below rewrote the label, even with the same 250, the
    // marker would be gone.
    offer->amount->text = "kept";
    // No offer has the value 7. The call must leave both the label and the earlier binding as they
    // were, so the press below still pays the Cash250 reward once.
    offer->SetPopupDetails(static_cast<AdsTypes>(7));
    EXPECT_EQ(offer->amount->text, "kept");
    press_watch();
    EXPECT_EQ(authored, 1);
    EXPECT_EQ(coins_earned, 1);
}

TEST_F(WatchOffer, WithoutTheMainMenuOrAGameManagerTheRewardIsLoggedNotLost) {
    // Takes away the first payer. The fixture makes no game manager either, so the reward has
    // nobody to go to and the amount must show up in the error line.
    WatchAdsHandler::MainMenuCoinsEarned = nullptr;
    offer->SetPopupDetails(AdsTypes::Cash250);
    press_watch();
    EXPECT_TRUE(logged_error("neither a main menu nor a game manager to pay the 250 cash"));
}

// Builds the native-ad panel on a loading canvas, with or without a running ads handler.
// Activating the panel's object is what sends the request, so a test changes the identifier or the
// fill between panel() and set_active(true).
class NativePanel : public Fresh {
  protected:
    game::NativeAdsManager& panel(bool ads_ready) {
        // Without the handler the ad service is not started here, which leaves the moment of
        // initialization to the test.
        if (ads_ready) {
            eng::create_object("AdsHandler").add_component<game::AdsHandler>();
            w().run_frames(2);
        }
        eng::GameObject& canvas = eng::create_object("Loading");
        canvas.add_component<eng::ui::Canvas>();
        return content::add_native_ad_panel(canvas);
    }
};

TEST_F(NativePanel, ArrivedAdFillsAndRegistersEveryAssetOnTheNextFrame) {
    game::NativeAdsManager& m = panel(true);
    m.game_object().set_active(true);
    // The ad is already held when activation returns, before a frame has run. The panel still
    // being hidden below is therefore the display step waiting, not a slow load.
    ASSERT_TRUE(m.adNative);
    EXPECT_FALSE(m.adNativePanel->active_self()); // display work waits for the frame
    w().run_frames(1);
    EXPECT_TRUE(m.adNativePanel->active_self());
    EXPECT_EQ(m.adHeadline->text, m.adNative->headline);
    EXPECT_EQ(m.adCallToAction->text, m.adNative->callToAction);
    EXPECT_EQ(m.adNative->registered_views(), 6);
    EXPECT_TRUE(logged("Native Ads are Registering"));
    // Hiding needs no frame, unlike showing: the panel is off as soon as its owner is deactivated.
    m.game_object().set_active(false);
    EXPECT_FALSE(m.adNativePanel->active_self());
}

TEST_F(NativePanel, EmptyUnitIdentifierLogsAnErrorAndShowsNoPanel) {
    game::NativeAdsManager& m = panel(true);
    m.nativeID.clear();
    m.game_object().set_active(true);
    // An ad shows after one frame, so three frames rule out a panel that is merely late.
    w().run_frames(3);
    EXPECT_TRUE(logged_error("native ad unit identifier is empty"));
    EXPECT_FALSE(m.adNativePanel->active_self());
    // The empty identifier is refused before the service is asked, so no load is counted.
    EXPECT_EQ(Service::primary().loads(platform::ads::Format::Native), 0);
}

TEST_F(NativePanel, BeforeTheServiceIsReadyTheRequestWaitsTwoSeconds) {
    game::NativeAdsManager& m = panel(false);
    // No ads handler exists in this test, so the service is initialized by hand. The panel's
    // request still comes only after its own wait.
    Service::primary().initialize("", {});
    m.game_object().set_active(true);
    // The checks at 1.9 s and 2.1 s stand on either side of the two-second wait, so the test does
    // not depend on the exact frame in which it ends.
    run(1.9);
    EXPECT_FALSE(m.adNative);
    run(0.2);
    EXPECT_TRUE(m.adNative);
}

TEST_F(NativePanel, AFailedLoadIsLoggedAndTheNextRequestReplacesTheOldAd) {
    game::NativeAdsManager& m = panel(true);
    m.game_object().set_active(true);
    // Keeps hold of the first ad, so its state can still be asked after the manager has let go of
    // it.
    auto old = m.adNative;
    m.game_object().set_active(false);
    // Switched off after the first ad has loaded, so that only the second request fails.
    Service::primary().set_fill(false);
    m.game_object().set_active(true);
    // The old ad is given up even though the new request brings nothing, and the manager ends up
    // holding no ad instead of the destroyed one.
    EXPECT_TRUE(old->destroyed());
    EXPECT_FALSE(m.adNative);
    EXPECT_TRUE(logged("Native ad failed to load: No fill"));
}

} // namespace

namespace {
using namespace game_test;

// The main menu's offer end to end over the house card: a menu scene (build
// index 1) with the watch popup, paying 250 as the menu's CoinsEarned does.
class MenuOffer : public Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        Service::set_cards(true);
        // Registering only stores the builder. It runs inside load_scene(1), so offer is null
        // until that call.
        w().register_scene(1, "MainMenu", [this](eng::Scene& scene) {
            content::add_progress_store(scene);
            content::add_services(scene);
            eng::GameObject& canvas = scene.create("Menu");
            canvas.add_component<eng::ui::Canvas>();
            offer = &content::add_watch_ads_offer(canvas);
        });
        w().load_scene(1);
        w().run_frames(2);
        // Looks up the data manager at the time of payment and captures nothing, so it does not
        // depend on the fixture's lifetime.
        WatchAdsHandler::MainMenuCoinsEarned = [] {
            game::DataManager& dm = game::DataManager::Get();
            dm.SetCash(dm.GetCash() + 250);
        };
        WatchAdsHandler::MainMenuWatchVideoPopup = [](bool, AdsTypes) {};
        // Counts requests to show the popup; a call with false adds 0.
        game::AdsHandler::MainMenuAdsNotAvailablePopup = [this](bool show) { not_available += show; };
        offer->SetPopupDetails(AdsTypes::Cash250);
    }
    void TearDown() override {
        WatchAdsHandler::MainMenuCoinsEarned = nullptr;
        WatchAdsHandler::MainMenuWatchVideoPopup = nullptr;
        game::AdsHandler::MainMenuAdsNotAvailablePopup = nullptr;
        // The card switch belongs to the service, not to the scene, so it must be put back for the
        // tests that expect an ad to finish within the click.
        Service::set_cards(false);
        Fresh::TearDown();
    }
    int cash() { return game::DataManager::Get().GetCash(); }
    void close_card() {
        eng::GameObject* close = w().find("AdCard/Close");
        // A failed ASSERT leaves only this helper; the calling test carries on and reports its own
        // checks.
        ASSERT_TRUE(close);
        EXPECT_EQ(eng::ui::click(*close->get_component<eng::ui::Button>()), "");
    }
    WatchAdsHandler* offer = nullptr;
    int not_available = 0;
};

TEST_F(MenuOffer, AWatchedVideoPays250AndAClosedOneNothing) {
    int start = cash();
    eng::ui::click(*offer->watchAds);
    run(2.0);
    // Closed after 2 s, before the reward is due. The 6 s that follow would reveal a payment that
    // arrives late.
    close_card();
    run(6.0);
    EXPECT_EQ(cash(), start);
    eng::ui::click(*offer->watchAds);
    run(2.0);
    // Nothing is paid at 2 s and 250 is paid by 5.5 s, so the reward falls between the two. The
    // last 6 s show that it is not paid again.
    EXPECT_EQ(cash(), start);
    run(3.5);
    EXPECT_EQ(cash(), start + 250);
    run(6.0);
    EXPECT_EQ(cash(), start + 250);
    EXPECT_EQ(not_available, 0);
}

TEST_F(MenuOffer, WithNoVideoAnywhereTheMenusPopupSaysSo) {
    // Both services have to be emptied, since either could supply the video. Turning off the fill
    // concerns new loads, so a video already loaded is dropped as well.
    for (Service* s : {&Service::primary(), &Service::secondary()}) {
        s->set_fill(false);
        s->drop_loaded();
    }
    int start = cash();
    eng::ui::click(*offer->watchAds);
    EXPECT_EQ(not_available, 1);
    EXPECT_FALSE(Service::card_on_screen());
    EXPECT_EQ(cash(), start);
}

} // namespace

namespace {
using namespace game_test;

// Runs the offer in the real gameplay scene, where a game manager can take the payment.
class GameplayOffer : public GameplayScene {};

TEST_F(GameplayOffer, TheGameplayMenusOfferPays250ThroughTheGameManager) {
    start_level(2);
    // With the main menu's callbacks empty, the reward has to go to the game manager. Any callback
    // left set would take the payment first.
    WatchAdsHandler::MainMenuCoinsEarned = nullptr;
    WatchAdsHandler::MainMenuWatchVideoPopup = nullptr;
    eng::GameObject& canvas = eng::create_object("Menus");
    canvas.add_component<eng::ui::Canvas>();
    WatchAdsHandler& offer = content::add_watch_ads_offer(canvas);
    offer.SetPopupDetails(AdsTypes::Cash250);
    int cash = dm().GetCash();
    EXPECT_EQ(eng::ui::click(*offer.watchAds), "");
    EXPECT_EQ(dm().GetCash(), cash + 250);
    // Guards the index below: an empty list ends the test here instead of reading past its end.
    ASSERT_FALSE(hud().currencyTexts.empty());
    // The label follows the balance within the same click: from 100 cash it would read 350.
    EXPECT_EQ(hud().currencyTexts[0]->text, std::to_string(cash + 250));
}

} // namespace
