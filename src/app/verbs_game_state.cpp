// The game's fields of the console's `state` snapshot. Values are read
// straight from the components and the preference store, without the
// operations that write debug-log lines.
#include "app/verbs_game.h"

#include "content/levels/level_table.h"
#include "engine/audio/mixer.h"
#include "engine/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/audio/sound_manager.h"
#include "game/core/data_manager.h"
#include "game/core/inventory_system.h"
#include "game/core/player_progress_manager.h"
#include "game/core/save_manager.h"
#include "game/core/shared_pref.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace app {
namespace {

// Reads the stored choice of level, 1 when none was saved. The key comes from the live data
// manager, or from the class constant in a scene without one. level_state, in contrast, reports
// the level object that is in play.
int level_number() {
    auto* dm = game::DataManager::dataManager.get();
    return eng::Prefs::get().get_int(dm ? dm->levelStorage : game::DataManager::kLevelKey, 1);
}

// A missing text gives null, so it can be told from a text that is present but empty.
Json text_of(const eng::Ref<eng::ui::Text>& t) {
    return t ? Json(t->text) : Json(nullptr);
}

// Reads from the store and the managers, so it gives a result in scenes without a game manager
// too. Each value is passed as a function, which lets put_field leave the read out when `want`
// does not ask for it.
Json progress_state(const StateFields& want) {
    auto& prefs = eng::Prefs::get();
    auto& save = game::SaveManager::Instance();
    // Starts as an object, so a request matching none of the fields yields {} and not null.
    Json j = Json::object();
    put_field(j, want, "level_number", [] { return level_number(); });
    put_field(j, want, "unlocked_levels",
              [&] { return prefs.get_int(game::SharedPref::TotalLevelsUnlocked, 1); });
    // This and the next field read through different key sources with different defaults: where
    // neither key is stored, they show 100 and 0.
    put_field(j, want, "cash", [&] { return prefs.get_int(save.CASH_KEY, 100); });
    put_field(j, want, "data_manager_cash", [&] { return prefs.get_int(game::DataManager::cash_key(), 0); });
    put_field(j, want, "gas", [&] { return save.Gas(); });
    put_field(j, want, "PlayerProgress", [] {
        auto* holder = game::PlayerProgressManager::Instance.get();
        return holder ? Json(holder->PlayerProgress) : Json(nullptr);
    });
    // The stored flag is inverted: a missing key or 0 means the first run, and another value gives
    // false. tutorial_seen below is not inverted and needs exactly 1.
    put_field(j, want, "first_time", [&] { return prefs.get_int(save.FIRST_TIME, 0) == 0; });
    put_field(j, want, "tutorial_seen",
              [&] { return prefs.get_int(game::DataManager::kTutorialKey, 0) == 1; });
    return j;
}

// Describes the level in play. It takes no field selection, so it is built whole, and it is null
// in a scene without a game manager.
Json level_state() {
    Json j;
    auto* gm = game::GameManager::instance.get();
    if (!gm) return nullptr;
    j["mode"] = gm->modesUpdates == game::modesUpdate::LevelsMode ? "LevelsMode" : "StoryMode";
    eng::Component* level = gm->currentLevel.component();
    j["scenario"] = level ? Json(level->type_name()) : Json(nullptr);
    j["object"] = level ? Json(level->game_object().name) : Json(nullptr);
    // The level is found by the address of its object in the manager's list. The index stays -1
    // when there is no current level or its object is not listed.
    int index = -1;
    for (size_t i = 0; i < gm->levels.size(); ++i)
        if (level && gm->levels[i].get() == &level->game_object()) index = static_cast<int>(i);
    // Numbers count from 1, the index from 0: the object at index 2 is level 3.
    j["number"] = index >= 0 ? Json(index + 1) : Json(nullptr);
    // The table row is dereferenced at once, so it is looked up just for an index that was found.
    j["planned_scenario"] =
        index >= 0 ? Json(content::scenario_name(*content::level_row(index + 1))) : Json(nullptr);
    // Lists the numbers of the level objects whose own active flag is set, whatever their parents'
    // state. It does not depend on currentLevel, so the two can be compared.
    Json active = Json::array();
    for (size_t i = 0; i < gm->levels.size(); ++i)
        if (gm->levels[i] && gm->levels[i]->active_self()) active.push_back(static_cast<int>(i) + 1);
    j["active_level_objects"] = active;
    return j;
}

Json hud_active(const game::UIBinding& ui) {
    // Pairs the reported names with pointers to the references, so an empty reference can sit in
    // the table and be skipped below. The pointers lead into `ui` and are used only during this
    // call. A new panel needs a row here to be reported.
    const std::pair<const char*, const eng::Ref<eng::GameObject>*> panels[] = {
        {"controls", &ui.controls},
        {"gameplay", &ui.gameplay},
        {"shared", &ui.shared},
        {"messageBox", &ui.messageBox},
        {"marketGO", &ui.marketGO},
        {"notEnoughCash", &ui.notEnoughCash},
        {"handPointTut", &ui.handPointTut},
        {"FuelEmptyStatus", &ui.FuelEmptyStatus},
        {"objectivesPopUp", &ui.objectivesPopUp},
        {"AdWatch_ObjectivePopUp", &ui.AdWatch_ObjectivePopUp},
        {"lightRestoreButton", &ui.lightRestoreButton},
        {"interactButton", &ui.interactButton},
        {"lightRestoreObject", &ui.lightRestoreObject},
        {"levelCompleted", &ui.levelCompleted},
        {"FailedLevel", &ui.FailedLevel},
        {"gameFinished", &ui.gameFinished},
        {"gunShotButton", &ui.gunShotButton},
        {"propsPlaceObject", &ui.propsPlaceObject},
        {"product_Alert", &ui.product_Alert},
        {"fuelFilledAlready", &ui.fuelFilledAlready},
        {"cashRewardPopUp", &ui.cashRewardPopUp},
        {"rateUsPopUp", &ui.rateUsPopUp},
        {"carWashObject", &ui.carWashObject},
        {"pausePanel", &ui.pausePanel},
        {"Customer_Coming_Alert", &ui.Customer_Coming_Alert},
    };
    // Names come out in table order. A panel that is on beneath an inactive parent is left out,
    // since the test covers the whole hierarchy.
    Json active = Json::array();
    for (auto& [name, ref] : panels)
        if (*ref && (*ref)->active_in_hierarchy()) active.push_back(name);
    // This reference is reached through game_object(), so it does not fit the table of object
    // references and has its own test.
    if (ui.earnedCashGO && ui.earnedCashGO->game_object().active_in_hierarchy())
        active.push_back("earnedCashGO");
    // Menus have no names here and are reported by index from 0: the third one gives "menus.2".
    for (size_t i = 0; i < ui.menus.size(); ++i)
        if (ui.menus[i] && ui.menus[i]->active_in_hierarchy()) active.push_back("menus." + std::to_string(i));
    return active;
}

// Texts are reported whether or not their panel is showing; `active` from hud_active tells which
// panels are.
Json hud_texts(const game::UIBinding& ui, const StateFields& want) {
    Json texts = Json::object();
    put_field(texts, want, "cash", [&] {
        // One entry for each reference, with null for an empty one, so positions match
        // currencyTexts.
        Json cash = Json::array();
        for (auto& t : ui.currencyTexts)
            cash.push_back(text_of(t));
        return cash;
    });
    put_field(texts, want, "fuel", [&] { return text_of(ui.fuelAmountText); });
    put_field(texts, want, "fuel_fill",
              [&] { return ui.fuelAmountFill ? Json(ui.fuelAmountFill->fill_amount()) : Json(nullptr); });
    put_field(texts, want, "message", [&] { return text_of(ui.messageText); });
    put_field(texts, want, "objective", [&] {
        // The text is looked up beneath the popup, so the result is null when the popup is missing
        // or holds no text.
        eng::ui::Text* objective =
            ui.objectivesPopUp ? ui.objectivesPopUp->get_component_in_children<eng::ui::Text>(true) : nullptr;
        return objective ? Json(objective->text) : Json(nullptr);
    });
    put_field(texts, want, "earned_total", [&] { return text_of(ui.earnedTotalCashText); });
    put_field(texts, want, "earned_tip", [&] { return text_of(ui.earnedTipText); });
    put_field(texts, want, "level_complete_cash", [&] { return text_of(ui.level_Complete_Cash); });
    put_field(texts, want, "failed_reason", [&] { return text_of(ui.failedReason); });
    put_field(texts, want, "cash_reward", [&] { return text_of(ui.cashReward); });
    put_field(texts, want, "product_alert", [&] { return text_of(ui.product_Alert_Text); });
    return texts;
}

Json hud_state(const StateFields& want) {
    auto* gm = game::GameManager::instance.get();
    // The search through the world is for scenes without a game manager. If there is a manager but
    // its interface reference is empty, the field is null and no search is made.
    game::UIBinding* ui = gm ? gm->userInterface.get() : eng::world().find_object_of_type<game::UIBinding>();
    if (!ui) return nullptr;
    Json j = Json::object();
    put_field(j, want, "completed", [&] { return ui->completed; });
    if (want.wants("active")) j["active"] = hud_active(*ui);
    // The part of the selection below "texts" is handed on, so a request for one text reads just
    // that one.
    if (want.wants("texts")) j["texts"] = hud_texts(*ui, want["texts"]);
    return j;
}

Json audio_state() {
    Json j;
    auto* sound = game::SoundManager::instance.get();
    // The tests run from left to right, so each reference is followed only after it was found set.
    // Without a manager, a source or a clip the result is null.
    j["music"] = sound && sound->BG && sound->BG->clip ? Json(sound->BG->clip->name()) : Json(nullptr);
    j["music_playing"] = sound && sound->BG && sound->BG->is_playing();
    j["music_volume"] = sound && sound->BG ? Json(sound->BG->volume()) : Json(nullptr);
    Json effects = Json::array();
    // Destroyed children can still be in the list, so they are filtered out.
    if (sound)
        for (auto& child : sound->game_object().children())
            if (!child->is_destroyed()) effects.push_back(child->name);
    j["effect_objects"] = effects;
    Json voices = Json::array();
    // Taken from the mixer, so the voices are listed even when there is no sound manager.
    for (auto& v : eng::audio::Mixer::get().voices())
        voices.push_back(v.clip);
    j["voices"] = voices;
    return j;
}

Json inventory_state() {
    auto* gm = game::GameManager::instance.get();
    game::InventorySystem* inv = gm ? gm->inventorySystem.get() : nullptr;
    if (!inv) return nullptr;
    // Goes through the game's own JSON text and parses it again, so the snapshot has the same
    // shape as that text. Json::parse throws if the text is not valid JSON.
    return Json::parse(game::InventorySystem::to_json(inv->inventory));
}

} // namespace

// progress and hud take the caller's field selection; level, audio and inventory take none and are
// built in full.
void add_game_state() {
    Console::add_state("progress", progress_state);
    Console::add_state("level", level_state);
    Console::add_state("hud", hud_state);
    Console::add_state("audio", audio_state);
    Console::add_state("inventory", inventory_state);
}

} // namespace app
