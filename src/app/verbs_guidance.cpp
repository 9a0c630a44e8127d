// The `guidance` field of the console's `state` snapshot: what the HUD
// points the player at and reminds them of. `markers` lists the tracked
// object of every marker on screen (path), `objective` the objective
// tracker's panel (with what the customer at the counter asks for), `refuel_result` the card shown after a
// refuelling.
#include "app/console.h"
#include "engine/graphics/markers.h"
#include "engine/world.h"
#include "game/equipment/refueling.h"
#include "game/hud/objective_tracker.h"
#include "game/levels/doorway_guidance.h"

namespace app {
namespace {

Json markers_state() {
    Json out = Json::array();
    const auto* doorways = eng::world().find_object_of_type<game::DoorwayGuidance>();
    for (const eng::MarkerView& m : eng::live_markers()) {
        eng::GameObject* t = m.marker ? m.marker->tracked() : nullptr;
        // A marker leading through a doorway is still the marker of its thing.
        eng::GameObject* thing = m.marker && doorways ? doorways->led_to(*m.marker) : nullptr;
        eng::GameObject* via = thing ? t : nullptr;
        if (thing) t = thing;
        out.push_back({{"target", t ? Json(t->path()) : Json(nullptr)},
                       {"via", via ? Json(via->path()) : Json(nullptr)},
                       {"on_screen", m.on_screen},
                       {"distance", m.distance},
                       {"label", m.marker ? Json(m.marker->label) : Json("")}});
    }
    return out;
}

Json objective_state() {
    auto* t = eng::world().find_object_of_type<game::ObjectiveTracker>();
    if (!t) return nullptr;
    return {{"shown", t->shown()},
            {"collapsed", t->collapsed},
            {"text", t->objective()},
            {"progress", t->progress()},
            {"request", t->requested()}};
}

Json result_state() {
    auto* r = eng::world().find_object_of_type<game::Refueling>(true);
    if (!r || !r->resultGO) return nullptr;
    return {{"shown", r->resultGO->active_in_hierarchy()},
            {"text", r->resultText ? Json(r->resultText->text) : Json(nullptr)}};
}

Json guidance_state() {
    if (!eng::World::exists()) return nullptr;
    return {
        {"markers", markers_state()}, {"objective", objective_state()}, {"refuel_result", result_state()}};
}

} // namespace

void register_guidance_verbs() {
    Console::add_state("guidance", guidance_state);
}

} // namespace app
