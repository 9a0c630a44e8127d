// The gameplay HUD in the real gameplay scene: the level-completed and
// level-failed sequences, the result buttons, the fuel gauge, the badge,
// the double reward, pause and the market's hand hint.
#include "core_test_support.h"
#include "engine/audio/mixer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/core/player_progress_manager.h"
#include "game/gameplay/level_rules.h"
#include "game/hud/market_ui.h"
#include "platform/ad_card.h"
#include "platform/ads.h"
#include "platform/device.h"

namespace {
using namespace game_test;

class HudBinding : public GameplayScene {
  protected:
    // Starts level n in a new world. Preferences outlive the world, so values a test stores
    // beforehand, such as the unlocked count, still apply. The old world goes first so that two
    // never exist together.
    void restart_at(int n) {
        world.reset();
        world = std::make_unique<eng::World>();
        start_level(n);
    }
    // Confirms an objective that holds the game almost still until OK (level
    // 5's), as a player would.
    void confirm_objective() {
        // Waits for the objective to appear. On a level that does not slow the game, or shows no
        // OK button, the condition fails and nothing is clicked, so tests can call this for every
        // level.
        run(2.1);
        if (eng::time().time_scale < 1.f && active("HUD/objectivesPopUp/OK"))
            find("HUD/objectivesPopUp/OK")->get_component<eng::ui::Button>()->simulate_click();
    }
    std::string text(std::string_view path) {
        eng::GameObject* o = find(path);
        auto* t = o ? o->get_component<eng::ui::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    bool sent(const std::string& event) {
        for (auto& e : platform::analytics::sent())
            if (e == event) return true;
        return false;
    }
};

TEST_F(HudBinding, EveryBindingFieldIsAnObjectNamedAfterIt) {
    start_level(1);
    game::UIBinding& u = hud();
    auto obj = [](const auto& ref) -> const eng::GameObject* { return ref ? &ref->game_object() : nullptr; };
    const std::pair<const char*, const eng::GameObject*> fields[] = {
        {"controls", u.controls.get()},
        {"gameplay", u.gameplay.get()},
        {"shared", u.shared.get()},
        {"messageBox", u.messageBox.get()},
        {"messageText", obj(u.messageText)},
        {"earnedCashGO", obj(u.earnedCashGO)},
        {"targetRect", obj(u.targetRect)},
        {"earnedTotalCashText", obj(u.earnedTotalCashText)},
        {"earnedTipText", obj(u.earnedTipText)},
        {"level_Complete_Cash", obj(u.level_Complete_Cash)},
        {"marketGO", u.marketGO.get()},
        {"notEnoughCash", u.notEnoughCash.get()},
        {"handPointTut", u.handPointTut.get()},
        {"FuelEmptyStatus", u.FuelEmptyStatus.get()},
        {"objectivesPopUp", u.objectivesPopUp.get()},
        {"AdWatch_ObjectivePopUp", u.AdWatch_ObjectivePopUp.get()},
        {"lightRestoreButton", u.lightRestoreButton.get()},
        {"interactButton", u.interactButton.get()},
        {"lightRestoreObject", u.lightRestoreObject.get()},
        {"levelCompleted", u.levelCompleted.get()},
        {"FailedLevel", u.FailedLevel.get()},
        {"gunShotButton", u.gunShotButton.get()},
        {"propsPlaceObject", u.propsPlaceObject.get()},
        {"product_Alert", u.product_Alert.get()},
        {"product_Alert_Text", obj(u.product_Alert_Text)},
        {"fuelFilledAlready", u.fuelFilledAlready.get()},
        {"cashReward", obj(u.cashReward)},
        {"cashRewardPopUp", u.cashRewardPopUp.get()},
        {"rateUsPopUp", u.rateUsPopUp.get()},
        {"carWashObject", u.carWashObject.get()},
        {"pausePanel", u.pausePanel.get()},
        {"Customer_Coming_Alert", u.Customer_Coming_Alert.get()},
        {"fuelAmountText", obj(u.fuelAmountText)},
        {"fuelAmountFill", obj(u.fuelAmountFill)},
    };
    for (auto& [name, bound] : fields) {
        bool ambiguous = true;
        EXPECT_EQ(w().find_any(name, &ambiguous), bound) << name;
        EXPECT_FALSE(ambiguous) << name;
    }
    // List fields: their entries sit in an object named after the list.
    ASSERT_EQ(u.currencyTexts.size(), 1u);
    ASSERT_TRUE(u.currencyTexts[0]);
    EXPECT_EQ(u.currencyTexts[0]->game_object().parent(), w().find_any("currencyTexts"));
    ASSERT_EQ(u.menus.size(), 2u);
    for (auto& page : u.menus)
        EXPECT_EQ(page->parent(), w().find_any("HUD/marketGO/Pages"));
    EXPECT_GT(u.earnedAnimationSpeed, 0.f);
    ASSERT_EQ(game::level_count(), 12);
    for (int n = 2; n <= 12; ++n)
        EXPECT_GT(game::level_rules(n).reward, game::level_rules(n - 1).reward) << n;
    EXPECT_EQ(gm().levels.size(), 12u);
}

TEST_F(HudBinding, CompletionSequenceRunsInOrderAndOnTime) {
    start_level(2);
    // Past the interstitial cap the run's start counts for.
    run(platform::settings().house_ads.interstitial_min_interval_seconds);
    hud().controls->set_active(true);
    int before = dm().GetCash();
    complete_level();
    EXPECT_TRUE(hud().completed);
    EXPECT_TRUE(logged("Level completed started: waitForCompletion"));
    run(0.28);
    EXPECT_TRUE(hud().controls->active_self());
    EXPECT_TRUE(platform::ads::Service::primary().shown().empty());
    run(0.04);
    EXPECT_FALSE(hud().controls->active_self()); // after 0.3 s, with the advertisement
    EXPECT_EQ(platform::ads::Service::primary().shown(), std::vector<std::string>{"interstitial"});
    run(2.95);
    EXPECT_FALSE(active("levelCompleted"));
    EXPECT_EQ(dm().GetCash(), before);
    run(0.05); // 3 s later: music, panel, analytics, reward, unlock, pause
    EXPECT_EQ(game::SoundManager::instance->BG->clip->name(), "level_complete");
    EXPECT_TRUE(active("levelCompleted"));
    EXPECT_TRUE(sent("design mode_0:level_2:cleared"));
    EXPECT_EQ(text("level_Complete_Cash"), "150");
    EXPECT_EQ(dm().GetCash(), before + 150);
    EXPECT_EQ(text("CashText"), std::to_string(before + 150));
    EXPECT_EQ(dm().UnlockLevelGet(), 2); // the count (1) plus one
    EXPECT_TRUE(active("rateUsPopUp"));
    EXPECT_FLOAT_EQ(eng::time().time_scale, 0.f);
    double t = eng::time().time;
    run(5);
    EXPECT_DOUBLE_EQ(eng::time().time, t); // the game stands still behind the panel
}

// An advertisement card shows alone: the result panel (won or failed) opens
// only once the card is closed, never under it.
TEST_F(HudBinding, AResultPanelWaitsForTheAdvertisementCardToClose) {
    const struct {
        const char* panel;
        bool won;
    } kEnds[] = {{"levelCompleted", true}, {"FailedLevel", false}};
    platform::HouseAdSettings& ads = platform::settings().house_ads;
    const platform::HouseAdSettings kept = ads;
    ads.interstitial_seconds = 8.f; // longer than the pause before the panel
    ads.interstitial_min_interval_seconds = 0.f;
    for (const auto& e : kEnds) {
        SCOPED_TRACE(e.panel);
        platform::ads::Service::set_cards(true);
        start_level(2);
        if (e.won)
            complete_level();
        else
            hud().LevelFialed("The clock ran out.");
        run(0.4);
        platform::ads::AdCard* card = platform::ads::Service::card_on_screen();
        ASSERT_TRUE(card) << "no interstitial card in the pause before the panel";
        run(3.5); // the pause is over, the card is still up
        EXPECT_FALSE(active(e.panel));
        card->close_early();
        run(0.1);
        EXPECT_FALSE(platform::ads::Service::card_on_screen());
        EXPECT_TRUE(active(e.panel));
        platform::ads::Service::set_cards(false);
    }
    ads = kept;
}

// The result panels bounce in while the game already stands still behind them.
TEST_F(HudBinding, PanelsShownDuringAPauseBounceToFullSize) {
    start_level(2);
    complete_level();
    run(3.4);
    ASSERT_FLOAT_EQ(eng::time().time_scale, 0.f);
    // Opens the reward panel when the game is already stopped, so its whole animation falls within
    // the pause.
    hud().CallCash();
    run(0.6);
    for (const char* panel : {"levelCompleted", "rateUsPopUp", "cashRewardPopUp"}) {
        SCOPED_TRACE(panel);
        ASSERT_TRUE(active(panel));
        // Game time does not advance at scale 0, so the bounce has to run on real time. An
        // animation tied to game time would leave the panel at its starting size.
        EXPECT_EQ(find(panel)->transform.local_scale, glm::vec3(1.f));
    }
}

TEST_F(HudBinding, ReplayingAnOlderLevelUnlocksNothing) {
    struct Case {
        int level, unlocked_before, unlocked_after;
    } cases[] = {{3, 5, 5}, {5, 5, 6}, {1, 1, 2}, {12, 12, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        prefs().set_int("TotalLevelsUnlocked", c.unlocked_before);
        restart_at(c.level);
        confirm_objective();
        int before = dm().GetCash();
        complete_level();
        run(3.4);
        EXPECT_EQ(prefs().get_int("TotalLevelsUnlocked"), c.unlocked_after);
        EXPECT_EQ(dm().GetCash(), before + game::level_rules(c.level).reward);
    }
}

TEST_F(HudBinding, RateUsShowsAfterLevelsTwoSixAndNineOnly) {
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        restart_at(n);
        confirm_objective();
        complete_level();
        run(3.4);
        ASSERT_TRUE(active("levelCompleted"));
        // Comparing with the condition checks both directions: the panel shows after these three
        // levels and stays hidden after the other nine.
        EXPECT_EQ(active("rateUsPopUp"), n == 2 || n == 6 || n == 9);
    }
}

TEST_F(HudBinding, FailureShowsItsPanelWithoutPayment) {
    start_level(4);
    int cash = dm().GetCash();
    hud().controls->set_active(true);
    hud().LevelFialed();
    run(0.32);
    EXPECT_FALSE(hud().controls->active_self());
    run(3.0);
    EXPECT_TRUE(active("FailedLevel"));
    EXPECT_TRUE(sent("design mode_0:level_4:failed"));
    EXPECT_EQ(game::SoundManager::instance->BG->clip->name(), "level_failed");
    EXPECT_EQ(dm().GetCash(), cash);
    EXPECT_EQ(dm().UnlockLevelGet(), 1);
    EXPECT_FLOAT_EQ(eng::time().time_scale, 0.f);
}

TEST_F(HudBinding, FailureIsIgnoredOnceTheLevelIsCompleted) {
    start_level(4);
    complete_level();
    hud().LevelFialed();
    run(3.5);
    EXPECT_TRUE(active("levelCompleted"));
    EXPECT_FALSE(active("FailedLevel"));
    EXPECT_FALSE(sent("design mode_0:level_4:failed"));
}

TEST_F(HudBinding, NextLevelReloadsTheSceneUntilTheLastLevel) {
    start_level(11);
    complete_level();
    run(3.4);
    hud().NextLevel();
    // Checked before any frame runs: the button itself restores the time scale that the result
    // panel set to 0, because the next scene would otherwise start frozen.
    EXPECT_FLOAT_EQ(eng::time().time_scale, 1.f);
    // The new number is stored before the scene reloads, since the reloaded scene reads it to
    // choose its level.
    EXPECT_EQ(dm().GetLevelNum(), 12);
    run(2.5); // behind the loading screen (its bar fills in about 1.7 s)
    EXPECT_EQ(w().active_scene()->build_index(), 3);
    EXPECT_EQ(game::PlayerProgressManager::Instance->PlayerProgress, 12);
    complete_level();
    run(3.4);
    hud().NextLevel(); // after level 12: the main menu, the level number stays
    run(2.5);          // behind the loading screen (its bar fills in about 1.7 s)
    EXPECT_EQ(w().active_scene()->build_index(), 1);
    EXPECT_EQ(dm().GetLevelNum(), 12);
}

TEST_F(HudBinding, HomeAndRestartLeaveTheLevelNumber) {
    // Both buttons are called through a member pointer and differ only in the scene they lead to:
    // 3 is gameplay again, 1 the main menu.
    struct Case {
        void (game::UIBinding::*button)();
        int scene;
    } cases[] = {{&game::UIBinding::Restart, 3}, {&game::UIBinding::Home, 1}};
    // Level 2: its opening leaves the time scale alone (a level that pauses
    // for its objective would hold the failure sequence here).
    for (const Case& c : cases) {
        restart_at(2);
        hud().LevelFialed();
        run(3.4);
        (hud().*c.button)();
        EXPECT_FLOAT_EQ(eng::time().time_scale, 1.f);
        run(2.5); // behind the loading screen (its bar fills in about 1.7 s)
        EXPECT_EQ(w().active_scene()->build_index(), c.scene);
        EXPECT_EQ(dm().GetLevelNum(), 2);
    }
}

TEST_F(HudBinding, FuelGaugeShowsLitresAndAFillOfTwoHundred) {
    start_level(1);
    // The fill is litres / 200, held between 0 and 1: 187.5 / 200 = 0.9375, 300 gives 1 and -10
    // gives 0. The text is not clamped and shows the amount as passed in. It drops trailing zeros
    // and avoids exponents, so 1e-5 reads 0.00001 and 1e6 reads 1000000.
    struct Case {
        float litres;
        const char* text;
        float fill;
    } cases[] = {{187.5f, "187.5 L", 0.9375f}, {200.f, "200 L", 1.f},    {300.f, "300 L", 1.f},
                 {100.f, "100 L", 0.5f},       {0.1f, "0.1 L", 0.0005f}, {0.f, "0 L", 0.f},
                 {-10.f, "-10 L", 0.f},        {1e6f, "1000000 L", 1.f}, {1e-5f, "0.00001 L", 5e-8f}};
    auto* fill = find("fuelAmountFill")->get_component<eng::ui::Image>();
    for (const Case& c : cases) {
        hud().UpdateFuel(c.litres);
        EXPECT_EQ(text("fuelAmountText"), c.text);
        EXPECT_FLOAT_EQ(fill->fill_amount(), c.fill) << c.litres;
    }
    EXPECT_TRUE(logged("Fuel Restored amount: 0.9375 actual amount: 187.5"));
}

TEST_F(HudBinding, BadgeShowsAmountAndTipThenFliesToTheCashAndHides) {
    start_level(1);
    hud().EarnMoney(40, 2);
    EXPECT_TRUE(active("earnedCashGO"));
    EXPECT_EQ(text("earnedTotalCashText"), "+40");
    EXPECT_EQ(text("earnedTipText"), "+2 tip");
    // A second call while the badge is still showing replaces both texts at once. A loss puts a
    // minus before the amount, and a tip of zero is still written out.
    hud().Loss_Cash(50, 0);
    EXPECT_EQ(text("earnedTotalCashText"), "-50");
    EXPECT_EQ(text("earnedTipText"), "+0 tip");
    // Two animations of earnedAnimationSpeed each, with waitInterval between them. The badge must
    // still be visible 0.1 s before this total and gone 0.1 s after it.
    float total = 2 * hud().earnedAnimationSpeed + hud().waitInterval;
    run(total - 0.1);
    EXPECT_TRUE(active("earnedCashGO"));
    run(0.2);
    EXPECT_FALSE(active("earnedCashGO"));
    EXPECT_EQ(hud().earnedCashGO->anchored_position, hud().targetRect->anchored_position);
}

TEST_F(HudBinding, DoubleRewardPaysTwiceTheLevelRewardAfterTheAdvertisement) {
    start_level(2); // reward 150
    complete_level();
    run(3.4);
    // The offer says what it adds: twice the reward, on top of the one paid.
    EXPECT_EQ(text("HUD/levelCompleted/DoubleReward/Text"), "Watch ad: +300 more");
    EXPECT_EQ(text("level_Complete_Cash"), "150");
    int cash = dm().GetCash();
    hud().CallCash();
    EXPECT_EQ(dm().GetCash(), cash + 300);
    EXPECT_TRUE(active("cashRewardPopUp"));
    EXPECT_EQ(text("cashReward"), "300");
    EXPECT_EQ(text("level_Complete_Cash"), "450") << "the panel shows what the level brought in all";
}

TEST_F(HudBinding, DoubleRewardWithoutAProgressHolderPaysTheStoredLevelsReward) {
    start_level(3); // reward 200
    complete_level();
    run(3.4);
    eng::destroy(&game::PlayerProgressManager::Instance->game_object());
    // Gives the destroyed holder a frame to go away before the reward is asked for.
    run(0.02);
    int cash = dm().GetCash();
    hud().CallCash();
    // With no holder to name the level, the stored number 3 is used: 2 x 200 = 400.
    EXPECT_EQ(dm().GetCash(), cash + 400);
    EXPECT_EQ(text("cashReward"), "400");
    EXPECT_TRUE(logged_error("no PlayerProgressManager"));
}

TEST_F(HudBinding, DoubleRewardWithoutAnAdvertisementPaysNothing) {
    start_level(2);
    // Both advertisement services have to be empty, because either could supply the reward. The
    // primary gives up its rewarded advertisement and gets no new one; the secondary is reset and
    // disabled before it is initialized.
    platform::ads::Service::primary().set_fill(false);
    platform::ads::Service::primary().destroy(platform::ads::Format::Rewarded);
    platform::ads::Service::secondary().reset();
    platform::ads::Service::secondary().set_enabled(false);
    platform::ads::Service::secondary().initialize("", {});
    int cash = dm().GetCash();
    hud().CallCash();
    EXPECT_EQ(dm().GetCash(), cash);
    EXPECT_FALSE(active("cashRewardPopUp"));
    run(0.3);
    EXPECT_TRUE(active("GameAdsNotAvailablePopup")); // the gameplay menus say so
}

TEST_F(HudBinding, PauseFreezesTheGameAndResumeRunsIt) {
    start_level(1);
    run(platform::settings().house_ads.interstitial_min_interval_seconds); // past the start's cap
    hud().carWashObject->set_active(true);
    hud().Pause_Deactive();
    hud().PauseScreen();
    EXPECT_TRUE(active("pausePanel"));
    EXPECT_FALSE(hud().carWashObject->active_self());
    EXPECT_FLOAT_EQ(eng::time().time_scale, 0.f);
    EXPECT_EQ(platform::ads::Service::primary().shown(), std::vector<std::string>{"interstitial"});
    hud().ResumeScreen();
    hud().Pause_Active();
    EXPECT_FALSE(active("pausePanel"));
    EXPECT_TRUE(hud().carWashObject->active_self());
    EXPECT_TRUE(hud().Pauseobj.empty());
    EXPECT_FLOAT_EQ(eng::time().time_scale, 1.f);
}

// A result panel keeps its music going however long it stays up, also in a
// level with no cars whose engines would be heard (level 1): its call, then
// a quiet phrase, round and round. Every sample of a stretch of the mix
// being zero is the fault this catches.
TEST_F(HudBinding, AResultPanelIsNeverSilent) {
    const struct {
        bool completed;
        const char* panel;
        const char* music;
    } cases[] = {{true, "levelCompleted", "level_complete"}, {false, "FailedLevel", "level_failed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        start_level(1);
        if (c.completed)
            complete_level();
        else
            hud().LevelFialed("");
        for (int i = 0; i < 100 && !active(c.panel); ++i)
            run(0.1);
        ASSERT_TRUE(active(c.panel));
        auto& music = *game::SoundManager::instance->BG;
        ASSERT_TRUE(music.clip);
        EXPECT_EQ(music.clip->name(), c.music);
        // Into the phrase, 5 s on, and once round again (on unscaled time:
        // the game stands still behind the panel).
        double on = 0.0;
        for (double gap : {1.5, 3.5, music.clip->length()}) {
            run(gap);
            on += gap;
            EXPECT_TRUE(music.is_playing()) << on << " s on";
            std::vector<float> mix(static_cast<size_t>(eng::audio::Mixer::get().sample_rate() / 4));
            eng::audio::Mixer::get().mix(mix.data(), static_cast<int>(mix.size()));
            float loudest = 0.f;
            for (float v : mix)
                loudest = std::max(loudest, std::abs(v));
            EXPECT_GT(loudest, 0.01f) << "silence " << on << " s on";
        }
    }
}

// The office computer's market opens on the tab the level's market step
// uses: the fuel deals where a deal is bought or the computer is there only
// to refill the storage (levels 2, 4 and 6 sell no goods), the goods
// elsewhere (level 8's oil is on the goods tab; level 11 stocks the shop).
TEST_F(HudBinding, TheMarketOpensOnTheTabTheLevelNeeds) {
    const struct {
        int level;
        int tab;
    } cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {8, 0}, {11, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        start_level(c.level);
        hud().OpenMarket();
        for (int tab = 0; tab < 2; ++tab)
            EXPECT_EQ(hud().menus[static_cast<size_t>(tab)]->active_self(), tab == c.tab) << tab;
        ASSERT_TRUE(hud().marketUI);
        EXPECT_TRUE(hud().marketUI->selectedObject[static_cast<size_t>(c.tab)]->active_self());
        hud().CloseMarket();
    }
}

TEST_F(HudBinding, HandHintHidesForGoodOnceTheSecondTabIsOpened) {
    start_level(11); // its market opens on the goods tab
    hud().OpenMarket();
    EXPECT_TRUE(active("marketGO"));
    EXPECT_FALSE(hud().controls->active_self());
    EXPECT_FALSE(hud().gameplay->active_self());
    run(0.1);
    EXPECT_TRUE(active("handPointTut"));
    EXPECT_TRUE(hud().menus[0]->active_self());
    hud().OpenMenu(1);
    EXPECT_FALSE(hud().menus[0]->active_self());
    EXPECT_TRUE(hud().menus[1]->active_self());
    run(0.1);
    EXPECT_FALSE(active("handPointTut"));
    EXPECT_EQ(prefs().get_int("HandClicked"), 1);
    hud().OpenMenu(7); // no such tab: reported, nothing changes
    EXPECT_TRUE(hud().menus[1]->active_self());
    EXPECT_TRUE(logged_error("no tab 7"));
    hud().CloseMarket();
    EXPECT_FALSE(active("marketGO"));
    EXPECT_TRUE(hud().gameplay->active_self());
}

TEST_F(HudBinding, MessagesAlertsAndTheRateUsAddress) {
    start_level(1);
    hud().ShowMessageWithText("Pick up the Nozzle first.");
    EXPECT_TRUE(active("messageBox"));
    EXPECT_EQ(text("messageText"), "Pick up the Nozzle first.");
    hud().Alert_Product_Text("Sold out");
    EXPECT_EQ(text("product_Alert_Text"), "Sold out");
    run(2.1);
    EXPECT_FALSE(active("messageBox")); // the message box hides itself
    // The list may already hold addresses opened earlier, so the test looks for one more entry
    // instead of a fixed count.
    size_t opened = platform::opened_urls().size();
    hud().Rate_Us_URL();
    ASSERT_EQ(platform::opened_urls().size(), opened + 1);
    EXPECT_EQ(platform::opened_urls().back(), platform::settings().store_page);
}

// Analytics name the level being played (the stored number is the level's own).
TEST_F(HudBinding, LevelStartIsReportedAsTheLevelPlayed) {
    start_level(1);
    EXPECT_TRUE(sent("design mode_0:level_1:started"));
    EXPECT_FALSE(sent("design mode_0:level_2:started"));
}

} // namespace

namespace game_test {
namespace {

// Messages, notices and the pouring count keep out of the middle of the
// screen, where the aiming dot and the thing aimed at are: each lies in the
// upper or the lower third, on 16:9, 16:10, 4:3 and 5:4 windows.
TEST_F(HudBinding, MessagesAndNoticesKeepOffTheMiddleOfTheScreen) {
    start_level(8);
    const char* panels[] = {"HUD/shared/messageBox", "HUD/shared/product_Alert", "Customer_Coming_Alert",
                            "FuelEmptyStatus", "OilPourProgress"};
    const glm::vec2 screens[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {1440, 900}, {1280, 1024}};
    for (glm::vec2 screen : screens) {
        eng::ui::set_screen_size(screen.x, screen.y);
        for (const char* path : panels) {
            SCOPED_TRACE(std::string(path) + " at " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            eng::GameObject* o = find(path);
            ASSERT_TRUE(o);
            const eng::ui::Rect r = eng::ui::rect_of(*o).screen_rect();
            const bool upper = r.y + r.h <= screen.y / 3.f + 0.5f;
            const bool lower = r.y >= screen.y * 2.f / 3.f - 0.5f;
            EXPECT_TRUE(upper || lower) << "spans " << r.y << ".." << r.y + r.h;
        }
    }
    eng::ui::set_screen_size(1280.f, 720.f);
}

} // namespace
} // namespace game_test
