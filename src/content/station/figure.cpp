/*
 * Assembles a person from simple meshes on named child nodes and picks varied looks by number.
 * person_figure scales the offsets and sizes within the figure by one factor, so proportions hold
 * at any height, and figure_look fills a FigureLook that can be passed to it.
 */
#include "content/station/figure.h"

#include <array>

#include "content/station/shapes.h"

namespace content {

using namespace shapes;

eng::GameObject& person_figure(std::string name, eng::GameObject* parent, glm::vec3 pos,
                               const FigureLook& look) {
    eng::GameObject& root = node(std::move(name), parent, pos);
    const float k = look.height / 1.75f;
    for (float side : {-1.f, 1.f}) {
        // The leg's node sits at the hip and its meshes hang below it, so turning the node swings
        // the whole leg. The sole lands on the ground: 0.85 - 0.81 - 0.04 = 0.
        eng::GameObject& leg = node(side < 0 ? "LegL" : "LegR", &root, {side * 0.11f * k, 0.85f * k, 0});
        mesh(leg, eng::Shape::Capsule, {0.15f * k, 0.86f * k, 0.17f * k}, look.trousers, {0, -0.42f * k, 0});
        mesh(leg, eng::Shape::Box, {0.14f * k, 0.08f * k, 0.26f * k}, {0.1f, 0.1f, 0.1f, 1.f},
             {0, -0.81f * k, 0.04f * k}); // shoe
    }
    eng::GameObject& body = node("Body", &root, {0, 1.15f * k, 0});
    mesh(body, eng::Shape::Bevel, {0.42f * k, 0.62f * k, 0.24f * k}, look.shirt);
    for (float side : {-1.f, 1.f}) {
        eng::GameObject& arm = node(side < 0 ? "ArmL" : "ArmR", &root, {side * 0.27f * k, 1.4f * k, 0});
        mesh(arm, eng::Shape::Capsule, {0.11f * k, 0.62f * k, 0.11f * k}, look.shirt, {0, -0.28f * k, 0});
        mesh(arm, eng::Shape::Sphere, {0.1f * k, 0.1f * k, 0.1f * k}, look.skin, {0, -0.6f * k, 0}); // hand
    }
    eng::GameObject& head = node("Head", &root, {0, 1.6f * k, 0});
    mesh(head, eng::Shape::Sphere, {0.24f * k, 0.27f * k, 0.25f * k}, look.skin);
    // Slightly wider than the head but raised and set back, so the hair covers the upper half and
    // leaves the face showing toward +Z.
    mesh(head, eng::Shape::Sphere, {0.26f * k, 0.16f * k, 0.27f * k}, look.hair, {0, 0.08f * k, -0.02f * k});
    mesh(head, eng::Shape::Box, {0.1f * k, 0.12f * k, 0.04f * k}, look.skin, {0, -0.18f * k, 0}); // neck
    contact_shadow(root, {0.8f * k, 0.7f * k}, 0.4f);
    return root;
}

FigureLook figure_look(int k) {
    static const std::array<glm::vec4, 5> shirts{{{0.2f, 0.4f, 0.75f, 1.f},
                                                  {0.75f, 0.25f, 0.2f, 1.f},
                                                  {0.25f, 0.55f, 0.3f, 1.f},
                                                  {0.85f, 0.7f, 0.2f, 1.f},
                                                  {0.5f, 0.3f, 0.6f, 1.f}}};
    static const std::array<glm::vec4, 3> skins{
        {{0.88f, 0.7f, 0.55f, 1.f}, {0.62f, 0.44f, 0.3f, 1.f}, {0.4f, 0.27f, 0.18f, 1.f}}};
    static const std::array<glm::vec4, 3> hairs{
        {{0.2f, 0.13f, 0.08f, 1.f}, {0.08f, 0.07f, 0.06f, 1.f}, {0.7f, 0.55f, 0.3f, 1.f}}};
    // Unsigned keeps the indices valid for a negative k, where a signed % could go below zero. The
    // divisors make skin and hair change at different paces: k = 7 gives shirt 2, skin 3 % 3 = 0,
    // hair 2 and height 1.65 + 0.15 = 1.8.
    const unsigned u = static_cast<unsigned>(k);
    FigureLook look;
    look.shirt = shirts[u % shirts.size()];
    look.skin = skins[(u / 2) % skins.size()];
    look.hair = hairs[(u / 3) % hairs.size()];
    look.height = 1.65f + 0.05f * static_cast<float>(u % 4);
    return look;
}

} // namespace content
