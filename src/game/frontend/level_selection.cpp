/*
 * Drives the level buttons, the character panel and the menu toggle from stored progress. A level
 * button redraws its lock, tick and hint from the unlocked count whenever it is enabled, and a
 * press chooses the level, then loads a scene. The character panel keeps the shown index in
 * general.currentSelected and ownership in the preference store; after either changes,
 * side_buttons() refreshes the arrows and the offer and ends by calling state() for the texts and
 * prices. "CurrentPlayer" holds the chosen character, which can differ from the one being browsed.
 */
#include "game/frontend/level_selection.h"

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/tween/tween.h"
#include "engine/world.h"
#include "game/core/cash_account.h"
#include "game/core/cash_math.h"
#include "game/core/data_manager.h"
#include "game/core/number_text.h"
#include "game/core/player_progress_manager.h"
#include "game/services/ga_script.h"

namespace game {
namespace {
// Both overloads skip an empty reference, so a scene may leave out a widget and the callers need
// no checks of their own.
void show(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (obj) obj->set_active(active);
}
void show(const eng::Ref<eng::ui::Button>& b, bool active) {
    if (b) b->game_object().set_active(active);
}
} // namespace

// ---- LevelBtnHandler ---------------------------------------------------------------

void LevelBtnHandler::on_enable() {
    CheckState();
}

// The argument is ignored, since the button's number is myIndex. Old listeners are removed before
// one is added, so repeated calls don't pile them up.
void LevelBtnHandler::SetBtn(int) {
    if (bonusLeveBtn) {
        bonusLeveBtn->on_click.remove_all_listeners();
        bonusLeveBtn->on_click.add_listener([] {});
    }
    CheckState();
}

// With 4 levels unlocked, button 3 is open and ticked, button 4 is open without a tick, and button
// 5 is locked with its hint shown.
void LevelBtnHandler::CheckState() {
    const int unlocked = DataManager::Get().UnlockLevelGet();
    const bool locked = unlocked < myIndex;
    if (openLevel) openLevel->interactable = !locked;
    if (lockImg) lockImg->game_object().set_active(locked);
    ShowLockHint(unlocked);
    // Every level below the highest unlocked one has been completed.
    show(doneMark, myIndex < unlocked);
    show(bonusLeveBtn, false);
    isBonusLevel = false;
    canPreviewRewardBtn = false;
}

// With 3 levels open, button 5 reads "Finish level 4 first"; an open level gets an empty text,
// which also clears an earlier hint.
void LevelBtnHandler::ShowLockHint(int unlocked) {
    // Levels open one by one: a locked level opens when the one before it is
    // finished (naming the highest open level on every lock would promise that
    // finishing it opens them all).
    if (lockHint)
        lockHint->text = unlocked < myIndex ? "Finish level " + std::to_string(myIndex - 1) + " first" : "";
}

// The holder passed is the live one, which choose_level reaches itself.
void LevelBtnHandler::SetLevel(PlayerProgressManager* /*holder*/) {
    eng::log::info("Level Set To = " + std::to_string(myIndex));
    // The choice is made before the scene load is requested at the end of this method.
    choose_level(myIndex);
    DataManager& dm = DataManager::Get();
    if (GAScript* ga = GAScript::instance.get())
        ga->GA_Event_Call(GA_EventType::Start, "Level " + std::to_string(myIndex));
    const int seen = dm.initStart();
    eng::log::info(std::to_string(seen) + "Level Index THis");
    // Only the value 1 leads to the gameplay scene (3); anything else goes to the first-play scene
    // (2).
    eng::world().load_scene(seen == 1 ? 3 : 2);
}

// ---- SelectionHandler -----------------------------------------------------------------

void SelectionHandler::start() {
    if (general.buy) general.buy->on_click.add_listener([this] { explain_unlock(); });
    if (general.previous) general.previous->on_click.add_listener([this] { leftRightState(false); });
    if (general.next) general.next->on_click.add_listener([this] { leftRightState(true); });
    auto& prefs = eng::Prefs::get();
    // Character 0 is owned from the start. side_buttons() reads a missing key as locked, so this
    // must be stored before the refresh below.
    if (prefs.get_int(unlocked_key(0), 0) == 0) prefs.set_int(unlocked_key(0), 1);
    side_buttons();
}

void SelectionHandler::on_enable() {
    // The cast comes before the subtraction: an empty row gives -1, which fails the range test
    // below, where an unsigned size would wrap to a huge number.
    const int last = static_cast<int>(general.characters.size()) - 1;
    const int chosen = eng::Prefs::get().get_int("CurrentPlayer", 0);
    // A missing key counts as owned for character 0 only, so the default choice passes even before
    // start() has stored its key. A choice that is out of range or not owned leaves
    // currentSelected as it was.
    if (chosen >= 0 && chosen <= last && eng::Prefs::get().get_int(unlocked_key(chosen), chosen == 0) == 1) {
        general.currentSelected = chosen;
        eng::GameObject* cam = general.cameraToMove.get();
        eng::GameObject* target = general.characters[static_cast<size_t>(chosen)].get();
        if (cam && target) {
            glm::vec3 p = cam->transform.position();
            // Only x changes, as the characters stand in a row along it. The camera is placed at
            // once here, while leftRightState() glides it.
            cam->transform.set_position({target->transform.position().x, p.y, p.z});
        }
    }
    side_buttons();
}

void SelectionHandler::side_buttons() {
    auto& prefs = eng::Prefs::get();
    const int last = static_cast<int>(general.characters.size()) - 1;
    const bool locked = prefs.get_int(unlocked_key(general.currentSelected), 0) != 1;
    if (general.watchAds) general.watchAds->interactable = locked;
    // An owned character has nothing to unlock: no dimmed offer that does nothing.
    show(general.watchAds, locked);
    // The hiding must follow the showing: at index 0 of three characters both arrows are shown
    // first, then previous is taken away again. A row of one hides both.
    if (general.currentSelected < last) {
        show(general.previous, true);
        show(general.next, true);
    }
    if (general.currentSelected <= 0) show(general.previous, false);
    if (general.currentSelected >= last) show(general.next, false);
    state();
}

// Being locked outranks being chosen in the status line. Names and prices are separate lists that
// may be shorter than the row, so each is checked against its own length, and a missing entry
// leaves the old text standing.
void SelectionHandler::state() {
    const int i = general.currentSelected;
    const bool unlocked = eng::Prefs::get().get_int(unlocked_key(i), 0) == 1;
    if (general.nameText && i >= 0 && i < static_cast<int>(general.names.size()))
        general.nameText->text = general.names[static_cast<size_t>(i)];
    if (general.statusText)
        general.statusText->text = !unlocked                                            ? "Locked"
                                   : eng::Prefs::get().get_int("CurrentPlayer", 0) == i ? "Your character"
                                                                                        : "";
    if (unlocked) {
        show(general.price, false);
        show(general.buy, false);
        show(general.goToLevelSelection, true);
        return;
    }
    show(general.price, true);
    show(general.buy, true);
    show(general.goToLevelSelection, false);
    if (general.costOfPlayerText && i >= 0 && i < static_cast<int>(general.prices.size()))
        general.costOfPlayerText->text = int_text(general.prices[static_cast<size_t>(i)]);
}

void SelectionHandler::leftRightState(bool right) {
    const int last = static_cast<int>(general.characters.size()) - 1;
    const int next = general.currentSelected + (right ? 1 : -1);
    // The side buttons are hidden at both ends; a stray call stays in the row.
    if (next < 0 || next > last) return;
    // The index moves before side_buttons() runs, because that method and state() read it to
    // decide what to show. The camera then follows in one second.
    general.currentSelected = next;
    side_buttons();
    eng::GameObject* cam = general.cameraToMove.get();
    eng::GameObject* target = general.characters[static_cast<size_t>(next)].get();
    if (cam && target) {
        glm::vec3 p = cam->transform.position();
        eng::tween::move(*cam, {target->transform.position().x, p.y, p.z}, 1.f);
    }
}

void SelectionHandler::buy_character_Rewarded_Video() {
    eng::Prefs::get().set_int(unlocked_key(general.currentSelected), 1);
    // The refresh comes before the message, since state() writes the status line too and would
    // wipe it. The message stays until the next refresh. Unlocking does not choose the character:
    // "CurrentPlayer" is untouched.
    side_buttons();
    const int i = general.currentSelected;
    if (general.statusText && i >= 0 && i < static_cast<int>(general.names.size()))
        general.statusText->text = general.names[static_cast<size_t>(i)] + " unlocked!";
}

void SelectionHandler::explain_unlock() {
    const int i = general.currentSelected;
    // A character without a price entry gets no popup, and neither does one already owned.
    if (i < 0 || i >= static_cast<int>(general.prices.size())) return;
    if (eng::Prefs::get().get_int(unlocked_key(i), 0) == 1) return;
    // Characters are unlocked by the advertisement offer only; Buy says so
    // rather than doing nothing.
    if (general.notEnoughCashText)
        general.notEnoughCashText->text =
            "This character is not sold for cash: watch a short ad to get it free. Press \"Watch ad to "
            "unlock\".";
    show(general.notEnoughCash, true);
    if (general.notEnoughCash)
        if (auto* anim = general.notEnoughCash->get_component<eng::anim::Animator>()) anim->play("Open");
}

// Ownership and position in the row don't change here, so refreshing the texts through state() is
// enough and the arrows are left alone.
void SelectionHandler::selectedPlayer() {
    eng::Prefs::get().set_int("CurrentPlayer", general.currentSelected);
    state();
}

// ---- MenuOpener -------------------------------------------------------------------------

void MenuOpener::OpenMenu() {
    auto* anim = get_component<eng::anim::Animator>();
    // The flag flips even when there is no animator. It starts as false, so the first call plays
    // "Open".
    opened = !opened;
    if (anim) anim->play(opened ? "Open" : "Close");
}

} // namespace game
