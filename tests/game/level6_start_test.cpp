// Level 6 as a new player meets it: after the objective the player faces the
// three pumps the objective names, and each pump's sign carries its lane's
// number, readable on both faces.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "core_test_support.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/button.h"
#include "game/levels/cut_scene.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"

namespace {

class LevelSixStart : public game_test::GameplayScene {
  protected:
    void SetUp() override {
        game_test::GameplayScene::SetUp();
        start_level(6);
        for (int i = 0; i < 60 * 20 && !active("HUD/objectivesPopUp"); ++i) {
            for (game::CutScene* cs : w().find_objects_of_type<game::CutScene>())
                if (cs->playing()) cs->Skip();
            w().step(w().fixed_step);
        }
        ASSERT_TRUE(active("HUD/objectivesPopUp"));
    }
    eng::GameObject& pump(int n) { return *find("World/Station/Lane" + std::to_string(n) + "/Pump"); }
};

TEST_F(LevelSixStart, ThePlayerFacesTheThreePumpsOnceTheObjectiveIsConfirmed) {
    find("HUD/objectivesPopUp/OK")->get_component<eng::ui::Button>()->on_click.invoke();
    for (int i = 0; i < 60 * 4; ++i) // past the pan over the lanes
        w().step(w().fixed_step);
    const eng::Camera* eye = game::Player::Instance->interactor->mainCamera.get();
    ASSERT_TRUE(eye);
    EXPECT_EQ(eng::Camera::current(), eye) << "the player's own view after the objective";
    const glm::vec3 f = eye->transform().forward();
    const glm::vec2 ahead = glm::normalize(glm::vec2(f.x, f.z));
    // The view's half-width on a wide screen is about 48 degrees: every pump
    // well inside it, none behind.
    for (int n = 1; n <= 3; ++n) {
        const glm::vec3 d = pump(n).transform.position() - eye->transform().position();
        const float off = glm::degrees(std::acos(glm::dot(ahead, glm::normalize(glm::vec2(d.x, d.z)))));
        EXPECT_LT(off, 42.f) << "pump " << n;
    }
}

// The lit cells of a sign face as its reader sees them, row by row from the
// top, left to right: for a face on the -Z side the reader's right is +X.
std::set<std::pair<int, int>> as_read(const eng::GameObject& face, float cell, glm::vec3 sign_mid) {
    std::set<std::pair<int, int>> cells;
    const float side = face.transform.position().z < sign_mid.z ? 1.f : -1.f;
    for (const eng::MeshRenderer* m : face.get_components<eng::MeshRenderer>()) {
        const glm::vec3 p = face.transform.transform_point(m->offset) - sign_mid;
        cells.insert(
            {static_cast<int>(std::lround(-p.y / cell)), static_cast<int>(std::lround(side * p.x / cell))});
    }
    return cells;
}

TEST_F(LevelSixStart, EachLanesPumpCarriesItsNumberOnBothFaces) {
    std::map<int, std::set<std::pair<int, int>>> read;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        eng::GameObject* sign = pump(n).find("NumberSign");
        ASSERT_TRUE(sign);
        const glm::vec3 mid = sign->transform.position();
        EXPECT_GT(mid.y, 2.2f) << "above the pump's head, seen over a car";
        std::vector<std::set<std::pair<int, int>>> faces;
        for (const auto& face : sign->children()) {
            if (face->name != "Number" + std::to_string(n)) continue;
            faces.push_back(as_read(*face, 0.09f, mid));
        }
        ASSERT_EQ(faces.size(), 2u) << "one face towards each side";
        EXPECT_GE(faces[0].size(), 8u) << "a digit's cells";
        EXPECT_EQ(faces[0], faces[1]) << "the back face reads as the front, not mirrored";
        read[n] = faces[0];
    }
    EXPECT_NE(read[1], read[2]);
    EXPECT_NE(read[2], read[3]);
    EXPECT_NE(read[1], read[3]);
}

} // namespace
