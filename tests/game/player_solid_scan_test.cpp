// The player's body against every solid thing of the station, walked into
// from all four sides with the joystick forward, sideways and back (the
// desktop's W, A, S, D): it never ends inside one nor on its far side.
#include <cmath>

#include "content/station/layers.h"
#include "core_test_support.h"
#include "engine/input.h"
#include "engine/physics/collider.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "game/player/player.h"

namespace {

// The gameplay scene at a level, with its opening confirmed.
class SolidScan : public game_test::GameplayScene, public ::testing::WithParamInterface<int> {};

std::vector<eng::BoxCollider*> solid_boxes(eng::GameObject& root) {
    std::vector<eng::BoxCollider*> out;
    for (eng::BoxCollider* b : root.get_components_in_children<eng::BoxCollider>()) {
        const int layer = b->game_object().layer;
        if (b->is_trigger || !b->game_object().active_in_hierarchy()) continue;
        if (layer == content::layers::Ground || layer == content::layers::Interactable) continue;
        const glm::vec3 lossy = b->transform().lossy_scale();
        const glm::vec3 size = b->size * glm::abs(lossy);
        // Upright things a body can meet: taller than a step, wider than a post.
        const glm::vec3 bottom = b->transform().transform_point(b->center - glm::vec3(0, b->size.y / 2, 0));
        if (size.y < 0.5f || bottom.y > 1.2f || std::min(size.x, size.z) < 0.3f) continue;
        out.push_back(b);
    }
    return out;
}

TEST_P(SolidScan, NoKeyWalksThroughAnythingSolid) {
    start_level(GetParam());
    run(8.0); // the opening, and the first car at its pump
    if (eng::GameObject* ok = find("HUD/objectivesPopUp/OK"); ok && ok->active_in_hierarchy())
        ok->get_component<eng::ui::Button>()->on_click.invoke();
    for (const char* t : {"SpawnTrigger1", "SpawnTrigger2"})
        if (eng::GameObject* o = find(t)) o->set_active(false);
    eng::GameObject* world = find("World");
    ASSERT_TRUE(world);
    game::Player& player = *game::Player::Instance;
    const struct {
        const char* key;
        float yaw_offset; // the body's heading relative to the way into the box
        glm::vec2 stick;
    } keys[] = {{"W", 0.f, {0.f, 1.f}},
                {"D", -90.f, {1.f, 0.f}},
                {"A", 90.f, {-1.f, 0.f}},
                {"S", 180.f, {0.f, -1.f}}};
    int checked = 0;
    // From 1 m off each side, and from a start where the body already
    // overlaps the box (shoved into it by a car, placed by a level).
    for (const float gap : {1.0f, 0.2f})
        for (eng::BoxCollider* box : solid_boxes(*world)) {
            const eng::Transform& t = box->transform();
            const glm::vec3 half = box->size * 0.5f;
            for (int side = 0; side < 4; ++side) {
                const glm::vec3 out_local[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
                const glm::vec3 n = out_local[side];
                const glm::vec3 start_local = box->center + n * (glm::abs(glm::dot(half, n)) + gap);
                glm::vec3 start = t.transform_point(start_local);
                glm::vec3 inward = -glm::normalize(t.transform_direction(n) * glm::vec3(1, 0, 1));
                if (!std::isfinite(inward.x)) continue;
                start.y = std::max(0.f, t.transform_point(box->center - glm::vec3(0, half.y, 0)).y) + 0.05f;
                for (const auto& k : keys) {
                    player.transform().set_position(start);
                    const float yaw = glm::degrees(std::atan2(inward.x, inward.z)) + k.yaw_offset;
                    player.transform().set_rotation(eng::euler_to_quat({0.f, yaw, 0.f}));
                    run(2.0 / 60.0);
                    const glm::vec3 from = player.transform().position();
                    eng::input::set_axis("Horizontal", k.stick.x);
                    eng::input::set_axis("Vertical", k.stick.y);
                    bool inside = false;
                    for (int i = 0; i < 60; ++i) {
                        w().step(w().fixed_step);
                        const glm::vec3 p =
                            t.inverse_transform_point(player.transform().position() + glm::vec3(0, 0.9f, 0)) -
                            box->center;
                        inside = inside ||
                                 (std::abs(p.x) < half.x && std::abs(p.z) < half.z && std::abs(p.y) < half.y);
                    }
                    eng::input::set_axis("Horizontal", 0.f);
                    eng::input::set_axis("Vertical", 0.f);
                    const float went = glm::dot(player.transform().position() - from, inward);
                    const bool through = went > gap + 2.f * glm::abs(glm::dot(half, n));
                    EXPECT_FALSE(inside || through)
                        << box->game_object().name << " gap " << gap << " side " << side << " key " << k.key
                        << " went " << went << (inside ? " inside" : " through");
                    ++checked;
                }
            }
        }
    EXPECT_GT(checked, 0);
}

// Level 2: the forecourt, its pumps, islands, car, shop; level 4: the wash bay,
// its table and wall.
INSTANTIATE_TEST_SUITE_P(Levels, SolidScan, ::testing::Values(2, 4));

} // namespace
