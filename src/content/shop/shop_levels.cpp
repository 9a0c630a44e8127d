/*
 * Starts the shop levels' moving parts from object activation: spawners release passengers or a
 * car, and awake() sets up the player, the scene objects, the car templates and the pop-up
 * captions. PaintedTiles mirrors the painter's cells onto a coarser grid of tile objects, and
 * bus_template() joins a car body with a passenger spawner and links the two.
 */
#include "content/shop/shop_levels.h"

#include "content/station/car_templates.h"
#include "content/station/shapes.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/actors/pasenger_spawner.h"
#include "game/core/number_text.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"

namespace content {

void ReleaseOnEnable::on_enable() {
    if (auto* spawner = game_object().get_component<game::pasenger_Spawner>()) spawner->Spawn_Pass();
}

void LevelStartSetup::awake() {
    if (playerStart) game::scenario::place_player(*playerStart, true);
    for (const eng::Ref<eng::GameObject>& o : objects)
        if (o) o->set_active(true);
    if (spawner && !templates.empty()) {
        spawner->carTemplates = templates;
        spawner->r = 0;
    }
    // An empty missingText leaves all three captions alone, so a getText set without it has no
    // effect.
    if (missingText.empty()) return;
    game::UIBinding* ui = game::GameManager::current_hud("LevelStartSetup");
    if (!ui || !ui->AdWatch_ObjectivePopUp) return;
    eng::GameObject& popup = *ui->AdWatch_ObjectivePopUp;
    auto set = [&popup](const char* path, const std::string& text) {
        if (eng::GameObject* o = popup.find(path))
            if (auto* t = o->get_component_in_children<eng::ui::Text>(true)) t->text = text;
    };
    set("Text", missingText);
    set("Refuse", "Refuse (-20)");
    set("WatchAd", getText);
}

void SpawnCarOnEnable::on_enable() {
    if (spawner) spawner->Spawn(demand);
}

void PaintedTiles::update() {
    if (!painter || columns <= 0) return;
    // Whole rows only: 10 tiles in 4 columns give 2 rows, and the last 2 tiles are not handled
    // here. With fewer tiles than columns rows is 0, and the loop with its division by rows is
    // skipped.
    const int rows = static_cast<int>(tiles.size()) / columns;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            eng::GameObject* tile = tiles[static_cast<size_t>(r * columns + c)].get();
            if (!tile || tile->active_self()) continue;
            // Centre cell of the patch, in integers: 64 cells over 4 columns give x = 8, 24, 40
            // and 56.
            const int x = (2 * c + 1) * painter->cells_x / (2 * columns);
            const int y = (2 * r + 1) * painter->cells_y / (2 * rows);
            if (painter->is_painted(x, y)) tile->set_active(true);
        }
    if (percentLabel)
        percentLabel->text =
            "Wall painted " + game::int_text(static_cast<int>(painter->painted_percent())) + "%";
}

eng::Template bus_template(std::vector<CustomerSpec> passengers) {
    // Long and tall; its left door faces the pump islands when it stops.
    const CarModel model{"Bus", 9.f, 2.5f, 2.0f, 8.4f, 0.7f, 0.f, {0.95f, 0.72f, 0.10f, 1.f}};
    eng::Template body = car_template(model);
    // body and passengers are captured by value because the template can run after this function
    // has returned, and more than once.
    return [body, passengers](eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject& bus = body(parent);
        using namespace shapes;
        mesh(*bus.find("Chassis"), eng::Shape::Box, {0.05f, 1.7f, 1.1f}, {0.2f, 0.2f, 0.22f, 1.f},
             {-1.26f, 0.1f, 2.8f}); // the door
        game::pasenger_Spawner& spawner =
            build_customer_spawner(bus, "Passengers", {-2.4f, 0.f, 2.8f}, passengers);
        if (auto* car = bus.get_component<game::Car>()) car->pasenger_Spawner = &spawner;
        return bus;
    };
}

} // namespace content
