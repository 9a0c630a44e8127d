/*
 * Works out the engine volume from the car's distance to the main camera and from whether the car
 * moved. on_enable() starts the loop silent, and the next update() sets the first real volume.
 */
#include "game/audio/engine_sound.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/world.h"

namespace game {

float EngineSound::volume_for(float distance, bool moving) const {
    // The floor of 0.01 keeps the division valid if the two distances are equal or swapped. With
    // the defaults, 25 m gives near 0.5, so the volume is 0.25 moving and 0.1125 standing.
    const float span = std::max(silentBeyond - fullWithin, 0.01f);
    const float near = std::clamp(1.f - (distance - fullWithin) / span, 0.f, 1.f);
    return near * near * (moving ? 1.f : idleShare);
}

void EngineSound::on_enable() {
    m_placed = false;
    if (source) {
        source->set_loop(true);
        source->set_volume(0.f);
        if (!source->is_playing()) source->play();
    }
}

void EngineSound::update() {
    if (!source) return;
    const eng::Camera* listener = eng::Camera::main();
    const uint64_t car_version = game_object().transform.world_version();
    const uint64_t listener_version = listener ? listener->game_object().transform.world_version() : 0;
    // A standing car heard from a standing listener keeps its volume: most cars
    // of a busy station wait in a queue, so this is the common case.
    if (m_placed && !m_moving && car_version == m_car_version && listener == m_listener &&
        listener_version == m_listener_version)
        return;
    m_car_version = car_version;
    m_listener = listener;
    m_listener_version = listener_version;
    const glm::vec3 p = game_object().transform.position();
    const float dt = eng::time().delta_time;
    m_moving = false;
    // Without an earlier position, or with time stopped, the car counts as standing, since no
    // speed can be worked out.
    if (m_placed && dt > 0.f) m_moving = glm::length(p - m_last) / dt > 0.3f;
    m_last = p;
    m_placed = true;
    const float distance = listener ? glm::length(listener->game_object().transform.position() - p) : 1e9f;
    source->set_volume(volume_for(distance, m_moving));
}

} // namespace game
