/*
 * Matches a lamp's intensity to day or night. Enabling applies the sky at once; after that
 * late_update compares each frame with the remembered state and calls apply only on a change.
 */
#include "game/equipment/day_night_light.h"

#include "engine/graphics/light.h"
#include "engine/graphics/sky.h"
#include "engine/world.h"

namespace game {
namespace {

bool sky_is_night() {
    const auto* sky = eng::world().find_service<eng::Sky>();
    return sky && sky->is_night();
}

} // namespace

void DayNightLight::on_enable() {
    apply(sky_is_night());
}

void DayNightLight::late_update() {
    const bool night = sky_is_night();
    if (m_night != night) apply(night);
}

void DayNightLight::apply(bool night) {
    m_night = night;
    if (auto* light = game_object().get_component<eng::Light>())
        light->intensity = night ? nightIntensity : dayIntensity;
}

} // namespace game
