// Level 12: robbers (Robbers_Levels). The opening shows two masked robbers
// walking up to the shop; the objective sends the player into the shop for
// the gun under the counter (a marker and a trail lead there). Picking it up
// opens stage 1: the fire button appears and the robbers turn to face the
// player. Each shot makes them flinch; the fourth opens stage 2: they run for
// their getaway car. One more shot sends them off, and the level completes 7
// seconds later while the car drives away.
#include <string>

#include "content/levels/level_builders.h"
#include "content/levels/level_kit.h"
#include "content/sidejobs/hints.h"
#include "content/sidejobs/robbers.h"
#include "content/sidejobs/sidejob_kit.h"
#include "content/station/layers.h"
#include "content/station/shapes.h"
#include "content/tanker/trails.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/highlight.h"
#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/actors/robber.h"
#include "game/equipment/gun.h"
#include "game/levels/cut_scene.h"
#include "game/levels/level_12_robbers.h"
#include "game/levels/scenario_steps.h"

namespace content {
namespace {

using namespace shapes;

// Makes the robbers flinch at every shot and sends the getaway car off once
// both robbers have reached it.
class RobberScene : public eng::Component {
  public:
    eng::Ref<game::Gun_Shot> shooter;
    std::vector<eng::Ref<game::Robber>> robbers;
    eng::Ref<eng::GameObject> car;

    void update() override {
        const int shots = shooter ? shooter->shotCount : 0;
        if (shots != m_shots) {
            m_shots = shots;
            for (auto& r : robbers)
                if (r) r->Flinch();
        }
        if (m_car_gone || !car) return;
        for (auto& r : robbers)
            if (r && r->game_object().active_self()) return;
        m_car_gone = true;
        eng::tween::move(*car, car->transform.position() + glm::vec3(-90.f, 0.f, 0.f), 5.f)
            .set_ease(eng::tween::Ease::InQuad);
    }

  private:
    int m_shots = 0;
    bool m_car_gone = false;
};

eng::GameObject& gun_on_counter(eng::GameObject& level) {
    eng::GameObject& g = node("Gun", &level, {-4.6f, 1.05f, 12.45f}, {0.f, 70.f, 0.f});
    g.layer = layers::Interactable;
    mesh(g, eng::Shape::Box, {0.06f, 0.08f, 0.26f}, {0.12f, 0.12f, 0.14f, 1.f}, {0.f, 0.f, 0.05f});
    mesh(g, eng::Shape::Box, {0.05f, 0.12f, 0.07f}, {0.12f, 0.12f, 0.14f, 1.f}, {0.f, -0.05f, -0.05f});
    g.add_component<eng::BoxCollider>(glm::vec3{0.34f, 0.22f, 0.36f});
    auto& outline = g.add_component<eng::Outline>();
    outline.set_enabled(false);
    auto& gun = g.add_component<game::Gun>();
    gun.displayName = "Pistol";
    gun.outline = &outline;
    eng::GameObject& nav = node("HudNav", &level, {0.f, 0.f, 0.f});
    auto& marker = nav.add_component<eng::ScreenMarker>();
    marker.target = &g;
    marker.icon = "gun";
    // The gun is small: a distance under the disc would sit on it. At the
    // screen's edge the distance still shows.
    marker.show_distance = false;
    // Shown with the first objective, not during the opening.
    nav.set_active(false);
    gun.HudNav = &nav;
    return g;
}

} // namespace

void build_level_12(eng::GameObject& level, GameplaySceneRefs& refs) {
    SideJobKit* kit = sidejob_kit(refs);
    auto& scenario = level.add_component<game::Robbers_Levels>();
    scenario.ok = refs.objective_ok;
    scenario.robbersLevel = true;
    scenario.totalMissions = 2;
    scenario.objectives = {
        "Press FIRE (M) for a warning shot into the air. Three warning shots, then a fourth sends them "
        "running.",
        "They're running for their car! One more shot to send them on their way.",
    };
    const glm::vec3 start{-2.f, 0.f, 1.f};
    scenario.playerPosition = &player_start(level, start, {-6.f, 0.f, 9.f});

    RobberGang gang = build_robbers(level);
    eng::GameObject& gun = gun_on_counter(level);
    eng::Ref<game::Robbers_Levels> self = &scenario;

    // Trails: to the shop counter (stage 0), none later.
    eng::GameObject& to_gun = footprint_trail(
        "FootPrints0", level, {start, {-6.f, 0.f, 6.f}, {-6.f, 0.f, 10.5f}, {-4.6f, 0.f, 11.6f}});
    to_gun.set_active(false);
    scenario.footPrints = {&to_gun, &node("FootPrints1", &level, {}), &node("FootPrints2", &level, {})};
    for (size_t i = 1; i < scenario.footPrints.size(); ++i)
        scenario.footPrints[i]->set_active(false);

    std::vector<eng::Ref<game::Robber>> robbers(gang.robbers.begin(), gang.robbers.end());

    // Stage 0: the robbers walk in; the objective at the end.
    Flight flight;
    flight.name = "RobbersArrive";
    flight.moves = {{0.f, {-30.f, 8.f, -26.f}, {-20.f, 1.f, -14.f}, 0.f},
                    {0.5f, {-16.f, 4.f, -6.f}, {-6.f, 1.f, 7.f}, 4.f},
                    {5.f, {start.x, 1.7f, start.z}, {-6.f, 1.5f, 9.f}, 1.f}};
    flight.on_start = [robbers] {
        for (auto& r : robbers)
            if (r) r->Arrive();
    };
    eng::Ref<eng::GameObject> trail0 = &to_gun;
    eng::Ref<eng::GameObject> gun_obj = &gun;
    eng::Ref<eng::GameObject> gun_marker = gun.get_component<game::Gun>()->HudNav.get();
    flight.on_end = [trail0, gun_obj, gun_marker] {
        if (trail0) trail0->set_active(true);
        // The gun's marker, unless it is already in the hand.
        if (gun_marker && gun_obj && gun_obj->active_self()) gun_marker->set_active(true);
        game::scenario::show_objective(
            "Robbers at the shop! The gun lies on the shop counter: follow the trail to the marker, "
            "look at the gun and press Use (E) to pick it up.");
    };
    flight.end_at = 6.f;
    flight.length = 6.f;
    opening_flight(level, std::move(flight));
    eng::GameObject* opening = level.find("RobbersArrive");

    // Stage 1: the gun is in hand; the fire button comes up.
    eng::GameObject& armed = node("GunInHand", &level, {});
    auto& armed_cs = armed.add_component<game::CutScene>();
    armed_cs.call(0.f, [self] {
        if (self) self->GunButton(true);
    });
    armed_cs.length = 0.1f;
    armed.set_active(false);

    // Stage 2: they run; a look at them, then back to the player.
    eng::GameObject& run_off = node("RobbersRun", &level, {});
    eng::GameObject& cam = node("Camera", &run_off, {});
    cam.add_component<eng::Camera>().depth = 20.f;
    auto& run_cs = run_off.add_component<game::CutScene>();
    run_cs.camera = &cam;
    run_cs.call(0.f, [robbers] {
        for (auto& r : robbers)
            if (r) r->Flee();
    });
    run_cs.move_camera(0.f, {-14.f, 5.f, 2.f}, look_euler({-14.f, 5.f, 2.f}, {-12.f, 0.f, -6.f}), 0.f);
    run_cs.move_camera(0.2f, {-18.f, 4.f, -4.f}, look_euler({-18.f, 4.f, -4.f}, {-22.f, 0.f, -22.f}), 2.2f);
    run_cs.length = 2.6f;
    run_off.set_active(false);

    scenario.cutScenes = {opening, &armed, &run_off};

    auto& scene = level.add_component<RobberScene>();
    if (kit) scene.shooter = kit->shooter;
    scene.robbers = robbers;
    scene.car = gang.getawayCar;

    // FIRE before the gun is in the hand says where it is.
    auto& fire_hint = level.add_component<ToolKeyHint>();
    fire_hint.key = "M";
    eng::Ref<game::Gun_Shot> shooter = kit ? kit->shooter.get() : nullptr;
    fire_hint.message = [shooter]() -> std::string {
        if (!shooter || shooter->enabled()) return "";
        return "Take the gun first: it lies on the shop counter (follow the marker).";
    };

    level.add_component<FacePlayerOnStart>().toward = {-6.f, 0.f, 9.f};
}

} // namespace content
