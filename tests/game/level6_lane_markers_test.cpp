// Level 6's numbered lane markers on the real scene: while a car waits at a
// lane its marker leads first to the spot to stand on (on the nozzle's side
// of the island, within reach of both the nozzle and the cap), then to that
// lane's nozzle once the player has stood there, then to the car's fuel cap
// once the nozzle is in hand; the tracker names the pump and the step.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "engine/graphics/markers.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input.h"
#include "engine/physics/physics_world.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/actors/car.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/refueling.h"
#include "game/gameplay/time_script.h"
#include "game/hud/objective_tracker.h"
#include "game/hud/ui_binding.h"
#include "game/levels/level_06_timed_refuelling.h"
#include "game/levels/waiting_lane_markers.h"
#include "game/player/first_person_controller.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"

namespace {

class LevelSixLaneMarkers : public game_test::GameplayScene {
  protected:
    void SetUp() override {
        game_test::GameplayScene::SetUp();
        start_level(6);
        eng::GameObject* ok = find("HUD/objectivesPopUp/OK");
        ASSERT_TRUE(ok);
        ok->get_component<eng::ui::Button>()->on_click.invoke();
        ASSERT_TRUE(run_frames_until([&] {
            for (int n = 1; n <= 3; ++n)
                if (!active("PumpMarker" + std::to_string(n))) return false;
            return true;
        })) << "a car never waited at every lane";
    }
    bool run_frames_until(const std::function<bool()>& done, double seconds = 60.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            w().step(w().fixed_step);
        }
        return done();
    }
    bool active(const std::string& path) { return GameplayScene::active(path); }
    game::GasStation& lane(int n) {
        return *find("World/Station/Lane" + std::to_string(n))->get_component<game::GasStation>();
    }
    glm::vec3 marked(int n) {
        return eng::marked_point(*find("PumpMarker" + std::to_string(n))->get_component<eng::ScreenMarker>());
    }
    void pick_up_at_spot(int n) {
        game::Player::Instance->transform().set_position(where(*find("StandSpot" + std::to_string(n))) +
                                                         glm::vec3(0, 0.05f, 0));
        w().step(w().fixed_step);
        game::FuelNozzle& nozzle = *lane(n).nozzle;
        nozzle.Interact();
        ASSERT_TRUE(run_frames_until([&] { return nozzle.used && nozzle.ready; }, 2.0));
        w().step(w().fixed_step);
    }
    // Hangs lane n's nozzle up, first letting the double-press guard after
    // it reached the hand run out (E at once keeps it in the hand).
    void put_back(int n) {
        game::FuelNozzle& nozzle = *lane(n).nozzle;
        run_frames_until([] { return false; }, game::FuelNozzle::kDoublePressGuard + 0.05);
        nozzle.Interact();
        ASSERT_TRUE(run_frames_until([&] { return !nozzle.used && nozzle.ready; }, 2.0));
        w().step(w().fixed_step);
    }
    static glm::vec3 where(eng::GameObject& o) { return o.transform.position(); }
    std::string progress() {
        auto* tracker = w().find_object_of_type<game::ObjectiveTracker>(true);
        return tracker ? tracker->progress() : std::string();
    }
    // Puts the player's eye at `eye` looking at `at` (the body held still),
    // and lets the interaction driver make its passes.
    void look_from(glm::vec3 eye, glm::vec3 at) {
        game::Player& p = *game::Player::Instance;
        game::FirstPersonController& fpc = *p.controller;
        fpc.set_enabled(false);
        const glm::vec3 cam = p.interactor->mainCamera->transform().position();
        p.transform().set_position(p.transform().position() + (eye - cam));
        const glm::vec3 d = glm::normalize(at - eye);
        fpc.rotX = glm::degrees(std::atan2(d.x, d.z));
        fpc.rotY = glm::degrees(std::asin(d.y));
        p.transform().set_rotation(eng::euler_to_quat({0.f, fpc.rotX, 0.f}));
        fpc.cameraRoot->transform.local_rotation = eng::euler_to_quat({-fpc.rotY, 0.f, 0.f});
        for (int i = 0; i < 10; ++i)
            w().step(w().fixed_step);
    }
    // What the plain centre ray meets first (the driver's layers), for the preconditions.
    eng::GameObject* centre_hit() {
        game::FPSInteractor& in = *game::Player::Instance->interactor;
        const eng::Ray r = in.mainCamera->viewport_point_to_ray({0.5f, 0.5f});
        auto h = w().service<eng::PhysicsWorld>().raycast(r, in.detectionRange,
                                                          in.interactableLayer | in.occluderLayers);
        return h ? h->game_object : nullptr;
    }
    std::string focused() {
        game::FPSInteractor& in = *game::Player::Instance->interactor;
        return in.currentInteractable ? in.currentInteractable.component()->game_object().name : "";
    }
};

TEST_F(LevelSixLaneMarkers, EachMarkerLeadsToTheSpotThenTheNozzleThenTheWaitingCarsCap) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        game::GasStation& gas = lane(n);
        eng::GameObject* spot = find("StandSpot" + std::to_string(n));
        ASSERT_TRUE(spot);
        EXPECT_TRUE(spot->active_in_hierarchy());
        EXPECT_LT(glm::distance(marked(n), where(*spot)), 0.3f) << "the spot to stand on comes first";
        // The spot is on the island's lane side, as the nozzle is, and both
        // the nozzle and the car's cap are in reach from it.
        const glm::vec3 s = where(*spot), nozzle = where(gas.nozzle->game_object());
        const glm::vec3 cap = where(gas.currentCar->fuelTank->game_object());
        const glm::vec3 pump = where(*gas.game_object().find("Pump"));
        EXPECT_LT(s.z, pump.z);
        EXPECT_LT(nozzle.z, pump.z);
        EXPECT_LT(glm::distance(s, nozzle), 2.5f);
        EXPECT_LT(glm::distance(s, cap), 2.5f);
    }

    // The lane markers stand in for the station's one-lane nozzle marker;
    // on the way each names its pump, in full on its badge.
    const std::vector<eng::MarkerView> live = eng::live_markers();
    EXPECT_GE(live.size(), 3u);
    for (const eng::MarkerView& v : live) {
        EXPECT_TRUE(v.icon == "Pump 1" || v.icon == "Pump 2" || v.icon == "Pump 3") << v.icon;
        EXPECT_EQ(eng::marker_badge(v.icon), v.icon);
    }
    auto badge = [&](int n) {
        return eng::marker_badge(
            find("PumpMarker" + std::to_string(n))->get_component<eng::ScreenMarker>()->icon);
    };

    // Standing on a lane's spot (or where its nozzle is in sight close by),
    // its marker moves on to the nozzle and the tracker names that pump and
    // the step; walking away leads back to the spot.
    const struct {
        int lane;
        glm::vec3 from_spot; // where the player stands, from the lane's spot
        bool on_nozzle;
        const char* says;
    } kSteps[] = {
        {1, {1.5f, 0.05f, 1.f}, false, "pump 1: go round to the car's side"},       // behind the pump
        {1, {-0.5f, 0.05f, 0.9f}, false, "pump 1: stand on the yellow footprints"}, // across, west of it
        {1, {1.9f, 0.05f, 0.f}, true, "pump 1: take the nozzle"}, // east of the pump, the nozzle in sight
        {2, {0.f, 0.05f, 0.f}, true, "pump 2: take the nozzle"},
        {2, {0.f, 0.05f, 0.6f}, true, "pump 2: take the nozzle"},         // a step aside keeps it
        {2, {-6.f, 0.05f, 0.f}, false, "stand on the yellow footprints"}, // walked off
        {3, {0.f, 0.05f, 0.f}, true, "pump 3: take the nozzle"},
    };
    // Lane 1 is named first: its footprints, then off again (6 m away).
    game::Player::Instance->transform().set_position(where(*find("StandSpot1")) + glm::vec3(0, 0.05f, 0));
    w().step(w().fixed_step);
    game::Player::Instance->transform().set_position(where(*find("StandSpot1")) + glm::vec3(-6.f, 0.05f, 0));
    w().step(w().fixed_step);
    for (const auto& c : kSteps) {
        SCOPED_TRACE(c.says);
        game::Player::Instance->transform().set_position(where(*find("StandSpot" + std::to_string(c.lane))) +
                                                         c.from_spot);
        w().step(w().fixed_step);
        w().step(w().fixed_step);
        const glm::vec3 goal = c.on_nozzle ? where(lane(c.lane).nozzle->game_object())
                                           : where(*find("StandSpot" + std::to_string(c.lane)));
        EXPECT_LT(glm::distance(marked(c.lane), goal), 0.5f);
        EXPECT_NE(progress().find(c.says), std::string::npos) << progress();
        // The badge says what the marker points at, in step with the words.
        EXPECT_EQ(badge(c.lane), c.on_nozzle ? "Nozzle" : "Pump " + std::to_string(c.lane));
    }

    for (int held = 1; held <= 3; ++held) {
        SCOPED_TRACE(held);
        pick_up_at_spot(held);
        EXPECT_NE(progress().find("pump " + std::to_string(held) + ": nozzle into the fuel cap"),
                  std::string::npos)
            << progress();
        EXPECT_TRUE(active("PumpMarker" + std::to_string(held)));
        EXPECT_EQ(badge(held), "Cap");
        EXPECT_LT(glm::distance(marked(held), where(lane(held).currentCar->fuelTank->game_object())), 0.5f);
        for (int n = 1; n <= 3; ++n) {
            if (n != held) {
                EXPECT_FALSE(active("PumpMarker" + std::to_string(n))) << "one goal while the hands are full";
            }
            EXPECT_FALSE(active("StandSpot" + std::to_string(n)));
        }
        put_back(held);
    }

    // In the car's cap the nozzle fills: no marker is left to follow.
    pick_up_at_spot(1);
    lane(1).currentCar->fuelTank->Interact();
    ASSERT_TRUE(run_frames_until([&] { return !lane(1).nozzle->nozzleInHand->active_in_hierarchy(); }, 2.0));
    w().step(w().fixed_step);
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(active("PumpMarker" + std::to_string(n))) << n;
}

// The pump the words name sticks while the player walks: only its car being
// served or leaving, another lane's footprints or another nozzle change it.
TEST_F(LevelSixLaneMarkers, TheNamedPumpStaysWhileWalkingPastAnotherWaitingLane) {
    auto stand = [&](int n, glm::vec3 off) {
        game::Player::Instance->transform().set_position(where(*find("StandSpot" + std::to_string(n))) + off);
        w().step(w().fixed_step);
        w().step(w().fixed_step);
    };
    stand(2, {0.f, 0.05f, 0.f});
    stand(2, {-6.f, 0.05f, 0.f}); // off again: lane 2's footprints are the step
    EXPECT_NE(progress().find("pump 2: stand on the yellow footprints"), std::string::npos) << progress();
    for (int n : {3, 1}) // right by the other lanes' footprints, not on them
        for (glm::vec3 off : {glm::vec3(-1.5f, 0.05f, 0.f), glm::vec3(-0.9f, 0.05f, 0.9f)}) {
            stand(n, off);
            EXPECT_NE(progress().find("pump 2: "), std::string::npos) << n << ": " << progress();
        }
    stand(3, {0.f, 0.05f, 0.f}); // on lane 3's footprints
    EXPECT_NE(progress().find("pump 3: take the nozzle"), std::string::npos) << progress();
    pick_up_at_spot(1); // lane 1's nozzle
    put_back(1);
    stand(1, {-6.f, 0.05f, 0.f});
    EXPECT_NE(progress().find("pump 1: "), std::string::npos) << progress();
    // Lane 1's car served: the name moves to a lane whose car still waits.
    lane(1).currentCar->fuelTank->game_object().set_active(false);
    stand(1, {-6.f, 0.05f, 0.f});
    EXPECT_EQ(progress().find("pump 1"), std::string::npos) << progress();
    EXPECT_NE(progress().find("pump "), std::string::npos) << progress();
}

// A fill that ends before the clock reaches zero counts: the clock waits at
// zero for its sale's report (after the earned-cash badge), which completes
// the level on the third car; a fill still running at zero fails it.
class LevelSixLastSeconds : public LevelSixLaneMarkers, public testing::WithParamInterface<bool> {};

TEST_P(LevelSixLastSeconds, AFillEndedBeforeZeroCountsOneStillRunningFails) {
    const bool fill_ends = GetParam();
    auto* level = w().find_object_of_type<game::MultipleFuel>(true);
    auto* timer = w().find_object_of_type<game::TimeScript>(true);
    game::UIBinding* ui = w().find_object_of_type<game::UIBinding>(true);
    ASSERT_TRUE(level && timer && ui);
    level->fuellerCount = 2; // two cars served already
    pick_up_at_spot(2);
    lane(2).currentCar->fuelTank->Interact();
    game::Refueling& panel = *lane(2).refueling;
    ASSERT_TRUE(run_frames_until([&] { return panel.interfaceGO->active_self(); }, 3.0));
    timer->timeRemaining = 1.f;
    if (fill_ends) { // the fill ends on the mark, 1 s before zero
        panel.currentFuel = panel.requiredFuel;
        panel.Fill(false);
    }
    ASSERT_TRUE(run_frames_until([&] { return timer->timeRemaining <= 0.f; }, 2.0));
    EXPECT_FALSE(ui->completed);
    EXPECT_TRUE(run_frames_until([&] { return ui->completed || ui->FailedLevel->active_self(); }, 15.0));
    run_frames_until([] { return false; }, 6.0); // whatever else the clock had started plays out
    EXPECT_EQ(ui->completed, fill_ends);
    EXPECT_EQ(ui->FailedLevel->active_self(), !fill_ends);
    const std::string reason = ui->failedReason ? ui->failedReason->text : "";
    if (fill_ends)
        EXPECT_EQ(reason.find("The clock ran out."), std::string::npos) << "never failed: " << reason;
    else
        EXPECT_NE(reason.find("The clock ran out.\nCars 2/3"), std::string::npos) << reason;
}

INSTANTIATE_TEST_SUITE_P(FillEnded, LevelSixLastSeconds, testing::Bool());

TEST_F(LevelSixLaneMarkers, PutBackTheNozzleIsTheGoalAgainWhereThePlayerStood) {
    pick_up_at_spot(2);
    put_back(2);
    // Still on lane 2's spot: its nozzle again; the other lanes start from their spots.
    EXPECT_LT(glm::distance(marked(2), where(lane(2).nozzle->game_object())), 0.5f);
    for (int n : {1, 3})
        EXPECT_LT(glm::distance(marked(n), where(*find("StandSpot" + std::to_string(n)))), 0.3f) << n;
}

// What the dot focuses round lane 1's pump and car, from where a player stands:
// with the nozzle in hand the empty holster answers only on its bracket;
// nothing is taken across a car; the cap answers on its flap, not on the car's side.
TEST_F(LevelSixLaneMarkers, TheDotFocusesWhatTheHandsCanUseFromWhereThePlayerStands) {
    game::GasStation& gas = lane(1);
    eng::GameObject& holster = gas.nozzle->game_object();
    eng::GameObject& cap = gas.currentCar->fuelTank->game_object();
    eng::GameObject& chassis = *gas.currentCar->game_object().find("Chassis");
    const glm::vec3 h = where(holster), c = where(cap);
    const glm::vec3 from_spot = where(*find("StandSpot1")) + glm::vec3(0.f, 1.65f, 0.f);
    const glm::vec3 spout_air = h + glm::vec3(0.f, 0.095f, -0.3f);
    // Across the car, on the ground: the line to the nozzle clears the body's
    // box but runs through the glasshouse.
    const glm::vec3 across{h.x, 1.65f, where(chassis).z - 2.f};
    // The car's side just off the flap (0.32 across), on the side facing the spot.
    const glm::vec3 beside_cap = c + glm::vec3(-0.25f, 0.f, 0.f);

    auto ray_meets = [&](uint32_t mask) -> eng::GameObject* {
        game::FPSInteractor& in = *game::Player::Instance->interactor;
        const eng::Ray r = in.mainCamera->viewport_point_to_ray({0.5f, 0.5f});
        auto hit = w().service<eng::PhysicsWorld>().raycast(r, glm::distance(r.origin, h), mask);
        return hit ? hit->game_object : nullptr;
    };
    const uint32_t interactables = game::Player::Instance->interactor->interactableLayer;
    const uint32_t car_body = eng::layer_bit(chassis.layer);
    struct Case {
        const char* what;
        bool in_hand;
        glm::vec3 eye, at;
        eng::GameObject* centre_meets; // what the centre ray meets first (null: not checked)
        std::string expect;            // the focused object's name, "" for none
        bool across_car = false;
    };
    const Case kCases[] = {
        {"hands free, the nozzle from the spot", false, from_spot, h, &holster, "Nozzle"},
        {"hands free, the nozzle across the car", false, across, h, nullptr, "", true},
        {"nozzle in hand, the cap from the spot", true, from_spot, c, &cap, "FuelCap"},
        // With the nozzle out, the empty air where it hung is not the holster:
        // the cap near enough to the view answers (the hands are ready for it).
        {"nozzle in hand, the air at the hung nozzle's spout", true, from_spot, spout_air, nullptr,
         "FuelCap"},
        {"nozzle in hand, the holster", true, from_spot, h, &holster, "Nozzle"},
        {"nozzle in hand, the car's side by the cap", true, from_spot, beside_cap, nullptr, "FuelCap"},
        {"nozzle in hand, up at the canopy", true, from_spot, from_spot + glm::vec3(0.3f, 3.f, 0.f), nullptr,
         ""},
    };
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.what);
        if (k.in_hand != gas.nozzle->used) {
            if (k.in_hand)
                pick_up_at_spot(1);
            else
                put_back(1);
        }
        look_from(k.eye, k.at);
        if (k.centre_meets) {
            ASSERT_EQ(centre_hit(), k.centre_meets) << (centre_hit() ? centre_hit()->path() : "nothing");
        }
        if (k.across_car) {
            // The nozzle is in line and only the glasshouse is between.
            ASSERT_EQ(ray_meets(interactables), &holster);
            ASSERT_EQ(ray_meets(car_body), nullptr);
        }
        EXPECT_EQ(focused(), k.expect);
    }
}

// Near the dot is near enough where the hands are ready: with the nozzle in
// hand the waiting car's cap answers within 55 degrees of the view and a
// short reach, and E puts the nozzle in; a hung nozzle whose car waits
// answers within 20 degrees. Further off, or another lane's, nothing does.
TEST_F(LevelSixLaneMarkers, ACapOrNozzleNearTheDotIsUsedWithTheDotOffIt) {
    const struct {
        const char* what;
        int lane;
        bool in_hand;
        float degrees_off; // the view turned up from the thing by this much
        glm::vec3 from;    // the feet, from the lane's spot
        std::string expect;
    } kCases[] = {
        {"the cap under the dot", 1, true, 0.f, {0.f, 0.05f, 0.f}, "FuelCap"},
        {"the cap well below the view", 1, true, 45.f, {0.f, 0.05f, 0.f}, "FuelCap"},
        {"the cap below a level view, a step on", 3, true, 40.f, {0.8f, 0.05f, -0.3f}, "FuelCap"},
        {"the cap far below the view", 1, true, 70.f, {0.f, 0.05f, 0.f}, ""},
        {"the cap from across the lane", 2, true, 10.f, {-0.5f, 0.05f, -3.6f}, ""},
        {"the nozzle a little off the dot", 2, false, 12.f, {0.f, 0.05f, 0.f}, "Nozzle"},
        {"the nozzle well off the dot", 2, false, 35.f, {0.f, 0.05f, 0.f}, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        game::GasStation& gas = lane(c.lane);
        if (c.in_hand != gas.nozzle->used) {
            if (c.in_hand)
                pick_up_at_spot(c.lane);
            else
                put_back(c.lane);
        }
        game::Player::Instance->transform().set_position(where(*find("StandSpot" + std::to_string(c.lane))) +
                                                         c.from);
        w().step(w().fixed_step);
        const glm::vec3 eye = game::Player::Instance->interactor->mainCamera->transform().position();
        eng::GameObject& thing =
            c.in_hand ? gas.currentCar->fuelTank->game_object() : gas.nozzle->game_object();
        const glm::vec3 to = glm::normalize(where(thing) - eye);
        // Turned up about the horizontal axis across the line of sight.
        const glm::vec3 side = glm::normalize(glm::cross(to, glm::vec3(0.f, 1.f, 0.f)));
        const glm::vec3 dir = glm::angleAxis(glm::radians(c.degrees_off), side) * to;
        look_from(eye, eye + dir);
        EXPECT_EQ(focused(), c.expect)
            << "centre meets " << (centre_hit() ? centre_hit()->path() : "nothing");
        if (c.in_hand && !c.expect.empty()) {
            game::Player::Instance->interactor->InteractWithCurrentInteractable();
            EXPECT_TRUE(run_frames_until([&] { return gas.refueling->interfaceGO->active_self(); }, 3.0))
                << "E puts the nozzle in";
            return; // the refuelling has the controls now
        }
        if (c.in_hand)
            put_back(c.lane);
        else if (gas.nozzle->used)
            put_back(c.lane);
    }
}

// Pressed against the pump (at its face, at either corner, alongside), the
// dot on the hung nozzle's grip or head focuses it: the cabinet's box, whose
// corners stand out past the drawn cabinet's bevel, does not take it; the
// marker and the words move on to the nozzle.
TEST_F(LevelSixLaneMarkers, PressedAgainstThePumpTheDotOnTheNozzleFocusesIt) {
    game::Player& p = *game::Player::Instance;
    auto* markers = w().find_object_of_type<game::WaitingLaneMarkers>(true);
    ASSERT_TRUE(markers);
    for (int n : {1, 3}) {
        game::GasStation& gas = lane(n);
        const glm::vec3 h = where(gas.nozzle->game_object());
        int stood = 0;
        const struct {
            const char* where;
            glm::vec2 feet; // from the holder, across the ground (x east, z north)
        } kPlaces[] = {
            {"at the face, in front", {0.f, -0.25f}}, {"at the face, west", {-0.65f, -0.38f}},
            {"at the west corner", {-1.05f, 0.22f}},  {"a step off the west corner", {-1.25f, 0.22f}},
            {"alongside, east", {0.55f, 0.42f}},      {"at the east corner", {0.75f, 0.05f}},
        };
        for (const auto& k : kPlaces) {
            for (const glm::vec3 on : {glm::vec3(0.f), glm::vec3(0.f, 0.13f, -0.05f)}) { // grip, head
                SCOPED_TRACE(std::string(k.where) + (on.y > 0.f ? ", the head" : ", the grip") + ", lane " +
                             std::to_string(n));
                p.controller->set_enabled(true);
                p.transform().set_position({h.x + k.feet.x, 0.3f, h.z + k.feet.y});
                for (int i = 0; i < 20; ++i)
                    w().step(w().fixed_step);
                // A wide car's flank may take the place nearest the lane.
                const glm::vec3 feet = p.transform().position();
                if (glm::distance(glm::vec2(feet.x, feet.z), glm::vec2(h.x, h.z) + k.feet) > 0.05f) continue;
                ++stood;
                look_from(p.interactor->mainCamera->transform().position(), h + on);
                EXPECT_EQ(focused(), "Nozzle")
                    << "centre meets " << (centre_hit() ? centre_hit()->path() : "nothing");
                // Offered under the dot, the nozzle is the step, wherever the player stands.
                EXPECT_EQ(markers->step(static_cast<size_t>(n - 1)),
                          game::WaitingLaneMarkers::Step::TakeNozzle);
            }
        }
        EXPECT_GE(stood, 8) << "lane " << n << ": most places are free to stand on";
    }
}

// A tap of a walking key moves about a metre: anywhere round the footprints
// on the car's side counts as there, and the prints turn green as the marker
// moves on to the nozzle; the island's far side does not count.
TEST_F(LevelSixLaneMarkers, ArrivingRoundTheFootprintsCountsAndTheyTurnGreen) {
    const struct {
        glm::vec3 from; // the feet, from the lane's spot (x along the island, z towards the pump)
        bool there;
    } kPlaces[] = {
        {{1.0f, 0.05f, 0.f}, true},   {{-1.1f, 0.05f, 0.f}, true},   {{0.f, 0.05f, -1.0f}, true},
        {{0.7f, 0.05f, -0.8f}, true}, {{-0.5f, 0.05f, 0.3f}, true},  {{0.2f, 0.05f, 0.5f}, true},
        {{-1.6f, 0.05f, 0.f}, false}, {{-0.5f, 0.05f, 0.9f}, false}, {{0.f, 0.05f, -1.6f}, false},
    };
    auto* markers = w().find_object_of_type<game::WaitingLaneMarkers>(true);
    ASSERT_TRUE(markers);
    // Where the player stands alone decides here (not a nozzle under the dot).
    game::Player::Instance->interactor->SetDetectionActive(false);
    for (int n = 1; n <= 3; ++n) {
        eng::GameObject& spot = *find("StandSpot" + std::to_string(n));
        auto* print = spot.get_component_in_children<eng::MeshRenderer>(true);
        ASSERT_TRUE(print);
        const glm::vec4 paint = print->colour;
        for (const auto& k : kPlaces) {
            SCOPED_TRACE("lane " + std::to_string(n) + " at " + std::to_string(k.from.x) + ", " +
                         std::to_string(k.from.z));
            game::Player::Instance->transform().set_position(where(spot) + glm::vec3(-8.f, 0.05f, 0.f));
            w().step(w().fixed_step); // walked off: the spot is the step again
            ASSERT_EQ(markers->step(static_cast<size_t>(n - 1)), game::WaitingLaneMarkers::Step::StandThere);
            EXPECT_EQ(print->colour, paint);
            game::Player::Instance->transform().set_position(where(spot) + k.from);
            w().step(w().fixed_step);
            w().step(w().fixed_step);
            const bool there =
                markers->step(static_cast<size_t>(n - 1)) == game::WaitingLaneMarkers::Step::TakeNozzle;
            EXPECT_EQ(there, k.there);
            EXPECT_EQ(print->colour, k.there ? markers->reachedColour : paint);
            if (k.there) {
                EXPECT_NE(progress().find("pump " + std::to_string(n) + ": take the nozzle"),
                          std::string::npos)
                    << progress();
            }
        }
    }
}

// The level played as a new player does: each walk to the footprints in
// taps of about a metre from 3 m off with the heading 12 degrees out, the
// view put roughly on the nozzle (10 degrees out) and then roughly ahead of
// the cap (25 degrees above it, the cap low in the view), FILL held and FAST added once the panel
// says so. Every car is served in a few taps and one try at each of E.
TEST_F(LevelSixLaneMarkers, AClumsyPlayerServesEveryCarInAFewActions) {
    game::Player& p = *game::Player::Instance;
    game::FirstPersonController& fpc = *p.controller;
    auto* markers = w().find_object_of_type<game::WaitingLaneMarkers>(true);
    auto* level = w().find_object_of_type<game::MultipleFuel>(true);
    ASSERT_TRUE(markers && level);
    auto face = [&](glm::vec3 at, float yaw_off, float pitch_off) {
        const glm::vec3 eye = p.interactor->mainCamera->transform().position();
        const glm::vec3 d = glm::normalize(at - eye);
        fpc.rotX = glm::degrees(std::atan2(d.x, d.z)) + yaw_off;
        fpc.rotY = std::clamp(glm::degrees(std::asin(d.y)) + pitch_off, -89.f, 89.f);
        p.transform().set_rotation(eng::euler_to_quat({0.f, fpc.rotX, 0.f}));
        fpc.cameraRoot->transform.local_rotation = eng::euler_to_quat({-fpc.rotY, 0.f, 0.f});
        for (int i = 0; i < 10; ++i) // the interaction driver's passes
            w().step(w().fixed_step);
    };
    auto tap_forward = [&] { // a key tap: a fifth of a second at walking speed
        eng::input::set_axis("Vertical", 1.f);
        for (int i = 0; i < 12; ++i)
            w().step(w().fixed_step);
        eng::input::set_axis("Vertical", 0.f);
        for (int i = 0; i < 6; ++i)
            w().step(w().fixed_step);
    };
    for (int n : {3, 1, 2}) {
        SCOPED_TRACE("lane " + std::to_string(n));
        game::GasStation& gas = lane(n);
        eng::GameObject& spot = *find("StandSpot" + std::to_string(n));
        const size_t k = static_cast<size_t>(n - 1);
        const int served = level->fuellerCount;
        const double started = eng::time().time;
        p.transform().set_position(where(spot) + glm::vec3(-3.f, 0.1f, 0.f));
        w().step(w().fixed_step);
        int taps = 0;
        face(where(spot) + glm::vec3(0.f, 1.f, 0.f), 12.f, 0.f);
        while (markers->step(k) != game::WaitingLaneMarkers::Step::TakeNozzle && taps < 6) {
            tap_forward();
            ++taps;
        }
        EXPECT_LE(taps, 3) << "taps to the footprints";
        int nozzle_tries = 1;
        face(where(gas.nozzle->game_object()), 10.f, 0.f);
        while (focused() != "Nozzle" && nozzle_tries < 4) {
            tap_forward();
            face(where(gas.nozzle->game_object()), 10.f, 0.f);
            ++nozzle_tries;
        }
        EXPECT_EQ(nozzle_tries, 1) << "looks at the nozzle before E finds it";
        p.interactor->InteractWithCurrentInteractable();
        ASSERT_TRUE(run_frames_until([&] { return gas.nozzle->in_hand(); }, 2.0));
        eng::GameObject& cap = gas.currentCar->fuelTank->game_object();
        int cap_tries = 1;
        face(where(cap), 0.f, 25.f);
        while (focused() != "FuelCap" && cap_tries < 4) {
            tap_forward();
            face(where(cap), 0.f, 25.f);
            ++cap_tries;
        }
        EXPECT_EQ(cap_tries, 1) << "looks near the cap before E finds it";
        p.interactor->InteractWithCurrentInteractable();
        game::Refueling& panel = *gas.refueling;
        ASSERT_TRUE(run_frames_until([&] { return panel.interfaceGO->active_self(); }, 3.0));
        eng::input::set_key("Fill", true);
        ASSERT_TRUE(run_frames_until([&] { return panel.titleText->text == panel.fastHint; }, 3.0));
        eng::input::set_key("Fast", true);
        ASSERT_TRUE(run_frames_until([&] { return panel.requiredFuel - panel.currentFuel <= 0.4f; }, 15.0));
        eng::input::set_key("Fill", false);
        eng::input::set_key("Fast", false);
        ASSERT_TRUE(run_frames_until([&] { return level->fuellerCount > served || hud().completed; }, 10.0));
        // Moves alone (the real players' 3 to 8 s a step come on top): well under half a minute.
        EXPECT_LT(eng::time().time - started, 20.0);
        ASSERT_TRUE(run_frames_until([&] { return !gas.nozzle->used && gas.nozzle->ready; }, 8.0));
    }
    EXPECT_TRUE(hud().completed);
    // "Level completed!" shows alone: the level clock does not stick out under its top edge.
    ASSERT_TRUE(run_frames_until([&] { return hud().levelCompleted->active_in_hierarchy(); }, 10.0));
    w().step(w().fixed_step);
    EXPECT_FALSE(find("LevelTimer")->active_in_hierarchy());
}

// The level clock stays readable: no message covers it. When the clock runs
// out the failed panel shows alone, with its reason and the count in full.
TEST_F(LevelSixLaneMarkers, MessagesKeepClearOfTheClockAndTheFailedPanelShowsAlone) {
    game::UIBinding& ui = hud();
    eng::GameObject* clock = find("LevelTimer");
    ASSERT_TRUE(clock && clock->active_in_hierarchy());
    const eng::ui::Rect c = eng::ui::rect_of(*clock).screen_rect();
    for (eng::GameObject* toast : {ui.messageBox.get(), ui.product_Alert.get(),
                                   ui.Customer_Coming_Alert.get(), ui.FuelEmptyStatus.get()}) {
        ASSERT_TRUE(toast);
        SCOPED_TRACE(toast->name);
        const eng::ui::Rect t = eng::ui::rect_of(*toast).screen_rect();
        const eng::ui::Rect o = t.intersect(c);
        EXPECT_TRUE(o.w <= 0.f || o.h <= 0.f) << t.y << "+" << t.h << " vs the clock " << c.y << "+" << c.h;
    }

    ui.LevelFialed("The clock ran out.");
    ASSERT_TRUE(run_frames_until([&] { return ui.FailedLevel->active_in_hierarchy(); }, 6.0));
    w().step(w().fixed_step);
    auto* tracker = w().find_object_of_type<game::ObjectiveTracker>(true);
    ASSERT_TRUE(tracker && tracker->panel);
    EXPECT_FALSE(tracker->panel->active_in_hierarchy())
        << "nothing of the objective sticks out round the panel";
    EXPECT_FALSE(clock->active_in_hierarchy()) << "nor the level clock";
    const std::string reason = ui.failedReason->text;
    EXPECT_EQ(reason, "The clock ran out.\nCars 0/3");
    const float lines = 1.f + static_cast<float>(std::count(reason.begin(), reason.end(), '\n'));
    EXPECT_LE(lines * ui.failedReason->font_size * 1.3f,
              eng::ui::rect_of(ui.failedReason->game_object()).size_delta.y)
        << "the reason and the count fit their label";
}

} // namespace

// From anywhere in a lane's arrival area round its footprints, with free
// hands while its car waits, the view roughly towards the pump (at its
// cabinet, or well to one side of the nozzle) focuses that lane's nozzle and
// E takes it: its own cabinet does not hide it, though from the area's end
// on the island it stands between the eye and the holder.
TEST_F(LevelSixLaneMarkers, FromAnywhereInTheArrivalAreaTheViewTowardsThePumpTakesTheNozzle) {
    game::Player& p = *game::Player::Instance;
    auto* markers = w().find_object_of_type<game::WaitingLaneMarkers>(true);
    ASSERT_TRUE(markers);
    const uint32_t solid = p.interactor->interactableLayer | p.interactor->occluderLayers;
    for (int n = 1; n <= 3; ++n) {
        game::GasStation& gas = lane(n);
        eng::GameObject& spot = *find("StandSpot" + std::to_string(n));
        eng::GameObject& cabinet = *gas.game_object().find("Pump");
        const glm::vec3 h = where(gas.nozzle->game_object());
        int stood = 0, hidden = 0;
        // The area: along the island within atSpotAlong, from atSpotBack towards the pump to atSpotOut out.
        for (float along : {-1.15f, -0.6f, 0.f, 0.6f, 1.15f})
            for (float out : {-0.55f, -0.25f, 0.f, 0.5f, 1.1f}) {
                const glm::vec3 feet = where(spot) + glm::vec3(along, 0.05f, -out);
                for (const bool beside_nozzle : {false, true}) {
                    SCOPED_TRACE("lane " + std::to_string(n) + " at " + std::to_string(along) + ", " +
                                 std::to_string(out) + ", looking " +
                                 (beside_nozzle ? "30 degrees beside the nozzle" : "at the cabinet"));
                    if (gas.nozzle->used) put_back(n);
                    p.controller->set_enabled(true);
                    p.transform().set_position(feet);
                    for (int i = 0; i < 10; ++i)
                        w().step(w().fixed_step);
                    // The car's flank or the cabinet may take the place.
                    const glm::vec3 at = p.transform().position();
                    if (glm::distance(glm::vec2(at.x, at.z), glm::vec2(feet.x, feet.z)) > 0.05f) continue;
                    ASSERT_TRUE(gas.nozzle->playerArrived) << "in the area";
                    const glm::vec3 eye = p.interactor->mainCamera->transform().position();
                    glm::vec3 look = where(cabinet);
                    if (beside_nozzle) {
                        const glm::vec3 to = glm::normalize(h - eye);
                        look = eye + glm::angleAxis(glm::radians(30.f), glm::vec3(0.f, 1.f, 0.f)) * to;
                    }
                    const auto straight = w().service<eng::PhysicsWorld>().raycast(
                        {eye, glm::normalize(h - eye)}, glm::distance(eye, h), solid);
                    if (straight && straight->game_object == &cabinet) ++hidden;
                    look_from(eye, look);
                    EXPECT_EQ(focused(), "Nozzle")
                        << "centre meets " << (centre_hit() ? centre_hit()->path() : "nothing");
                    p.interactor->InteractWithCurrentInteractable();
                    EXPECT_TRUE(run_frames_until([&] { return gas.nozzle->in_hand(); }, 2.0)) << "E takes it";
                    ++stood;
                }
            }
        EXPECT_GE(stood, 24) << "lane " << n << ": most of the area is free to stand on";
        EXPECT_GT(hidden, 0) << "lane " << n << ": somewhere the cabinet hides the holder";
        // Once arrived, pressed against the cabinet's side (its far half,
        // past the area) the nozzle round the corner still answers; from
        // behind the pump it does not: the marker leads back to the prints and
        // E says to go round to the car's side.
        const glm::vec3 pump = where(cabinet);
        const struct {
            const char* where;
            glm::vec3 feet;
            bool answers;
        } kBeside[] = {
            {"against the cabinet's side, its far half", {pump.x - 0.8f, 0.25f, pump.z + 0.15f}, true},
            {"behind the pump", {pump.x, 0.25f, pump.z + 0.7f}, false},
        };
        for (const auto& k : kBeside) {
            SCOPED_TRACE(std::string("lane ") + std::to_string(n) + ", " + k.where);
            if (gas.nozzle->used) put_back(n);
            p.transform().set_position(where(spot) + glm::vec3(0.f, 0.05f, 0.f));
            w().step(w().fixed_step);
            w().step(w().fixed_step);
            ASSERT_EQ(markers->step(static_cast<size_t>(n - 1)), game::WaitingLaneMarkers::Step::TakeNozzle);
            p.controller->set_enabled(true);
            p.transform().set_position(k.feet);
            for (int i = 0; i < 10; ++i)
                w().step(w().fixed_step);
            const glm::vec3 eye = p.interactor->mainCamera->transform().position();
            look_from(eye, pump + glm::vec3(0.f, 0.2f, 0.f));
            EXPECT_EQ(focused(), k.answers ? "Nozzle" : "");
            if (!k.answers) {
                ASSERT_EQ(eng::ui::click(*hud().interactButton->get_component<eng::ui::Button>()), "");
                // Across the island the marker leads back to the footprints.
                EXPECT_EQ(markers->step(static_cast<size_t>(n - 1)),
                          game::WaitingLaneMarkers::Step::StandThere);
                EXPECT_EQ(hud().messageText->text,
                          "Nothing to use here. Next, pump " + std::to_string(n) +
                              ": go round to the car's side, onto the yellow footprints.");
            }
        }
        // Facing away from the pump is no look at it.
        p.transform().set_position(where(spot) + glm::vec3(0.f, 0.05f, 0.f));
        w().step(w().fixed_step);
        const glm::vec3 eye = p.interactor->mainCamera->transform().position();
        look_from(eye, eye + (eye - where(cabinet)));
        EXPECT_EQ(focused(), "") << "lane " << n << ", facing away";
        // E then says where to turn, at once.
        ASSERT_EQ(eng::ui::click(*hud().interactButton->get_component<eng::ui::Button>()), "");
        EXPECT_EQ(hud().messageText->text, "Nothing under the dot: turn to pump " + std::to_string(n) +
                                               "'s nozzle (its marker) and use it.");
    }
}

// With the nozzle in hand the cap answers off the dot only where the view is
// near it: on screen (at the bottom edge from beside the car) with the view's
// middle passing close by. Each far-off view below is within the old 55
// degrees and 3 m of the cap, yet answers nothing: the sky, along the lane to
// another pump, across the car. What answers is outlined as the
// dot's object is, so the player sees what E will use.
TEST_F(LevelSixLaneMarkers, TheCapAnswersOffTheDotOnlyWithTheViewNearIt) {
    game::GasStation& gas = lane(1);
    pick_up_at_spot(1);
    game::CarTank& tank = *gas.currentCar->fuelTank;
    const glm::vec3 c = where(tank.game_object());
    ASSERT_TRUE(tank.outline);
    const glm::vec3 pump3 = where(*lane(3).game_object().find("Pump")) + glm::vec3(0.f, 0.5f, 0.f);
    // Up from the cap's direction by `degrees` (about the horizontal axis across the line of sight).
    auto above_cap = [&](glm::vec3 eye, float degrees) {
        const glm::vec3 to = glm::normalize(c - eye);
        const glm::vec3 side = glm::normalize(glm::cross(to, glm::vec3(0.f, 1.f, 0.f)));
        return eye + glm::angleAxis(glm::radians(degrees), side) * to;
    };
    // Eyes on the island's lane side (north of the flank, +z), at standing height.
    const glm::vec3 beside = c + glm::vec3(-0.3f, 1.f, 0.9f);
    const glm::vec3 back = c + glm::vec3(-1.9f, 1.f, 1.1f);
    const struct {
        const char* what;
        glm::vec3 eye, at;
        bool answers;
    } kCases[] = {
        {"beside the car, the cap at the view's bottom edge", beside, above_cap(beside, 30.f), true},
        {"a step back, the cap low in the view", back, above_cap(back, 22.f), true},
        {"a step back, the sky above the car", back, above_cap(back, 50.f), false},
        {"a step back, along the lanes to pump 3", back, pump3, false},
        {"beside the car, across it to pump 3", beside, pump3, false},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.what);
        look_from(k.eye, k.at);
        const glm::vec3 eye = game::Player::Instance->interactor->mainCamera->transform().position();
        const float off =
            glm::degrees(std::acos(glm::dot(glm::normalize(c - eye), glm::normalize(k.at - eye))));
        ASSERT_LT(off, 55.f) << "within the old cone";
        ASSERT_LT(glm::distance(eye, c), 3.f);
        ASSERT_NE(centre_hit(), &tank.game_object()) << "the dot is off the cap";
        EXPECT_EQ(focused(), k.answers ? "FuelCap" : "");
        EXPECT_EQ(tank.outline->enabled(), k.answers) << "outlined exactly while it answers";
    }
    // E where it answers puts the nozzle in; the fill panel opens at once,
    // while the nozzle flies into the cap.
    look_from(beside, above_cap(beside, 30.f));
    game::Player::Instance->interactor->InteractWithCurrentInteractable();
    w().step(w().fixed_step);
    EXPECT_TRUE(gas.refueling->interfaceGO->active_self()) << "the panel opens with the E";
    EXPECT_FALSE(gas.nozzle->nozzleInHand->active_self());
    EXPECT_GT(glm::distance(where(*gas.nozzle->nozzle), where(*tank.point)), 0.1f) << "still on its way in";
}

// From the parked car's far side the footprints' marker shows through the
// car: the words say to go round it by its nearer end, and go back to the
// footprints once the way is clear; across the island the pump is named.
TEST_F(LevelSixLaneMarkers, WithTheCarInTheWayTheStepSaysWhichEndToGoRound) {
    game::Player& p = *game::Player::Instance;
    const struct {
        int lane;
        float along, out; // from the car's middle: along its nose, away from the footprints
        bool from_spot;   // or from the footprints instead (x and z)
        const char* says;
    } kCases[] = {
        {1, -1.f, 2.1f, false, "pump 1: go round the car's back to the yellow footprints"},
        {1, 1.5f, 2.1f, false, "pump 1: go round the car's front to the yellow footprints"},
        {2, -1.f, 1.9f, false, "pump 2: go round the car's back to the yellow footprints"},
        {2, 1.6f, 1.9f, false, "pump 2: go round the car's front to the yellow footprints"},
        {1, -4.f, 0.5f, false, "pump 1: stand on the yellow footprints"},  // round its back: clear
        {2, 4.5f, -1.2f, false, "pump 2: stand on the yellow footprints"}, // round its front: clear
        {1, 1.5f, 1.f, true, "pump 1: go round to the car's side"},        // behind the pump: it is between
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.says);
        eng::GameObject& spot = *find("StandSpot" + std::to_string(c.lane));
        const game::Car& car = *lane(c.lane).currentCar;
        const glm::vec3 mid = where(car.game_object()), nose = car.game_object().transform.forward();
        glm::vec3 out = mid - where(spot);
        out -= glm::dot(out, nose) * nose;
        out.y = 0.f;
        out = glm::normalize(out);
        // Name the lane: on its footprints, then far enough off to start from them again.
        p.transform().set_position(where(spot) + glm::vec3(0, 0.05f, 0));
        w().step(w().fixed_step);
        p.transform().set_position(where(spot) + glm::vec3(-6.f, 0.05f, 0));
        w().step(w().fixed_step);
        const glm::vec3 feet = c.from_spot ? where(spot) + glm::vec3(c.along, 0.05f, c.out)
                                           : mid + c.along * nose + c.out * out + glm::vec3(0, 0.05f, 0);
        p.transform().set_position(feet);
        w().step(w().fixed_step);
        w().step(w().fixed_step);
        const glm::vec3 at = p.transform().position();
        ASSERT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(feet.x, feet.z)), 0.3f)
            << "stands there (an island's kerb may nudge)";
        EXPECT_NE(progress().find(c.says), std::string::npos) << progress();
        EXPECT_LT(glm::distance(marked(c.lane), where(spot)), 0.3f) << "the marker stays on the footprints";
    }
}
