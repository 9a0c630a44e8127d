// Level 10: the power cut (LightGone). Night. Three seconds after the start
// the station lights flicker, three seconds later they go out; two seconds
// after the blackout the first objective sends the player to the power box
// east of the canopy. Use on the box, then hold RESTORE while looking at it
// (4 seconds); its circuit (the canopy lamps) comes back, said at once, and
// the second box, by the shop's east wall, opens. Restoring it (the street
// lamps and the shop lamp, said too) completes the level. The player carries a torch at night and each
// open box shows a marker and a red warning lamp.
#include <string>

#include "content/levels/level_builders.h"
#include "content/levels/level_kit.h"
#include "content/sidejobs/hints.h"
#include "content/sidejobs/power_box.h"
#include "content/sidejobs/sidejob_kit.h"
#include "content/station/shapes.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/graphics/light.h"
#include "game/equipment/light_flicker.h"
#include "game/equipment/light_restorer.h"
#include "game/levels/level_10_power_cut.h"

namespace content {
namespace {

// The lights of a station part (every Light below `root` whose object is named `name`).
std::vector<eng::Light*> lights_named(eng::GameObject* root, const std::string& name) {
    std::vector<eng::Light*> out;
    if (!root) return out;
    for (eng::Light* l : root->get_components_in_children<eng::Light>(true))
        if (l->game_object().name == name) out.push_back(l);
    return out;
}

} // namespace

void build_level_10(eng::GameObject& level, GameplaySceneRefs& refs) {
    SideJobKit* kit = sidejob_kit(refs);
    game::LightRestorer* restorer = kit ? kit->restorer.get() : nullptr;

    // The shop's own lamp over its door (part of the second circuit).
    eng::GameObject& shop_lamp = shapes::node("ShopLamp", &level, {-6.f, 3.6f, 9.4f});
    shapes::mesh(shop_lamp, eng::Shape::Box, {0.8f, 0.1f, 0.3f}, {1.f, 1.f, 0.9f, 1.f}).emissive = true;
    auto& shop_light =
        shop_lamp.add_component<eng::Light>(eng::LightType::Point, glm::vec3{1.f, 0.95f, 0.8f}, 1.f);
    shop_light.range = 10.f;

    auto& flickers = level.add_component<game::LightFlickers>();
    const auto canopy = lights_named(refs.station_root, "CanopyLamp");
    const auto street = lights_named(refs.station_root, "LampHead");
    for (eng::Light* l : canopy)
        flickers.allLights.push_back(l);
    for (eng::Light* l : street)
        flickers.allLights.push_back(l);
    flickers.allLights.push_back(&shop_light);

    auto& scenario = level.add_component<game::LightGone>();
    scenario.ok = refs.objective_ok;
    if (refs.station_root)
        if (eng::GameObject* sun = refs.station_root->find("Sun"))
            scenario.mainLight = sun->get_component<eng::Light>();
    scenario.timeToFlicker = 3.f;
    scenario.deactiveLight = 3.f;
    scenario.totalMission = 1;
    scenario.lightRestored = true;
    scenario.objective = {
        "The power is out! Two power boxes need resetting. Follow the marker to the power box east of the "
        "canopy: press Use (E) on it, then hold RESTORE (N) while you look at the box until its bar is full.",
        "The canopy lights are back. The second power box is by the shop's east wall: use it and hold "
        "RESTORE (N) until its bar is full.",
    };
    const glm::vec3 start{-4.f, 0.f, 1.2f};
    scenario.playerPosition = &player_start(level, start, {11.f, 0.f, 1.2f});

    PowerBox box1 = build_power_box(level, "PowerBox1", {11.f, 0.f, 1.5f}, -90.f, restorer);
    PowerBox box2 = build_power_box(level, "PowerBox2", {0.9f, 0.f, 12.f}, -90.f, restorer);
    for (eng::Light* l : canopy)
        box1.circuit->lamps.push_back(l);
    for (eng::Light* l : street)
        box2.circuit->lamps.push_back(l);
    box2.circuit->lamps.push_back(&shop_light);
    for (const PowerBox& b : {box1, box2}) {
        scenario.objects.push_back(b.step);
        scenario.lightLevelData.push_back(b.repairCollider);
    }

    auto& back = level.add_component<LightsBackNotice>();
    back.circuits = {{box1.circuit, "Lights are back on: the canopy lamps work again."},
                     {box2.circuit, "Lights are back on all round: the power is restored!"}};

    if (restorer) level.add_component<RestoreHint>().restorer = restorer;
    // RESTORE before a box is open says what comes first.
    auto& restore_hint = level.add_component<ToolKeyHint>();
    restore_hint.key = "N";
    eng::Ref<game::LightRestorer> restorer_ref = restorer;
    restore_hint.message = [restorer_ref]() -> std::string {
        if (!restorer_ref || restorer_ref->enabled()) return "";
        return "Use the power box first (E, with the box in the middle of your view), then hold RESTORE (N).";
    };
    auto& glow = level.add_component<LampGlow>();
    for (auto& light : flickers.allLights)
        if (auto* shape = light->game_object().get_component_in_children<eng::MeshRenderer>(true))
            glow.lamps.push_back({light, shape});

    // The failing supply buzzes until the blackout.
    auto& buzz = level.add_component<eng::audio::AudioSource>();
    buzz.clip = eng::audio::AudioClip::tone("PowerBuzz", 100.f, 1.f, 0.2f, eng::audio::Wave::Saw);
    buzz.set_loop(true);
    buzz.set_enabled(false);

    level.add_component<FacePlayerOnStart>().toward = {11.f, 0.f, 1.5f};
}

} // namespace content
