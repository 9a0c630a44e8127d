// The shop fields of the console's `state` snapshot: the queue (who holds
// which waiting point), every walking character with its state and request,
// what the player carries, the scale, the passenger spawners' counters and
// flags, and the stage of the shop levels (5, 7, 8). The shop is played with
// the player verbs (`walk`, `aim @ProductInteraction`, `interact`).
#include "app/console.h"
#include "content/shop/shop_guide.h"
#include "engine/world.h"
#include "game/actors/ai_destination.h"
#include "game/actors/humanoid_ai.h"
#include "game/actors/pasenger_spawner.h"
#include "game/core/save_manager.h"
#include "game/equipment/bakery_products.h"
#include "game/equipment/props_pos.h"
#include "game/equipment/weight_machine.h"
#include "game/gameplay/game_manager.h"
#include "game/levels/level_05_bus_passengers.h"
#include "game/levels/level_07_wall_painting.h"
#include "game/levels/level_08_oil_change.h"

namespace app {
namespace {

// A null object becomes JSON null and not an empty string, so a script can tell an empty place
// from an object whose name is blank.
Json name_of(const eng::GameObject* o) {
    return o ? Json(o->name) : Json(nullptr);
}

// The first test that holds wins, so the order carries meaning: a switched-off character reads
// "inactive" whatever its other flags say, and one with both returner and lastPoint set reads
// "leaving", not "at_head". canMove decides the answer when none of the earlier tests holds.
std::string character_state(const game::HumanoidAI& ai) {
    if (!ai.game_object().active_in_hierarchy()) return "inactive";
    if (ai.returner) return "leaving";
    if (ai.lastPoint) return "at_head";
    return ai.canMove ? "walking" : "waiting";
}

// The request is whatever bakeryProducts component sits on the character's own object; without
// that component the answer is null.
Json request_of(const game::HumanoidAI& ai) {
    const auto* wants = ai.game_object().get_component<game::bakeryProducts>();
    return wants ? Json(wants->nameP) : Json(nullptr);
}

// Builds the whole section afresh from the live world on each call and keeps nothing between
// calls. Missing objects give null or an empty array, so these top-level keys are present in any
// scene.
Json shop_state() {
    Json j;
    Json queue = Json::array();
    // Without an object tagged "stay" the queue is an empty array. Children that carry no
    // AIDestination are skipped, so an index in this array need not be the child's index; match
    // entries by their point name.
    if (eng::GameObject* q = eng::World::current().find_with_tag("stay"))
        for (const auto& child : q->children())
            if (auto* p = child->get_component<game::AIDestination>())
                queue.push_back({{"point", child->name},
                                 {"fill", p->fill},
                                 {"npc", p->npc ? name_of(&p->npc->game_object()) : Json(nullptr)}});
    j["queue"] = queue;
    Json people = Json::array();
    for (game::HumanoidAI* ai : eng::World::current().find_objects_of_type<game::HumanoidAI>(true)) {
        // Only the pools in play (not those of levels that are not running).
        const eng::GameObject* pool = ai->game_object().parent();
        // The test is on the parent, not on the character, so a switched-off character under an
        // active pool stays in the list as "inactive". A character without a parent is kept too.
        if (pool && !pool->active_in_hierarchy()) continue;
        const glm::vec3 p = ai->game_object().transform.position();
        people.push_back({{"name", ai->game_object().name},
                          {"path", ai->game_object().path()},
                          {"state", character_state(*ai)},
                          {"request", request_of(*ai)},
                          {"point", ai->childCounter},
                          {"target", ai->target ? name_of(&ai->target->game_object()) : Json(nullptr)},
                          {"bubble", ai->canvas && ai->canvas->active_in_hierarchy()},

                          {"position", Json::array({p.x, p.y, p.z})}});
    }
    j["characters"] = people;
    // Asked of the guide and not worked out from the characters above, so a script can compare
    // this value with the request of the character being served.
    j["request"] = content::ShopGuide::current_request();
    game::propsPos* carry = game::propsPos::Instance.get();
    // Null stands for two cases here: no propsPos instance exists, or one exists with nothing in
    // its objectPlace.
    j["carried"] = carry && carry->objectPlace ? name_of(carry->objectPlace.get()) : Json(nullptr);
    if (game::weightMachine* scale = game::weightMachine::Instance.get()) {
        // Seen lying on the plate: within a hand's breadth of its place.
        const bool on_plate = scale->product && scale->pointOfPlace &&
                              glm::distance(scale->product->transform.position(),
                                            scale->pointOfPlace->transform.position()) < 0.1f;
        // The price is the displayed text, a string and not a number; it is empty when the scale
        // has no text object.
        j["scale"] = {{"price", scale->price ? scale->price->text : std::string()},
                      {"product", scale->product ? name_of(scale->product.get()) : Json(nullptr)},
                      {"on_plate", on_plate}};
    } else
        j["scale"] = nullptr;
    Json spawners = Json::array();
    for (game::pasenger_Spawner* s :
         eng::World::current().find_objects_of_type<game::pasenger_Spawner>(true)) {
        const eng::GameObject* holder = s->game_object().parent();
        // Same rule as for the characters: an inactive parent hides the spawner, while the
        // spawner's own state is reported in its active field.
        if (holder && !holder->active_in_hierarchy()) continue;
        // Several spawners can be listed at once, and shared marks the one that the static
        // Instance points at, so at most one entry has it true. The counters are copied raw, under
        // the fields' own names.
        spawners.push_back(
            {{"path", s->game_object().path()},
             {"active", s->game_object().active_in_hierarchy()},
             {"shared", s == game::pasenger_Spawner::Instance.get()},
             {"count", s->count},
             {"totalSpawn", s->totalSpawn},
             {"humanArrayCount", s->humanArrayCount},
             {"missionCounter", s->missionCounter},
             {"totalMissions", s->totalMissions},
             {"requestedProduct", s->requestedProduct},
             {"HaveCustomer", s->HaveCustomer},
             {"havePlayedLevel", s->havePlayedLevel},
             {"current", s->CurrentAi ? name_of(&s->CurrentAi->game_object()) : Json(nullptr)}});
    }
    j["spawners"] = spawners;
    return j;
}

// Picks the report by which level component sits beside the current level, and returns null when
// there is no manager, no current level or none of the three components. The keys follow each
// level's own spelling: missionCounter and totalMissions, missionCounter and totalMission, or
// missionCount and totalMission. A script must use the spelling of the level it is testing.
Json shop_level_state() {
    auto* gm = game::GameManager::instance.get();
    eng::Component* level = gm ? gm->currentLevel.component() : nullptr;
    if (!level) return nullptr;
    if (auto* bus = level->get_component<game::Bus_Pasengers>())
        return {{"missionCounter", bus->missionCounter},
                {"totalMissions", bus->totalMissions},
                {"passengers", bus->passengers},
                {"joystick", bus->joyStick && bus->joyStick->active_in_hierarchy()}};
    if (auto* wall = level->get_component<game::WallTexture>()) {
        Json j{{"missionCounter", wall->missionCounter},
               {"totalMission", wall->totalMission},
               {"active", wall->active},
               {"paint", wall->paint && wall->paint->active_in_hierarchy()},
               {"rubbing", wall->rubbing && wall->rubbing->is_playing()},
               {"texture_store", game::SaveManager::Instance().Get_Texture_Store()}};
        // painted, complete and endValue are added when a colorCounter is found under
        // paintCounter, and are absent otherwise. A missing key therefore means no counter, which
        // differs from painted being 0.
        if (wall->paintCounter)
            if (auto* counter = wall->paintCounter->get_component_in_children<game::colorCounter>(true)) {
                // A counter without its coverageCounter reports 0 percent, so this 0 does not
                // prove that a measurement was made.
                j["painted"] = counter->coverageCounter ? counter->coverageCounter->painted_percent() : 0.f;
                j["complete"] = counter->complete;
                j["endValue"] = counter->endValue;
            }
        return j;
    }
    if (auto* oil = level->get_component<game::OilChange>())
        return {{"missionCount", oil->missionCount},
                {"totalMission", oil->totalMission},
                {"animsCount", oil->animsCount},
                {"customers_due", oil->CustomerSpawner && oil->CustomerSpawner->active_in_hierarchy()}};
    return nullptr;
}

} // namespace

// The functions themselves are handed over, not their results, so registering reads nothing from
// the world.
void register_shop_verbs() {
    Console::add_state("shop", shop_state);
    Console::add_state("shop_level", shop_level_state);
}

} // namespace app
