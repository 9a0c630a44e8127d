/*
 * Places both robbers and the car under one root, so the gang can be switched on or off together,
 * and gives each robber two destinations to act on. The returned pointers refer to scene objects
 * and own nothing.
 */
#include "content/sidejobs/robbers.h"

#include <string>

#include "content/station/layers.h"
#include "content/station/shapes.h"
#include "engine/physics/collider.h"
#include "game/actors/robber.h"

namespace content {
namespace {
using namespace shapes;
constexpr glm::vec4 kBlack{0.08f, 0.08f, 0.1f, 1.f};
constexpr glm::vec4 kJacket{0.25f, 0.12f, 0.1f, 1.f};
constexpr glm::vec4 kSkin{0.85f, 0.65f, 0.5f, 1.f};

struct Plan {
    glm::vec3 start, threaten, getaway;
};

// The index counts from zero while the object names count from one, giving Robber1 and Robber2.
game::Robber& robber(eng::GameObject& parent, int i, const Plan& p) {
    eng::GameObject& r = node("Robber" + std::to_string(i + 1), &parent, p.start);
    mesh(r, eng::Shape::Capsule, {0.55f, 1.7f, 0.55f}, kJacket, {0.f, 0.85f, 0.f});
    mesh(r, eng::Shape::Sphere, {0.32f, 0.32f, 0.32f}, kSkin, {0.f, 1.75f, 0.f});
    // The head's radius is 0.16, so a mask centred at z 0.14 and 0.1 deep reaches 0.19 and shows
    // in front of it.
    mesh(r, eng::Shape::Box, {0.34f, 0.14f, 0.1f}, kBlack, {0.f, 1.78f, 0.14f});  // the mask
    mesh(r, eng::Shape::Box, {0.1f, 0.08f, 0.35f}, kBlack, {0.25f, 1.15f, 0.3f}); // his own gun
    // Shots and the player's view meet him; he blocks no one.
    r.add_component<eng::CapsuleCollider>(0.35f, 1.8f, glm::vec3{0.f, 0.9f, 0.f}).is_trigger = true;
    auto& robber = r.add_component<game::Robber>();
    robber.threatenAt = p.threaten;
    robber.getawayAt = p.getaway;
    return robber;
}

} // namespace

RobberGang build_robbers(eng::GameObject& parent) {
    RobberGang gang;
    eng::GameObject& root = node("Robbers", &parent, {0.f, 0.f, 0.f});
    gang.root = &root;
    // Both getaway points fall inside the car's outline: turned by 90 degrees, its 4.2 length runs
    // along x from -25.1 to -20.9.
    const Plan plans[] = {
        {{-20.f, 0.f, -14.f}, {-8.f, 0.f, 7.f}, {-24.f, 0.f, -24.f}},
        {{-21.5f, 0.f, -15.f}, {-3.5f, 0.f, 7.5f}, {-22.f, 0.f, -25.f}},
    };
    for (int i = 0; i < 2; ++i)
        gang.robbers.push_back(&robber(root, i, plans[i]));

    eng::GameObject& car = node("GetawayCar", &root, {-23.f, 0.f, -24.5f}, {0.f, 90.f, 0.f});
    mesh(car, eng::Shape::Box, {1.8f, 0.9f, 4.2f}, kBlack, {0.f, 0.8f, 0.f});
    mesh(car, eng::Shape::Box, {1.7f, 0.6f, 2.f}, kBlack, {0.f, 1.55f, -0.2f});
    for (float x : {-0.9f, 0.9f})
        for (float z : {-1.3f, 1.3f})
            mesh(car, eng::Shape::Cylinder, {0.25f, 0.7f, 0.7f}, colour::tyre, {x, 0.35f, z});
    gang.getawayCar = &car;
    return gang;
}

} // namespace content
