/*
 * Drives two separate effects. LightFlicker sets its light's intensity anew each frame from noise,
 * measured against the intensity stored in awake. LightFlickers runs one off-and-on cycle at a
 * time as a routine, which update starts again after the last has ended, and also lets other code
 * switch or dim its lights directly.
 */
#include "game/equipment/light_flicker.h"

#include <algorithm>
#include <random>
#include <string>

#include <glm/gtc/noise.hpp>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"

namespace game {

void LightFlicker::awake() {
    if (!lightComp) lightComp = get_component<eng::Light>();
    if (lightComp) baseIntensity = lightComp->intensity;
}

void LightFlicker::update() {
    if (!flicker || !lightComp) return;
    // An effect: its own numbers, so the game's seeded sequence stays as it is.
    static std::minstd_rand noise_rng(7u);
    // A new seed each frame reads the noise at an unrelated place, so the brightness jumps instead
    // of gliding.
    const float seed = std::uniform_real_distribution<float>(0.f, 1000.f)(noise_rng);
    const float n = std::clamp(glm::perlin(glm::vec2(seed, static_cast<float>(eng::time().time))), 0.f, 1.f);
    // With a base of 2 and a flicker of 0.5, n = 0 gives 1.5 and n = 1 gives 2. Negative noise was
    // clamped to 0, so the light often rests at the lower end.
    lightComp->intensity = (baseIntensity - flickerIntensity) + n * flickerIntensity;
}

void LightFlickers::update() {
    if (startFlickring && !flickers) start_routine(flickering());
}

eng::Routine LightFlickers::flickering() {
    // Set before the first wait so that update starts no second cycle over this one. Clearing
    // startFlickring does not cut a cycle short: it still runs on to switch the lights on.
    flickers = true;
    Light_Data(false);
    timeDelay = eng::rnd::range(0.1f, 0.3f);
    co_await eng::wait_seconds(timeDelay);
    Light_Data(true);
    timeDelay = eng::rnd::range(0.1f, 0.3f);
    co_await eng::wait_seconds(timeDelay);
    flickers = false;
}

void LightFlickers::Light_Data(bool value) {
    for (auto& light : allLights) {
        if (!light) continue;
        light->intensity = eng::rnd::range(0.6f, 1.f);
        light->set_enabled(value);
    }
}

void LightFlickers::Deactive_Lights(bool value, int i) {
    if (i < 0 || static_cast<size_t>(i) >= allLights.size() || !allLights[static_cast<size_t>(i)]) {
        eng::log::error("LightFlickers: no light " + std::to_string(i));
        return;
    }
    allLights[static_cast<size_t>(i)]->set_enabled(value);
}

// Leaves the intensities alone, unlike Light_Data, which draws a new one for each light it
// switches.
void LightFlickers::Core_Light_Deactive(bool value) {
    for (auto& light : allLights)
        if (light) light->set_enabled(value);
}

void LightFlickers::GiveIntenstity(float intensity, int num) {
    if (num < 0 || static_cast<size_t>(num) >= allLights.size() || !allLights[static_cast<size_t>(num)]) {
        eng::log::error("LightFlickers: no light " + std::to_string(num));
        return;
    }
    allLights[static_cast<size_t>(num)]->intensity = intensity;
}

} // namespace game
