/*
 * Scatters litter copies over spawn points and ends the level on the first report. StartLevel
 * pairs litter entry and point by index, hands each copy its `temp` value and registers it with
 * TrashClones, whose count feeds the progress text. UpdateData does not check that count itself;
 * it relies on the caller to report at the right time.
 */
#include "game/levels/level_09_litter.h"

#include <string>

#include "engine/log.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"

namespace game {
namespace {

// A copy of `t` at the spawn point's position with no rotation, under the
// spawn point's parent (the level), or nullptr when there is no spawn point.
eng::GameObject* place(const eng::Template& t, const eng::Ref<eng::GameObject>& at) {
    // An empty template gives nullptr too, so StartLevel can skip the piece with one test.
    if (!t || !at) return nullptr;
    return &eng::world().instantiate(t, at->transform.position(), glm::quat(1.f, 0.f, 0.f, 0.f),
                                     at->parent());
}

} // namespace

void TrashCleaningLevel::awake() {
    if (!Instance) Instance = this;
}

void TrashCleaningLevel::start() {
    // `Ok` must be assigned before start, while the HUD is looked up at each click and may be
    // absent.
    Ok->on_click.add_listener([] {
        if (UIBinding* ui = GameManager::current_hud("TrashCleaningLevel"))
            ui->objectivesPopUp->set_active(false);
    });
    StartLevel();
}

void TrashCleaningLevel::StartLevel() {
    scenario::show_objective(FieldCleaning_Objective);
    if (!Trash_Wastes) return;
    TrashClones* clones = TrashClones::Instance.get();
    const auto& list = Trash_Wastes->wastes;
    for (size_t i = 0; i < list.size(); ++i) {
        // The two numbers are joined without a gap: piece 2 of 5 logs "Trash Counter 52".
        eng::log::info("Trash Counter " + std::to_string(list.size()) + std::to_string(i));
        if (i >= SpawnPoints.size()) {
            eng::log::error("TrashCleaningLevel: no spawn point " + std::to_string(i));
            // Goes on, so each entry without a point is logged: five entries and three points log
            // 3 and 4.
            continue;
        }
        eng::GameObject* piece = place(list[i].Waste, SpawnPoints[i]);
        if (!piece) continue;
        if (auto* w = piece->get_component_in_children<Wastes>(true)) w->Temp = list[i].temp;
        // Without TrashClones the pieces still appear but are not counted, and the progress text
        // stays empty.
        if (clones) clones->Clones.push_back(piece);
    }
}

std::string TrashCleaningLevel::progress_text() const {
    TrashClones* clones = TrashClones::Instance.get();
    return clones ? "Litter left " + std::to_string(clones->pieces_left()) : std::string();
}

void TrashCleaningLevel::UpdateData() {
    // Said at once: the result panel follows after the level's short pause.
    if (UIBinding* ui = GameManager::current_hud("TrashCleaningLevel"); ui && !ui->completed)
        ui->ShowMessageWithText("All litter collected: the forecourt is clean!");
    scenario::request_completion();
}

void JustImagine::start() {
    for (size_t i = 0; i < Wastes.size(); ++i) {
        if (i >= SpawnPoints.size()) {
            eng::log::error("JustImagine: no spawn point " + std::to_string(i));
            // Stops at the first missing point, unlike StartLevel. These copies are not registered
            // as litter to collect.
            break;
        }
        place(Wastes[i], SpawnPoints[i]);
    }
}

} // namespace game
