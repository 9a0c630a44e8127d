/*
 * Steps through the robbers' stages by counting reports in countMission. start opens the first
 * cut-scene and leaves the controls off until OK is pressed; each UpdateData then opens the next
 * stage, and the report after the last one starts the wait in completion. progress_text works
 * apart from that chain, reading the robbers and the gun directly.
 */
#include "game/levels/level_12_robbers.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "game/actors/robber.h"
#include "game/equipment/gun.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"

namespace game {
namespace {

// A negative index, one past the end or an empty entry is ignored, so the lists may be shorter
// than the number of stages.
void set_at(std::vector<eng::Ref<eng::GameObject>>& list, int i, bool value) {
    if (i >= 0 && static_cast<size_t>(i) < list.size() && list[static_cast<size_t>(i)])
        list[static_cast<size_t>(i)]->set_active(value);
}

} // namespace

void Robbers_Levels::start() {
    scenario::set_controls(false);
    set_at(cutScenes, countMission, true);
    if (playerPosition) scenario::place_player(*playerPosition, false);
    ok->on_click.add_listener([] {
        if (UIBinding* ui = GameManager::current_hud("Robbers_Levels"))
            ui->objectivesPopUp->set_active(false);
        scenario::set_controls(true);
    });
}

void Robbers_Levels::UpdateData() {
    if (!robbersLevel) return;
    // With totalMissions at 2, the first two reports raise the count to 1 and 2, and the third
    // completes.
    if (countMission >= totalMissions) {
        // Every further shot reports too; one completion wait is enough.
        if (m_completing) return;
        m_completing = true;
        start_routine(completion());
        return;
    }
    countMission += 1;
    // Objectives run one behind the cut-scenes, since start has already used cut-scene 0: the
    // first report shows objective 0 with cut-scene 1.
    const size_t text = static_cast<size_t>(countMission - 1);
    if (text < objectives.size() && !objectives[text].empty()) scenario::show_objective(objectives[text]);
    set_at(cutScenes, countMission, true);
    // All trails go off first, so only the current stage's footprints remain.
    for (auto& trail : footPrints)
        if (trail) trail->set_active(false);
    set_at(footPrints, countMission, true);
}

eng::Routine Robbers_Levels::completion() {
    co_await eng::wait_seconds(7.f);
    scenario::request_completion();
}

std::string Robbers_Levels::progress_text() const {
    if (!m_robbers_found) {
        m_robbers_found = true;
        // Collected once, inactive robbers included; any added later are not counted.
        for (Robber* r : game_object().get_components_in_children<Robber>(true))
            m_robbers.emplace_back(r);
    }
    if (m_robbers.empty()) return "";
    int left = 0;
    for (const auto& r : m_robbers)
        if (r && r->game_object().active_self() && !r->fleeing()) ++left;
    // Searched again on each call until found, then kept.
    if (!m_shooter) m_shooter = eng::world().find_object_of_type<Gun_Shot>(true);
    const int shots = m_shooter ? m_shooter->shotCount : 0;
    // The shots the robbers need, in words: three warnings, one to send them off.
    if (countMission == 0) return "Robbers " + std::to_string(left) + " - take the gun";
    // Shots beyond the third still read "3/3".
    if (left > 0)
        return "Robbers " + std::to_string(left) + " - warning shots " + std::to_string(std::min(shots, 3)) +
               "/3";
    return "Robbers running - one more shot";
}

void Robbers_Levels::Controls(bool value) {
    scenario::set_controls(value);
}

void Robbers_Levels::GunButton(bool value) {
    if (UIBinding* ui = GameManager::current_hud("Robbers_Levels"))
        if (ui->gunShotButton) ui->gunShotButton->set_active(value);
}

} // namespace game
