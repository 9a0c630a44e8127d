#include "game/equipment/gun.h"

#include "engine/animation/animator.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/equipment/level_reports.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace game {
namespace {
constexpr const char* kFireKey = "M";
constexpr float kCoolDown = 0.4f;

// What each shot did, on screen: three warnings, then the robbers run.
void say_shot(int count) {
    UIBinding* ui = GameManager::instance ? GameManager::instance->userInterface.get() : nullptr;
    if (!ui) return;
    // From the fourth on the level's objective says what happens (they run,
    // one more shot): a message besides would say it twice.
    if (count <= 3) ui->ShowMessageWithText("Warning shot " + std::to_string(count) + " of 3");
}
} // namespace

void Gun::start() {
    if (!Shot) Shot = eng::world().find_object_of_type<Gun_Shot>(true);
}

void Gun::OnFocus() {
    if (outline) outline->set_enabled(true);
}

void Gun::OnUnFocus() {
    if (outline) outline->set_enabled(false);
}

void Gun::Interact() {
    // Looked up again because start may have found no shooter. If there is still none, the pickup
    // stays in the scene and can be used later.
    if (!Shot) Shot = eng::world().find_object_of_type<Gun_Shot>(true);
    if (!Shot) {
        eng::log::error("Gun: no shooter on the player");
        return;
    }
    Shot->set_enabled(true);
    game_object().set_active(false);
    if (!story_mode()) {
        report_update_data();
        if (HudNav) HudNav->set_active(false);
    }
}

void Gun_Shot::on_enable() {
    if (gun) gun->set_active(true);
}

void Gun_Shot::on_disable() {
    if (gun) gun->set_active(false);
    if (reloadSign) reloadSign->set_active(false);
}

void Gun_Shot::update() {
    // A press while the gun reloads fires nothing: say so, or the shot seems lost.
    if (shot && eng::input::key_down(kFireKey))
        if (UIBinding* ui = GameManager::instance ? GameManager::instance->userInterface.get() : nullptr)
            ui->ShowMessageWithText("Reloading: that press did not fire. Wait a moment, then fire again.");
    // A tap fires (pressed and let go within one frame it is never seen held);
    // held, it fires again each time the last shot has cooled down.
    if (eng::input::key_down(kFireKey) || eng::input::key_held(kFireKey)) Shoot();
}

void Gun_Shot::Shoot() {
    if (shot) return;
    shot = true;
    if (reloadSign) reloadSign->set_active(true);
    if (shot_Flash) shot_Flash->play();
    if (shot_Sound) shot_Sound->play();
    if (gun)
        if (auto* a = gun->get_component_in_children<eng::anim::Animator>()) a->set_trigger("Shot");
    start_routine(shootwait());
    if (!story_mode()) {
        shotCount += 1;
        say_shot(shotCount);
        if (shotCount > 3) report_update_data();
    }
}

eng::Routine Gun_Shot::shootwait() {
    co_await eng::wait_seconds(kCoolDown);
    shot = false;
    if (reloadSign) reloadSign->set_active(false);
}

} // namespace game
