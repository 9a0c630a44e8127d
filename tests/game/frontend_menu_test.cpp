// The main menu as our scene builds it: the opening sequence, the panels and
// mode selection, level selection with locks, the cash labels, the
// character panel, and the settings sliders.
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/spin_timer.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/audio/sound_manager.h"
#include "game/core/player_progress_manager.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/settings_panels.h"
#include "game/frontend/ui_handler_main_menu.h"
#include "platform/ads.h"
#include "platform/analytics.h"

namespace {

// Each test starts with the menu scene (build index 1) loaded and one frame run, so the opening
// sequence has only begun. A test that needs other stored values writes them first and then calls
// open_menu() again. The helpers below are steps of one path: until_wired(), past_opening(), then
// to_levels().
class MainMenu : public game_test::Fresh {
  protected:
    // Replaces the whole world, so references and pointers into the previous menu must be fetched
    // again afterwards. The scenes are registered anew because registration belongs to a world.
    // The ASSERT leaves only this helper, not the test that called it.
    void open_menu() {
        world = std::make_unique<eng::World>();
        content::register_scenes(w());
        w().load_scene(1);
        w().run_frames(1);
        ASSERT_TRUE(game::UIHandlerMainMenu::Instance);
    }
    void SetUp() override {
        Fresh::SetUp();
        open_menu();
    }
    game::UIHandlerMainMenu& menu() { return *game::UIHandlerMainMenu::Instance; }
    eng::ui::Button& button(std::string_view path) {
        eng::GameObject* o = w().find_any(path);
        EXPECT_TRUE(o) << path;
        return *o->get_component<eng::ui::Button>();
    }
    // True only when the reference is set and the object is active together with its parents, so a
    // popup under a closed panel counts as not shown.
    bool shown(const eng::Ref<eng::GameObject>& o) { return o && o->active_in_hierarchy(); }
    // Takes a zero-based index: 0 is level 1. The lock is read as the second child of the level's
    // object, so this depends on the order in which the scene adds the children.
    bool locked(int index) {
        eng::GameObject& b = *menu().levelSelection.Levels[static_cast<size_t>(index)];
        return b.children()[1]->active_self();
    }
    int scene() { return w().active_scene()->build_index(); }
    // The opening: the panel transitions, then 1.5 s, then the daily reward.
    void until_wired() {
        // The frame limit turns an opening that never ends into a failed assertion instead of an
        // endless loop. The loop stops in the very frame in which the buttons become wired, while
        // the daily reward may still be moving.
        for (int i = 0; i < 300 && !menu().buttonsWired(); ++i)
            w().run_frames(1);
        ASSERT_TRUE(menu().buttonsWired());
    }
    void past_opening() {
        // Leaves the menu on its title panel with working buttons. The first half second lets the
        // popup finish opening before OK is pressed, the second lets it close.
        until_wired();
        run(0.5); // the daily reward is open
        button("Menu/DailyRewardPopup/Card/OK").simulate_click();
        run(0.5);
    }
    // Call it after past_opening(), since the title buttons do nothing before that. It returns
    // right after the click on Continue, so the caller must run the frames in which the level
    // panel opens.
    void to_levels() {
        button("Menu/TitlePanel/Play").simulate_click();
        run(1.0);
        button("Menu/ModePanel/LevelsMode").simulate_click();
        button("Menu/ModePanel/Continue").simulate_click();
    }
};

TEST_F(MainMenu, ButtonsDoNothingUntilTheDailyRewardOpens) {
    // Taken after the one frame that open_menu() runs, so the measured wait is slightly shorter
    // than the real one. The check for at least 1.5 s is therefore on the strict side.
    const double arrival = eng::time().time;
    run(1.0);
    button("Menu/TitlePanel/Play").simulate_click();
    // The click falls about 1 s after arrival, and these 0.3 s would show a panel change if it had
    // been accepted. The total stays under 1.5 s, so the daily reward must still be closed.
    run(0.3);
    EXPECT_TRUE(shown(menu().mainMenu.targetPopup));
    EXPECT_FALSE(shown(menu().modeSelection.targetPopup));
    EXPECT_FALSE(shown(menu().dailyReward.targetPopup));
    until_wired();
    EXPECT_GE(eng::time().time - arrival, 1.5) << "1.5 s after the panels' opening moves";
    EXPECT_TRUE(shown(menu().dailyReward.targetPopup));
}

TEST_F(MainMenu, DailyRewardClosedWhileOpeningStaysClosed) {
    until_wired();
    button("Menu/DailyRewardPopup/Card/OK").simulate_click(); // its opening is still running
    // Half a second is enough for the interrupted opening to run out. The popup must not be
    // switched on again by the rest of that animation.
    run(0.5);
    EXPECT_FALSE(shown(menu().dailyReward.targetPopup));
}

TEST_F(MainMenu, StoryModeIsComingSoonAndBackResetsTheModes) {
    past_opening();
    button("Menu/TitlePanel/Play").simulate_click();
    run(1.0);
    auto& m = menu().modeSelection;
    EXPECT_TRUE(shown(m.targetPopup));
    // The button that leads onward stays hidden until a playable mode is picked. Story mode gets
    // its selected sprite below but still does not bring this button up.
    EXPECT_FALSE(m.goToCharacterSelection->game_object().active_self());
    button("Menu/ModePanel/StoryMode").simulate_click();
    run(0.5);
    EXPECT_TRUE(shown(m.makeoverUnlockedSoon));
    EXPECT_FALSE(m.goToCharacterSelection->game_object().active_self());
    EXPECT_EQ(m.ModeChangeSelectedStory->sprite, m.makeoverSelected);
    button("Menu/ComingSoon/Card/OK").simulate_click();
    run(0.5);
    EXPECT_FALSE(shown(m.makeoverUnlockedSoon));
    button("Menu/ModePanel/LevelsMode").simulate_click();
    // No frame runs between the click and these checks, so the pick must take effect at once. The
    // two modes exclude each other: picking Levels also puts Story back to its plain sprite.
    EXPECT_TRUE(m.goToCharacterSelection->game_object().active_self());
    EXPECT_EQ(m.ModeChangeSelectedLevels->sprite, m.traineeSelected);
    EXPECT_EQ(m.ModeChangeSelectedStory->sprite, m.makeoverSimple);
    // Back to the title and forward again: nothing picked.
    button("Menu/ModePanel/Back").simulate_click();
    run(1.0);
    EXPECT_TRUE(shown(menu().mainMenu.targetPopup));
    button("Menu/TitlePanel/Play").simulate_click();
    run(1.0);
    // The earlier pick of Levels must be forgotten after Back: the onward button is hidden again
    // and the sprite is the plain one, although the menu object is the same.
    EXPECT_FALSE(m.goToCharacterSelection->game_object().active_self());
    EXPECT_EQ(m.ModeChangeSelectedLevels->sprite, m.traineeSimple);
}

TEST_F(MainMenu, OpenLevelsByTheUnlockedCountAndSceneByTheTutorialFlag) {
    // The choice is zero-based and the stored level one-based, so choice 2 stores level 3. An
    // accepted choice loads scene 3 if the tutorial was seen and scene 2 if not. Scene 1 means
    // that the menu is still there.
    const struct {
        int unlocked;
        bool tutorial_seen;
        int choice; // level index
        int level;  // stored level number, 0: the choice is ignored
        int scene;
    } cases[] = {
        {1, false, 0, 1, 2},
        {1, true, 1, 0, 1}, // locked: ignored
        {3, true, 2, 3, 3},
        {3, false, 2, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "unlocked " << c.unlocked << ", choice " << c.choice);
        // The previous row may have stored a level number, which would make an ignored choice look
        // accepted. The values are written before open_menu() so that the new menu's buttons start
        // from them.
        prefs().delete_all();
        prefs().set_int("TotalLevelsUnlocked", c.unlocked);
        if (c.tutorial_seen) prefs().set_int(game::DataManager::kTutorialKey, 1);
        open_menu();
        run(0.1);
        for (int i = 0; i < 12; ++i) {
            // With 3 levels unlocked, indices 0 to 2 are open. Index 3, which is level 4, is the
            // first locked one and its hint reads "Finish level 3 first".
            EXPECT_EQ(locked(i), i >= c.unlocked) << "level " << i + 1;
            // A locked button takes no click; its lock names the level before it, whose
            // finish opens it.
            const auto* handler =
                menu().levelSelection.Levels[static_cast<size_t>(i)]->get_component<game::LevelBtnHandler>();
            EXPECT_EQ(handler->lockHint->text,
                      locked(i) ? "Finish level " + std::to_string(i) + " first" : "");
        }
        // Calling the menu directly bypasses the button, which would refuse the click on a locked
        // level. This way the lock check inside selectLevel itself is tested.
        menu().selectLevel(c.choice);
        run(0.05);
        EXPECT_EQ(scene(), c.scene);
        // The default of 0 stands for a key that was never written, so the locked row also proves
        // that nothing was stored.
        EXPECT_EQ(prefs().get_int(game::DataManager::kLevelKey, 0), c.level);
        if (c.level) {
            ASSERT_TRUE(game::PlayerProgressManager::Instance);
            EXPECT_EQ(game::PlayerProgressManager::Instance->PlayerProgress, c.level) << "the same number";
        }
    }
}

// Pressing an open level's button reports the level's start, named by its
// level number; a locked one reports nothing.
TEST_F(MainMenu, ALevelButtonReportsTheStartOfItsLevel) {
    // With 3 levels unlocked, index 2 is the last open level and index 3 the first locked one. The
    // event carries the one-based number, so index 2 must report Level 3.
    const struct {
        int index;
        const char* event; // nullptr: nothing is sent
    } cases[] = {{0, "progression start Level 1"}, {2, "progression start Level 3"}, {3, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        prefs().delete_all();
        prefs().set_int("TotalLevelsUnlocked", 3);
        prefs().set_int(game::DataManager::kTutorialKey, 1);
        open_menu();
        past_opening();
        to_levels();
        run(1.0);
        // Cleared only after the level panel has opened, so that events sent on the way there are
        // not counted as the button's.
        platform::analytics::clear_sent();
        button("Menu/LevelPanel/Levels/Level" + std::to_string(c.index + 1)).simulate_click();
        std::vector<std::string> progression;
        // The prefix test keeps other kinds of events out of the comparison. Since the whole list
        // is compared, a start reported twice fails as well as one that is missing.
        for (const std::string& e : platform::analytics::sent())
            if (e.rfind("progression ", 0) == 0) progression.push_back(e);
        if (c.event)
            EXPECT_EQ(progression, std::vector<std::string>{c.event});
        else
            EXPECT_TRUE(progression.empty());
    }
}

TEST_F(MainMenu, LevelButtonFollowsTheUnlockedCount) {
    // Position 3 in the list holds level 4, and myIndex is the one-based number that the
    // comparisons with the unlocked count use.
    eng::GameObject& b = *menu().levelSelection.Levels[3];
    auto* h = b.get_component<game::LevelBtnHandler>();
    ASSERT_EQ(h->myIndex, 4);
    // The counts lie below, at and above this level. At 3 it is locked, at 4 open but not done,
    // and at 6 open and done.
    for (int unlocked : {3, 4, 6}) {
        prefs().set_int("TotalLevelsUnlocked", unlocked);
        // CheckState() reads the stored count again, so the button can be refreshed without
        // building a new menu.
        h->CheckState();
        EXPECT_EQ(h->openLevel->interactable, unlocked >= 4);
        EXPECT_EQ(h->lockImg->game_object().active_self(), unlocked < 4);
        EXPECT_EQ(h->doneMark->active_self(), unlocked > 4) << "done below the highest open level";
    }
}

TEST_F(MainMenu, EachWatchedAdvertisementPays250AndRefreshesEveryLabel) {
    past_opening();
    const int before = game::DataManager::Get().GetCash();
    // Two payments show that the amounts add up: the balance is 250 above the start after the
    // first and 500 above it after the second. Each label must follow without a frame being run.
    for (int k = 1; k <= 2; ++k) {
        menu().CoinsEarned();
        EXPECT_EQ(game::DataManager::Get().GetCash(), before + 250 * k);
        for (auto& label : menu().cashDataCenter.cash)
            EXPECT_EQ(label->text, std::to_string(before + 250 * k));
    }
    EXPECT_TRUE(shown(menu().mainMenu.coinsEarned));
}

// Arriving from a level (Pause -> Home) shows the stored balance at once,
// not "0" until the opening sequence ends.
TEST_F(MainMenu, CashLabelsShowTheStoredBalanceFromTheFirstFrame) {
    // Stored before the menu is built. Only the single frame of open_menu() may pass before the
    // labels are read, so past_opening() must not be added here.
    game::DataManager::Get().SetCash(1234);
    open_menu();
    // Without this check an empty list would skip the loop and let the test pass without looking
    // at a label.
    ASSERT_FALSE(menu().cashDataCenter.cash.empty());
    for (auto& label : menu().cashDataCenter.cash)
        EXPECT_EQ(label->text, "1234");
}

TEST_F(MainMenu, FirstRunSettingsPanelShowsZeroWhileTheMenuShowsOne) {
    past_opening();
    EXPECT_FLOAT_EQ(menu().setting.musicSlider->value(), 1.f);
    EXPECT_FLOAT_EQ(menu().setting.soundSlider->value(), 1.f);
    // A plain settings panel reads the sound manager, which gives 0 for a
    // missing key (the menu has just stored its 1s: start over).
    prefs().delete_all();
    eng::GameObject& panel = eng::create_object("Panel");
    // The panel stays inactive while it is put together, so that the settings component reads the
    // stored levels when both sliders are already assigned.
    panel.set_active(false);
    auto& music = eng::create_object("Music", &panel).add_component<eng::ui::Slider>();
    auto& sounds = eng::create_object("Sounds", &panel).add_component<eng::ui::Slider>();
    auto& setting = panel.add_component<game::Setting>();
    setting.music = &music;
    setting.sounds = &sounds;
    // A value other than 0 is set first. The 0 expected below then proves that opening the panel
    // overwrote the slider from the store.
    music.set_value(0.7f);
    panel.set_active(true);
    EXPECT_FLOAT_EQ(music.value(), 0.f);
    EXPECT_FLOAT_EQ(sounds.value(), 0.f);
    music.set_value(0.3f);
    setting.ChangeMusic();
    EXPECT_FLOAT_EQ(prefs().get_float("MusicLevel"), 0.3f);
    // Closing and opening the panel makes it read the store again, this time finding the 0.3 that
    // ChangeMusic() wrote.
    panel.set_active(false);
    panel.set_active(true);
    EXPECT_FLOAT_EQ(music.value(), 0.3f);
}

TEST_F(MainMenu, SliderChangeIsStoredAtOnceAndSurvivesARestart) {
    past_opening();
    menu().setting.musicSlider->set_value(0.4f);
    menu().setting.soundSlider->set_value(0.6f);
    EXPECT_FLOAT_EQ(prefs().get_float("MusicLevel"), 0.4f);
    // Reopening the store and building a new world together stand for a restart, so the values
    // below can come only from what was saved.
    eng::Prefs::reopen();
    open_menu();
    past_opening();
    EXPECT_FLOAT_EQ(menu().setting.musicSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(menu().setting.soundSlider->value(), 0.6f);
    // The sound manager must agree with the slider, as both take the music level from the same
    // stored value.
    EXPECT_FLOAT_EQ(game::SoundManager::instance->GetMusicLevel(), 0.4f);
}

TEST_F(MainMenu, CharacterPanelUnlocksByAdvertisementForGood) {
    past_opening();
    auto* sel = w().find_object_of_type<game::SelectionHandler>(true);
    ASSERT_TRUE(sel);
    // The panel is switched on directly instead of through the title buttons, and a few frames run
    // so that it can set itself up.
    menu().playerSelection.targetPopup->set_active(true);
    run(0.1);
    auto& g = sel->general;
    // The first character is recorded as owned without any purchase, so a new player can go on to
    // the levels.
    EXPECT_EQ(prefs().get_int("UnlockedPlayer0"), 1);
    EXPECT_FALSE(g.previous->game_object().active_self()) << "at the start of the row";
    EXPECT_TRUE(g.goToLevelSelection->active_self());
    // Passing true steps one character forward, here from 0 to 1. That one is locked, so the price
    // and the ad button replace the way onward.
    sel->leftRightState(true);
    EXPECT_TRUE(g.price->active_self());
    EXPECT_EQ(g.costOfPlayerText->text, "500");
    EXPECT_TRUE(g.watchAds->interactable);
    EXPECT_FALSE(g.goToLevelSelection->active_self());
    // The camera glides to the next character, so its position is compared only after the move has
    // had time to end.
    run(1.1);
    EXPECT_FLOAT_EQ(g.cameraToMove->transform.position().x, g.characters[1]->transform.position().x);
    // The unlock button plays the unlock video only: no cash offer opens with it.
    platform::ads::Service::primary().set_auto_outcome(platform::ads::Outcome::Earned);
    // The outcome was set beforehand, so the click alone leads to an earned reward, with no
    // further input to the ad.
    g.watchAds->simulate_click();
    run(1.0);
    EXPECT_EQ(prefs().get_int("UnlockedPlayer1"), 1);
    EXPECT_FALSE(shown(menu().watchAds.targetPopup));
    // The reward handler runs once more for a character that is already unlocked. The panel must
    // still show it as owned.
    sel->buy_character_Rewarded_Video();
    EXPECT_FALSE(g.price->active_self());
    EXPECT_TRUE(g.goToLevelSelection->active_self());
    eng::Prefs::reopen();
    open_menu();
    past_opening();
    // The old pointer, and the reference g taken from it, belong to the world that open_menu()
    // replaced. That is why the checks below go through sel->general.
    sel = w().find_object_of_type<game::SelectionHandler>(true);
    menu().playerSelection.targetPopup->set_active(true);
    run(0.1);
    sel->leftRightState(true);
    EXPECT_FALSE(sel->general.price->active_self()) << "still unlocked after a restart";
    // The second step forward reaches the last character, where the button for the next one is
    // hidden.
    sel->leftRightState(true);
    EXPECT_FALSE(sel->general.next->game_object().active_self()) << "at the end of the row";
}

// Buy on a locked character takes no cash and unlocks nothing: its popup
// says the ad offer unlocks it; the offer then does.
TEST_F(MainMenu, BuySaysHowALockedCharacterIsUnlocked) {
    // The amounts lie below, at and above the price of 500. The outcome is the same for all three,
    // so the balance plays no part in it.
    for (const int cash : {200, 500, 650}) {
        SCOPED_TRACE(cash);
        prefs().delete_all();
        open_menu();
        past_opening();
        // Set after the store was cleared, which would otherwise have removed the balance.
        game::DataManager::Get().SetCash(cash);
        auto* sel = w().find_object_of_type<game::SelectionHandler>(true);
        ASSERT_TRUE(sel);
        menu().playerSelection.targetPopup->set_active(true);
        run(0.1);
        auto& g = sel->general;
        EXPECT_FALSE(g.watchAds->game_object().active_self()) << "an owned character offers no unlock";
        sel->leftRightState(true); // character 1: 500
        EXPECT_TRUE(g.watchAds->game_object().active_self());
        g.buy->simulate_click();
        run(0.1);
        EXPECT_EQ(prefs().get_int("UnlockedPlayer1", 0), 0);
        EXPECT_EQ(game::DataManager::Get().GetCash(), cash);
        // The popup opens with 650 in hand too, although that would cover the price. Its text
        // therefore has to explain the ad instead of a lack of cash.
        ASSERT_TRUE(shown(menu().notEnoughCash.targetPopup));
        const std::string& why = g.notEnoughCashText->text;
        EXPECT_NE(why.find("Watch ad to unlock"), std::string::npos) << why;
        button("Menu/NotEnoughCashPopup/Card/OK").simulate_click();
        // No frame runs after the click, so this popup must close at once.
        EXPECT_FALSE(shown(menu().notEnoughCash.targetPopup));
        sel->buy_character_Rewarded_Video();
        EXPECT_EQ(prefs().get_int("UnlockedPlayer1", 0), 1);
        EXPECT_TRUE(g.goToLevelSelection->active_self());
        EXPECT_FALSE(g.buy->game_object().active_self());
    }
}

} // namespace

namespace {

// The daily reward tells the truth about today's spin, and its second button
// opens the wheel.
TEST_F(MainMenu, DailyRewardSaysWhetherTheFreeSpinWaitsAndOpensTheWheel) {
    auto& prefs = eng::Prefs::get();
    // A spin 3600 s ago leaves 24 h - 1 h = 23:00:00 to wait. One made 25 h ago is past the 24 h,
    // so the free spin is waiting again, as it is when none was ever made.
    const struct {
        double spunAgo; // seconds; < 0: never spun
        const char* says;
    } cases[] = {{-1.0, "waiting"}, {3600.0, "next one is ready in 23:00:00"}, {25 * 3600.0, "waiting"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spunAgo);
        prefs.delete_all();
        // For the negative case the key stays missing, which is how a player who never spun looks
        // in the store.
        if (c.spunAgo >= 0)
            prefs.set_string("LastSpinTime", std::to_string(eng::wall_clock_seconds() - c.spunAgo));
        open_menu();
        until_wired();
        run(0.5);
        ASSERT_TRUE(shown(menu().dailyReward.targetPopup));
        const std::string& text =
            w().find_any("Menu/DailyRewardPopup/Card/Text")->get_component<eng::ui::Text>()->text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
    // This uses the menu left open by the last row, whose daily reward is still shown.
    button("Menu/DailyRewardPopup/Card/OpenWheel").simulate_click();
    run(1.0);
    EXPECT_FALSE(shown(menu().dailyReward.targetPopup));
    EXPECT_TRUE(shown(menu().spinWheel.targetPopup));
}

// The panel names the shown character, says when one was just unlocked, and
// opens again on the chosen one; Escape is Back.
TEST_F(MainMenu, CharacterPanelNamesUnlocksAndReopensOnTheChosenOne) {
    past_opening();
    auto* sel = w().find_object_of_type<game::SelectionHandler>(true);
    ASSERT_TRUE(sel);
    auto& g = sel->general;
    menu().playerSelection.targetPopup->set_active(true);
    run(0.1);
    EXPECT_EQ(g.nameText->text, "Orange");
    EXPECT_EQ(g.statusText->text, "Your character");
    sel->leftRightState(true);
    EXPECT_EQ(g.nameText->text, "Blue");
    EXPECT_EQ(g.statusText->text, "Locked");
    sel->buy_character_Rewarded_Video();
    // The message about the unlock lasts only until the character is chosen. After
    // selectedPlayer() the status is the ordinary one for the player's own character.
    EXPECT_EQ(g.statusText->text, "Blue unlocked!");
    sel->selectedPlayer();
    EXPECT_EQ(g.statusText->text, "Your character");
    menu().playerSelection.targetPopup->set_active(false);
    // Changed while the panel is closed, so that the 1 expected after opening must come from the
    // stored choice and not from a leftover index.
    g.currentSelected = 0;
    menu().playerSelection.targetPopup->set_active(true);
    EXPECT_EQ(g.currentSelected, 1);
    EXPECT_EQ(g.nameText->text, "Blue");
    // No frame has run since the panel opened, so the camera must be placed at once here instead
    // of gliding as it does on a step.
    EXPECT_FLOAT_EQ(g.cameraToMove->transform.position().x, g.characters[1]->transform.position().x);
}

} // namespace

namespace {

// The run's start counts as an interstitial shown: choosing Levels in the
// first minutes shows no advertisement card; once the gap has passed it may.
TEST_F(MainMenu, LevelsInTheFirstMinutesShowsNoInterstitial) {
    past_opening();
    to_levels();
    run(0.5);
    eng::GameObject* card = w().find_any("AdCard");
    // The card may not exist at all if no ad was ever shown. A missing object counts as no card.
    EXPECT_FALSE(card && card->active_in_hierarchy()) << "a card right after choosing Levels";
}

} // namespace

namespace {

// The buttons that open web addresses say whether the browser took one.
TEST_F(MainMenu, WebAddressButtonsSayWhetherTheBrowserOpened) {
    past_opening();
    for (const char* path : {"Menu/TitlePanel/Privacy", "Menu/TitlePanel/MoreGames"}) {
        SCOPED_TRACE(path);
        // Hidden before each click, so that a notice left by the previous button cannot satisfy
        // the check.
        menu().urlNotice->set_active(false);
        button(path).simulate_click();
        EXPECT_TRUE(shown(menu().urlNotice));
        // No browser in the tests: the address is only recorded.
        EXPECT_EQ(menu().urlNoticeText->text, "Could not open the web browser.");
    }
    menu().urlNotice->set_active(false);
    // This button opens a popup first, and the address is opened by the popup's own button. The
    // wait lets the popup finish opening.
    button("Menu/TitlePanel/RateUs").simulate_click();
    run(1.0);
    button("Menu/RateUsPopup/Card/RateUs").simulate_click();
    run(0.1);
    EXPECT_TRUE(shown(menu().urlNotice));
    run(3.0);
    EXPECT_FALSE(shown(menu().urlNotice)) << "the notice goes by itself";
}

} // namespace
