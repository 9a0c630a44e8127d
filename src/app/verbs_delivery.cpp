// The delivery fields of the console's `state` snapshot: the fuel store, the
// market screen, the supply tanker, the storage's counted fill, the level
// clock, the office's equipment, and the stage of the delivery levels. The
// market's buttons ("Tab1", "Deal0", "Goods_Bread", "FillButton" ...) are
// reached with `click`.
#include "app/console.h"
#include "content/tanker/tanker_content.h"
#include "engine/world.h"
#include "game/equipment/cupboard.h"
#include "game/equipment/door.h"
#include "game/equipment/drawer.h"
#include "game/equipment/drawer_slide.h"
#include "game/equipment/filler.h"
#include "game/equipment/pc.h"
#include "game/equipment/tanker.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/time_script.h"
#include "game/hud/fuel_store.h"
#include "game/hud/market_ui.h"
#include "game/hud/ui_binding.h"
#include "game/levels/level_01_fuel_purchase.h"
#include "game/levels/level_03_restocking.h"
#include "game/levels/level_06_timed_refuelling.h"

namespace app {
namespace {

// Three plain numbers in the order x, y, z.
Json vec(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

// A missing object counts as not shown, so callers need no null test of their own.
bool shown(const eng::Ref<eng::GameObject>& obj) {
    return obj && obj->active_in_hierarchy();
}

// The component of the current level's object, if it carries one.
template <class T> T* on_current_level() {
    // Each link may be missing: no manager, no current level, or a level without this component.
    // All three give null, so callers test a single pointer.
    auto* gm = game::GameManager::instance.get();
    eng::Component* level = gm ? gm->currentLevel.component() : nullptr;
    return level ? level->get_component<T>() : nullptr;
}

Json fuel_store_state() {
    auto* store = game::FuelStore::Instance.get();
    // Null means there is no store, which differs from a store whose values are zero. The readers
    // below use null in the same way.
    if (!store) return nullptr;
    Json deals = Json::array();
    for (const auto& d : store->deals)
        deals.push_back({{"price", d.price}, {"amount", d.amount}});
    return {{"sip", store->sip},
            {"deal", store->deal},
            {"deals", deals},
            {"in_progress_shown", shown(store->supplyInProgressGO)},
            {"idle_shown", shown(store->supplyNotInProgress)}};
}

Json market_state() {
    auto* gm = game::GameManager::instance.get();
    // The interface is reached through the game manager, so the market reads as null when either
    // is missing.
    game::UIBinding* ui = gm ? gm->userInterface.get() : nullptr;
    if (!ui) return nullptr;
    Json j;
    j["open"] = shown(ui->marketGO);
    // Index of the visible tab, or -1 when none is visible. With three menus and only the second
    // shown the result is 1; if several are shown, the last one wins.
    int tab = -1;
    for (size_t i = 0; i < ui->menus.size(); ++i)
        if (shown(ui->menus[i])) tab = static_cast<int>(i);
    j["tab"] = tab;
    game::MarketUI* market = ui->marketUI.get();
    // Null stands for a missing market or label, so it cannot be confused with an empty text.
    j["cash"] = market && market->cash ? Json(market->cash->text) : Json(nullptr);
    j["not_enough_cash"] = shown(ui->notEnoughCash);
    j["fuel_filled_already"] = shown(ui->fuelFilledAlready);
    return j;
}

Json tanker_state() {
    auto* truck = eng::world().find_object_of_type<game::FuelTruck>(true);
    if (!truck) return nullptr;
    Json j;
    // Reported separately so that a truck that is found but inactive differs from no truck at all,
    // which is a null tanker.
    j["active"] = truck->game_object().active_in_hierarchy();
    j["moving"] = truck->moving;
    j["filling"] = truck->filling;
    // Derived, not stored: the truck counts as blocked while its list of what stands in front is
    // not empty.
    j["blocked"] = !truck->frontCrowd.empty();
    // Without a mover the speed is 0, the same as for a truck at rest; a null position or a
    // waypoint of -1 tells the two cases apart.
    j["speed"] = truck->truckMover ? truck->truckMover->speed() : 0.f;
    j["position"] =
        truck->truckMover ? vec(truck->truckMover->game_object().transform.position()) : Json(nullptr);
    // The trailer has a mover of its own, so its position can be null while the truck's is not.
    j["trailer_position"] = truck->containerMover
                                ? vec(truck->containerMover->game_object().transform.position())
                                : Json(nullptr);
    j["waypoint"] = truck->truckMover ? truck->truckMover->current_point() : -1;
    return j;
}

Json filler_state() {
    game::Filler* filler = on_current_level<game::Filler>();
    if (!filler) return nullptr;
    // `shown` looks at the counter text and `panel` at its parent object, so a visible panel with
    // a hidden text can be recognised. The tests run from text to parent because each depends on
    // the one before.
    return {{"counting", filler->counting()},
            {"value", filler->value},
            {"totalFill", filler->totalFill},
            {"text", filler->fillerText ? Json(filler->fillerText->text) : Json(nullptr)},
            {"shown", filler->fillerText && filler->fillerText->game_object().active_in_hierarchy()},
            {"panel", filler->fillerText && filler->fillerText->game_object().parent() &&
                          filler->fillerText->game_object().parent()->active_in_hierarchy()}};
}

Json level_timer_state() {
    game::TimeScript* timer = on_current_level<game::TimeScript>();
    if (!timer) return nullptr;
    // The component being enabled and its clock running are separate facts, and so is whether its
    // display is visible.
    return {{"enabled", timer->enabled()},
            {"running", timer->timerIsRunning},
            {"remaining", timer->timeRemaining},
            {"text", timer->timeText ? Json(timer->timeText->text) : Json(nullptr)},
            {"shown", shown(timer->TimeUi)}};
}

Json office_state() {
    // Always an object, never null: with no equipment found the lists are empty and pc is false. A
    // false pc can therefore mean either a missing computer or an inactive one.
    Json j;
    auto* pc = eng::world().find_object_of_type<game::PC>(true);
    j["pc"] = pc ? pc->game_object().active_in_hierarchy() : false;
    Json drawers = Json::array();
    for (game::Drawer* d : eng::world().find_objects_of_type<game::Drawer>(true)) {
        // The output names do not follow the member names: opendr goes out as "sliding" and
        // drawClose as "opened". Both are false when the drawer has no slide.
        game::drawOPen* slide = d->drawOPen.get();
        drawers.push_back({{"name", d->game_object().name},
                           {"sliding", slide && slide->opendr},
                           {"opened", slide && slide->drawClose},
                           {"key_shown", shown(d->keyObject)}});
    }
    j["drawers"] = drawers;
    Json cupboards = Json::array();
    for (game::Kabard* k : eng::world().find_objects_of_type<game::Kabard>(true)) {
        // Two different keys are read here: key_view comes from the door's keyStore, key_in_hand
        // from the cupboard's own key. Without a door, `open` and `key_view` are false.
        game::openCloseDoor* door = k->openCloseDoor.get();
        cupboards.push_back({{"open", door && door->closeOPen},
                             {"key_view", door && shown(door->keyStore)},
                             {"key_in_hand", shown(k->key)}});
    }
    j["cupboards"] = cupboards;
    return j;
}

// Where the delivery levels stand: the stage flags and counters.
Json delivery_level_state() {
    // The first component found on the level decides which fields appear, so a script has to know
    // which level is running. A level with none of the three gives null.
    if (auto* l = on_current_level<game::Level_12>())
        return {{"Primary_Task", l->Primary_Task},
                {"Secondary_Task", l->Secondary_Task},
                {"Third_Task", l->Third_Task},
                {"DeliveryBoy_IsOnLeave", l->DeliveryBoy_IsOnLeave}};
    if (auto* r = on_current_level<game::Refuel_Level>()) return {{"refille", r->refille}};
    if (auto* m = on_current_level<game::MultipleFuel>())
        return {{"timedFuel", m->timedFuel},
                {"fuellerCount", m->fuellerCount},
                {"totalFuellers", m->totalFuellers}};
    return nullptr;
}

} // namespace

// Functions are registered, not values. They cope with missing objects, so registering needs no
// scene to be loaded.
void register_delivery_verbs() {
    Console::add_state("fuel_store", fuel_store_state);
    Console::add_state("market", market_state);
    Console::add_state("tanker", tanker_state);
    Console::add_state("filler", filler_state);
    Console::add_state("level_timer", level_timer_state);
    Console::add_state("office", office_state);
    Console::add_state("delivery_level", delivery_level_state);
}

} // namespace app
