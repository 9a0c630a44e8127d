// Levels 4, 9, 10 and 12 in the gameplay scene: their stages, the edge cases
// of their scenarios, and for each an order of play a first-time player
// might take that must still lead to the end.
#include <set>
#include <utility>

#include "content/sidejobs/hints.h"
#include "content/sidejobs/power_box.h"
#include "content/sidejobs/sidejob_kit.h"
#include "content/sidejobs/wash_bay.h"
#include "core_test_support.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/markers.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sky.h"
#include "engine/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/event_system.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/actors/pasenger_spawner.h"
#include "game/actors/robber.h"
#include "game/core/save_manager.h"
#include "game/equipment/dirty_car.h"
#include "game/equipment/electric_station.h"
#include "game/equipment/fps_washer.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/gun.h"
#include "game/equipment/light_flicker.h"
#include "game/equipment/light_restorer.h"
#include "game/equipment/paint_botel.h"
#include "game/equipment/trash.h"
#include "game/equipment/weight_machine.h"
#include "game/gameplay/dialogue_handler.h"
#include "game/gameplay/level_rules.h"
#include "game/levels/cut_scene.h"
#include "game/levels/level_04_car_wash.h"
#include "game/levels/level_09_litter.h"
#include "game/levels/level_10_power_cut.h"
#include "game/levels/level_11_night_shift.h"
#include "game/levels/level_12_robbers.h"
#include "game/player/first_person_controller.h"
#include "game/player/player.h"
#include "platform/ads.h"

namespace sidejobs_test {
namespace {

// Plays levels 4, 9, 10, 11 and 12 in the gameplay scene, often in an order a guided player would
// not choose, and checks that each scenario still reaches its end. Tests start a level, skip its
// cut-scene or let time run, confirm objectives through ok(), and act through the same components
// the player's tools use. Results are read from the scenario's counters, the active state of its
// objects and the HUD's completed flag. The derived fixtures add the moves their level needs, such
// as restoring a power box, firing the gun or getting through the conversation.
class SideJobLevel : public game_test::GameplayScene {
  protected:
    template <class T> T& scenario(int n) { return *find("Level" + std::to_string(n))->get_component<T>(); }
    // The hand-held tools are reached through the player object, not through the level that uses
    // them.
    content::SideJobKit& kit() { return *gm().player->get_component<content::SideJobKit>(); }
    void ok() {
        // A failed ASSERT in a helper leaves only the helper. The test goes on from the call, so a
        // later failure may be a consequence of this one.
        ASSERT_EQ(eng::ui::click(*hud().objectivesPopUp->find("OK")->get_component<eng::ui::Button>()), "");
    }
    bool popup() { return hud().objectivesPopUp->active_self(); }
    std::string objective() {
        return hud().objectivesPopUp->get_component_in_children<eng::ui::Text>(true)->text;
    }
    void skip(eng::GameObject* cut) {
        // Accepts a null object and an object without a cut-scene. Either way the short run
        // follows, giving the level time to react.
        if (auto* cs = cut ? cut->get_component<game::CutScene>() : nullptr) cs->Skip();
        run(0.05);
    }
};

// ---- level 4

TEST_F(SideJobLevel, CarWashOneOkPressSetsUpOneStageWhateverItsListeners) {
    start_level(4);
    auto& wash = scenario<game::CarWash>(4);
    skip(wash.totalCutscenes[0].get());
    ASSERT_TRUE(popup());
    EXPECT_EQ(wash.missionCount, 1);
    ok(); // two listeners so far: the first frame's and the first report's
    // If both listeners set up a stage, one press would take the count to 2 and skip the first
    // trail.
    EXPECT_EQ(wash.footCount, 1);
    EXPECT_TRUE(wash.paint->active_self() && wash.CarWashed->active_self());
    EXPECT_TRUE(wash.footPrints[0]->active_self() && !wash.footPrints[1]->active_self());

    // Taking the paint puts the bottle in the player's hand and leads to the next objective, which
    // the following press confirms.
    wash.paint->get_component<game::paintBotel>()->Interact();
    EXPECT_TRUE(kit().bottleInHand->active_self());
    ok(); // three listeners now
    EXPECT_EQ(wash.footCount, 2);
    EXPECT_FALSE(wash.paint->active_self());
    EXPECT_TRUE(wash.carWashButton->active_self() && kit().washer->enabled());
    EXPECT_TRUE(wash.footPrints[1]->active_self() && !wash.footPrints[0]->active_self());

    // A stage past the third only moves the trail.
    wash.check = false;
    // The counter is placed past the third stage by hand. The press still takes it from 3 to 4,
    // but the wash button has to stay as the second stage left it.
    wash.footCount = 3;
    hud().objectivesPopUp->set_active(true);
    ok();
    EXPECT_EQ(wash.footCount, 4);
    EXPECT_TRUE(wash.carWashButton->active_self());
}

TEST_F(SideJobLevel, CarWashTheSprayKeyDoesNothingBeforeTheWashingStage) {
    start_level(4);
    auto& wash = scenario<game::CarWash>(4);
    skip(wash.totalCutscenes[0].get());
    ok();
    wash.paint->get_component<game::paintBotel>()->Interact();
    // The desktop key held before the washing objective is confirmed.
    eng::input::set_key("X", true);
    // Two seconds with the key held must add no washing progress, because the washer is enabled
    // only by confirming the objective.
    run(2.0);
    EXPECT_EQ(kit().washer->percentage(), 0);
    EXPECT_EQ(wash.countCutscene, 1);
    ok();
    eng::input::set_key("X", false);
    EXPECT_TRUE(kit().washer->enabled());
}

TEST_F(SideJobLevel, CarWashAFinishedWashAfterEveryCutSceneChangesNothing) {
    start_level(4);
    auto& wash = scenario<game::CarWash>(4);
    wash.UiAnims(); // the clean-car cut-scene
    EXPECT_EQ(wash.countCutscene, 2);
    // The mission count is remembered because the repeated calls below could advance it even while
    // the cut-scene counter stays at 2.
    const int missions = wash.missionCount;
    wash.UiAnims();
    wash.UpdateCutScene();
    EXPECT_EQ(wash.countCutscene, 2);
    EXPECT_EQ(wash.missionCount, missions);
}

// Every brown patch on the car is a spot the bar counts: the car carries as
// many spots as the wash needs (3 % a spot, clean at 100 %), each with its own
// cell of the mask, so no patch is left in sight once the bar is full.
TEST_F(SideJobLevel, CarWashEveryPatchOnTheCarIsASpotTheBarCounts) {
    start_level(4);
    auto& wash = scenario<game::CarWash>(4);
    eng::GameObject* dirt = wash.CarWashed->find("Dirt");
    ASSERT_NE(dirt, nullptr);
    auto* car = wash.CarWashed->get_component<game::DirtyCar>();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->dirtMaskTextureBase, nullptr);
    const auto& mask = *car->dirtMaskTextureBase;
    std::set<std::pair<int, int>> cells;
    int spots = 0;
    for (const auto& spot : dirt->children()) {
        ASSERT_EQ(spot->tag, "RemoveDirt") << spot->name << " is drawn as dirt but the wash never counts it";
        const auto* cell = spot->get_component<game::DirtSpot>();
        ASSERT_NE(cell, nullptr) << spot->name;
        EXPECT_TRUE(cell->cell.x >= 0 && cell->cell.x < mask.width() && cell->cell.y >= 0 &&
                    cell->cell.y < mask.height())
            << spot->name;
        EXPECT_TRUE(cells.insert({cell->cell.x, cell->cell.y}).second) << spot->name << " shares a mask cell";
        ++spots;
    }
    EXPECT_EQ(spots, car->spots_left());
    EXPECT_EQ(3 * (spots - 1), 99) << "one spot short of clean must read 99 %, the last one 100 %";
}

// The washing stage of level 4, with the player standing at `stand` (on the
// ground) looking at `point`, as the mouse would turn the view.
class CarWashSpray : public SideJobLevel {
  protected:
    void washing_stage() {
        start_level(4);
        wash = &scenario<game::CarWash>(4);
        skip(wash->totalCutscenes[0].get());
        ok();
        wash->paint->get_component<game::paintBotel>()->Interact();
        ok();
        ASSERT_TRUE(kit().washer->enabled());
    }
    void stand_looking_at(glm::vec3 stand, glm::vec3 point) {
        game::Player& p = *gm().player;
        p.transform().set_position(stand);
        eng::GameObject* pivot = p.game_object().find("CameraRoot");
        ASSERT_TRUE(pivot && p.controller);
        const glm::vec3 d = glm::normalize(point - (stand + pivot->transform.local_position));
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        const float pitch = glm::degrees(std::asin(std::clamp(d.y, -1.f, 1.f)));
        p.controller->rotX = yaw;
        p.controller->rotY = pitch;
        p.transform().set_rotation(eng::euler_to_quat({0.f, yaw, 0.f}));
        pivot->transform.local_rotation = eng::euler_to_quat({-pitch, 0.f, 0.f});
    }
    eng::GameObject& spot(const std::string& name) { return *wash->CarWashed->find("Dirt/" + name); }
    int spots_left() { return wash->CarWashed->get_component<game::DirtyCar>()->spots_left(); }
    game::CarWash* wash = nullptr;
};

// With the aiming dot on a patch the spray washes that patch, wherever round
// the car the player stands, and the jet runs from the bottle's nozzle to it
// (not straight ahead of the bottle, below and right of the dot).
TEST_F(CarWashSpray, TheDotOnAPatchWashesThatPatchFromAllRoundTheCar) {
    washing_stage();
    const glm::vec3 bay = wash->CarWashed->transform.position();
    const struct {
        const char* spot;
        glm::vec2 stand; // across the ground from the bay's middle
    } cases[] = {
        {"DirtSpot1", {-2.4f, -2.6f}}, // south flank, low, from the south-west
        {"DirtSpot9", {2.6f, -2.4f}},  // south flank, high, from the south-east
        {"DirtSpot15", {0.f, 2.5f}},   // north flank, low, from straight north
        {"DirtSpot24", {-1.f, 2.4f}},  // north flank, high, its east end from the west
        {"DirtSpot27", {3.4f, 1.6f}},  // bonnet, from beyond the east end
        {"DirtSpot30", {-2.f, -2.2f}}, // boot, from the south-west
        {"DirtSpot33", {3.6f, -0.6f}}, // east end
        {"DirtSpot34", {-3.2f, 0.4f}}, // west end, from in front of the wall
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spot);
        eng::GameObject& target = spot(c.spot);
        ASSERT_TRUE(target.active_self());
        const glm::vec3 at = target.transform.position();
        stand_looking_at(bay + glm::vec3(c.stand.x, 0.f, c.stand.y), at);
        const int before = spots_left();
        eng::input::set_key("X", true);
        run(0.5); // the jet shows; the spray starts 1.2 s after the press
        // The jet: from the nozzle to the patch under the dot.
        const game::SprayAim aim = kit().washer->aim();
        EXPECT_EQ(aim.hit, &target) << "the jet ends on " << (aim.hit ? aim.hit->path() : "nothing");
        eng::GameObject* jet = kit().washer->fpsWaterWash.get();
        ASSERT_TRUE(jet && jet->active_in_hierarchy());
        // A drop of middling speed, falling on its way, lands on the patch.
        auto* drops = jet->get_component<eng::ParticleSystem>();
        ASSERT_NE(drops, nullptr);
        const glm::vec3 nozzle = jet->transform.position();
        const float t = glm::length(at - nozzle) / drops->speed;
        const glm::vec3 lands = nozzle + jet->transform.forward() * drops->speed * t +
                                glm::vec3(0.f, 0.5f * drops->gravity * t * t, 0.f);
        EXPECT_LT(glm::distance(lands, at), 0.12f) << "the jet lands " << glm::distance(lands, at) << " off";
        run(1.0);
        eng::input::set_key("X", false);
        run(0.05);
        EXPECT_FALSE(target.active_self()) << "the patch under the dot is still dirty";
        EXPECT_EQ(spots_left(), before - 1) << "another patch was washed instead or as well";
    }
}

// The bay's end wall takes the jet: from outside the bay nothing on the car
// is washed, and the jet ends on the wall.
TEST_F(CarWashSpray, FromBehindTheBaysWallTheSprayWashesNothing) {
    washing_stage();
    const glm::vec3 bay = wash->CarWashed->transform.position();
    eng::GameObject* wall = find("Levels/Level4/WashBay/WashWallWest");
    ASSERT_NE(wall, nullptr);
    for (const char* name : {"DirtSpot34", "DirtSpot29", "DirtSpot13"}) {
        SCOPED_TRACE(name);
        stand_looking_at(bay + glm::vec3(-4.8f, 0.f, -0.5f), spot(name).transform.position());
        const int before = spots_left();
        eng::input::set_key("X", true);
        run(0.5);
        EXPECT_EQ(kit().washer->aim().hit, wall);
        run(1.2);
        eng::input::set_key("X", false);
        run(0.05);
        EXPECT_EQ(spots_left(), before);
    }
}

// From half way the dirt markers lead to the patches left: each stands
// above or beside its patch, never under it (where it reads as marking the
// car below), however they crowd, from near and far round the car.
TEST_F(CarWashSpray, TheDirtMarkersStandAboveOrBesideTheirPatches) {
    washing_stage();
    // Half the patches washed, every other one, so some are left on each side.
    int n = 0;
    for (const auto& s : wash->CarWashed->find("Dirt")->children())
        if (n++ % 2 == 0) s->set_active(false);
    const glm::vec3 bay = wash->CarWashed->transform.position();
    constexpr glm::vec2 kScreen{1280.f, 720.f};
    constexpr float kRadius = 15.f;
    int seen = 0;
    for (float far : {2.4f, 3.5f, 5.f})
        for (glm::vec2 side : {glm::vec2(0, -1), glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(0.7f, -0.7f)}) {
            const glm::vec3 stand = bay + glm::vec3(side.x * (far + 1.2f), 0.f, side.y * far);
            stand_looking_at(stand, bay + glm::vec3(0.f, 0.9f, 0.f));
            run(0.05);
            std::vector<eng::MarkerView> views;
            for (eng::MarkerView& v : eng::live_markers())
                if (v.icon == "dirt") views.push_back(v);
            eng::arrange_markers(views, kScreen, kRadius, {});
            for (const eng::MarkerView& v : views) {
                if (v.hidden || !v.on_screen) continue;
                ++seen;
                const float point_y = (1.f - v.viewport.y) * kScreen.y;
                EXPECT_LT(v.disc.y, point_y + kRadius)
                    << "a dirt marker under its patch, seen from (" << stand.x << ", " << stand.z << ")";
            }
        }
    EXPECT_GT(seen, 12) << "too few dirt markers in view to tell";
}

// Every patch reads as mud, not a panel: a few dark, grainy splashes of
// uneven size, lying within the spot's own box (where the spray finds it).
TEST_F(SideJobLevel, CarWashEveryPatchIsDarkGrainyMudWithinItsSpot) {
    start_level(4);
    auto& wash = scenario<game::CarWash>(4);
    for (const auto& spot : wash.CarWashed->find("Dirt")->children()) {
        SCOPED_TRACE(spot->name);
        const auto* box = spot->get_component<eng::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const auto splashes = spot->get_components_in_children<eng::MeshRenderer>(true);
        ASSERT_GE(splashes.size(), 3u);
        std::set<float> sizes;
        for (eng::MeshRenderer* m : splashes) {
            EXPECT_TRUE(m->grain);
            const glm::vec4 c = m->drawn_colour();
            EXPECT_LT(0.3f * c.r + 0.59f * c.g + 0.11f * c.b, 0.25f) << "too light for mud";
            sizes.insert(m->size.x * m->size.z);
            const glm::mat4 shape = m->game_object().transform.world_matrix() * m->shape_matrix();
            for (float cx : {-0.5f, 0.5f})
                for (float cz : {-0.5f, 0.5f}) {
                    const glm::vec3 corner = glm::vec3(shape * glm::vec4(cx * 0.7f, 0.f, cz * 0.7f, 1.f));
                    const glm::vec3 local = spot->transform.inverse_transform_point(corner) - box->center;
                    EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(local), box->size * 0.5f + 0.01f)))
                        << "a splash reaches out of its spot";
                }
        }
        EXPECT_EQ(sizes.size(), splashes.size()) << "splashes all of one size";
    }
}

// ---- level 9

TEST_F(SideJobLevel, LitterEveryPieceOnceAtItsSpotAndAllPickedBeforeTheObjectiveIsConfirmed) {
    start_level(9);
    auto& clean = scenario<game::TrashCleaningLevel>(9);
    auto& clones = *game::TrashClones::Instance;
    ASSERT_EQ(clones.Clones.size(), clean.Trash_Wastes->wastes.size());
    EXPECT_TRUE(popup());
    EXPECT_TRUE(hud().controls->active_self()) << "the controls stay on";
    for (size_t i = 0; i < clones.Clones.size(); ++i) {
        eng::GameObject* piece = clones.Clones[i].get();
        ASSERT_TRUE(piece);
        // Temp has to hold the index of the piece's spot, which is also its index in Clones.
        EXPECT_EQ(piece->get_component<game::Wastes>()->Temp, static_cast<int>(i));
        // Clone i is compared with spawn point i, so a swapped pair fails even if all spots are
        // filled.
        const glm::vec3 at = piece->transform.position(), spot = clean.SpawnPoints[i]->transform.position();
        EXPECT_NEAR(glm::distance(at, spot), 0.f, 1e-4f);
    }
    // Picked up in reverse, with the objective still open.
    for (size_t i = clones.Clones.size(); i-- > 0;) {
        // The loop tests i before lowering it, so the body sees size - 1 down to 0 and the
        // unsigned index is never used after wrapping. Completion is expected at index 0 alone,
        // the last piece picked up.
        clones.Clones[i]->get_component<game::Wastes>()->Interact();
        run(0.05);
        EXPECT_EQ(hud().completed, i == 0) << i;
    }
}

TEST_F(SideJobLevel, LitterAnEmptyListPlacesNothingAndAnyReportCompletes) {
    content::register_scenes(w());
    // Starting through content leaves the level's list open to replacement before this test lets
    // any time run. The pieces are placed from the list during the run that follows.
    content::start(w(), 9);
    scenario<game::TrashCleaningLevel>(9).Trash_Wastes = std::make_shared<game::Trash>();
    run(0.3);
    EXPECT_TRUE(game::TrashClones::Instance->Clones.empty());
    EXPECT_TRUE(w().find_objects_of_type<game::Wastes>().empty());
    EXPECT_FALSE(hud().completed);
    // With nothing to pick up, no piece can report, so the report is made by hand.
    scenario<game::TrashCleaningLevel>(9).UpdateData();
    EXPECT_TRUE(hud().completed);
}

// ---- level 10

class PowerCut : public SideJobLevel {
  protected:
    game::LightGone& level() { return scenario<game::LightGone>(10); }
    game::LightFlickers& lights() { return *level().lightFlickers; }
    int lit() {
        int n = 0;
        // The null test binds before the conditional, so empty entries count as unlit and are not
        // dereferenced.
        for (auto& l : lights().allLights)
            n += l && l->lit() ? 1 : 0;
        return n;
    }
    // Fills the restorer on the box of step i as the player would.
    void restore(size_t i) {
        // The station shares an object with the collider entry of step i, so that entry must not
        // be null when this helper is called.
        game::ElectricStation* box =
            level().lightLevelData[i]->game_object().get_component<game::ElectricStation>();
        box->Interact();
        ASSERT_TRUE(kit().restorer->enabled());
        // Look straight at the box.
        eng::GameObject& eye = *gm().player->game_object().find("CameraRoot/MainCamera");
        // Stands the player 2 units from the box on the negative X side. The camera's yaw of 90
        // degrees then faces it along positive X, and the drop of 1.65 brings the eye to about the
        // height of the box, so no pitch is needed.
        gm().player->transform().set_position(box->transform().position() + glm::vec3(-2.f, -1.65f, 0.f));
        eye.transform.set_euler_angles({0.f, 90.f, 0.f});
        eng::input::set_key("N", true);
        // Stops as soon as the restorer is full. The limit of 600 steps turns a restorer that
        // never fills into a failure instead of an endless loop.
        for (int f = 0; f < 600 && !kit().restorer->filled; ++f)
            w().step(w().fixed_step);
        eng::input::set_key("N", false);
        ASSERT_TRUE(kit().restorer->filled);
        // Gives the level time to act on the full restorer before the caller looks at its counters
        // and lights.
        run(0.8);
    }
};

TEST_F(PowerCut, NightFlickerBlackoutThenTheFirstBox) {
    start_level(10);
    EXPECT_TRUE(w().service<eng::Sky>().is_night());
    EXPECT_FALSE(level().mainLight->enabled());
    EXPECT_EQ(lit(), 5);
    // The stages are sampled at 3.0, 6.0 and 8.1 s: flickering has begun, then all five lights are
    // out, and the objective appears about two seconds after that. Tests that only need the
    // objective run 8.2 s in one go.
    run(3.0);
    EXPECT_TRUE(lights().startFlickring);
    run(3.0);
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(popup());
    run(2.1);
    EXPECT_TRUE(popup());
    EXPECT_TRUE(level().objects[0]->active_self() && level().lightLevelData[0]->enabled());
    EXPECT_FALSE(level().objects[1]->active_self() || level().lightLevelData[1]->enabled());
}

// The level lights its lamps at a random strength of its own, which the night
// falling with the level does not overwrite.
TEST_F(PowerCut, TheLampsKeepTheLevelsRandomStrengthAtNightfall) {
    start_level(10);
    run(0.5);
    ASSERT_EQ(lit(), 5);
    for (auto& l : lights().allLights) {
        ASSERT_TRUE(l);
        EXPECT_GE(l->intensity, 0.6f) << l->game_object().name;
        EXPECT_LE(l->intensity, 1.f) << l->game_object().name;
    }
}

TEST_F(PowerCut, WithoutDelaysTheLightsGoAtOnceAndTheObjectiveFollowsTwoSecondsLater) {
    content::register_scenes(w());
    content::start(w(), 10);
    // Both delays have to be zeroed before the level's first frames run. The pop-up is then still
    // absent at 2.05 s and present at 2.35 s, which brackets the two seconds.
    level().timeToFlicker = 0.f;
    level().deactiveLight = 0.f;
    run(0.25);
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(popup());
    run(1.8);
    EXPECT_FALSE(popup());
    run(0.3);
    EXPECT_TRUE(popup());
}

TEST_F(PowerCut, BothBoxesRestoredWithoutConfirmingTheSecondObjective) {
    start_level(10);
    run(8.2);
    ok();
    restore(0);
    EXPECT_EQ(level().missionCOunt, 1);
    EXPECT_TRUE(popup());
    EXPECT_EQ(lit(), 2) << "the canopy circuit is back";
    EXPECT_TRUE(hud().interactButton->active_self()) << "the next box can be used";
    EXPECT_FALSE(level().objects[0]->active_self());
    // The pop-up is left open; the player goes on to the second box.
    restore(1);
    EXPECT_TRUE(hud().completed);
    EXPECT_EQ(lit(), 5);
}

TEST_F(PowerCut, MissingEntriesAreSkippedAndNoMissionsCompletesAtTheFirstRestoration) {
    start_level(10);
    // Step 1 loses its collider entry here and its text on the next line. Opening that step must
    // cope with both gaps and still show its object.
    level().lightLevelData[1] = nullptr;
    level().objective = {"first"};
    run(8.2);
    ok();
    restore(0);
    EXPECT_TRUE(level().objects[1]->active_self()) << "its object opens without its collider entry";
    EXPECT_FALSE(popup()) << "no objective text for step 1";
    // The count is already 1, so a total of 1 makes the next report complete the level without
    // raising it.
    level().totalMission = 1;
    level().UpdateData();
    EXPECT_TRUE(hud().completed);
    EXPECT_EQ(level().missionCOunt, 1);
    level().missionCOunt = 5; // past the end of objects: nothing opens or closes
    hud().completed = false;
    // A total of 9 keeps the report below from completing: the count goes from 5 to 6, an index
    // with no object behind it, and the objects already open stay as they are.
    level().totalMission = 9;
    level().UpdateData();
    EXPECT_EQ(level().missionCOunt, 6);
    EXPECT_TRUE(level().objects[1]->active_self());
}

TEST_F(PowerCut, LeavingTheLevelBringsBackTheDay) {
    start_level(10);
    // Deactivating the level object is enough to restore the sky and the main light; no completion
    // is involved.
    level().game_object().set_active(false);
    EXPECT_FALSE(w().service<eng::Sky>().is_night());
    EXPECT_TRUE(level().mainLight->enabled());
}

// ---- level 12

class Robbers : public SideJobLevel {
  protected:
    game::Robbers_Levels& level() { return scenario<game::Robbers_Levels>(12); }
    void fire() {
        // The pause after the shot counts towards any wait the shot starts, which matters for the
        // timing checks.
        kit().shooter->Shoot();
        run(0.45);
    }
};

TEST_F(Robbers, TheGunTakenBeforeTheOpeningEndsStillLeadsToTheEnd) {
    start_level(12);
    run(1.0);
    ASSERT_TRUE(level().cutScenes[0]->active_self());
    // The opening scene is still running, so this report arrives ahead of the one the scene makes
    // when it ends.
    find("Gun")->get_component<game::Gun>()->Interact();
    EXPECT_EQ(level().countMission, 1);
    run(0.1);
    EXPECT_TRUE(hud().gunShotButton->active_self());
    skip(level().cutScenes[0].get()); // its objective comes after the gun's
    for (int i = 0; i < 4; ++i)
        fire();
    EXPECT_EQ(level().countMission, 2);
    // Leaves time for the remaining robbers to be gone. Their absence alone does not complete the
    // level.
    run(8.0);
    EXPECT_EQ(game::Robber::robbers_left(), 0);
    EXPECT_FALSE(hud().completed) << "one more shot is asked for";
    fire();
    EXPECT_TRUE(level().completing());
    // The closing wait is 7 s and fire() has already used 0.45 s of it: 6.95 s have passed here,
    // and 7.15 s after the next run.
    run(6.5);
    EXPECT_FALSE(hud().completed);
    run(0.2);
    EXPECT_TRUE(hud().completed);
}

TEST_F(Robbers, NoStagesStartsTheWaitAtOnceAndAnEmptyTextOpensTheStageWithoutAPopUp) {
    start_level(12);
    skip(level().cutScenes[0].get());
    ok();
    level().objectives[0] = "";
    level().UpdateData();
    EXPECT_FALSE(popup());
    EXPECT_TRUE(level().cutScenes[1]->active_self() && level().footPrints[1]->active_self());
    EXPECT_FALSE(level().footPrints[0]->active_self());

    // With the total lowered to 1 there is no further stage to open, so the next report starts the
    // closing wait directly.
    level().totalMissions = 1;
    const double t0 = w().time().time;
    level().UpdateData();
    level().UpdateData(); // a further shot: one wait only
    while (!hud().completed) {
        w().step(w().fixed_step);
        // Ends the loop with a failure if completion never comes.
        ASSERT_LT(w().time().time - t0, 8.0);
    }
    // Time advances in whole fixed steps, so completion may be seen slightly off 7 s. One and a
    // half steps cover that.
    EXPECT_NEAR(w().time().time - t0, 7.0, 1.5 * w().fixed_step);
}

// ---- level 11

class NightShift : public SideJobLevel {
  protected:
    void SetUp() override {
        SideJobLevel::SetUp();
        start_level(11);
    }
    // The scenario class of level 11 is Level_13; the two numbers do not match.
    game::Level_13& level() { return scenario<game::Level_13>(11); }
    game::pasenger_Spawner& customers() {
        // Taken from the level's own object, not from the static instance, so it is this level's
        // spawner that is checked.
        return *level().CustomerSpawner->get_component<game::pasenger_Spawner>();
    }
    // Through the conversation to the primary objective (its last line skipped).
    void open_primary() {
        // Advances at most 600 fixed steps and raises the static skip flag again after each one,
        // until the objective's pop-up opens.
        for (int i = 0; i < 60 * 10 && !popup(); ++i) {
            w().step(w().fixed_step);
            game::DialogueHandler::skip = true;
        }
        ASSERT_TRUE(popup());
        ASSERT_TRUE(level().Primary_Objective);
    }
    void answer_refuse() {
        hud().AdWatch_ObjectivePopUp->set_active(true);
        // The Refuse button has to be assigned already; this check stops the helper before a null
        // one is clicked.
        ASSERT_TRUE(level().Refuse);
        level().Refuse->simulate_click();
    }
};

TEST_F(NightShift, NightAtOnceAndThePrimaryObjectiveAfterTheConversation) {
    EXPECT_TRUE(w().service<eng::Sky>().is_night());
    EXPECT_FALSE(hud().controls->active_self());
    EXPECT_FALSE(popup());
    open_primary();
    EXPECT_NE(objective().find("night shift starts"), std::string::npos);
    ok();
    EXPECT_TRUE(hud().controls->active_self() && level().pointHud->active_self());
    EXPECT_TRUE(level().CustomerSpawner->active_self());
    EXPECT_EQ(level().carSpawner->spawns.size(), 1u);
    // Confirming the first stage closes it and arms the second, which opens when the car has gone.
    EXPECT_TRUE(level().Secondary_Objective && !level().Primary_Objective);
}

TEST_F(NightShift, EveryCarThatGoesReopensTheSecondStageEvenAfterTheTrafficStopped) {
    open_primary();
    ok();
    run(0.05);
    // Deactivating the car stands for its leaving the scene. The short run lets the level notice
    // and open the pop-up.
    level().carSpawner->spawns[0]->set_active(false); // the car has gone
    run(0.05);
    EXPECT_TRUE(popup());
    EXPECT_NE(objective().find("The car has gone"), std::string::npos);
    ok();
    EXPECT_FALSE(game::CarSpawner::Instance->game_object().active_self()) << "no more traffic";
    EXPECT_TRUE(level().Worker_Isult_Shot->active_self());
    EXPECT_TRUE(customers().havePlayedLevel);
    // Another car going (one still on the road) reopens it.
    hud().objectivesPopUp->set_active(false);
    // The confirmed second stage switched the traffic off, so the spawner is turned on again
    // before it is asked for another car.
    game::CarSpawner::Instance->game_object().set_active(true);
    level().carSpawner->Spawn(10.f);
    run(0.05);
    level().carSpawner->spawns.back()->set_active(false);
    run(0.05);
    EXPECT_TRUE(popup());
    EXPECT_TRUE(level().Secondary_Objective);
}

TEST_F(NightShift, OkWithNoStageOpenOnlyAddsTheMissingProductListenersOnce) {
    // With the first stage cleared and the second not yet armed, OK has nothing to open. It is
    // pressed twice because that is when listeners could pile up on the missing-product buttons.
    level().Primary_Objective = false;
    hud().objectivesPopUp->set_active(true);
    ok();
    EXPECT_FALSE(level().Secondary_Objective);
    EXPECT_EQ(level().carSpawner->spawns.size(), 0u);
    hud().objectivesPopUp->set_active(true);
    ok();
    level().CustomerSpawner->set_active(true); // customers in the shop
    run(0.05);
    const int cash = game::SaveManager::Instance().Cash();
    answer_refuse();
    // The refusal sets HaveCustomer, but the second stage, which leaves havePlayedLevel set, was
    // never opened here, so the level stays unfinished.
    EXPECT_TRUE(customers().HaveCustomer);
    EXPECT_TRUE(logged("Please Serve the Customers to complete level!"));
    EXPECT_LT(game::SaveManager::Instance().Cash(), cash) << "charged once";
    EXPECT_FALSE(hud().completed);
}

TEST_F(NightShift, TheAdviceCompletesOnlyAfterTheRequestAndALaterRefusalStillEndsTheLevel) {
    open_primary();
    ok();
    run(0.05);
    level().carSpawner->spawns[0]->set_active(false);
    run(0.05);
    ok(); // the owner's scene
    // Just past the 20.5 s after which the owner makes his request.
    run(20.6);
    ASSERT_TRUE(level().Advice_Objective) << "the owner asks 20.5 s after he appears";
    EXPECT_NE(objective().find("Keep the lights on"), std::string::npos);
    ok();
    EXPECT_FALSE(hud().completed) << "the chocolate request is still open";
    EXPECT_FALSE(level().Worker_Isult_Shot->active_self());
    EXPECT_TRUE(hud().controls->active_self());
    // The refusal settles the one request still open. With the advice already confirmed, it ends
    // the level by itself.
    answer_refuse();
    EXPECT_TRUE(hud().completed);
}

// The conversation ends as written: its last steps run and nothing fails.
TEST_F(NightShift, TheConversationRunsToItsEndWithoutAnError) {
    open_primary();
    run(1.0);
    auto* talk = find("Level11")->get_component_in_children<game::DialogueHandler>(true);
    ASSERT_TRUE(talk);
    EXPECT_TRUE(talk->finished());
    if (talk->objectToDeactive) {
        EXPECT_FALSE(talk->objectToDeactive->active_self());
    }
    EXPECT_FALSE(logged("Exception in routine"));
}

// A refusal while the owner is on stage completes the level; the advice OK
// pressed before the result panel opens must not complete it again (a second
// sequence paid the next level's reward and unlocked a level never played).
TEST_F(NightShift, TheAdviceConfirmedWhileTheLevelCompletesDoesNotCompleteItAgain) {
    open_primary();
    ok();
    run(0.05);
    level().carSpawner->spawns[0]->set_active(false);
    run(0.05);
    ok(); // the owner's scene
    run(18.0);
    level().CustomerSpawner->set_active(true);
    run(0.05);
    const int unlocked = dm().UnlockLevelGet();
    const int cash = dm().GetCash();
    const uint64_t seq = eng::log::last_seq();
    answer_refuse();
    ASSERT_TRUE(hud().completed);
    run(2.6);
    ASSERT_TRUE(level().Advice_Objective);
    ok(); // before the result panel opens
    run(1.0);
    ASSERT_TRUE(active("levelCompleted"));
    hud().NextLevel();
    run(6.0);
    int sequences = 0;
    for (auto& line : eng::log::since(seq))
        if (line.text == "Level completed started: waitForCompletion") ++sequences;
    EXPECT_EQ(sequences, 1);
    EXPECT_EQ(dm().GetCash(), cash - game::weightMachine::kSkipCharge + game::level_rules(11).reward);
    EXPECT_EQ(dm().UnlockLevelGet(), unlocked + 1);
    EXPECT_EQ(dm().GetLevelNum(), 12);
}

TEST_F(NightShift, AProductFetchedAfterTheAdviceEndsTheLevel) {
    platform::ads::Service::primary().set_auto_outcome(platform::ads::Outcome::Earned);
    open_primary();
    ok();
    run(0.05);
    level().carSpawner->spawns[0]->set_active(false);
    run(0.05);
    ok();
    run(20.6);
    ok();
    ASSERT_FALSE(hud().completed);
    hud().AdWatch_ObjectivePopUp->set_active(true);
    level().Get_Product->simulate_click();
    run(0.5);
    EXPECT_TRUE(level().MissingProduct_Chocolate->active_self());
    EXPECT_TRUE(customers().HaveCustomer);
    // What happened to the bar is said first, and stays up to be read.
    EXPECT_EQ(hud().messageText->text, game::Level_13::kHandoverMessage);
    EXPECT_FALSE(hud().completed) << "the result waits for the message";
    run(2.7);
    EXPECT_TRUE(hud().messageBox->active_self());
    EXPECT_TRUE(hud().completed);
}

// The opening's two figures leave with the conversation (the player is
// "You"); the owner and the worker at the shop door have bodies.
TEST_F(NightShift, NoFigureWithoutABodyStaysAfterTheConversation) {
    open_primary();
    run(1.0);
    for (const char* stand_in : {"Conversation/Speaker0", "Conversation/Speaker1"}) {
        eng::GameObject* f = find("Level11")->find(stand_in);
        ASSERT_TRUE(f) << stand_in;
        EXPECT_FALSE(f->active_in_hierarchy()) << stand_in;
    }
    ok();
    run(0.05);
    level().carSpawner->spawns[0]->set_active(false);
    run(0.05);
    ok(); // the owner's scene
    run(0.05);
    for (const char* figure : {"Owner", "Worker"}) {
        eng::GameObject* f = level().Worker_Isult_Shot->find(figure);
        ASSERT_TRUE(f && f->active_in_hierarchy()) << figure;
        auto* body = f->get_component<eng::BoxCollider>();
        ASSERT_TRUE(body) << figure;
        EXPECT_TRUE(body->enabled() && !body->is_trigger) << figure;
    }
}

// The owner's words wait for Next in the conversation popup, seen through a
// camera on him; the controls come back after Next.
TEST_F(NightShift, TheOwnersWordsWaitForNext) {
    open_primary();
    ok();
    run(0.05);
    level().carSpawner->spawns[0]->set_active(false);
    run(0.05);
    ok();
    run(12.0);
    auto* talk = find("Level11")->get_component<game::DialogueHandler>();
    ASSERT_TRUE(talk && talk->dialoguesPopup);
    EXPECT_TRUE(talk->dialoguesPopup->active_self()) << "still up after 12 s";
    EXPECT_EQ(talk->currentActorName->text, "Owner");
    EXPECT_NE(talk->dialogueText->text.find("This is my station!"), std::string::npos);
    EXPECT_TRUE(level().Worker_Isult_Shot->find("OwnerLook")->active_self());
    EXPECT_FALSE(hud().controls->active_self());
    talk->nextD->simulate_click();
    run(0.1);
    EXPECT_FALSE(talk->dialoguesPopup->active_self());
    EXPECT_FALSE(level().Worker_Isult_Shot->find("OwnerLook")->active_self());
    EXPECT_TRUE(hud().controls->active_self());
}

// The nozzle's marker waits for the car to park at pump 1 and points at the
// nozzle's handle, not at the pump.
TEST_F(NightShift, TheNozzleIsMarkedOnlyOnceTheCarHasParked) {
    open_primary();
    ok();
    run(0.5);
    eng::GameObject* mark = level().pointHud->find("NozzleMarker");
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->active_self()) << "no car at the pump yet";
    auto* nozzle = mark->get_component<eng::ScreenMarker>()->target.get();
    game::GasStation* lane = nullptr;
    for (auto* station : w().find_objects_of_type<game::GasStation>())
        if (station->nozzle && station->nozzle->hudNavigationElement.get() == level().pointHud.get())
            lane = station;
    ASSERT_TRUE(lane) << "pump 1's nozzle hides the pointer when picked up";
    EXPECT_EQ(nozzle, lane->nozzle->nozzle.get()) << "the handle";
    lane->currentCar = level().carSpawner->spawns[0]->get_component<game::Car>();
    run(0.05);
    EXPECT_TRUE(mark->active_self());
}

// The tracker says the next step in plain words, one at a time, with the
// customers' count; never the level's state words.
TEST_F(NightShift, TheTrackerSaysTheNextStepInPlainWords) {
    auto line = [&] { return level().progress_text(); };
    std::vector<std::string> seen;
    open_primary();
    EXPECT_EQ(line(), "");
    ok();
    run(0.05);
    seen.push_back(line());
    EXPECT_EQ(seen.back(), "Refuel the car at pump 1");
    {
        // A customer asking while the car waits: the car stays the first step.
        auto* tracker = w().find_object_of_type<game::ObjectiveTracker>();
        ASSERT_TRUE(tracker);
        auto kept = tracker->request;
        tracker->request = [] { return std::string("Cola"); };
        EXPECT_EQ(line(), "Refuel the car at pump 1, then serve the customers at the counter: 0/2");
        tracker->request = kept;
    }
    customers().HaveCustomer = true; // the chocolate answered
    level().carSpawner->spawns[0]->set_active(false);
    run(0.05);
    seen.push_back(line());
    EXPECT_EQ(seen.back(), "The owner has come to the shop door: press OK to meet him");
    ok();
    run(0.05);
    seen.push_back(line());
    EXPECT_EQ(seen.back(), "The owner is at the shop door: hear what he says");
    run(20.6);
    seen.push_back(line());
    EXPECT_EQ(seen.back(), "Read the owner's advice, then press OK");
    ok();
    seen.push_back(line());
    EXPECT_EQ(seen.back(), "Serve the customers at the counter: 1/2")
        << "the cola customer is still to serve";
    for (const std::string& l : seen)
        for (const char* word : {"Chocolate", "answered", "heard", "fetch", "owner after"})
            EXPECT_EQ(l.find(word), std::string::npos) << l;
}

// The last patches out of sight: the hint on the car says where on the car
// they are, from whichever side the player looks, and from where they are in
// sight each gets its own dirt marker. Left here: the boot's top by the rear
// window and the rear face towards the bay's wall.
TEST_F(CarWashSpray, TheHintNamesWhereTheLastPatchesAreAndInSightEachIsMarked) {
    washing_stage();
    const glm::vec3 bay = wash->CarWashed->transform.position();
    const std::set<std::string> kept{"DirtSpot29", "DirtSpot30", "DirtSpot34"};
    for (const auto& s : wash->CarWashed->find("Dirt")->children())
        if (!kept.contains(s->name)) s->set_active(false);
    auto* left = find("Levels/Level4")->get_component<content::DirtLeftMarkers>();
    ASSERT_NE(left, nullptr);
    const struct {
        const char* where;
        glm::vec2 stand; // across the ground from the bay's middle
        std::set<std::string> marked;
        std::string hint; // "" for the car not marked
    } cases[] = {
        {"by the right side", {0.f, -2.5f}, {}, "The rest is at the back, by the wall"},
        {"by the left side", {0.f, 2.5f}, {}, "The rest is at the back, by the wall"},
        {"at the front", {3.2f, 0.f}, {}, "The rest is at the back, by the wall"},
        {"by the boot, on the right", {-1.4f, -2.5f}, {"DirtSpot29", "DirtSpot30"}, ""},
        {"between the car and the wall", {-3.f, 0.f}, kept, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        stand_looking_at(bay + glm::vec3(c.stand.x, 0.f, c.stand.y), bay);
        run(0.05);
        std::set<std::string> marked;
        for (const auto& m : left->markers)
            if (m->active_self()) marked.insert(m->get_component<eng::ScreenMarker>()->tracked()->name);
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(left->carMarker->active_self(), !c.hint.empty());
        if (!c.hint.empty()) {
            EXPECT_EQ(left->carMarker->get_component<eng::ScreenMarker>()->label, c.hint);
        }
    }
}

TEST_F(SideJobLevel, CarWashTheHintNamesTheCarsEndsAndSides) {
    start_level(4);
    eng::GameObject& car = *scenario<game::CarWash>(4).CarWashed;
    const struct {
        std::vector<const char*> spots;
        std::string hint;
    } cases[] = {
        {{"DirtSpot33"}, "The rest is at the front"},               // the east end
        {{"DirtSpot27", "DirtSpot28"}, "The rest is at the front"}, // the bonnet's top
        {{"DirtSpot31", "DirtSpot34"}, "The rest is at the back, by the wall"},
        {{"DirtSpot15"}, "The rest is on the left side, by the sign"},
        {{"DirtSpot1", "DirtSpot12"}, "The rest is on the right side, towards the forecourt"},
        {{"DirtSpot1", "DirtSpot13", "DirtSpot34"},
         "The rest is at the back, on the left side and on the right side"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        std::vector<const eng::GameObject*> spots;
        for (const char* name : c.spots)
            spots.push_back(car.find(std::string("Dirt/") + name));
        EXPECT_EQ(content::rest_of_the_dirt(spots, car), c.hint);
    }
}

// Every patch is in sight from somewhere the player can stand round the car
// (in the bay, not behind its wall), so each gets a dirt marker there.
TEST_F(CarWashSpray, EveryPatchIsInSightFromSomewhereRoundTheCar) {
    washing_stage();
    const glm::vec3 bay = wash->CarWashed->transform.position();
    auto* left = find("Levels/Level4")->get_component<content::DirtLeftMarkers>();
    ASSERT_NE(left, nullptr);
    std::vector<glm::vec3> eyes;
    for (float x = -3.4f; x <= 3.6f; x += 0.5f)
        for (float z : {-2.2f, 2.2f})
            eyes.push_back(bay + glm::vec3(x, 1.65f, z));
    for (float z = -1.5f; z <= 1.5f; z += 0.5f)
        for (float x : {-3.4f, 3.4f})
            eyes.push_back(bay + glm::vec3(x, 1.65f, z));
    for (const auto& spot : wash->CarWashed->find("Dirt")->children()) {
        const bool seen =
            std::any_of(eyes.begin(), eyes.end(), [&](glm::vec3 e) { return left->faces(*spot, e); });
        EXPECT_TRUE(seen) << spot->name << " is in sight from nowhere round the car";
    }
}

// With the bottle in the hand E on the car does nothing, and the car offers
// no prompt: it would sit on the patch being washed. Before, it says where
// the bottle is.
TEST_F(CarWashSpray, WithTheBottleInHandTheCarOffersNoPrompt) {
    start_level(4);
    wash = &scenario<game::CarWash>(4);
    auto* car_hint = wash->CarWashed->get_component<content::HintSpot>();
    ASSERT_NE(car_hint, nullptr);
    skip(wash->totalCutscenes[0].get());
    ok();
    EXPECT_TRUE(car_hint->IsReady());
    EXPECT_NE(car_hint->message().find("spray bottle"), std::string::npos);
    wash->paint->get_component<game::paintBotel>()->Interact();
    ok();
    ASSERT_TRUE(kit().washer->enabled());
    EXPECT_FALSE(car_hint->IsReady());
}

} // namespace
} // namespace sidejobs_test
