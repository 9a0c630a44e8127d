// The player's body against every solid thing of the station, walked into
// from all four sides with the joystick forward, sideways and back (the
// desktop's W, A, S, D): it never ends inside one nor on its far side.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/station/layers.h"
#include "core_test_support.h"
#include "engine/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "game/equipment/gun.h"
#include "game/player/player.h"

namespace {

// The gameplay scene at a level, with its opening confirmed.
class SolidScan : public game_test::GameplayScene, public ::testing::WithParamInterface<int> {
  protected:
    // The level after its opening, the first car at its pump, the objective
    // confirmed and no further cars sent.
    void open_level_without_traffic() {
        start_level(GetParam());
        run(8.0);
        if (eng::GameObject* ok = find("HUD/objectivesPopUp/OK"); ok && ok->active_in_hierarchy())
            ok->get_component<eng::ui::Button>()->on_click.invoke();
        for (const char* t : {"SpawnTrigger1", "SpawnTrigger2"})
            if (eng::GameObject* o = find(t)) o->set_active(false);
    }
};

std::vector<eng::BoxCollider*> solid_boxes(eng::GameObject& root) {
    std::vector<eng::BoxCollider*> out;
    for (eng::BoxCollider* b : root.get_components_in_children<eng::BoxCollider>()) {
        const int layer = b->game_object().layer;
        if (b->is_trigger || !b->game_object().active_in_hierarchy()) continue;
        if (layer == content::layers::Ground || layer == content::layers::Interactable ||
            layer == content::layers::AimOnly)
            continue;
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
    open_level_without_traffic();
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
                    // On the far side and not round either end of it (a body that started
                    // inside the parked car, or wedged between it and the pump, is freed
                    // sideways and then walks past the pump's end).
                    const glm::vec3 end =
                        t.inverse_transform_point(player.transform().position()) - box->center;
                    const glm::vec3 across(std::abs(n.z), 0.f, std::abs(n.x));
                    const bool through = went > gap + 2.f * glm::abs(glm::dot(half, n)) &&
                                         glm::dot(glm::abs(end), across) < glm::dot(half, across);
                    EXPECT_FALSE(inside || through)
                        << box->game_object().name << " gap " << gap << " side " << side << " key " << k.key
                        << " went " << went << (inside ? " inside" : " through");
                    ++checked;
                }
            }
        }
    EXPECT_GT(checked, 0);
}

// The forecourt's solid boxes a standing body can meet, wherever they hang in
// the scene: the cars at the pumps, the pumps with their nozzle holders, the
// barriers and their posts, the canopy's pillars, the wash bay's table.
std::vector<eng::BoxCollider*> forecourt_boxes(eng::World& w) {
    std::vector<eng::BoxCollider*> out;
    for (eng::BoxCollider* b : w.find_objects_of_type<eng::BoxCollider>()) {
        const int layer = b->game_object().layer;
        if (b->is_trigger || !b->is_active_and_enabled()) continue;
        if (layer == content::layers::Ground || layer == content::layers::Interactable ||
            layer == content::layers::AimOnly || layer == content::layers::Player)
            continue;
        const glm::vec3 size = b->size * glm::abs(b->transform().lossy_scale());
        const float bottom = b->transform().transform_point(b->center - glm::vec3(0, b->size.y / 2, 0)).y;
        const float top = bottom + size.y;
        // Higher than a step, lower than the head, and not the size of a building.
        if (top < 0.5f || bottom > 1.6f || std::max(size.x, size.z) > 12.f ||
            std::min(size.x, size.z) < 0.15f)
            continue;
        const std::string path = b->game_object().path();
        const bool forecourt =
            layer == content::layers::Car || layer == content::layers::Barrier ||
            path.find("/Lane") != std::string::npos || path.find("Canopy") != std::string::npos ||
            (path.find("WashBay") != std::string::npos && path.find("DirtyCar") == std::string::npos);
        if (forecourt) out.push_back(b);
    }
    return out;
}

// The forecourt where players met it: the parked car, the pump island and
// its holder, the barriers; from a start touching them or already inside
// (a car parked closer to the pump than the body is wide squeezes the body
// between them), walked into head-on, sideways and at a slant, with uneven
// steps. The body never stays inside one, the eye never enters one.
class ForecourtScan : public SolidScan {};

TEST_P(ForecourtScan, TheForecourtHoldsTheBodyOutFromAnyStart) {
    open_level_without_traffic();
    game::Player& player = *game::Player::Instance;
    const eng::CharacterController& body = *player.get_component<eng::CharacterController>();
    eng::GameObject& eye = *player.game_object().find("CameraRoot");
    const struct {
        const char* key;
        float yaw_offset; // the body's heading relative to the way into the box
        glm::vec2 stick;
    } keys[] = {{"W", 0.f, {0.f, 1.f}},           {"D", -90.f, {1.f, 0.f}},        {"A", 90.f, {-1.f, 0.f}},
                {"S", 180.f, {0.f, -1.f}},        {"W+A", 45.f, {-1.f, 1.f}},      {"W+D", -45.f, {1.f, 1.f}},
                {"W+A along", 80.f, {-1.f, 1.f}}, {"W+D along", -80.f, {1.f, 1.f}}};
    const std::vector<eng::BoxCollider*> boxes = forecourt_boxes(w());
    ASSERT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](eng::BoxCollider* b) {
        return b->game_object().layer == content::layers::Car;
    })) << "the parked car is among them";
    int checked = 0;
    // From 1 m off each side, touching it (within the body's gap), and from a
    // start where the body already overlaps it (shoved in by a car, placed by a level).
    for (const float gap : {1.0f, body.skin * 0.5f, -0.1f})
        for (eng::BoxCollider* box : boxes) {
            const eng::Transform& t = box->transform();
            const glm::vec3 half = box->size * 0.5f;
            const glm::vec3 scale = glm::abs(t.lossy_scale());
            for (int side = 0; side < 4; ++side) {
                const glm::vec3 out_local[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
                const glm::vec3 n = out_local[side];
                const float depth = glm::abs(glm::dot(half * scale, n)); // world half size along n
                glm::vec3 inward = -glm::normalize(t.transform_direction(n) * glm::vec3(1, 0, 1));
                if (!std::isfinite(inward.x)) continue;
                glm::vec3 start = t.transform_point(box->center) - inward * (depth + body.radius + gap);
                // On the ground beside it: the forecourt, or the island it stands on; under a
                // box that hangs above a step (a barrier's arm), on the forecourt.
                const float bottom = t.transform_point(box->center - glm::vec3(0, half.y, 0)).y;
                start.y = (bottom > 0.3f ? 0.f : std::max(0.f, bottom)) + 0.05f;
                // The body overlaps the box: its axis within the box grown by the radius,
                // less a margin; or the eye is inside the box itself.
                auto overlaps = [&] {
                    const glm::vec3 feet = player.transform().position();
                    const glm::vec3 p = t.inverse_transform_point(feet + glm::vec3(0, 0.9f, 0)) - box->center;
                    // From the body's axis to the box's outline, across the ground, in world units.
                    const glm::vec3 off = (glm::abs(p) - glm::min(glm::abs(p), half)) * scale;
                    const float lo = feet.y, hi = feet.y + body.height;
                    const float b_lo = t.transform_point(box->center - glm::vec3(0, half.y, 0)).y;
                    const float b_hi = b_lo + half.y * 2.f * scale.y;
                    const bool body_in = std::hypot(off.x, off.z) < body.radius - 0.05f &&
                                         lo < b_hi - 0.05f && hi > b_lo + 0.05f;
                    const glm::vec3 e = t.inverse_transform_point(eye.transform.position()) - box->center;
                    const bool eye_in =
                        std::abs(e.x) < half.x && std::abs(e.y) < half.y && std::abs(e.z) < half.z;
                    return body_in || eye_in;
                };
                for (const auto& k : keys) {
                    player.transform().set_position(start);
                    const float yaw = glm::degrees(std::atan2(inward.x, inward.z)) + k.yaw_offset;
                    player.transform().set_rotation(eng::euler_to_quat({0.f, yaw, 0.f}));
                    run(2.0 / 60.0);
                    const glm::vec3 from = player.transform().position();
                    const bool started_in = overlaps();
                    eng::input::set_axis("Horizontal", k.stick.x);
                    eng::input::set_axis("Vertical", k.stick.y);
                    bool inside = false;
                    for (int i = 0; i < 60; ++i) {
                        // Uneven steps: a window drawing at 10 to 60 frames a second.
                        w().step(w().fixed_step * (i % 3 == 0 ? 2.5f : 0.75f));
                        inside = inside || (!started_in && overlaps());
                    }
                    inside = inside || overlaps();
                    eng::input::set_axis("Horizontal", 0.f);
                    eng::input::set_axis("Vertical", 0.f);
                    // On the far side and not round either end of it.
                    const glm::vec3 end =
                        t.inverse_transform_point(player.transform().position()) - box->center;
                    const glm::vec3 across(std::abs(n.z), 0.f, std::abs(n.x));
                    const float went = glm::dot(player.transform().position() - from, inward);
                    const bool through = glm::dot(end, n) < -glm::dot(half, glm::abs(n)) &&
                                         glm::dot(glm::abs(end), across) < glm::dot(half, across);
                    EXPECT_FALSE(inside || through)
                        << box->game_object().path() << " gap " << gap << " side " << side << " key " << k.key
                        << " went " << went << (inside ? " inside" : " through");
                    ++checked;
                }
            }
        }
    EXPECT_GT(checked, 0);
}

// Every level's own scene: the station, and what the level adds to it.
INSTANTIATE_TEST_SUITE_P(Levels, SolidScan, ::testing::Range(1, 13));
// Level 2: the forecourt, its pumps, islands, car, shop; level 4: the wash bay,
// its table and wall.
INSTANTIATE_TEST_SUITE_P(Levels, ForecourtScan, ::testing::Values(2, 4));

// The shop counter walked into from its front, straight and at a slant, from
// along its length, with W held for 1.5 s: the body slides along it and round
// its ends, but never ends up inside it or in the room behind it (where the
// shopkeeper would stand), in the levels with the shop and those without.
class CounterWalk : public game_test::GameplayScene, public ::testing::WithParamInterface<int> {};

TEST_P(CounterWalk, WalkingIntoTheCounterNeverEndsBehindIt) {
    start_level(GetParam());
    run(8.0);
    if (eng::GameObject* ok = find("HUD/objectivesPopUp/OK"); ok && ok->active_in_hierarchy())
        ok->get_component<eng::ui::Button>()->on_click.invoke();
    if (eng::GameObject* gun = find("Gun"))
        if (auto* g = gun->get_component<game::Gun>()) {
            g->Interact();
            run(3.0);
        }
    eng::GameObject* counter = find("World/Station/Shop/Counter");
    ASSERT_TRUE(counter);
    const eng::BoxCollider& box = *counter->get_component<eng::BoxCollider>();
    const glm::vec3 mid = counter->transform.transform_point(box.center);
    const glm::vec3 half = box.size * 0.5f;
    // Behind it: past its front, from its west end to the side shelf's face
    // (the gap between its east end and that shelf is behind it too).
    const float front = mid.z - half.z, west = mid.x - half.x;
    float east = mid.x + half.x;
    if (eng::GameObject* shelf = find("World/ShopInterior/ShelfSide"))
        if (auto* b = shelf->get_component<eng::BoxCollider>())
            east = shelf->transform.transform_point(b->center).x - b->size.x * 0.5f;
    game::Player& player = *game::Player::Instance;
    // Frames of a window drawing at 60 down to 4 a second.
    for (const float frame : {w().fixed_step, 0.1f, 0.25f})
        for (const float along : {-0.4f, 0.f, 0.4f})
            for (const float yaw : {-70.f, -50.f, -20.f, 0.f, 20.f, 50.f, 70.f}) {
                // 1.2 m off its front, and 0.6 m (where the gun's trail ends).
                for (const float off : {1.2f, 0.6f}) {
                    const glm::vec3 start{mid.x + along * 2.f * half.x, 0.05f, front - off};
                    player.transform().set_position(start);
                    player.transform().set_rotation(eng::euler_to_quat({0.f, yaw, 0.f}));
                    run(2.0 / 60.0);
                    eng::input::set_axis("Vertical", 1.f);
                    bool behind = false;
                    glm::vec3 at{};
                    for (float t = 0.f; t < 1.5f && !behind; t += frame) {
                        w().step(frame);
                        at = player.transform().position();
                        behind = at.x > west && at.x < east && at.z > front;
                    }
                    eng::input::set_axis("Vertical", 0.f);
                    EXPECT_FALSE(behind)
                        << "level " << GetParam() << " frame " << frame << " from x " << start.x << " z "
                        << start.z << " heading " << yaw << " reached " << at.x << ", " << at.z;
                }
            }
}

INSTANTIATE_TEST_SUITE_P(Levels, CounterWalk, ::testing::Values(5, 7, 8, 11, 12, 10));

} // namespace
