// Level 5 (Bus_Pasengers): the bus passengers level. A bus comes along pump
// lane 1 and stops at the passenger stop west of the pumps; its three
// passengers get out one by one and queue at the shop counter. Each asks for
// a product (its bubble shows it): take it from the shelf and put it on the
// scale. The third served passenger completes the level.
#include "game/levels/level_05_bus_passengers.h"
#include "content/levels/level_builders.h"
#include "content/levels/level_kit.h"
#include "content/shop/shop.h"
#include "content/shop/shop_guide.h"
#include "content/shop/shop_levels.h"
#include "content/station/shapes.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
#include "game/actors/car_spawner.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/player/player.h"

namespace content {
namespace {

using namespace shapes;

// Level 5's values.
const std::vector<CustomerSpec> kPassengers{{"Cola"}, {"Chips"}, {"Bread"}};
constexpr int kCountedBeforeLast = 2;           // totalMissions: the third leaving passenger completes
constexpr glm::vec3 kStart{-13.f, 0.f, 2.5f};   // by the shop, watching the bus come in
constexpr glm::vec3 kBusStop{-9.f, 1.f, -3.5f}; // the bus's front stops here (lane 1)

// The pointer back to the shop leads there only: once the player is by the
// counter, or a passenger asks for something, it goes, and the shelf's and
// the scale's own markers take over.
class PointerUntilReached : public eng::Component {
  public:
    eng::Ref<eng::GameObject> pointer;
    float reach = 6.f;

    void update() override {
        game::GameManager* gm = game::GameManager::instance.get();
        if (!pointer || !pointer->active_self() || !gm || !gm->player) return;
        const glm::vec3 d = gm->player->game_object().transform.position() - pointer->transform.position();
        // A passenger's request has its own marker, on the shelf.
        if (glm::length(glm::vec2(d.x, d.z)) < reach || !ShopGuide::current_request().empty())
            pointer->set_active(false);
    }
};

} // namespace

void build_level_5(eng::GameObject& level, GameplaySceneRefs& refs) {
    auto& scenario = level.add_component<game::Bus_Pasengers>();
    eng::GameObject& start = player_start(level, kStart, kBusStop + glm::vec3(-4.f, 0.f, 0.f));
    scenario.playerPosition = &start;
    scenario.passengerOut = true;
    scenario.passengers = true;
    scenario.totalMissions = kCountedBeforeLast;
    scenario.objectives = {
        "A bus is stopping at the station. Its passengers will queue at the shop counter: take what each one "
        "asks for from the shelf and put it on the scale. Serve 3 passengers."};
    scenario.ok = refs.objective_ok;
    scenario.Refuse = refs.missing_product_refuse;
    scenario.Get_Product = refs.missing_product_get;
    scenario.joyStick = refs.joystick;

    // The bus takes lane 1's spawner (the first car spawner of the scene,
    // whose first car the shop reads the requests from).
    game::CarSpawner* lane1 = refs.station.spawners.empty() ? nullptr : refs.station.spawners[0];
    scenario.carSpawner = lane1;
    auto& setup = level.add_component<LevelStartSetup>();
    setup.spawner = lane1;
    setup.playerStart = &start; // the scenario places the player only; this turns them to the bus
    setup.templates = {bus_template(kPassengers)};

    // The passenger stop: the bus's front detector meets it and the bus stands.
    eng::GameObject& stop =
        box("PassengerStop", &level, kBusStop, {1.f, 2.f, 3.f}, {0, 0, 0, 0}, Solid::Trigger);
    stop.tag = "pass";
    stop.get_component<eng::MeshRenderer>()->visible = false;

    // Pointers back to the shop after each passenger leaves.
    eng::GameObject& to_shop = node("ShopPointer", &level, shop_layout::kScale);
    to_shop.add_component<eng::ScreenMarker>().icon = "shop";
    scenario.allHudNavs = {&to_shop};
    level.add_component<PointerUntilReached>().pointer = &to_shop;

    eng::GameObject& cam = node("RefuelingCamera", &level, {-14.f, 5.f, -12.f});
    cam.transform.look_at({-6.f, 1.f, 4.f});
    cam.add_component<eng::Camera>().depth = 15.f;
    cam.set_active(false);
    scenario.refuellingCamera = &cam;
}

} // namespace content
