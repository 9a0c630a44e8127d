#include "content/frontend/first_play_scene.h"

#include "content/gameplay_hud.h"
#include "content/gameplay_scene_refs.h"
#include "content/services.h"
#include "content/station/lanes.h"
#include "content/station/layers.h"
#include "content/station/layout.h"
#include "content/station/player_rig.h"
#include "content/station/props.h"
#include "content/station/refueling_panel.h"
#include "content/station/shapes.h"
#include "content/ui_kit.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/markers.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/actors/car_spawner.h"
#include "game/core/inventory_system.h"
#include "game/equipment/gas_station.h"
#include "game/frontend/clear_of_panels.h"
#include "game/frontend/hidden_under_popups.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/hud/hud_helpers.h"
#include "game/hud/refuel_guidance.h"
#include "game/hud/ui_binding.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"
#include "game/player/player_input.h"

namespace content::frontend {
namespace {
using namespace content::ui;
using namespace content::shapes;

// Used twice, to place the player and for the tutorial's playerPosition marker, so the two spots
// cannot drift apart.
constexpr glm::vec3 kTutorialStart{-5.f, 0.f, 2.f};
// The tutorial's car stops with its front detector on the barrier: its path
// ends there (the car keeps its path speed while the tutorial runs).
constexpr float kCarStopX = layout::kBarrierX - 2.8f;

} // namespace

const std::vector<std::string>& tutorial_texts() {
    static const std::vector<std::string> texts = {
        "Welcome to your first shift! Move the mouse (or drag on the screen) to look around. "
        "A car is pulling in at the pump: turn until the marker is in the middle of your view.",
        "A customer! Walk to the pump with W A S D (or the arrow keys) and look at the nozzle on the pump.",
        "The nozzle is in front of you: press Use (E) to pick it up.",
        "Now look at the car's fuel cap (the marker shows it) and press Use (E).",
        "Hold FILL (Space) until the gauge reaches the demand, then let go.",
        "Well done! The car is full and you were paid. Your first level starts in a moment.",
    };
    return texts;
}

void build_first_play_scene(eng::Scene& scene) {
    add_progress_store(scene);
    add_services(scene);
    layers::set_up(eng::world().service<eng::PhysicsWorld>());

    GameplaySceneRefs refs;
    refs.scene = &scene;
    eng::GameObject& manager = scene.create("GameManager");
    auto& gm = manager.add_component<game::GameManager>();
    gm.modesUpdates = game::modesUpdate::LevelsMode;
    refs.gameManager = &gm;
    build_gameplay_hud(scene, refs);
    gm.userInterface = refs.userInterface;

    // ---- a small station: one lane, one pump, the player
    refs.world_root = &scene.create("World");
    eng::GameObject& station = eng::create_object("Station", refs.world_root);
    refs.station_root = &station;
    build_ground(station);
    build_canopy(station);
    eng::GameObject& sun = node("Sun", &station, {0.f, 20.f, 0.f}, {50.f, 30.f, 0.f});
    sun.add_component<eng::Light>().type = eng::LightType::Directional;

    PlayerRig rig = build_player(refs.world_root, kTutorialStart);
    auto* player = rig.body->get_component<game::Player>();
    gm.player = player;
    // Facing the entry drive, where the car comes in.
    rig.body->transform.look_at(rig.body->transform.position() + glm::vec3(-7.f, 0.f, -5.5f));
    auto* interactor = rig.body->get_component<game::FPSInteractor>();
    eng::Ref<game::FPSInteractor> interactor_ref = interactor;
    refs.interact_button->on_click.add_authored([interactor_ref] {
        if (interactor_ref) interactor_ref->InteractWithCurrentInteractable();
    });
    game::Refueling& refueling = build_refueling_panel(*refs.hud);
    game::GasStation& lane = build_lane(station, {1, layout::kLaneZ[0], layout::kIslandZ[0]},
                                        {rig.hand, rig.nozzleInHand, &refueling});
    eng::Ref<game::UIBinding> hud = refs.userInterface;
    lane.onFuelChanged.add_authored([hud](float litres) {
        if (hud) hud->UpdateFuel(litres);
    });
    const auto full = layout::car_path(0);
    LaneTraffic traffic;
    traffic.path = {full[0], full[1], full[2], full[3], {kCarStopX, 0.f, layout::kLaneZ[0]}};
    traffic.spawnPoints = {layout::spawn_point(0, 0)};
    traffic.mode = game::SpawnMode::RoundRobin;
    game::CarSpawner& spawner = build_lane_traffic(station, 1, traffic);

    // ---- the HUD for the tutorial: the joystick and the Use button are revealed together
    game::UIBinding& ui = *refs.userInterface;
    eng::GameObject& controls = *ui.controls;
    if (player && player->input) player->input->controls = &controls;
    eng::GameObject* look_pad = controls.find("LookPad");
    eng::GameObject& move_controls = layer("MoveControls", controls);
    for (const char* name : {"Joystick", "interactButton"})
        if (eng::GameObject* o = controls.find(name)) o->set_parent(&move_controls, false);

    // ---- the tutorial
    eng::GameObject& texts_root = scene.create("TutorialTexts");
    eng::ui::rect_of(texts_root);
    // Under the HUD: a hint never covers the refuelling panel or a popup.
    texts_root.add_component<eng::ui::Canvas>().sort_order = -1;
    // Nor does it show through the pause panel or a popup.
    texts_root.add_component<game::HiddenUnderPopups>();
    eng::GameObject& tutorial_obj = scene.create("Tutorial");
    auto& tutorial = tutorial_obj.add_component<game::TutorialManager>();
    eng::Ref<game::TutorialManager> tutorial_ref = &tutorial;
    const auto& texts = tutorial_texts();
    for (size_t i = 0; i < texts.size(); ++i) {
        auto& box = panel("Step" + std::to_string(i), texts_root, {kTop, {0.f, -230.f}, {1400.f, 170.f}},
                          {0.05f, 0.08f, 0.12f, 0.9f});
        box.raycast_target = false;
        label("Text", box.game_object(), texts[i], {kCenter, {0.f, 0.f}, {1360.f, 150.f}}, 40.f);
        // While the refuelling panel (or its result) is open at the right, the
        // hint moves to its left, clear of it.
        auto& clear = box.game_object().add_component<game::ClearOfPanels>();
        clear.panels = {refueling.interfaceGO, refueling.resultGO};
        clear.normal = {kTop, {0.f, -230.f}, {1400.f, 170.f}};
        clear.aside = {{1.f, 1.f}, {-1250.f, -230.f}, {900.f, 200.f}};
        box.game_object().set_active(false);
        tutorial.textObject.emplace_back(&box.game_object());
    }
    // The last step ends the tutorial.
    tutorial.textObject.back()->add_component<game::EnableDisableHelper>().onEnable.add_authored(
        [tutorial_ref] {
            if (tutorial_ref) tutorial_ref->TutorialCompleted();
        });
    // The first step points at the car pulling in; then the refuelling
    // guidance marks the nozzle and the car's fuel cap as in the levels.
    eng::GameObject& car_marker = node("CarMarker", &station, {kCarStopX, 1.2f, layout::kLaneZ[0]});
    car_marker.add_component<eng::ScreenMarker>().icon = "car";
    auto& first_step = tutorial.textObject.front()->add_component<game::EnableDisableHelper>();
    // The refuelling guidance waits until the car has been seen.
    auto& guidance = game::RefuelGuidance::build(station);
    guidance.lanes = {&lane};
    guidance.set_enabled(false);
    eng::Ref<eng::GameObject> car_marker_ref = &car_marker;
    eng::Ref<game::RefuelGuidance> guidance_ref = &guidance;
    first_step.onEnable.add_authored([car_marker_ref] {
        if (car_marker_ref) car_marker_ref->set_active(true);
    });
    first_step.onDisable.add_authored([car_marker_ref, guidance_ref] {
        if (car_marker_ref) car_marker_ref->set_active(false);
        if (guidance_ref) guidance_ref->set_enabled(true);
    });
    car_marker.set_active(false);
    tutorial.controlObject = {look_pad, &move_controls};
    tutorial.pSInteractor = interactor;
    tutorial.playerPosition = &node("TutorialStart", &station, kTutorialStart);
    // The car comes as the tutorial starts.
    eng::Ref<game::CarSpawner> spawner_ref = &spawner;
    tutorial_obj.add_component<game::EnableDisableHelper>().onEnable.add_authored([spawner_ref] {
        if (spawner_ref) spawner_ref->Spawn(25.f);
    });
    if (look_pad) look_pad->set_active(false);
    move_controls.set_active(false);
    tutorial_obj.set_active(false);
    gm.tutorialManager = &tutorial_obj;

    // Sees the car for the tutorial's first step.
    if (eng::Camera* cam = rig.body->get_component_in_children<eng::Camera>()) {
        auto& spotter = cam->game_object().add_component<game::playerTutrialIntract>();
        spotter.mainCamera = cam;
        spotter.interactableLayer = eng::layer_bit(layers::Car);
        spotter.target = &car_marker;
    }

    // The HUD starts with the controls and the gameplay layer shown.
    ui.controls->set_active(true);
}

} // namespace content::frontend
