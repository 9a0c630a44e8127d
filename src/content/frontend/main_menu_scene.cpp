// The main menu: the title panel, the mode panel with the story mode's
// coming-soon popup, the level panel (number, title, lock and done mark of
// each level), the character panel over a row of characters, and the
// popups: settings, name and avatar, rate us, daily reward, watch an
// advertisement for 250 cash, no advertisement available, the fortune
// wheel. Panels slide and popups grow in through their animators.
#include "content/frontend/main_menu_scene.h"

#include <cmath>

#include "content/frontend/menu_kit.h"
#include "content/frontend/panel_animations.h"
#include "content/levels/level_table.h"
#include "content/services.h"
#include "content/station/shapes.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/prefs.h"
#include "engine/spin_timer.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/stack_layer.h"
#include "engine/world.h"
#include "game/core/cash_account.h"
#include "game/core/cash_math.h"
#include "game/core/data_manager.h"
#include "game/frontend/fortune_wheel.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/popup_animation.h"
#include "game/frontend/scene_flow.h"
#include "game/frontend/sprite_colours.h"
#include "game/frontend/ui_handler_main_menu.h"
#include "game/hud/hud_helpers.h"
#include "game/services/ads_handler.h"

namespace content::frontend {
namespace {
using namespace content::ui;
using game::UIHandlerMainMenu;

eng::GameObject& canvas(eng::Scene& scene, const char* name, int order = 0) {
    eng::GameObject& root = scene.create(name);
    eng::ui::rect_of(root);
    root.add_component<eng::ui::Canvas>().sort_order = order;
    return root;
}

// Runs a routine of the menu controller from an authored button.
template <class F> std::function<void()> on_menu(eng::Ref<UIHandlerMainMenu> menu, F f) {
    // The reference is tested at click time, not when the button is built, so a click after the
    // menu is gone does nothing.
    return [menu, f] {
        if (menu) f(*menu);
    };
}

// ---- the 3D backdrop: a forecourt with the characters of the character panel

std::vector<eng::GameObject*> backdrop(eng::Scene& scene, eng::GameObject*& camera) {
    using namespace shapes;
    eng::GameObject& world = scene.create("Backdrop");
    // Box positions are centres: the ground, 0.1 thick at y = -0.05, has its top at 0, and the
    // shop, 4 high at y = 2, stands on it.
    box("Ground", &world, {3.f, -0.05f, 4.f}, {40.f, 0.1f, 30.f}, colour::concrete, Solid::None);
    box("Shop", &world, {3.f, 2.f, 12.f}, {16.f, 4.f, 4.f}, colour::shopWall, Solid::None);
    box("Sign", &world, {3.f, 4.6f, 10.1f}, {8.f, 1.2f, 0.2f}, colour::brand, Solid::None);
    eng::GameObject& sun = node("Sun", &world, {0.f, 10.f, 0.f}, {50.f, 30.f, 0.f});
    sun.add_component<eng::Light>().type = eng::LightType::Directional;
    static const glm::vec4 kShirts[] = {
        {0.9f, 0.45f, 0.1f, 1.f}, {0.2f, 0.5f, 0.9f, 1.f}, {0.75f, 0.2f, 0.45f, 1.f}};
    std::vector<eng::GameObject*> characters;
    for (int i = 0; i < 3; ++i) {
        // The row stands at x = 0, 3 and 6, which leaves the camera's start at x = 0 in front of
        // character 0.
        eng::GameObject& c =
            node("Character" + std::to_string(i), &world, {3.f * static_cast<float>(i), 0.f, 4.f});
        mesh(c, eng::Shape::Capsule, {0.7f, 1.7f, 0.7f}, kShirts[i], {0.f, 0.85f, 0.f});
        mesh(c, eng::Shape::Sphere, {0.45f, 0.45f, 0.45f}, {0.95f, 0.8f, 0.65f, 1.f}, {0.f, 1.85f, 0.f});
        characters.push_back(&c);
    }
    // Looks along the row from in front; the character panel slides it along x.
    eng::GameObject& cam = node("MenuCamera", nullptr, {0.f, 1.5f, -2.5f});
    cam.tag = "MainCamera";
    cam.add_component<eng::Camera>();
    // Second result for the caller: character_panel passes this camera to the SelectionHandler as
    // cameraToMove.
    camera = &cam;
    return characters;
}

// ---- panels -------------------------------------------------------------------------

eng::GameObject& title_panel(eng::GameObject& root, UIHandlerMainMenu& m, eng::Ref<UIHandlerMainMenu> menu) {
    // Builds the first panel the player sees and stores its buttons in m.mainMenu. Quit is the one
    // button given its click action here; the others are left for the menu controller to wire. It
    // has to run before fortune_wheel, which attaches a further action to spinWheelBtn.
    auto& box = panel("TitlePanel", root, {kCenter, {0.f, 0.f}, {1200.f, 860.f}}, kCard);
    eng::GameObject& t = box.game_object();
    label("Title", t, "Roadside", {kTop, {0.f, -100.f}, {1100.f, 150.f}}, 120.f, kButton);
    label("Subtitle", t, "Run the fuel station by the road", {kTop, {0.f, -200.f}, {1100.f, 60.f}}, 40.f);
    auto& r = m.mainMenu;
    r.startGameBtn = &button("Play", t, "Play", {kCenter, {0.f, 60.f}, {520.f, 130.f}}, {}, kGreen);
    r.settingBtn = &button("Settings", t, "Settings", {kCenter, {-270.f, -110.f}, {500.f, 100.f}});
    r.spinWheelBtn = &button("FortuneWheel", t, "Fortune wheel", {kCenter, {270.f, -110.f}, {500.f, 100.f}});
    r.dailyRewardBtn = &button("DailyReward", t, "Daily reward", {kCenter, {-270.f, -230.f}, {500.f, 100.f}});
    r.watchvideoAds = &button("WatchAd", t, "Watch ad: +250", {kCenter, {270.f, -230.f}, {500.f, 100.f}});
    r.rateUsBtn = &button("RateUs", t, "Rate us", {kBottom, {-390.f, 70.f}, {260.f, 80.f}}, {}, kGrey);
    r.moreGames = &button("MoreGames", t, "More games", {kBottom, {-110.f, 70.f}, {260.f, 80.f}}, {}, kGrey);
    r.privacyPolicy = &button("Privacy", t, "Privacy", {kBottom, {170.f, 70.f}, {260.f, 80.f}}, {}, kGrey);
    button(
        "Quit", t, "Quit", {kBottom, {440.f, 70.f}, {240.f, 80.f}}, [] { eng::world().request_quit(); },
        kGrey);
    // Under the cash bar, clear of the title.
    auto& coins = panel("CoinsEarned", root, {kTopRight, {-230.f, -160.f}, {400.f, 80.f}}, kGreen);
    label("Text", coins.game_object(), "+250 cash!", {kCenter, {0.f, 0.f}, {380.f, 70.f}}, 44.f, kDark);
    coins.game_object().add_component<game::disableHelper>().disableTime = 2.f;
    coins.game_object().set_active(false);
    r.coinsEarned = &coins.game_object();
    // Rate us, More games and Privacy open web addresses: this says whether the browser took one.
    auto& url = panel("UrlNotice", root, {kBottom, {0.f, 60.f}, {800.f, 80.f}}, kCard);
    url.raycast_target = false;
    m.urlNoticeText = &label("Text", url.game_object(), "", {kCenter, {0.f, 0.f}, {780.f, 70.f}}, 38.f);
    url.game_object().add_component<game::disableHelper>().disableTime = 2.5f;
    url.game_object().set_active(false);
    m.urlNotice = &url.game_object();
    r.targetPopup = &t;
    // A clip that names a start offset moves the panel from there to its resting place, and one
    // that names an end offset moves it away from rest. ToModeSelection slides this panel out to
    // the left while the mode panel's FromMainMenu brings that one in from the right, so the two
    // read as one strip moving left.
    r.myAnim =
        &animate(t, {{.name = "MainMenuStart", .length = 0.5f, .from = {0.f, 700.f}},
                     {.name = "ToModeSelection", .length = kSlide, .to = {-1800.f, 0.f}, .alpha_to = 0.f},
                     {.name = "ToMainMenu", .length = kSlide, .from = {-1800.f, 0.f}, .alpha_from = 0.f}});
    (void)menu;
    return t;
}

// The mark of a mode card, round like a radio button: a faint ring until the
// mode is picked, then a green dot.
eng::ui::Image& picked_mark(eng::GameObject& card, const game::MenuModeSelection& r) {
    // Reads traineeSimple and traineeSelected, so mode_panel must assign the sprite names before
    // calling this. The story card uses the same pair, which works because makeoverSimple and
    // makeoverSelected hold the same two names.
    auto& mark = panel("Selected", card, {kTopRight, {-50.f, -50.f}, {60.f, 60.f}}, kGrey);
    mark.raycast_target = false;
    mark.corners = eng::ui::Corners::Round;
    mark.sprite = r.traineeSimple;
    // The colour is looked up by sprite name, so whoever changes the sprite needn't set a colour
    // too. A new sprite name for the mark needs its own entry here.
    mark.game_object().add_component<game::SpriteColours>().colours = {
        {r.traineeSimple, {1.f, 1.f, 1.f, 0.35f}}, {r.traineeSelected, kGreen}};
    return mark;
}

// Builds the mode panel with its two cards and the coming-soon popup, and fills m.modeSelection.
// The cards are buttons with an empty title, because each carries two labels of its own in
// different sizes.
eng::GameObject& mode_panel(eng::GameObject& root, UIHandlerMainMenu& m, eng::Ref<UIHandlerMainMenu> menu) {
    auto& box = panel("ModePanel", root, {kCenter, {0.f, 0.f}, {1300.f, 860.f}}, kCard);
    eng::GameObject& p = box.game_object();
    auto& r = m.modeSelection;
    label("Title", p, "Choose a mode", {kTop, {0.f, -80.f}, {1200.f, 100.f}}, 72.f);
    // Not picked: a faint ring; picked: a green dot.
    r.traineeSimple = "mode_box";
    r.traineeSelected = "mode_tick_round";
    r.makeoverSimple = "mode_box";
    r.makeoverSelected = "mode_tick_round";
    auto& levels = button("LevelsMode", p, "", {kCenter, {-300.f, 60.f}, {520.f, 340.f}}, {}, kGrey);
    label("Caption", levels.game_object(), "Levels", {kTop, {0.f, -70.f}, {480.f, 80.f}}, 56.f, kDark);
    // The number of levels is written out in this text and doesn't follow kLevelCount, so change
    // the two together.
    label("Detail", levels.game_object(), "Twelve shifts at the station",
          {kBottom, {0.f, 60.f}, {480.f, 60.f}}, 32.f, kDark);
    auto& levels_mark = picked_mark(levels.game_object(), r);
    r.ModeChangeSelectedLevels = &levels_mark;
    r.traineeBarberBtn = &levels;
    auto& story = button("StoryMode", p, "", {kCenter, {300.f, 60.f}, {520.f, 340.f}}, {}, kGrey);
    label("Caption", story.game_object(), "Story", {kTop, {0.f, -70.f}, {480.f, 80.f}}, 56.f, kDark);
    label("Detail", story.game_object(), "Coming soon", {kBottom, {0.f, 60.f}, {480.f, 60.f}}, 32.f, kDark);
    auto& story_mark = picked_mark(story.game_object(), r);
    r.ModeChangeSelectedStory = &story_mark;
    r.makeoverBtn = &story;
    r.goToCharacterSelection =
        &button("Continue", p, "Continue", {kBottom, {300.f, 200.f}, {420.f, 100.f}}, {}, kGreen);
    r.backToMainMenu = &button("Back", p, "Back", {kBottom, {-300.f, 200.f}, {420.f, 100.f}});
    // The six small buttons are 200 wide and 210 apart, from -525 to 525. The row therefore spans
    // -625 to 625, with gaps of 10, inside the 1300-wide panel.
    r.settingBtn = &button("Settings", p, "Settings", {kBottom, {-525.f, 70.f}, {200.f, 80.f}}, {}, kGrey);
    r.dailyRewardBtn =
        &button("DailyReward", p, "Daily", {kBottom, {-315.f, 70.f}, {200.f, 80.f}}, {}, kGrey);
    r.watchvideoAds = &button("WatchAd", p, "+250", {kBottom, {-105.f, 70.f}, {200.f, 80.f}}, {}, kGrey);
    r.rateUsBtn = &button("RateUs", p, "Rate us", {kBottom, {105.f, 70.f}, {200.f, 80.f}}, {}, kGrey);
    r.moreGames = &button("MoreGames", p, "More", {kBottom, {315.f, 70.f}, {200.f, 80.f}}, {}, kGrey);
    r.privacyPolicy = &button("Privacy", p, "Privacy", {kBottom, {525.f, 70.f}, {200.f, 80.f}}, {}, kGrey);

    // The popup is a child of the menu root rather than of the mode panel, so sliding, fading or
    // hiding that panel doesn't affect it.
    Popup soon = popup("ComingSoon", root, {900.f, 420.f}, "Story mode");
    label("Text", *soon.card, "The story mode is coming soon. Play the levels meanwhile!",
          {kCenter, {0.f, 10.f}, {800.f, 160.f}}, 40.f);
    r.makeoverCloseBtn = &button("OK", *soon.card, "OK", {kBottom, {0.f, 70.f}, {260.f, 90.f}});
    r.makeOverSoonAnim = soon.anim;
    r.makeoverUnlockedSoon = soon.root;
    r.makeOverSoonAnimOpen = "Open";
    r.makeOverSoonAnimClose = "Close";

    r.targetPopup = &p;
    // The mode panel sits between two neighbours: its clips toward the main menu use +1800 and
    // those toward level selection use -1800. Going forward thus moves everything left, and going
    // back moves it right.
    r.myAnim = &animate(
        p, {{.name = "FromMainMenu", .length = kSlide, .from = {1800.f, 0.f}, .alpha_from = 0.f},
            {.name = "ToMainMenu", .length = kSlide, .to = {1800.f, 0.f}, .alpha_to = 0.f},
            {.name = "ToLevelSelection", .length = kSlide, .to = {-1800.f, 0.f}, .alpha_to = 0.f},
            {.name = "FromLevelSelection", .length = kSlide, .from = {-1800.f, 0.f}, .alpha_from = 0.f}});
    // The mode, level and character panels are all switched off once built, which leaves the title
    // panel as the one showing when the scene starts.
    p.set_active(false);
    (void)menu;
    return p;
}

// Builds the grid of level tiles and the two buttons under it. It takes the character popup
// because the Character button plays that popup's Open clip, so character_panel has to be built
// first.
eng::GameObject& level_panel(eng::GameObject& root, UIHandlerMainMenu& m, eng::Ref<UIHandlerMainMenu> menu,
                             const Popup& characters) {
    // Below the cash bar in the corner.
    auto& box = panel("LevelPanel", root, {kCenter, {0.f, -10.f}, {1500.f, 880.f}}, kCard);
    eng::GameObject& p = box.game_object();
    label("Title", p, "Choose a level", {kTop, {0.f, -70.f}, {1200.f, 90.f}}, 64.f);
    eng::GameObject& grid = layer("Levels", p);
    // i counts from 0 and serves the layout and selectLevel; n counts from 1 and serves the object
    // name, the title, level_row and the tile's handler. Mixing them up would shift the tiles by
    // one level.
    for (int i = 0; i < kLevelCount; ++i) {
        const int n = i + 1;
        // Four columns, 360 apart. Level 6 has i = 5, so it lies in column 1 and row 1: x = -540 +
        // 360 = -180 and y = 190 - 190 = 0. With tiles of 320 by 160, the gaps are 40 across and
        // 30 down.
        const float x = -540.f + 360.f * static_cast<float>(i % 4);
        // Three rows with room above Back and Character.
        const float y = 190.f - 190.f * static_cast<float>(i / 4);
        // A level without a row in the table still gets a tile; its title is then just the number
        // and a line break.
        const LevelRow* row = level_row(n);
        const std::string title = std::to_string(n) + "\n" + (row ? row->title : "");
        auto& b = button("Level" + std::to_string(n), grid, title, {kCenter, {x, y}, {320.f, 160.f}},
                         on_menu(menu, [i](UIHandlerMainMenu& u) { u.selectLevel(i); }));
        // Child 1: the lock overlay. It covers the dimmed button and shows the
        // title again in light text, readable on the dark lock.
        auto& lock = panel("Lock", b.game_object(), {kCenter, {0.f, 0.f}, {320.f, 160.f}},
                           {0.12f, 0.12f, 0.15f, 1.f});
        label("Title", lock.game_object(), title, {kCenter, {0.f, 0.f}, {300.f, 90.f}}, 30.f,
              {0.8f, 0.8f, 0.85f, 1.f});
        label("Text", lock.game_object(), "Locked", {kTop, {0.f, -20.f}, {300.f, 34.f}}, 26.f,
              {0.85f, 0.85f, 0.9f, 1.f});
        // A locked button takes no clicks: the lock says what opens it.
        auto& hint = label("Hint", lock.game_object(), "", {kBottom, {0.f, 20.f}, {300.f, 34.f}}, 24.f,
                           {0.95f, 0.85f, 0.5f, 1.f});
        // A click on a locked level shakes the tile, so the hint is seen.
        eng::Ref<eng::GameObject> tile = &b.game_object();
        // The lock is a button in its own right, lying over the tile. While it is active it takes
        // the click, so the tile's selectLevel action isn't reached.
        lock.game_object().add_component<eng::ui::Button>().on_click.add_authored([tile] {
            if (!tile) return;
            game::PlayButtonSound();
            // The scale is put back to 1 before each punch. Otherwise a quick second click would
            // start from a half-finished shake and could leave the tile at the wrong size.
            tile->transform.local_scale = glm::vec3(1.f);
            eng::tween::punch_scale(*tile, glm::vec3(0.08f), 0.35f);
        });
        auto& done = panel("Done", b.game_object(), {kTopRight, {-26.f, -26.f}, {40.f, 40.f}}, kGreen);
        done.sprite = "tick_round";
        done.corners = eng::ui::Corners::Round;
        // The mark overlaps the tile's corner; taking no raycasts, it lets a click there reach the
        // button below.
        done.raycast_target = false;
        done.game_object().set_active(false);
        auto& handler = b.game_object().add_component<game::LevelBtnHandler>();
        handler.openLevel = &b;
        handler.lockImg = &lock;
        handler.lockHint = &hint;
        // This is the 1-based number, unlike the 0-based i that the click passes to selectLevel.
        handler.myIndex = n;
        handler.doneMark = &done.game_object();
        // Appended in loop order, so entry i of Levels is the tile whose click calls
        // selectLevel(i). Keep this order if the grid is rearranged.
        m.levelSelection.Levels.emplace_back(&b.game_object());
    }
    m.levelSelection.closeBtn = &button("Back", p, "Back", {kBottom, {-250.f, 70.f}, {360.f, 90.f}});
    // The character panel stands beside the row of characters, so the level panel goes.
    eng::Ref<eng::anim::Animator> char_anim = characters.anim;
    eng::Ref<eng::GameObject> level_obj = &p;
    button("Character", p, "Character", {kBottom, {250.f, 70.f}, {360.f, 90.f}},
           [menu, char_anim, level_obj] {
               // The panel is switched off at once, without a closing clip. The routine that opens
               // the character panel is started on the menu controller, which isn't part of the
               // panel being hidden.
               if (level_obj) level_obj->set_active(false);
               if (menu) menu->start_routine(game::OpenClosePopupWIthAnim(true, char_anim, "Open"));
           });
    m.levelSelection.targetPopup = &p;
    p.set_active(false);
    return p;
}

// Builds the side panel for choosing a character. Its widgets go to two places: m.playerSelection
// for the menu controller, and a SelectionHandler on the card that steps through the row. The
// returned popup is needed twice later: level_panel uses its animator, and build_main_menu_scene
// finds the SelectionHandler through its card.
Popup character_panel(eng::GameObject& root, UIHandlerMainMenu& m, const std::vector<eng::GameObject*>& row,
                      eng::GameObject* camera) {
    // A side panel, so the characters stand visible beside it.
    eng::GameObject& rootp = layer("CharacterPanel", root);
    // Below the cash bar in the corner.
    auto& card = panel("Card", rootp, {kRight, {-330.f, -20.f}, {560.f, 860.f}}, kCard);
    eng::GameObject& c = card.game_object();
    label("Title", c, "Your character", {kTop, {0.f, -60.f}, {520.f, 80.f}}, 48.f);
    auto& r = m.playerSelection;
    label("CashCaption", c, "Your cash:", {kTop, {-90.f, -140.f}, {240.f, 60.f}}, 36.f);
    r.coinsText = &label("Cash", c, "0", {kTop, {120.f, -140.f}, {180.f, 60.f}}, 40.f, kButton);
    // This label joins the one in the cash bar in the same list, so both are there to be refreshed
    // when the balance changes.
    m.cashDataCenter.cash.emplace_back(r.coinsText.get());
    auto& price = panel("Price", c, {kCenter, {0.f, 120.f}, {400.f, 90.f}}, {0.25f, 0.28f, 0.34f, 1.f});
    // Its worth in cash; the character is had free, by the ad offer below.
    label("Caption", price.game_object(), "Worth", {kCenter, {-100.f, 0.f}, {180.f, 80.f}}, 36.f);
    auto& price_text = label("Text", price.game_object(), "0", {kCenter, {90.f, 0.f}, {200.f, 80.f}}, 44.f);
    r.characterPriceText = &price_text;
    r.previousCharacter = &button("PreviousCharacter", c, "<", {kCenter, {-170.f, 0.f}, {140.f, 100.f}});
    r.nextCharacter = &button("NextCharacter", c, ">", {kCenter, {170.f, 0.f}, {140.f, 100.f}});
    r.buy = &button("Buy", c, "How to get it", {kCenter, {0.f, -130.f}, {400.f, 90.f}}, {}, kGreen);
    auto& name_text = label("Name", c, "", {kTop, {0.f, -195.f}, {520.f, 50.f}}, 40.f, kButton);
    auto& status_text = label("Status", c, "", {kTop, {0.f, -240.f}, {520.f, 40.f}}, 30.f);
    // The character's own unlock offer: a rewarded video that unlocks the shown
    // character. Not the panel's watchvideoAds, which the menu wires to the
    // 250-cash offer.
    eng::ui::Button& unlock =
        button("WatchAd", c, "Watch ad to unlock", {kCenter, {0.f, -240.f}, {460.f, 90.f}});
    // Named as the confirm key's buttons are, so Enter chooses; the arrows are no "Next".
    // Apart from Back, so that the key's badge on its corner stays in sight.
    r.goToLevelSelection =
        &button("Continue", c, "Choose", {kBottom, {-140.f, 70.f}, {220.f, 90.f}}, {}, kGreen);
    r.backToModeSelection = &button("Back", c, "Back", {kBottom, {140.f, 70.f}, {220.f, 90.f}});

    auto& sel = c.add_component<game::SelectionHandler>();
    sel.general.buy = r.buy;
    sel.general.previous = r.previousCharacter;
    sel.general.next = r.nextCharacter;
    sel.general.watchAds = &unlock;
    for (auto* ch : row)
        sel.general.characters.emplace_back(ch);
    // The camera comes from the backdrop, and so do the characters, which are handed over in the
    // order they stand along x.
    sel.general.cameraToMove = camera;
    sel.general.goToLevelSelection = &r.goToLevelSelection->game_object();
    sel.general.price = &price.game_object();
    sel.general.costOfPlayerText = &price_text;
    // Prices and names are matched to the characters by position. Index 1 stands at x = 3, wears
    // the second shirt colour, is called Blue and is worth 500. Adding a character means extending
    // these two lists along with kShirts and the loop in backdrop.
    sel.general.prices = {0, 500, 1000};
    sel.general.names = {"Orange", "Blue", "Plum"}; // by their shirts
    sel.general.nameText = &name_text;
    sel.general.statusText = &status_text;

    eng::Ref<game::SelectionHandler> sel_ref = &sel;
    unlock.on_click.add_authored([sel_ref] {
        // The ads handler is looked up at click time, and without one the click does nothing. The
        // callback runs later, so it holds its own checked reference: if the panel has gone by
        // then, nothing is unlocked.
        if (game::AdsHandler* ads = game::AdsHandler::Instance())
            ads->ShowRewardedAds([sel_ref] {
                if (sel_ref) sel_ref->buy_character_Rewarded_Video();
            });
    });
    r.goToLevelSelection->on_click.add_authored([sel_ref] {
        if (sel_ref) sel_ref->selectedPlayer();
    });
    Popup p;
    p.root = &rootp;
    p.card = &c;
    // The card is 560 wide and centred 330 in from the right edge, so it reaches 610 inward. An
    // offset of 700 puts its left side 90 past the edge, entirely out of view.
    p.anim = &animate(rootp, {{.name = "Open", .length = kSlide, .from = {700.f, 0.f}},
                              {.name = "Close", .length = kSlide, .to = {700.f, 0.f}}});
    record(r, p);
    // Escape presses Back.
    eng::ui::stack_panel(rootp, eng::ui::Stack::Popup, r.backToModeSelection.get());
    rootp.set_active(false);
    // Back also closes the panel itself (the controller returns to the mode panel).
    eng::Ref<eng::GameObject> panel_obj = &rootp;
    r.backToModeSelection->on_click.add_authored([panel_obj] {
        // The reference is needed because this runs long after the function has returned; it hides
        // the whole panel root, not just the card.
        if (panel_obj) panel_obj->set_active(false);
    });
    return p;
}

// Builds the wheel popup, its twelve sectors, the free-spin timer and the manager that turns the
// disc. It returns the timer so that daily_reward_texts can ask it for the time left. title_panel
// must have run before it, as the wheel is opened from that panel's button.
eng::SpinTimer& fortune_wheel(eng::GameObject& root, UIHandlerMainMenu& m) {
    Popup p = popup("FortuneWheelPopup", root, {1100.f, 920.f}, "Fortune wheel");
    eng::GameObject& c = *p.card;
    // The title keeps clear of the close button in the corner.
    eng::GameObject* title = c.find("Title");
    if (title) eng::ui::rect_of(*title).size_delta.x = 760.f;
    // A darker edge behind the disc and a hub over it, so it reads as a wheel while it turns.
    auto& edge = panel("WheelEdge", c, {kCenter, {0.f, 20.f}, {596.f, 596.f}}, {0.55f, 0.35f, 0.1f, 1.f});
    edge.corners = eng::ui::Corners::Round;
    edge.raycast_target = false;
    // The wedge lines and prizes are children of the disc and turn with it. The edge, hub and
    // pointer belong to the card and stay still, so anything that should rotate has to be added
    // under the disc.
    auto& disc = panel("Circle", c, {kCenter, {0.f, 20.f}, {560.f, 560.f}}, {0.9f, 0.75f, 0.3f, 1.f});
    disc.sprite = "wheel_round";
    disc.corners = eng::ui::Corners::Round;
    disc.raycast_target = false;
    // One label per sector: the prize of end angle a sits where a turn of the
    // disc by a brings it under the pointer at the top.
    // The wedge lines lie under the prizes.
    eng::GameObject& wedges = layer("Wedges", disc.game_object());
    // Twelve sectors of 30 degrees fill the circle. The even count lets the two colours alternate
    // all the way round, so sector 11 also differs from sector 0.
    for (int k = 0; k < 12; ++k) {
        // Runs 0, -30, ... -330. The same angle gives both the sector's place and its prize, so a
        // number can't end up on another sector's spot.
        const int a = -30 * k;
        const float deg = game::FortuneWheelManager::sector_centre_on_disc(a);
        const float theta = glm::radians(deg);
        // Angles are counted anticlockwise from the top: 0 degrees gives (0, 205) and 90 degrees
        // gives (-205, 0), on the left. The radius of 205 keeps the prize inside the disc's 280.
        const glm::vec2 at{-std::sin(theta) * 205.f, std::cos(theta) * 205.f};
        // Each prize turned along its sector's radius, so neighbours keep apart.
        auto& slot = panel("Sector" + std::to_string(k), disc.game_object(), {kCenter, at, {96.f, 52.f}},
                           k % 2 ? glm::vec4{0.85f, 0.3f, 0.2f, 1.f} : glm::vec4{0.2f, 0.45f, 0.8f, 1.f});
        slot.raycast_target = false;
        slot.game_object().transform.set_local_euler_angles({0.f, 0.f, deg});
        label("Prize", slot.game_object(), std::to_string(game::FortuneWheelManager::prize_for_angle(a)),
              {kCenter, {0.f, 0.f}, {96.f, 52.f}}, 30.f);
        // The wedge line between this sector and the next.
        const float edge = glm::radians(deg + 15.f);
        // The line lies 15 degrees on from the sector's centre, half a sector. It is 280 long and
        // centred 140 out, so it runs from the middle of the disc exactly to its rim.
        auto& line = panel("Wedge" + std::to_string(k), wedges,
                           {kCenter, {-std::sin(edge) * 140.f, std::cos(edge) * 140.f}, {5.f, 280.f}},
                           {0.55f, 0.35f, 0.1f, 1.f});
        line.raycast_target = false;
        line.game_object().transform.set_local_euler_angles({0.f, 0.f, deg + 15.f});
    }
    auto& hub = panel("Hub", c, {kCenter, {0.f, 20.f}, {90.f, 90.f}}, {0.95f, 0.1f, 0.1f, 1.f});
    hub.corners = eng::ui::Corners::Round;
    hub.raycast_target = false;
    // The pointer is 90 high around y = 330, so it starts at 285. The disc's top is at 20 + 280 =
    // 300, which makes the pointer overlap the disc by 15.
    auto& pointer = panel("Pointer", c, {kCenter, {0.f, 330.f}, {40.f, 90.f}}, {0.95f, 0.1f, 0.1f, 1.f});
    pointer.corners = eng::ui::Corners::Round;
    pointer.raycast_target = false;
    auto& prize = label("Prize", c, "0", {kBottom, {-330.f, 110.f}, {300.f, 80.f}}, 56.f, kButton);
    auto& countdown = label("Countdown", c, "00:00:00", {kBottom, {330.f, 110.f}, {300.f, 60.f}}, 40.f);
    // What the two numbers beside the Spin button are.
    label("PrizeCaption", c, "Last prize", {kBottom, {-330.f, 180.f}, {300.f, 40.f}}, 28.f);
    auto& countdown_caption =
        label("CountdownCaption", c, "Next free spin in", {kBottom, {330.f, 180.f}, {300.f, 40.f}}, 28.f);
    auto& spin = button("Spin", c, "Spin", {kBottom, {0.f, 110.f}, {300.f, 100.f}}, {}, kGreen);
    auto& close = button("Close", c, "X", {kTopRight, {-60.f, -60.f}, {90.f, 90.f}});
    eng::Ref<eng::GameObject> popup_obj = p.root;
    close.on_click.add_authored([popup_obj] {
        if (popup_obj) popup_obj->set_active(false);
    });

    // The timer and the wheel manager share the Spin button, and the manager also holds the timer.
    // Replacing the button means updating both components.
    auto& timer = c.add_component<eng::SpinTimer>();
    timer.countdown_text = &countdown;
    timer.ready_text = "Ready now";
    timer.spin_button = &spin;
    auto& wheel = c.add_component<game::FortuneWheelManager>();
    wheel.Circle = &disc.game_object();
    wheel.coinsEarned = &prize;
    wheel.spinItBtn = &spin;
    wheel.timerForSpin = &timer;
    wheel.countdownCaption = &countdown_caption;
    if (title) {
        // The popup's title doubles as the wheel's message line. idleMessage repeats the words
        // given to popup above, so change the two together; without a title, both are left unset.
        wheel.message = title->get_component<eng::ui::Text>();
        wheel.idleMessage = "Fortune wheel";
    }
    // The prize is credited to the cash balance when the wheel stops.
    wheel.onPrize = [](int amount) {
        // The balance changes before the labels are refreshed, otherwise they would show the old
        // amount. The menu is looked up when the prize arrives, and the cash is credited even if
        // there is no menu then.
        game::change_cash(amount);
        if (UIHandlerMainMenu* menu = UIHandlerMainMenu::Instance.get()) menu->UpdateCash();
    };
    eng::Ref<game::FortuneWheelManager> wheel_ref = &wheel;
    spin.on_click.add_authored([wheel_ref] {
        if (wheel_ref) wheel_ref->TurnWheel();
    });
    m.spinWheel.targetPopup = p.root;
    m.spinWheel.closeBtn = &close;
    // The title panel's button shows the wheel (the controller plays the click).
    eng::Ref<eng::GameObject> target = p.root;
    eng::Ref<eng::anim::Animator> anim = p.anim;
    // The popup is activated before its Open clip is played. The daily reward's wheel button
    // invokes this same click, so both ways in lead through here.
    m.mainMenu.spinWheelBtn->on_click.add_authored([target, anim] {
        if (target) target->set_active(true);
        if (anim) anim->play("Open");
    });
    return timer;
}

// The daily reward tells whether today's free spin still waits, and its
// second button takes the player to the wheel.
void daily_reward_texts(UIHandlerMainMenu& m, eng::SpinTimer& timer) {
    // simple_popups must have run already: it records the reward popup and creates the Text and
    // OpenWheel children that are looked up by name here.
    eng::GameObject& card = *m.dailyReward.targetPopup->find("Card");
    eng::Ref<eng::ui::Text> text = card.find("Text")->get_component<eng::ui::Text>();
    eng::Ref<eng::SpinTimer> timer_ref = &timer;
    m.dailyReward.targetPopup->add_component<game::EnableDisableHelper>().onEnable.add_authored(
        [text, timer_ref] {
            if (!text || !timer_ref) return;
            // Asked afresh at each opening, since the time left keeps changing. The timer sits in
            // the wheel popup, which may be hidden, so the value is taken from the timer and not
            // from its countdown label. Zero or less means that the spin is ready.
            const double left = timer_ref->stored_seconds_left();
            text->text = left <= 0.0 ? "Your free spin of the fortune wheel is waiting: spin it now!"
                                     : "Today's free spin is used. The next one is ready in " +
                                           eng::format_countdown(left) + ".";
        });
    eng::Ref<UIHandlerMainMenu> menu = &m;
    card.find("OpenWheel")->get_component<eng::ui::Button>()->on_click.add_authored([menu] {
        // Until the controller reports its buttons as wired, the click is ignored; invoking the
        // wheel button earlier could run just part of its actions.
        if (!menu || !menu->buttonsWired()) return;
        // The reward popup is told to close first, then the title panel's wheel button is invoked
        // as if pressed. All actions attached to that button run, including the one from
        // fortune_wheel that shows the popup.
        menu->start_routine(menu->HandleDailyRewardPopup(false));
        if (menu->mainMenu.spinWheelBtn) menu->mainMenu.spinWheelBtn->on_click.invoke();
    });
}

// Returns the not-enough-cash popup's text, which the character panel fills in.
eng::ui::Text& simple_popups(eng::GameObject& root, UIHandlerMainMenu& m) {
    // Set in the last block and dereferenced at the end. None of the blocks is conditional, so it
    // is never null there; keep it that way if one is made optional.
    eng::ui::Text* not_enough_text = nullptr;
    {
        Popup p = popup("RateUsPopup", root, {900.f, 450.f}, "Enjoying the station?");
        label("Text", *p.card, "Tell us with a rating in the store.", {kCenter, {0.f, 20.f}, {800.f, 120.f}},
              40.f);
        m.rateUs.rateUsBtn =
            &button("RateUs", *p.card, "Rate us", {kBottom, {-170.f, 70.f}, {300.f, 90.f}}, {}, kGreen);
        m.rateUs.closeBtn = &button("Later", *p.card, "Later", {kBottom, {170.f, 70.f}, {300.f, 90.f}});
        record(m.rateUs, p);
    }
    {
        Popup p = popup("DailyRewardPopup", root, {1000.f, 480.f}, "Daily reward");
        // Filled as it opens: whether today's free spin is still waiting.
        label("Text", *p.card, "", {kCenter, {0.f, 20.f}, {900.f, 140.f}}, 40.f);
        m.dailyReward.closeBtn = &button("OK", *p.card, "OK", {kBottom, {-170.f, 70.f}, {300.f, 90.f}});
        button("OpenWheel", *p.card, "Open the wheel", {kBottom, {170.f, 70.f}, {300.f, 90.f}}, {}, kGreen);
        record(m.dailyReward, p);
    }
    {
        Popup p = popup("WatchAdPopup", root, {1000.f, 560.f}, "Free cash");
        add_watch_ads_offer(*p.card);
        m.watchAds.closeBtn = &button("Close", *p.card, "No thanks", {kBottom, {0.f, 60.f}, {300.f, 80.f}});
        record(m.watchAds, p);
    }
    {
        Popup p = popup("AdsNotAvailablePopup", root, {900.f, 420.f}, "No advertisement");
        label("Text", *p.card, "No advertisement is available right now. Try again later.",
              {kCenter, {0.f, 20.f}, {800.f, 140.f}}, 40.f);
        m.adsNotAvailable.closeBtn = &button("OK", *p.card, "OK", {kBottom, {0.f, 70.f}, {300.f, 90.f}});
        record(m.adsNotAvailable, p);
    }
    {
        Popup p = popup("NotEnoughCashPopup", root, {1000.f, 460.f}, "Locked character");
        not_enough_text = &label("Text", *p.card, "", {kCenter, {0.f, 10.f}, {900.f, 160.f}}, 38.f);
        m.notEnoughCash.closeBtn = &button("OK", *p.card, "OK", {kBottom, {0.f, 70.f}, {300.f, 90.f}});
        // This popup isn't passed to record, so its root is stored by hand and its close action is
        // attached just below. OK hides it at once, without a closing clip.
        m.notEnoughCash.targetPopup = p.root;
        eng::Ref<eng::GameObject> target = p.root;
        m.notEnoughCash.closeBtn->on_click.add_authored([target] {
            if (target) target->set_active(false);
        });
    }
    return *not_enough_text;
}

} // namespace

void build_splash_scene(eng::Scene& scene) {
    add_services(scene);
    eng::GameObject& root = canvas(scene, "SplashCanvas");
    panel("Background", root, {kCenter, {0.f, 0.f}, {7680.f, 4320.f}}, kSky);
    auto& title = label("Title", root, "Roadside", {kCenter, {0.f, 60.f}, {1400.f, 200.f}}, 150.f, kButton);
    label("Subtitle", root, "A fuel station by the road", {kCenter, {0.f, -90.f}, {1200.f, 80.f}}, 52.f);
    // Making Show the default state lets the title fade and grow in without a call to play.
    animate(title.game_object(), {{.name = "Show", .length = 0.6f, .scale_from = 0.85f, .alpha_from = 0.f}})
        .layers[0]
        .default_state = "Show";
    auto& splash = scene.create("Splash").add_component<game::Splash>();
    // The title's animation takes 0.6 s, so a delay of 2 s leaves it at rest for about 1.4 s
    // before scene 1, the main menu.
    splash.delay = 2.f;
    splash.nextScene = 1;
}

// Builds the whole menu in an order set by what each step needs. backdrop provides the characters
// and the camera for character_panel, whose popup level_panel then uses. simple_popups creates the
// not-enough-cash text that the character panel's handler is given afterwards, and the reward
// popup that daily_reward_texts fills. fortune_wheel needs the title panel's button. Moving a step
// ahead of one it relies on leaves it with null or missing widgets.
void build_main_menu_scene(eng::Scene& scene) {
    add_progress_store(scene);
    add_services(scene);
    scene.create("MainMenu").add_component<game::MainMenu>();
    eng::GameObject* camera = nullptr;
    // Also fills camera through its reference parameter, so it has to come before character_panel
    // reads the pointer.
    std::vector<eng::GameObject*> characters = backdrop(scene, camera);

    eng::GameObject& root = canvas(scene, "Menu");
    auto& m = root.add_component<UIHandlerMainMenu>();
    eng::Ref<UIHandlerMainMenu> menu = &m;
    m.general.bonusLevels = {};

    // The balance with a coin, so the number reads as the player's cash.
    auto& cash = panel("CashBar", root, {kTopRight, {-230.f, -60.f}, {400.f, 90.f}}, kCard);
    auto& coin =
        panel("Coin", cash.game_object(), {kLeft, {55.f, 0.f}, {60.f, 60.f}}, {0.96f, 0.78f, 0.2f, 1.f});
    coin.corners = eng::ui::Corners::Round;
    coin.raycast_target = false;
    // The first entry in the cash list; character_panel adds the second.
    m.cashDataCenter.cash.emplace_back(
        &label("Cash", cash.game_object(), "0", {kCenter, {30.f, 0.f}, {300.f, 80.f}}, 48.f, kButton));

    title_panel(root, m, menu);
    mode_panel(root, m, menu);
    Popup chars = character_panel(root, m, characters, camera);
    level_panel(root, m, menu, chars);

    SettingsPopup settings = settings_popup(root, false);
    record(m.setting, settings.popup);
    m.setting.musicSlider = settings.music;
    m.setting.soundSlider = settings.sound;
    m.setting.closeBtn = settings.close;
    m.setting.changeAvatar = settings.changeAvatar;
    m.setting.avatars = avatar_sprites();
    m.setting.avatar = settings.avatar;
    m.setting.name = settings.name;

    AvatarPopup avatars = avatar_popup(root, false);
    record(m.enterNameAndAvatar, avatars);
    // The menu's avatar buttons and name field, bound with the scene.
    for (size_t i = 0; i < avatars.buttons.size(); ++i)
        avatars.buttons[i]->on_click.add_authored(
            on_menu(menu, [i](UIHandlerMainMenu& u) { u.SelectAvatar(static_cast<int>(i)); }));
    // Continue closes the popup through the controller's routine. It doesn't save the name, which
    // is stored when editing of the field ends.
    avatars.continueBtn->on_click.add_authored(
        on_menu(menu, [](UIHandlerMainMenu& u) { u.start_routine(u.HandleAvatarPopup(false)); }));
    eng::Ref<eng::ui::Text> name_label = settings.name;
    // A finished edit is saved under UserName and copied to the settings popup's label, so that
    // popup shows the new name without being rebuilt. An empty text is stored as well.
    avatars.field->on_end_edit.add_authored([name_label](const std::string& text) {
        eng::Prefs::get().set_string("UserName", text);
        if (name_label) name_label->text = text;
    });
    // An empty or absent name leaves the texts the popups were built with. Otherwise both places
    // are filled, the field without notifying, so that loading the name doesn't count as an edit
    // by the player.
    if (std::string stored = eng::Prefs::get().get_string("UserName", ""); !stored.empty()) {
        settings.name->text = stored;
        avatars.field->set_text_without_notify(stored);
    }

    eng::ui::Text& not_enough = simple_popups(root, m);
    // The SelectionHandler was created with the character panel, before this popup existed, so its
    // remaining fields are filled in now. onCashChanged lets it ask the menu to refresh the cash
    // labels.
    if (auto* sel = chars.card->get_component<game::SelectionHandler>()) {
        sel->general.notEnoughCash = m.notEnoughCash.targetPopup;
        sel->general.notEnoughCashText = &not_enough;
        sel->general.onCashChanged = on_menu(menu, [](UIHandlerMainMenu& u) { u.UpdateCash(); });
    }
    // The argument is evaluated first, so the wheel and its timer exist before the reward popup's
    // texts are bound to them.
    daily_reward_texts(m, fortune_wheel(root, m));
}

} // namespace content::frontend
