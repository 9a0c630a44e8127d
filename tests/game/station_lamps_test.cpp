// The station's lamps follow the sky: dim by day, full at night, and left
// alone between changes (so a flicker or a power cut keeps its say).
#include <gtest/gtest.h>

#include "engine/graphics/light.h"
#include "engine/graphics/sky.h"
#include "engine/world.h"
#include "game/equipment/day_night_light.h"

namespace {

TEST(DayNightLight, FollowsTheSkyOnlyWhenItChanges) {
    eng::World world;
    eng::GameObject& lamp = eng::create_object("Lamp");
    auto& light = lamp.add_component<eng::Light>(eng::LightType::Point, glm::vec3(1.f), 1.2f);
    lamp.add_component<game::DayNightLight>(0.25f, 1.2f);
    world.step(world.fixed_step);
    EXPECT_FLOAT_EQ(light.intensity, 0.25f); // no sky yet: day

    auto& sky = world.service<eng::Sky>();
    sky.set(eng::SkySettings::night());
    world.step(world.fixed_step);
    EXPECT_FLOAT_EQ(light.intensity, 1.2f);

    light.intensity = 0.4f; // dimmed by someone else while the night lasts
    world.run_frames(5);
    EXPECT_FLOAT_EQ(light.intensity, 0.4f);

    sky.set(eng::SkySettings::day());
    world.step(world.fixed_step);
    EXPECT_FLOAT_EQ(light.intensity, 0.25f);

    // Switched off and on again at night, it takes the night's strength.
    sky.set(eng::SkySettings::night());
    lamp.set_active(false);
    light.intensity = 0.f;
    lamp.set_active(true);
    EXPECT_FLOAT_EQ(light.intensity, 1.2f);
}

} // namespace
