// Level 8 (OilChange): the oil change. After an opening flight the chain of
// steps: buy a can of engine oil on the office computer (hand pointers lead
// to the goods tab and the oil button); carry the can to the oil stand at
// pump 1; refuel the car that then comes to pump 1 (it comes only once the
// oil is in place, so no refuelling can pass for the oil step); twenty
// seconds later customers
// come to the shop, and the second asks for chocolate, which the shop lacks:
// refusing (a charge of 20) or getting it with a rewarded advertisement ends
// the level.
#include "game/levels/level_08_oil_change.h"
#include "content/levels/level_builders.h"
#include "content/levels/level_kit.h"
#include "content/shop/characters.h"
#include "content/shop/shop.h"
#include "content/shop/shop_levels.h"
#include "content/sound_shapes.h"
#include "content/station/layers.h"
#include "content/station/layout.h"
#include "content/station/shapes.h"
#include "content/tanker/delivery_layout.h"
#include "content/tanker/trails.h"
#include "content/ui_kit.h"
#include "engine/audio/source.h"
#include "engine/graphics/highlight.h"
#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_animation.h"
#include "game/actors/car_spawner.h"
#include "game/actors/pasenger_spawner.h"
#include "game/equipment/oil_pour.h"
#include "game/equipment/props_picker.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/levels/cut_scene.h"
#include "game/levels/scenario_steps.h"

namespace content {
namespace {

using namespace shapes;
namespace dl = delivery_layout;

// Level 8's values.
constexpr int kOilPrice = 20; // paid on account: the purchase never fails
constexpr float kCarDemand = 14.f;
constexpr glm::vec3 kStart{14.f, 0.f, 2.f};
constexpr glm::vec3 kDeskCan{28.9f, 0.96f, 13.5f}; // on the office desk, beside the computer
// On pump 1's island, west of the pump, behind where the car parks: by the
// car's bonnet the stand, the parked car's nose and the barrier's post made
// a pocket a player walking to the nozzle got wedged in. Here it is 2 m and
// more from the pump, the canopy's pillar and the car's path.
constexpr glm::vec3 kOilStand{-4.f, 0.f, -1.3f};
const std::vector<CustomerSpec> kCustomers{{"Cola"}, {"Chocolate", true}};
constexpr glm::vec4 kPointer{1.f, 0.93f, 0.35f, 1.f}; // the frame around the market control to press

eng::GameObject& marker(eng::GameObject& parent, const std::string& name, eng::GameObject* target,
                        glm::vec3 at, const std::string& icon) {
    eng::GameObject& m = node(name, &parent, at);
    auto& mk = m.add_component<eng::ScreenMarker>();
    if (target) mk.target = target;
    mk.icon = icon;
    return m;
}

// The can to pick up in the office and the stand it goes on.
eng::GameObject& oil_step(eng::GameObject& level, eng::GameObject* hud_layer) {
    eng::GameObject& step = node("OilStep", &level, {0, 0, 0});
    eng::GameObject& can =
        box("OilCan", &step, kDeskCan, {0.22f, 0.32f, 0.14f}, {0.1f, 0.3f, 0.15f, 1.f}, Solid::Block, 8);
    auto& can_outline = can.add_component<eng::Outline>();
    can_outline.set_enabled(false);
    auto& picker = can.add_component<game::propsPicker>();
    picker.displayName = "Oil can";
    picker.outliner = &can_outline;
    // What travels to the hand: the oil can itself, by name.
    eng::GameObject& carried = node("EngineOil", &step, kDeskCan);
    mesh(carried, eng::Shape::Box, {0.22f, 0.32f, 0.14f}, {0.1f, 0.3f, 0.15f, 1.f});
    carried.set_active(false);
    picker.mainObject = &carried;
    picker.hudNav = &marker(step, "CanMarker", &can, {0, 0, 0}, "oil");

    eng::GameObject& stand = box("OilStand", &step, kOilStand + glm::vec3(0, 0.6f, 0), {0.5f, 1.0f, 0.5f},
                                 {0.25f, 0.25f, 0.28f, 1.f}, Solid::Block, 8);
    auto& place = stand.add_component<game::PropMainPlace>();
    place.displayName = "Oil stand";
    place.nameObject = "EngineOil";
    place.target = &node("Spot", &stand, {0, 0.66f, 0});
    // Only the next thing to use is marked: the stand once the can is in the hand.
    place.objectIndic = &marker(step, "StandMarker", &stand, {0, 0, 0}, "stand");
    place.objectIndic->set_active(false);
    picker.nextNav = place.objectIndic;

    // The oil change proper: the can on the stand, used, pours the oil in.
    eng::GameObject& tap = node("OilTap", &stand, {0, 0.8f, 0});
    tap.layer = layers::Interactable;
    tap.add_component<eng::BoxCollider>(glm::vec3{0.45f, 0.45f, 0.45f});
    auto& pour = tap.add_component<game::OilPour>();
    pour.displayName = "Pour the oil";
    pour.can = &carried;
    pour.marker = &marker(step, "PourMarker", &tap, {0, 0, 0}, "pour");
    pour.marker->set_active(false);
    auto& gurgle = tap.add_component<eng::audio::AudioSource>();
    gurgle.clip = sound_shapes::fuel_flow();
    gurgle.play_on_awake = false;
    pour.sound = &gurgle;
    if (hud_layer) { // in the lower third: the can being poured stays in view
        auto& label = ui::label("OilPourProgress", *hud_layer, "Pouring oil 0 %",
                                {ui::kBottom, {0.f, 300.f}, {620.f, 60.f}}, 36.f);
        label.game_object().set_active(false);
        pour.progress = &label;
    }
    tap.set_active(false);
    place.nextStep = &tap;
    return step;
}

} // namespace

void build_level_8(eng::GameObject& level, GameplaySceneRefs& refs) {
    auto& scenario = level.add_component<game::OilChange>();
    eng::Ref<game::OilChange> self = &scenario;
    game::UIBinding* ui = refs.userInterface;
    const DeliveryParts& parts = refs.delivery;
    scenario.fuelTanker = true;
    scenario.totalMission = 3;
    scenario.objectives = {
        "Take the can of engine oil from the office desk to the oil stand at pump 1, then use the can on "
        "the stand to pour the oil in.",
        "Now refuel the car at pump 1: pick up the nozzle, use it on the fuel cap and hold FILL (Space).",
        "Well done! Two customers will come to the shop in a moment: serve them at the counter."};
    scenario.ok = refs.objective_ok;
    scenario.Refuse = refs.missing_product_refuse;
    scenario.Get_Product = refs.missing_product_get;
    for (eng::ui::Button* deal : parts.dealButtons)
        scenario.disAblebuttons.emplace_back(deal);

    // Step 0: the office computer and the oil button in the market's goods tab.
    eng::GameObject* pc = parts.pc;
    scenario.objects.emplace_back(pc);
    if (pc) scenario.pccollider = pc->get_component<eng::BoxCollider>();
    // The first pointer is the computer's own marker: a second one on it would
    // only cover the first.
    scenario.MarketHand = &node("MarketHand", &level, {0, 0, 0});
    scenario.MarketHand->set_active(false);
    eng::GameObject* oil_button_obj = nullptr;
    if (ui && ui->marketGO && refs.market_pages) {
        if (eng::GameObject* goods = refs.market_pages->find("menu0")) {
            auto& oil = ui::button("EngineOilButton", *goods, "Engine oil  " + std::to_string(kOilPrice),
                                   {ui::kCenter, {0.f, -280.f}, {420.f, 140.f}});
            eng::Ref<eng::GameObject> oil_obj = &oil.game_object();
            oil.on_click.add_authored([self, ui, oil_obj] {
                if (game::GameManager* gm = game::GameManager::instance.get()) gm->RemoveCash(kOilPrice);
                if (ui) ui->CloseMarket();
                // The computer's part is done: its marker goes.
                if (self && self->MarketHand) self->MarketHand->set_active(false);
                if (oil_obj) oil_obj->set_active(false);
                if (self) self->UpdateData();
            });
            auto& pulse = oil.game_object().add_component<eng::tween::TweenAnimation>();
            pulse.type = eng::tween::TweenAnimation::Type::Scale;
            pulse.end_value = {1.12f, 1.12f, 1.f};
            pulse.duration = 0.5f;
            pulse.loops = -1;
            pulse.loop_type = eng::tween::LoopType::Yoyo;
            pulse.autoplay = false;
            pulse.unscaled = true;
            scenario.anims = {&oil};
            scenario.Btn_OilHand = &oil;
            oil_button_obj = &oil.game_object();
            oil_button_obj->set_active(false);
            // A bright frame around the button to press (behind it, wider than its pulse).
            auto& frame =
                ui::panel("OilHand", *goods, {ui::kCenter, {0.f, -280.f}, {500.f, 190.f}}, kPointer);
            frame.game_object().set_sibling_index(oil.game_object().sibling_index());
            frame.game_object().set_active(false);
            scenario.OilHand = &frame.game_object();
        }
        if (eng::GameObject* tab = ui->marketGO->find("Tab0")) {
            scenario.Btn_ShopHand = tab->get_component<eng::ui::Button>();
            // The same frame around the Goods tab, the tab this task needs.
            auto& frame = ui::panel("ShopHand", *ui->marketGO, {ui::kTopLeft, {200.f, -70.f}, {330.f, 120.f}},
                                    kPointer);
            frame.game_object().set_sibling_index(tab->sibling_index());
            frame.game_object().set_active(false);
            scenario.ShopHand = &frame.game_object();
        }
    }

    // Step 1: the oil can and the stand.
    eng::GameObject& step1 = oil_step(level, ui ? ui->gameplay.get() : nullptr);
    step1.set_active(false);
    scenario.objects.emplace_back(&step1);

    // Step 2: the car that comes to pump 1, and the pump's nozzle.
    eng::GameObject& step2 = node("RefuelStep", &level, {0, 0, 0});
    if (!refs.station.spawners.empty()) {
        auto& car = step2.add_component<SpawnCarOnEnable>();
        car.spawner = refs.station.spawners[0];
        car.demand = kCarDemand;
    }
    // The station's refuel guidance marks the nozzle, then the car's fuel cap.
    step2.set_active(false);
    scenario.objects.emplace_back(&step2);

    // Step 3: the shop; the customers come 20 seconds after it opens.
    eng::GameObject& step3 = node("ShopStep", &level, {0, 0, 0});
    // Leads to the shop until the customers come; the shop's own markers take over.
    scenario.shopMarker = &marker(step3, "ShopMarker", nullptr, shop_layout::kScale, "shop");
    step3.set_active(false);
    scenario.objects.emplace_back(&step3);
    auto& spawner = build_customer_spawner(level, "CustomerSpawner", shop_layout::kCustomerStart, kCustomers);
    spawner.game_object().add_component<ReleaseOnEnable>();
    spawner.game_object().set_active(false);
    scenario.CustomerSpawner = &spawner.game_object();
    eng::GameObject& bar =
        node("MissingProduct_Chocolate", &level, shop_layout::kScale + glm::vec3(-0.8f, 0.02f, 0));
    mesh(bar, eng::Shape::Box, {0.22f, 0.04f, 0.1f}, {0.4f, 0.22f, 0.1f, 1.f});
    bar.set_active(false);
    scenario.MissingProduct_Chocolate = &bar;

    // Trails: start -> computer, office -> oil stand, oil stand -> shop.
    const glm::vec3 doorway = dl::kOffice - glm::vec3(0, 0, dl::kOfficeSize.y / 2.f);
    const glm::vec3 at_pc{30.f, 0.f, 12.1f};
    eng::GameObject& t0 =
        footprint_trail("FootPrints0", level, {kStart, doorway - glm::vec3(0, 0, 1.f), doorway, at_pc});
    eng::GameObject& t1 = footprint_trail(
        "FootPrints1", level, {doorway, doorway - glm::vec3(0, 0, 2.f), kOilStand + glm::vec3(1.f, 0, 0.8f)});
    eng::GameObject& t3 = footprint_trail(
        "FootPrints3", level, {kOilStand + glm::vec3(0, 0, 1.f), {-2.f, 0.f, 8.f}, shop_layout::kDoor});
    t1.set_active(false);
    t3.set_active(false);
    scenario.footPrints = {&t0, &t1, nullptr, &t3};

    // The opening: a flight from the road to the player, then the first
    // objective; OK hands over the controls.
    Flight flight;
    flight.on_start = [] { game::scenario::set_controls(false); };
    flight.moves = {{0.f, {-10.f, 14.f, -34.f}, {10.f, 0, 5.f}, 0.f},
                    {0.2f, {22.f, 7.f, -6.f}, dl::kOffice, 2.4f},
                    {2.8f, {kStart.x, 1.7f, kStart.z}, dl::kOffice + glm::vec3(0, 1, 0), 1.2f}};
    // The flight's end also tops up a storage run too low for the level's car
    // (the level sells no fuel deals).
    flight.on_end = [oil = eng::Ref<game::OilChange>(&scenario)] {
        if (oil) oil->Add_More_Fuel();
        game::scenario::show_objective("Buy a can of engine oil: use the office computer, open the Goods tab "
                                       "and press Engine oil.");
    };
    flight.end_at = 4.1f;
    flight.length = 4.2f;
    eng::GameObject& opening = opening_flight(level, std::move(flight)).game_object();
    auto& setup = level.add_component<LevelStartSetup>();
    setup.objects = {&opening};
    setup.playerStart = &player_start(level, kStart, at_pc);
    if (oil_button_obj) setup.objects.emplace_back(oil_button_obj);
    setup.missingText =
        "The customer wants chocolate, but there is none on the shop's shelves. Refuse (it costs 20), or "
        "watch an advertisement: a bar is brought, handed over and paid for at once.";
}

} // namespace content
