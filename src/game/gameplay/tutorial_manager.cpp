/*
 * Leads a new player through the tutorial and then loads the next scene. Enabling TutorialManager
 * shows the first step, and each later TutrialUpdate call moves one step on; playerTutrialIntract
 * makes one such call when the player has a car or its marker in view. TutorialCompleted records
 * that the tutorial is done and starts the delayed scene change.
 */
#include "game/gameplay/tutorial_manager.h"

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/world.h"
#include "game/actors/car.h"
#include "game/core/data_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/hud_hooks.h"
#include "game/hud/ui_binding.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"

namespace game {

void TutorialManager::awake() {
    instance = this;
    pushNozel = false;
}

void TutorialManager::on_enable() {
    // Must come before TutrialUpdate, which turns the interactor back on once the controls are
    // used up; with a single control that happens on the first call.
    if (pSInteractor) pSInteractor->set_enabled(false);
    if (controlObject.size() > 1 && controlObject[1]) controlObject[1]->set_active(false);
    TutrialUpdate();
    start_routine(setPosition());
}

eng::Routine TutorialManager::setPosition() {
    co_await eng::wait_seconds(1.f);
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->player && playerPosition)
        gm->player->game_object().transform.set_position(playerPosition->transform.position());
    eng::log::info("Set Level Position");
}

// With 3 texts and 2 controls, the first call shows text 0 and control 0. The second shows text 1
// and control 1, and enables the interactor because count reaches 2. The third shows text 2, and
// later calls leave that text up.
void TutorialManager::TutrialUpdate() {
    const int texts = static_cast<int>(textObject.size());
    const int controls = static_cast<int>(controlObject.size());
    if (count < texts) {
        for (auto& t : textObject)
            if (t) t->set_active(false);
        if (textObject[static_cast<size_t>(count)]) textObject[static_cast<size_t>(count)]->set_active(true);
    }
    if (count < controls && controlObject[static_cast<size_t>(count)])
        controlObject[static_cast<size_t>(count)]->set_active(true);
    count += 1;
    if (count >= controls && pSInteractor) pSInteractor->set_enabled(true);
}

void TutorialManager::lookPad(bool value) {
    if (!controlObject.empty() && controlObject[0]) controlObject[0]->set_active(value);
}

void TutorialManager::TutorialCompleted() {
    if (UIBinding* ui = GameManager::current_hud("TutorialManager.TutorialCompleted"); ui && ui->controls)
        ui->controls->set_active(false);
    // Stored before the scene changes, so the next GameManager::start that reads it goes to a
    // level instead of the tutorial.
    DataManager::Get().initStart(1);
    start_routine(waitForLevel());
}

eng::Routine TutorialManager::waitForLevel() {
    co_await eng::wait_seconds(3.f);
    // The loading hook is used when one is set; otherwise the same scene is loaded directly.
    if (HudHooks::AsynchronousLoad)
        co_await HudHooks::AsynchronousLoad(3);
    else
        eng::world().load_scene(3);
}

// ---- playerTutrialIntract -------------------------------------------------------------

void playerTutrialIntract::start() {
    if (!mainCamera) mainCamera = eng::Camera::main();
    find = false;
}

// At aspect 2 and tolerance 0.08, the point (0.53, 0.55) gives dx 0.06 and dy 0.05; 0.0061 is
// within 0.0064, so it counts as central. A point at or behind the camera is rejected first.
bool playerTutrialIntract::in_middle_of_view(glm::vec3 vp, float aspect, float tolerance, float range) {
    if (!(vp.z > 0.f) || vp.z > range) return false;
    // Measured in screen heights, so the circle is round on any window.
    const float dx = (vp.x - 0.5f) * aspect, dy = vp.y - 0.5f;
    return dx * dx + dy * dy <= tolerance * tolerance;
}

// Needs mainCamera to be set, which update checks beforehand. No ray is cast here, so a marker
// counts even with something in front of it.
bool playerTutrialIntract::target_in_middle() const {
    if (!target || !target->active_in_hierarchy()) return false;
    return in_middle_of_view(mainCamera->world_to_viewport(target->transform.position()),
                             mainCamera->aspect(), centreTolerance, markerRange);
}

void playerTutrialIntract::sighted() {
    find = true;
    if (TutorialManager* t = TutorialManager::running()) t->TutrialUpdate();
    // Together with find, this keeps one sighting from advancing the tutorial twice.
    set_enabled(false);
}

void playerTutrialIntract::update() {
    // A sighting before the tutorial starts would be lost with the one-shot flag.
    if (!mainCamera || !TutorialManager::running() || find) return;
    auto& physics = eng::world().service<eng::PhysicsWorld>();
    ray = mainCamera->viewport_point_to_ray({0.5f, 0.5f});
    hit = physics.raycast_from_camera(*mainCamera, {0.5f, 0.5f}, detectionRange, interactableLayer);
    eng::GameObject* obj = hit ? hit->game_object : nullptr;
    // The collider hit may belong to a child part, so the Car is searched for up through the
    // parents. The marker is tried only when the ray meets no car.
    if (obj && obj->get_component_in_parent<Car>()) {
        if (hit->collider) hit->collider->set_enabled(false);
        sighted();
    } else if (target_in_middle()) {
        sighted();
    }
}

} // namespace game
