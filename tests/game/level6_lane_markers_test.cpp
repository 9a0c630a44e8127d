// Level 6's numbered lane markers on the real scene: each sits on its own
// lane's nozzle while a car waits there, moves to that car's fuel cap once the
// nozzle is in hand, and the spot to stand on lies on the nozzle's side of
// the island, within reach of both the nozzle and the cap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "engine/graphics/markers.h"
#include "engine/ui/button.h"
#include "game/actors/car.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/hud/ui_binding.h"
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
    void put_back(int n) {
        game::FuelNozzle& nozzle = *lane(n).nozzle;
        nozzle.Interact();
        ASSERT_TRUE(run_frames_until([&] { return !nozzle.used && nozzle.ready; }, 2.0));
        w().step(w().fixed_step);
    }
    static glm::vec3 where(eng::GameObject& o) { return o.transform.position(); }
};

TEST_F(LevelSixLaneMarkers, EachMarkerSitsOnItsLanesNozzleThenOnTheWaitingCarsCap) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        game::GasStation& gas = lane(n);
        EXPECT_LT(glm::distance(marked(n), where(gas.nozzle->game_object())), 0.5f);
        eng::GameObject* spot = find("StandSpot" + std::to_string(n));
        ASSERT_TRUE(spot);
        EXPECT_TRUE(spot->active_in_hierarchy());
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

    // The numbered markers stand in for the station's one-lane nozzle marker.
    const std::vector<eng::MarkerView> live = eng::live_markers();
    EXPECT_GE(live.size(), 3u);
    for (const eng::MarkerView& v : live)
        EXPECT_TRUE(v.icon == "1" || v.icon == "2" || v.icon == "3") << v.icon;

    for (int held = 1; held <= 3; ++held) {
        SCOPED_TRACE(held);
        pick_up_at_spot(held);
        EXPECT_TRUE(active("PumpMarker" + std::to_string(held)));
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

TEST_F(LevelSixLaneMarkers, PutBackEveryNozzleIsTheGoalAgain) {
    pick_up_at_spot(2);
    put_back(2);
    for (int n = 1; n <= 3; ++n)
        EXPECT_LT(glm::distance(marked(n), where(lane(n).nozzle->game_object())), 0.5f) << n;
}

} // namespace
