/*
 * Sprays paint each frame while the input is held: update casts a ray from the view's centre,
 * finds a painter on the hit object or its parents and adds the hit point to its stroke. Release
 * and disabling both go through stop, which closes the stroke and the level's drag.
 */
#include "game/equipment/wall_sprayer.h"

#include "engine/graphics/camera.h"
#include "engine/input.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/gameplay/game_manager.h"

namespace game {
namespace {
void tell_level(bool begin) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->currentLevel) return;
    if (begin)
        gm->currentLevel->OnBeginDrag();
    else
        gm->currentLevel->OnDragEnd();
}
} // namespace

void WallSprayer::update() {
    const bool held = eng::input::pointer_held() || eng::input::key_held("Spray") ||
                      (sprayButton && sprayButton->is_pressed());
    if (!held) {
        stop();
        return;
    }
    if (!spraying) {
        spraying = true;
        tell_level(true);
    }
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    auto hit = eng::World::current().service<eng::PhysicsWorld>().raycast_from_camera(*cam, {0.5f, 0.5f},
                                                                                      reach, mask);
    eng::paint::SurfacePainter* surface =
        hit ? hit->game_object->get_component_in_parent<eng::paint::SurfacePainter>() : nullptr;
    // Moving to another surface, or off all of them, ends the old stroke, so one stroke never
    // spans two surfaces.
    if (surface != lastSurface.get()) {
        if (lastSurface) lastSurface->end_stroke();
        lastSurface = surface;
    }
    if (surface) surface->paint_stroke(hit->point);
}

void WallSprayer::on_disable() {
    stop();
}

// Runs on every update without input; the spraying check lets OnDragEnd through once per begun
// spray.
void WallSprayer::stop() {
    if (lastSurface) lastSurface->end_stroke();
    lastSurface = nullptr;
    if (!spraying) return;
    spraying = false;
    tell_level(false);
}

} // namespace game
