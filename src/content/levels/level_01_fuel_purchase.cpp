// Level 1 (Level_12): the station has run low. An opening flight ends on the
// office; the computer's market sells a deal without taking cash; the trail
// leads to the road, where walking in pays and sends the tanker; the tanker
// parks at the storage and the filling panel counts the fill; a short view of
// the fill button opens the third stage, and pressing the button pours the
// fuel in and completes the level.
#include "content/levels/level_builders.h"
#include "content/levels/market_level.h"
#include "content/office/office.h"
#include "content/station/shapes.h"
#include "content/tanker/delivery_layout.h"
#include "content/tanker/delivery_scenes.h"
#include "content/tanker/tanker_content.h"
#include "content/tanker/trails.h"
#include "engine/graphics/camera.h"
#include "game/equipment/filler.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/tanker.h"
#include "game/hud/fuel_store.h"
#include "game/levels/cut_scene.h"
#include "game/levels/level_12.h"

namespace content {
namespace {

using namespace shapes;
namespace dl = delivery_layout;

constexpr glm::vec3 kStart{18.f, 0.f, 0.f};
constexpr glm::vec3 kAtComputer{30.f, 0.f, 12.1f};

eng::GameObject& cut_scene(std::string name, eng::GameObject& level, game::CutScene** out) {
    eng::GameObject& root = node(std::move(name), &level, {0, 0, 0});
    eng::GameObject& cam = node("Camera", &root, {0, 0, 0});
    cam.add_component<eng::Camera>().depth = 20.f;
    auto& scene = root.add_component<game::CutScene>();
    scene.camera = &cam;
    *out = &scene;
    return root;
}

} // namespace

void build_level_1(eng::GameObject& level, GameplaySceneRefs& refs) {
    DeliveryParts parts = delivery_parts(refs);
    auto& scenario = level.add_component<game::Level_12>();
    eng::Ref<game::Level_12> self = &scenario;
    scenario.Primary_objective_Level =
        "The storage is running low. Go to the office computer and buy a fuel deal in the market.";
    scenario.Secondary_objective_Level = "Follow the footprints to the road and meet the tanker driver.";
    scenario.Third_objective_Level = "The tanker has filled its hose. Press the fill button by the storage.";
    scenario.Fourth_objective_Level = "Well done! The storage is full again.";
    scenario.DeliveryBoy_IsOnLeave = true;
    scenario.Push_Button = parts.pushButton;
    auto& filler = wire_market_level(scenario, level, parts, refs, kStart, kAtComputer, 0.06f);

    // Trails: to the computer, to the road (ending in the walk-in trigger),
    // and to the fill button.
    const glm::vec3 doorway = dl::kOffice - glm::vec3(0, 0, dl::kOfficeSize.y / 2.f);
    eng::GameObject& to_pc = footprint_trail("Primary_footPrinters", level,
                                             {kStart, doorway - glm::vec3(0, 0, 1.f), doorway, kAtComputer});
    to_pc.set_active(false);
    scenario.Primary_footPrinters = &to_pc;
    eng::GameObject& to_road = footprint_trail("Secondary_footPrinters", level,
                                               {doorway + glm::vec3(0, 0, 0.6f),
                                                doorway - glm::vec3(0, 0, 1.5f),
                                                {34.8f, 0, -5.f},
                                                {34.8f, 0, -14.5f},
                                                dl::kWalkIn});
    walk_in_trigger(to_road, dl::kWalkIn);
    to_road.set_active(false);
    scenario.Secondary_footPrinters = &to_road;
    eng::GameObject& to_button =
        footprint_trail("ThirdFootprints", level,
                        {dl::kWalkIn, {34.9f, 0, -9.f}, dl::kFillButton + glm::vec3(-0.8f, 0, -0.4f)});
    to_button.set_active(false);
    scenario.ThirdFootprints = &to_button;

    // The opening: over the road to the office; then the first objective.
    game::CutScene* opening = nullptr;
    cut_scene("StartCutscene", level, &opening);
    const glm::vec3 a{0.f, 16.f, -40.f}, b{22.f, 6.f, -6.f}, c{kStart.x, 1.7f, kStart.z};
    opening->call(0.f, [self] {
        if (self) self->DeactiveControl(false);
    });
    opening->move_camera(0.f, a, look_euler(a, {10, 0, 0}), 0.f);
    opening->move_camera(0.2f, b, look_euler(b, dl::kOffice), 2.4f);
    opening->move_camera(2.8f, c, look_euler(c, kAtComputer + glm::vec3(0, 1, 0)), 1.2f);
    opening->call(4.f, [self] {
        if (self) self->enablePrimary_Objective();
    });
    opening->length = 4.2f;

    // The third stage opens once the counted fill has run: a look at the
    // fill button, the objective, and the trail to it.
    game::CutScene* third = nullptr;
    eng::GameObject& third_obj = cut_scene("ThirdCutscene", level, &third);
    const glm::vec3 d{33.5f, 3.5f, -10.5f}, e{34.f, 2.2f, -8.5f};
    const glm::vec3 button = dl::kFillButton + glm::vec3(0, 1.1f, 0);
    third->call(0.f, [self] {
        if (self) self->TimeControOff(false); // the objective's OK brings them back
    });
    third->move_camera(0.f, d, look_euler(d, button), 0.f);
    third->move_camera(0.2f, e, look_euler(e, button), 1.8f);
    eng::Ref<eng::GameObject> trail = &to_button;
    third->call(2.2f, [self] {
        if (self) self->enableThird_Objective();
    });
    third->switch_object(2.2f, trail, true);
    third->length = 2.4f;
    third_obj.set_active(false);

    // The delivery camera follows the tanker in; the level then waits for the count.
    eng::Ref<eng::GameObject> third_ref = &third_obj;
    eng::Ref<game::Filler> filler_ref = &filler;
    scenario.mainCameraRefueling = &tanker_camera(level, parts.truck, [self, filler_ref, third_ref] {
        if (self)
            self->start_routine(after_counted_fill(filler_ref, [third_ref] {
                if (third_ref) third_ref->set_active(true);
            }));
    });

    // The lanes exist once every part of the scene is built.
    refs.after_levels.push_back([self, filler_ref](GameplaySceneRefs&) {
        game::GasStation* gas = delivery_station();
        if (self) self->gas = gas;
        if (filler_ref) filler_ref->gasStation = gas;
    });
}

} // namespace content
