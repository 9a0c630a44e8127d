#include "game/equipment/light_restorer.h"

#include <string>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/equipment/electric_station.h"
#include "game/equipment/level_reports.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/player/fps_interactor.h"

namespace game {
namespace {
constexpr const char* kRestoreKey = "N";

void set_interactor(const eng::GameObject& player, bool value) {
    auto* fi = player.get_component<FPSInteractor>();
    if (!fi) return;
    // Stopped, it lets go of the box first: its outline and the "E  Power box"
    // prompt would stay while the dot is elsewhere, and after the box is done.
    fi->SetDetectionActive(value);
    fi->set_enabled(value);
}
} // namespace

void LightRestorer::start() {
    mainCamera = eng::Camera::main();
}

float LightRestorer::progress() const {
    return filer ? filer->value() : 0.f;
}

void LightRestorer::on_enable() {
    set_interactor(game_object(), false);
    if (display) display->set_active(true);
    if (filer) {
        filer->game_object().set_active(true);
        // Every power box starts from nothing: a box restored before leaves a
        // full slider, which would finish the next box at its first touch.
        filer->set_value(filer->min_value);
    }
    if (precentage) precentage->text = "0 %";
    // The completion sound took the restoring sound's place on the source.
    if (audios) {
        if (!m_restoring) m_restoring = audios->clip;
        audios->clip = m_restoring;
        audios->set_loop(true);
    }
    filled = false;
}

void LightRestorer::on_disable() {
    set_interactor(game_object(), true);
    if (audios) audios->set_enabled(false);
    if (filer) filer->game_object().set_active(false);
    if (display) display->set_active(false);
    // The power box took the interact button away; the next box needs it back.
    if (GameManager::instance && !filled) return;
    if (UIBinding* ui = GameManager::instance ? GameManager::instance->userInterface.get() : nullptr)
        if (ui->interactButton && ui->controls && ui->controls->active_self())
            ui->interactButton->set_active(true);
}

void LightRestorer::update() {
    if (filled) return;
    if (!eng::input::key_held(kRestoreKey)) {
        // Releasing the key silences the source but leaves the slider alone, so pressing it again
        // continues from the same value.
        if (audios && audios->enabled()) audios->set_enabled(false);
        return;
    }
    if (!mainCamera) mainCamera = eng::Camera::main();
    eng::Camera* cam = mainCamera.get();
    if (!cam) return;
    ray = cam->viewport_point_to_ray({0.5f, 0.5f});
    hit = eng::world().service<eng::PhysicsWorld>().raycast(ray, detectionRange, interactableLayer);
    if (!hit || !hit->game_object || !hit->game_object->get_component<ElectricStation>()) return;
    if (filer) {
        // Scaling by frame time makes the rate independent of frame rate. With fillerTime 25 and a
        // slider from 0 to 100, filling takes 4 seconds of holding. The label drops the fraction,
        // so 99.6 reads "99 %".
        filer->set_value(filer->value() + fillerTime * eng::time().delta_time);
        if (precentage) precentage->text = std::to_string(static_cast<int>(filer->value())) + " %";
        if (filer->value() >= filer->max_value) {
            if (anim) anim->set_trigger("T");
            // From the next frame update returns at its first test, so the trigger, sound and
            // routine start once per run.
            filled = true;
            if (audios && trig) {
                audios->set_enabled(true);
                audios->set_loop(false);
                audios->clip = trig;
                audios->play();
            }
            if (particles) particles->set_active(false);
            start_routine(waitCall());
            eng::log::info("Filled");
        }
    }
    if (audios && !audios->enabled()) audios->set_enabled(true);
}

eng::Routine LightRestorer::waitCall() {
    // The wait gives the completion sound time to be heard, since on_disable switches the audio
    // source off.
    co_await eng::wait_seconds(0.7f);
    if (UIBinding* ui = GameManager::current_hud("LightRestorer"))
        if (ui->lightRestoreButton) ui->lightRestoreButton->set_active(false);
    report_update_data();
    set_enabled(false);
}

} // namespace game
