/*
 * Builds the two stock skies: day is the struct's own defaults, while night overrides every field
 * so no daytime value shows through.
 */
#include "engine/graphics/sky.h"

namespace eng {

SkySettings SkySettings::day() {
    return SkySettings{};
}

SkySettings SkySettings::night() {
    SkySettings s;
    s.name = "Night";
    s.mode = SkyMode::Night;
    s.zenith = {0.01f, 0.015f, 0.05f};
    s.horizon = {0.05f, 0.07f, 0.14f};
    s.ground = {0.02f, 0.02f, 0.03f};
    s.fog_colour = {0.04f, 0.05f, 0.09f};
    s.fog_density = 0.012f;
    s.ambient = {0.08f, 0.09f, 0.14f};
    s.stars = true;
    return s;
}

} // namespace eng
