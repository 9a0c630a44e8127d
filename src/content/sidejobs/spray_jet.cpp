#include "content/sidejobs/spray_jet.h"

#include <algorithm>

#include "engine/graphics/particles.h"
#include "engine/transform.h"
#include "game/equipment/fps_washer.h"

namespace content {

void SprayJet::aim_now() {
    if (!washer || !drops || drops->speed <= 0.f) return;
    const game::SprayAim jet = washer->aim();
    const glm::vec3 way = jet.to - transform().position();
    const float length = glm::length(way);
    if (length < 1e-3f) return;
    const float flight = length / drops->speed;
    // Aimed above the point by what a drop falls on its way there.
    const glm::vec3 lifted =
        way + glm::vec3(0.f, 0.5f * std::max(-drops->gravity, 0.f) * flight * flight, 0.f);
    transform().set_rotation(eng::look_rotation(glm::normalize(lifted)));
    // Drops vary in speed and lifetime: most end at the point, few much past it.
    drops->lifetime = std::max(0.8f * flight, 0.02f);
}

} // namespace content
