/*
 * Steps through the wash level with separate counters: countCutscene for cut-scenes,
 * objectiveCount for texts, missionCount for reports and footCount for stages. A report to
 * UpdateData() shows the next objective and re-arms the OK button through AssignObject(); the
 * click then runs MainObjects(), which sets up one stage and moves footCount on. The flag check
 * ties the two together, allowing one stage per arming.
 */
#include "game/levels/level_04_car_wash.h"

#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "game/actors/car_spawner.h"
#include "game/core/data_manager.h"
#include "game/equipment/filler.h"
#include "game/equipment/fps_washer.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/mission_define.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"

namespace game {

void CarWash::start() {
    if (playerPosition) scenario::place_player(*playerPosition, false);
    scenario::set_controls(false);
    const int level = DataManager::dataManager ? DataManager::dataManager->GetLevelNum() : 0;
    const auto* missions = get_component<mission_Define>();
    // The flag is only logged. Without a mission component, or with a level outside the list, it
    // reads as false.
    const bool flag = missions && level >= 0 &&
                      static_cast<size_t>(level) < missions->missionchecker.size() &&
                      missions->missionchecker[static_cast<size_t>(level)];
    eng::log::info(flag ? "True" : "False");
    eng::log::info(std::to_string(level));
    if (auto* f = get_component<Filler>()) filler = f;
    check = false;
    AssignObject();
    UiAnims();
}

// Each call adds one more listener to OK and the earlier ones stay, so a single click can run
// several. Clearing check here lets the first of them set up the stage; MainObjects() sets it
// again and the others return at once.
void CarWash::AssignObject() {
    check = false;
    eng::Ref<CarWash> self = this;
    ok->on_click.add_listener([self] {
        if (!self) return;
        if (UIBinding* ui = GameManager::current_hud("CarWash")) ui->objectivesPopUp->set_active(false);
        scenario::set_controls(true);
        self->MainObjects();
    });
}

void CarWash::MainObjects() {
    if (check) return;
    auto show = [](eng::Ref<eng::GameObject>& o, bool v) {
        if (o) o->set_active(v);
    };
    switch (footCount) {
    case 0:
        show(paint, true);
        show(CarWashed, true);
        break;
    case 1:
        show(paint, false);
        show(CarWashed, true);
        show(carWashButton, true);
        break;
    case 2:
        show(carWashButton, false);
        show(CarWashed, false);
        if (carSpawner) {
            carSpawner->game_object().set_active(true);
            // The 36 litres are repeated as fixed text in progress_text(), so the two must be
            // changed together.
            carSpawner->Spawn(36.f);
        }
        show(garStation, true);
        break;
    default:
        break;
    }
    // The other trails are hidden before the current one is shown. A stage with no entry in
    // footPrints therefore leaves every trail off.
    for (size_t i = 0; i < footPrints.size(); ++i)
        if (footPrints[i] && static_cast<int>(i) != footCount) footPrints[i]->set_active(false);
    if (footCount >= 0 && static_cast<size_t>(footCount) < footPrints.size() &&
        footPrints[static_cast<size_t>(footCount)])
        footPrints[static_cast<size_t>(footCount)]->set_active(true);
    check = true;
    // Moves on after the stage is set up, so footCount names the next stage: it is 3 while the car
    // of stage 2 is being refuelled, which is what progress_text() tests.
    footCount += 1;
}

// UiAnims() and UpdateCutScene() share countCutscene, so either call plays the next entry in one
// common sequence; start() uses the first. An empty entry still takes its turn, and past the end
// nothing is played or logged.
void CarWash::play_cutscene(const char* line) {
    if (countCutscene < 0 || static_cast<size_t>(countCutscene) >= totalCutscenes.size()) return;
    if (auto& cs = totalCutscenes[static_cast<size_t>(countCutscene)]) cs->set_active(true);
    countCutscene += 1;
    eng::log::info(line);
}

void CarWash::UiAnims() {
    play_cutscene("CutScene Update UiAnims");
}

void CarWash::UpdateCutScene() {
    play_cutscene("CutScene Update UpdateCutScene");
}

void CarWash::UpdateData() {
    if (!washTime) return;
    // With totalMissions 3, reports one to three show objectives 0 to 2 and the fourth requests
    // completion. An index past the authored objectives gives an empty text, but the counters
    // still advance.
    if (missionCount < totalMissions) {
        const std::string text =
            objectiveCount >= 0 && static_cast<size_t>(objectiveCount) < objectives.size()
                ? objectives[static_cast<size_t>(objectiveCount)]
                : std::string();
        scenario::show_objective(text);
        objectiveCount += 1;
        AssignObject();
    } else {
        scenario::request_completion();
    }
    missionCount += 1;
    eng::log::info(std::to_string(missionCount));
}

// The market is closed whether the camera is switched on or off.
void CarWash::ActiveMainCamera(bool value) {
    if (refuellingCamera) refuellingCamera->set_active(value);
    if (UIBinding* ui = GameManager::current_hud("CarWash")) ui->CloseMarket();
}

void CarWash::TimeControOff(bool value) {
    start_routine(waitControl(value));
}

eng::Routine CarWash::waitControl(bool value) {
    co_await eng::wait_seconds(1.f);
    scenario::set_controls(value);
}

void CarWash::Controls(bool value) {
    scenario::set_controls(value);
}

std::string CarWash::progress_text() const {
    // While washing, the meter over the spray button shows how clean the car is.
    if (footCount == 3) return "Refuel 36 L at pump 1";
    return "";
}

void CarWash::StartFilling() {
    if (!filler) {
        eng::log::error("CarWash: no storage refill counter in this level");
        return;
    }
    filler->Fill();
}

} // namespace game
