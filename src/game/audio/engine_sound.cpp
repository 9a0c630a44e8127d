#include "game/audio/engine_sound.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/world.h"

namespace game {

float EngineSound::volume_for(float distance, bool moving) const {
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
    const glm::vec3 p = game_object().transform.position();
    const float dt = eng::time().delta_time;
    bool moving = false;
    if (m_placed && dt > 0.f) moving = glm::length(p - m_last) / dt > 0.3f;
    m_last = p;
    m_placed = true;
    const eng::Camera* listener = eng::Camera::main();
    const float distance = listener ? glm::length(listener->game_object().transform.position() - p) : 1e9f;
    source->set_volume(volume_for(distance, moving));
}

} // namespace game
