// Level 11: the night shift (Level_13). Night; the shift opens with a short
// conversation with a colleague going home. Then the primary objective: a
// car comes to pump 1 and customers come to the shop. When the refuelled car
// has left, the secondary objective; confirming it stops the traffic and
// brings the owner, who scolds the worker; 20.5 seconds later his advice is
// the third objective. The second customer asks for chocolate, which the
// shop lacks: refusing it (a charge) or getting it with a rewarded
// advertisement deals with the request. With the owner's scene played and
// the request dealt with, the level is complete.
#include <string>
#include <vector>

#include "content/frontend/dialogue_kit.h"
#include "content/levels/level_builders.h"
#include "content/levels/level_kit.h"
#include "content/shop/characters.h"
#include "content/shop/shop.h"
#include "content/shop/shop_levels.h"
#include "content/sidejobs/sidejob_kit.h"
#include "content/station/layout.h"
#include "content/station/shapes.h"
#include "content/tanker/trails.h"
#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/markers.h"
#include "engine/world.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/actors/owner_worker.h"
#include "game/actors/pasenger_spawner.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/gameplay/dialogue_handler.h"
#include "game/hud/ui_binding.h"
#include "game/levels/cut_scene.h"
#include "game/levels/level_11_night_shift.h"
#include "game/levels/scenario_steps.h"

namespace content {
namespace {

using namespace shapes;

// Level 11's values.
const std::vector<float> kDemands{14.f, 18.f, 22.f};
const std::vector<CustomerSpec> kCustomers{{"Cola"}, {"Chocolate", true}};
constexpr glm::vec3 kStart{-4.f, 0.f, 1.2f};
constexpr glm::vec3 kOwnerAt{-8.5f, 0.f, 7.5f};
constexpr glm::vec3 kWorkerAt{-7.3f, 0.f, 8.3f};
constexpr glm::vec3 kOwnerLookFrom{-4.3f, 1.75f, 7.2f};
constexpr game::CharacterType kOwnerSpeaker = game::CharacterType::Character3;
constexpr const char* kOwnerLine = "Customers waiting and the forecourt half dark? This is my station!";

// The opening: over when the conversation is (its last line or Skip); then
// the first objective.
class NightShiftOpening : public eng::Component {
  public:
    eng::Ref<game::DialogueHandler> dialogue;
    eng::Ref<game::Level_13> level;
    // The colleague going home and the player's stand-in: gone with the
    // conversation (the player is "You"; the colleague has left).
    std::vector<eng::Ref<eng::GameObject>> standIns;

    void update() override {
        const int line = dialogue ? dialogue->currentLine() : -1;
        if (line >= 0) m_started = true;
        if (dialogue && (!m_started || line >= 0)) return;
        for (auto& figure : standIns)
            if (figure) figure->set_active(false);
        game_object().set_active(false);
        if (level) level->enable_Primary_Objective();
    }
    void on_enable() override { m_started = false; }

  private:
    bool m_started = false;
};

// Shows `marker` only while a car stands at the lane's pump: before it has
// parked the nozzle is no use, and the car would stand over the marker.
class ShowWhileCarAtPump : public eng::Component {
  public:
    eng::Ref<game::GasStation> lane;
    eng::Ref<eng::GameObject> marker;

    void update() override {
        const bool parked = lane && lane->currentCar && lane->currentCar->game_object().active_in_hierarchy();
        if (marker && marker->active_self() != parked) marker->set_active(parked);
    }
    void on_enable() override {
        if (marker) marker->set_active(false);
    }
};

// Opens the secondary stage whenever a car of the level's spawner has gone
// (served and driven off, or removed at the exit).
class CarLeavesWatch : public eng::Component {
  public:
    eng::Ref<game::CarSpawner> spawner;
    eng::Ref<game::Level_13> level;

    void update() override {
        if (!spawner) return;
        std::vector<eng::Ref<eng::GameObject>> live;
        for (auto& car : spawner->spawns)
            if (car && car->active_in_hierarchy()) live.push_back(car);
        for (auto& seen : m_seen) {
            const bool still = std::find(live.begin(), live.end(), seen) != live.end();
            if (!still && level) level->enable_Secondary_Objective();
        }
        m_seen = live;
    }

  private:
    std::vector<eng::Ref<eng::GameObject>> m_seen;
};

// The owner's words in the conversation popup (they wait for Next), seen
// through a camera on the owner; the controls come back after them. The
// words play on the level's conversation handler, so closing the owner's
// scene never leaves its popup half done.
class OwnerWords : public eng::Component {
  public:
    eng::Ref<game::DialogueHandler> dialogue;
    eng::Ref<eng::GameObject> camera;
    eng::Ref<game::Level_13> level;
    std::vector<game::Dialogue> lines;

    void on_enable() override {
        m_playing = false;
        if (!dialogue) return;
        game::scenario::set_controls(false);
        if (camera) camera->set_active(true);
        // No press left over from the opening conversation answers these words.
        game::DialogueHandler::next = false;
        game::DialogueHandler::skip = false;
        dialogue->start_routine(dialogue->PlayDialogues(lines));
        m_playing = true;
        if (level) level->ownerSpeaking = true;
    }
    void update() override {
        if (!m_playing || (dialogue && dialogue->currentLine() >= 0)) return;
        m_playing = false;
        if (level) level->ownerSpeaking = false;
        if (camera) camera->set_active(false);
        game::scenario::set_controls(true);
    }
    void on_disable() override {
        if (camera) camera->set_active(false);
        if (level) level->ownerSpeaking = false;
    }

  private:
    bool m_playing = false;
};

eng::GameObject& figure(eng::GameObject& parent, const std::string& name, glm::vec3 at, float yaw,
                        glm::vec4 shirt) {
    eng::GameObject& f = node(name, &parent, at, {0.f, yaw, 0.f});
    mesh(f, eng::Shape::Capsule, {0.55f, 1.7f, 0.55f}, shirt, {0.f, 0.85f, 0.f});
    mesh(f, eng::Shape::Sphere, {0.3f, 0.3f, 0.3f}, {0.85f, 0.65f, 0.5f, 1.f}, {0.f, 1.78f, 0.f});
    // A body: the player walks round the figure, never through it.
    f.add_component<eng::BoxCollider>(glm::vec3{0.55f, 1.8f, 0.55f}, glm::vec3{0, 0.9f, 0});
    return f;
}

// The owner's scene: the owner and the worker by the shop door, a short look
// at them, and the owner's words on the message line.
eng::GameObject& owner_scene(eng::GameObject& level, game::DialogueHandler& dialogue) {
    eng::GameObject& scene = node("Worker_Isult_Shot", &level, {});
    eng::GameObject& owner = figure(scene, "Owner", kOwnerAt, 60.f, {0.15f, 0.2f, 0.45f, 1.f});
    auto& owner_anim = owner.add_component<eng::anim::Animator>();
    owner_anim.add_bool("a");
    owner_anim.set_bool("a", true);
    owner_anim.add_state({.name = "Scold",
                          .length = 1.f,
                          .loop = true,
                          .tracks = {eng::anim::Track::local_euler(
                              "", {{0.f, {0, 50, 0}}, {0.5f, {0, 70, 0}}, {1.f, {0, 50, 0}}})}});
    owner_anim.add_state({.name = "Still", .length = 1.f});
    owner_anim.add_transition(
        {.from = "Scold", .to = "Still", .conditions = {eng::anim::Condition::is_false("a")}});
    owner.add_component<game::Owner>().Animator = &owner_anim;
    eng::GameObject& worker = figure(scene, "Worker", kWorkerAt, -120.f, {0.9f, 0.45f, 0.1f, 1.f});
    auto& worker_anim = worker.add_component<eng::anim::Animator>();
    worker_anim.add_trigger("a");
    worker_anim.add_state({.name = "Stand", .length = 1.f});
    worker_anim.add_state({.name = "Shrug",
                           .length = 0.8f,
                           .tracks = {eng::anim::Track::local_scale(
                               "", {{0.f, {1, 1, 1}}, {0.4f, {1.05f, 0.93f, 1.05f}}, {0.8f, {1, 1, 1}}})}});
    worker_anim.add_transition({.to = "Shrug", .conditions = {eng::anim::Condition::trigger("a")}});
    worker_anim.add_transition({.from = "Shrug", .to = "Stand", .exit_time = 1.f});
    worker.add_component<game::Worker>().Animator = &worker_anim;

    // A look at them from the forecourt's east side (clear of the canopy's
    // pillars), held while the owner's words are read.
    eng::GameObject& cam = node("OwnerLook", &scene, kOwnerLookFrom);
    cam.transform.look_at((kOwnerAt + kWorkerAt) * 0.5f + glm::vec3(0, 1.4f, 0));
    cam.add_component<eng::Camera>().depth = 20.f;
    cam.set_active(false);
    auto& words = scene.add_component<OwnerWords>();
    words.camera = &cam;
    words.dialogue = &dialogue;
    words.lines = {{kOwnerSpeaker, kOwnerLine}};
    words.level = level.get_component<game::Level_13>();
    scene.set_active(false);
    return scene;
}

} // namespace

void build_level_11(eng::GameObject& level, GameplaySceneRefs& refs) {
    const StationParts& station = refs.station;
    auto& scenario = level.add_component<game::Level_13>();
    eng::Ref<game::Level_13> self = &scenario;
    scenario.ok = refs.objective_ok;
    scenario.fuelLiter = kDemands;
    if (!station.spawners.empty()) scenario.carSpawner = station.spawners[0];
    scenario.playerPosition = &player_start(level, kStart, {layout::kPumpX, 0.f, layout::kIslandZ[0]});
    scenario.PrimaryObjective = "Your night shift starts. A car is coming to pump 1: refuel it. Two "
                                "customers will come to the shop too: "
                                "serve both at the counter.";
    scenario.SecondaryObjective =
        "The car has gone, and the owner has come by the shop door: he wants a word with you. Press OK to "
        "hear him.";
    scenario.AdviceObjective =
        "Owner: \"Keep the lights on, keep the shelves full, and never keep a customer "
        "waiting. Now back to work!\"";
    scenario.Refuse = refs.missing_product_refuse;
    scenario.Get_Product = refs.missing_product_get;

    // The pointer to pump 1's nozzle, once the primary objective is confirmed;
    // its marker shows only while the car stands at the pump, on the handle.
    eng::GameObject& point = node("PointHud", &level, {});
    eng::GameObject& mark = node("NozzleMarker", &point, {});
    auto& marker = mark.add_component<eng::ScreenMarker>();
    marker.icon = "nozzle";
    if (!station.lanes.empty() && station.lanes[0]->nozzle) {
        game::FuelNozzle& nozzle = *station.lanes[0]->nozzle;
        marker.target = nozzle.nozzle ? nozzle.nozzle.get() : &nozzle.game_object();
        nozzle.hudNavigationElement = &point;
        auto& when = point.add_component<ShowWhileCarAtPump>();
        when.lane = station.lanes[0];
        when.marker = &mark;
    }
    point.set_active(false);
    scenario.pointHud = &point;

    eng::GameObject& refuel_cam = node("RefuelingCamera", &level, {-12.f, 6.f, -12.f});
    refuel_cam.transform.look_at({0, 1, 0});
    refuel_cam.add_component<eng::Camera>().depth = 15.f;
    refuel_cam.set_active(false);
    scenario.refuelingCamera = &refuel_cam;

    // Customers: the second asks for chocolate, which the shop lacks.
    auto& customers =
        build_customer_spawner(level, "CustomerSpawner", shop_layout::kCustomerStart, kCustomers);
    customers.game_object().add_component<ReleaseOnEnable>();
    customers.game_object().set_active(false);
    scenario.CustomerSpawner = &customers.game_object();
    // On the worktop, not in it.
    eng::GameObject& bar = node("MissingProduct_Chocolate", &level, shop_layout::kOnCounter);
    const ProductLook look = product_look("Chocolate");
    mesh(bar, static_cast<eng::Shape>(look.shape), look.size, look.colour, {0, look.size.y / 2.f, 0});
    bar.set_active(false);
    scenario.MissingProduct_Chocolate = &bar;
    auto& setup = level.add_component<LevelStartSetup>();
    setup.missingText = "The customer at the counter wants chocolate, but there is none on the shop's "
                        "shelves tonight. Refuse "
                        "(it costs 20), or watch an advertisement to get a bar.";

    // The opening conversation, then the first objective.
    eng::GameObject& opening = node("StartCutscene", &level, {});
    auto& watch = opening.add_component<NightShiftOpening>();
    watch.level = &scenario;
    watch.dialogue = &add_opening_conversation(
        level, refs,
        {{game::CharacterType::Worker, "Evening! I'm off home. The night shift is all yours."},
         {game::CharacterType::Customer, "Anything I should know?"},
         {game::CharacterType::Worker,
          "The owner may drop by. Keep the customers happy and you'll be fine."}},
        {{game::CharacterType::Worker, {-6.f, 0.f, 3.f}, 120.f, {0.9f, 0.45f, 0.1f, 1.f}},
         {game::CharacterType::Customer, kStart, -60.f, {0.2f, 0.5f, 0.8f, 1.f}}});
    watch.dialogue->speakerNames[game::CharacterType::Customer] = "You"; // the player's own line
    watch.dialogue->speakerNames[kOwnerSpeaker] = "Owner";
    for (const char* name : {"Conversation/Speaker0", "Conversation/Speaker1"})
        if (eng::GameObject* stand_in = level.find(name)) watch.standIns.emplace_back(stand_in);
    scenario.Worker_Isult_Shot = &owner_scene(level, *watch.dialogue);
    opening.set_active(false);
    scenario.startCutscene = &opening;

    auto& leaves = level.add_component<CarLeavesWatch>();
    leaves.spawner = scenario.carSpawner;
    leaves.level = &scenario;
    level.add_component<FacePlayerOnStart>().toward = {layout::kPumpX, 0.f, layout::kIslandZ[0]};
}

} // namespace content
