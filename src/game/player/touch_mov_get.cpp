/*
 * Ties a sound to pointer movement. While the pointer is held, update() starts the sound on a
 * moving frame and starts stopMusic() on a still one.
 */
#include "game/player/touch_mov_get.h"

#include "engine/graphics/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/screen.h"
#include "engine/world.h"

namespace game {
namespace {

bool pointer_moved() {
    return eng::input::pointer_delta() != glm::vec2(0.f);
}

} // namespace

void TouchMovGet::start() {
    audi = get_component<eng::audio::AudioSource>();
}

void TouchMovGet::update() {
    if (!eng::input::pointer_held()) return;
    if (pointer_moved()) {
        if (audi && !audi->is_playing()) audi->play();
    } else if (audi && audi->is_playing()) {
        start_routine(stopMusic());
    }
    if (dragging_over_self()) eng::log::info("I m Dragging");
}

eng::Routine TouchMovGet::stopMusic() {
    co_await eng::wait_seconds(0.4f);
    // Movement is tested again after the wait, so a drag that has resumed keeps its sound.
    if (!pointer_moved() && audi) audi->stop();
}

// The pointer is held over this object's own collider.
bool TouchMovGet::dragging_over_self() const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam || !get_component<eng::Collider>()) return false;
    const glm::vec2 screen = eng::ui::screen_size();
    const glm::vec2 p = eng::input::pointer_position();
    // The vertical axis is flipped because the pointer's y runs down the screen: on a height of
    // 1000, a y of 250 becomes 0.75.
    const glm::vec2 viewport{p.x / screen.x, 1.f - p.y / screen.y};
    auto hit = eng::world().service<eng::PhysicsWorld>().raycast_from_camera(*cam, viewport, cam->far_clip);
    return hit && hit->game_object == &game_object();
}

} // namespace game
