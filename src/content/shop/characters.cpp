/*
 * Builds customers out of simple shapes and gathers them in a pool under a spawner.
 * build_customer_spawner makes the start point, then calls build_character for each pool entry;
 * the figure gets its meshes, walk animation, navigation parts, collider, request and bubble, and
 * comes back inactive. Figure and animation are tied together by name alone: the tracks refer to
 * the joints as ArmL, ArmR, LegL and LegR, so renaming one means changing both places. The bubble
 * takes its product's shape and colour from product_look, which the shop's shelves use too, so the
 * two match.
 */
#include "content/shop/characters.h"

#include <array>

#include "content/station/shapes.h"
#include "engine/animation/animator.h"
#include "engine/graphics/markers.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_shapes.h"
#include "engine/physics/collider.h"
#include "game/actors/ai_destination.h"
#include "game/actors/customer.h"
#include "game/actors/humanoid_ai.h"
#include "game/actors/pasenger_spawner.h"
#include "game/equipment/bakery_products.h"

namespace content {
namespace {

using namespace shapes;

struct Clothes {
    glm::vec4 shirt, trousers, skin;
};

// Each row is one look: shirt, trousers, skin. build_character wraps its index by the array's
// size, so rows can be added without touching it.
constexpr std::array<Clothes, 5> kClothes{{
    {{0.20f, 0.45f, 0.75f, 1.f}, {0.15f, 0.15f, 0.25f, 1.f}, {0.93f, 0.76f, 0.62f, 1.f}},
    {{0.80f, 0.30f, 0.30f, 1.f}, {0.25f, 0.22f, 0.20f, 1.f}, {0.70f, 0.50f, 0.36f, 1.f}},
    {{0.30f, 0.65f, 0.35f, 1.f}, {0.30f, 0.30f, 0.35f, 1.f}, {0.98f, 0.85f, 0.72f, 1.f}},
    {{0.85f, 0.70f, 0.20f, 1.f}, {0.20f, 0.25f, 0.45f, 1.f}, {0.55f, 0.38f, 0.26f, 1.f}},
    {{0.60f, 0.35f, 0.70f, 1.f}, {0.18f, 0.18f, 0.18f, 1.f}, {0.90f, 0.72f, 0.58f, 1.f}},
}};

// A limb hanging from a joint: the joint is what the walk swings.
eng::GameObject& limb(eng::GameObject& figure, const std::string& name, glm::vec3 joint, glm::vec3 size,
                      glm::vec4 colour) {
    eng::GameObject& j = node(name, &figure, joint);
    // Lowered by half its height, so that the top of the limb meets the joint. A leg 0.84 long on
    // a joint at height 0.84 just reaches the floor.
    mesh(j, eng::Shape::Capsule, size, colour, {0, -size.y / 2.f, 0});
    return j;
}

// Two looping states are switched by the single float "Move", with 0.5 as the threshold in both
// directions. Nothing here sets it; the code that moves the figure has to.
void walk_animation(eng::GameObject& figure) {
    auto& anim = figure.add_component<eng::anim::Animator>();
    anim.add_float("Move");
    anim.add_state({.name = "Idle", .length = 1.f, .loop = true});
    using K = eng::anim::Key<glm::vec3>;
    // Swings a joint about x from `a` to -`a` and back. The first and last keys are equal and the
    // last falls on the state's length of 0.8, so the loop closes without a jump.
    auto swing = [](std::string path, float a) {
        return eng::anim::Track::local_euler(std::move(path),
                                             {K{0.f, {a, 0, 0}}, K{0.4f, {-a, 0, 0}}, K{0.8f, {a, 0, 0}}});
    };
    // The signs pair each arm with the opposite leg: at time 0 ArmL and LegR are both positive
    // while ArmR and LegL are negative.
    anim.add_state(
        {.name = "Walk",
         .length = 0.8f,
         .loop = true,
         .tracks = {swing("ArmL", 30.f), swing("ArmR", -30.f), swing("LegL", -25.f), swing("LegR", 25.f)}});
    anim.add_transition(
        {.from = "Idle", .to = "Walk", .conditions = {eng::anim::Condition::greater("Move", 0.5f)}});
    anim.add_transition(
        {.from = "Walk", .to = "Idle", .conditions = {eng::anim::Condition::less("Move", 0.5f)}});
}

} // namespace

ProductLook product_look(const std::string& name) {
    // The shape is stored as a plain int and cast back to eng::Shape where a mesh is made from it.
    auto look = [](eng::Shape s, glm::vec3 size, glm::vec4 c) {
        return ProductLook{static_cast<int>(s), size, c};
    };
    if (name == "Bread") return look(eng::Shape::Box, {0.32f, 0.16f, 0.18f}, {0.85f, 0.62f, 0.32f, 1.f});
    if (name == "Croissant")
        return look(eng::Shape::Capsule, {0.12f, 0.26f, 0.12f}, {0.95f, 0.70f, 0.25f, 1.f});
    if (name == "Donut") return look(eng::Shape::Cylinder, {0.22f, 0.07f, 0.22f}, {0.95f, 0.50f, 0.70f, 1.f});
    if (name == "Water") return look(eng::Shape::Cylinder, {0.10f, 0.28f, 0.10f}, {0.55f, 0.80f, 1.00f, 1.f});
    if (name == "Cola") return look(eng::Shape::Cylinder, {0.10f, 0.24f, 0.10f}, {0.85f, 0.10f, 0.10f, 1.f});
    if (name == "Juice") return look(eng::Shape::Box, {0.12f, 0.24f, 0.08f}, {1.00f, 0.60f, 0.10f, 1.f});
    if (name == "Chips") return look(eng::Shape::Box, {0.22f, 0.28f, 0.08f}, {1.00f, 0.90f, 0.20f, 1.f});
    if (name == "Chocolate") return look(eng::Shape::Box, {0.22f, 0.04f, 0.10f}, {0.40f, 0.22f, 0.10f, 1.f});
    if (name == "EngineOil") return look(eng::Shape::Box, {0.22f, 0.32f, 0.12f}, {0.10f, 0.30f, 0.15f, 1.f});
    // An unlisted name is not an error: it gets a light grey cube. Names are compared exactly, so
    // "bread" ends up here too.
    return look(eng::Shape::Box, {0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f, 1.f});
}

game::HumanoidAI& build_character(eng::GameObject& parent, const std::string& name, glm::vec3 pos,
                                  const CustomerSpec& customer, int look) {
    // The remainder keeps the index inside the table: look 7 gives row 2. The cast to an unsigned
    // type comes first, so a negative look stays in range as well.
    const Clothes& c = kClothes[static_cast<size_t>(look) % kClothes.size()];
    eng::GameObject& figure = node(name, &parent, pos);
    eng::GameObject& body = node("Body", &figure, {0, 0, 0});
    mesh(body, eng::Shape::Capsule, {0.46f, 0.72f, 0.3f}, c.shirt, {0, 1.18f, 0});
    mesh(body, eng::Shape::Sphere, {0.3f, 0.32f, 0.3f}, c.skin, {0, 1.68f, 0});
    // At z 0.15 the eyes lie on the front of a head 0.3 deep, which makes +z the way the figure
    // faces.
    mesh(body, eng::Shape::Box, {0.06f, 0.05f, 0.02f}, {0.1f, 0.1f, 0.1f, 1.f},
         {-0.07f, 1.72f, 0.15f}); // eyes
    mesh(body, eng::Shape::Box, {0.06f, 0.05f, 0.02f}, {0.1f, 0.1f, 0.1f, 1.f}, {0.07f, 1.72f, 0.15f});
    // The limbs hang from the figure, not from Body, so a bare name such as "ArmL" is the whole
    // path from the object that holds the Animator.
    limb(figure, "ArmL", {-0.29f, 1.45f, 0}, {0.12f, 0.62f, 0.12f}, c.shirt);
    limb(figure, "ArmR", {0.29f, 1.45f, 0}, {0.12f, 0.62f, 0.12f}, c.shirt);
    limb(figure, "LegL", {-0.11f, 0.84f, 0}, {0.16f, 0.84f, 0.16f}, c.trousers);
    limb(figure, "LegR", {0.11f, 0.84f, 0}, {0.16f, 0.84f, 0.16f}, c.trousers);
    walk_animation(figure);

    auto& agent = figure.add_component<eng::NavAgent>();
    agent.speed = 2.2f;
    agent.stopping_distance = 0.3f;
    agent.angular_speed = 0.f; // HumanoidAI turns the figure itself
    // Agent and obstacle both start disabled, so the figure neither steers nor blocks a path until
    // one of them is turned on.
    agent.set_enabled(false);
    // A box 1.8 tall centred at 0.9 stands on the figure's origin, so `pos` is the place of the
    // feet.
    auto& obstacle =
        figure.add_component<eng::NavObstacle>(glm::vec3{0.5f, 1.8f, 0.5f}, glm::vec3{0, 0.9f, 0});
    obstacle.set_enabled(false);
    // A body the player cannot walk (or look) into.
    figure.add_component<eng::BoxCollider>(glm::vec3{0.5f, 1.8f, 0.4f}, glm::vec3{0, 0.9f, 0});
    figure.add_component<game::bakeryProducts>(customer.request);

    // The request bubble: a white balloon with the product inside, and a
    // marker that names the product on screen.
    eng::GameObject& bubble = node("RequestBubble", &figure, {0, 2.25f, 0});
    mesh(bubble, eng::Shape::Sphere, {0.6f, 0.5f, 0.16f}, {1.f, 1.f, 1.f, 1.f}).emissive = true;
    // The product on both faces, so it reads from in front and from behind.
    const ProductLook p = product_look(customer.request);
    // The balloon is 0.16 deep, so its faces lie 0.08 from the middle and the product's centre, at
    // 0.13, is outside them. Bread, 0.18 deep, grows to 0.234 and reaches from 0.013 to 0.247.
    for (float side : {1.f, -1.f})
        mesh(bubble, static_cast<eng::Shape>(p.shape), p.size * 1.3f, p.colour, {0, 0, 0.13f * side})
            .emissive = true;
    // The words over the balloon: a node of its own that marks the balloon
    // itself (a marker on the balloon would mark the figure it hangs on).
    auto& marker = node("RequestWords", &bubble, {0, 0, 0}).add_component<eng::ScreenMarker>();
    marker.target = &bubble;
    marker.icon = customer.request;
    marker.colour = {1.f, 1.f, 1.f, 1.f};
    marker.offset = {0, 0.45f, 0};
    marker.show_distance = false;
    marker.label = "Wants " + customer.request;
    marker.prefer_beside = true; // never over the balloon it names
    // Sits on the bubble, not on the figure, so it is not active before the bubble is shown.
    if (customer.missing) bubble.add_component<game::CustomerRequirment>();
    // The bubble has its own switch below the figure's: activating the figure does not bring it
    // up.
    bubble.set_active(false);

    auto& ai = figure.add_component<game::HumanoidAI>();
    ai.canvas = &bubble;
    figure.set_active(false);
    return ai;
}

game::pasenger_Spawner& build_customer_spawner(eng::GameObject& parent, const std::string& name,
                                               glm::vec3 start, const std::vector<CustomerSpec>& pool) {
    // The root stays at the parent's origin, so `start` means the same place for the start point
    // and for the characters, which are all its children.
    eng::GameObject& root = node(name, &parent, {0, 0, 0});
    auto& spawner = root.add_component<game::pasenger_Spawner>();
    eng::GameObject& start_point = node("StartPoint", &root, start);
    auto& exit = start_point.add_component<game::AIDestination>();
    // The callback runs after this function has returned, so it captures this handle by value;
    // capturing the local by reference would leave it dangling.
    eng::Ref<game::AIDestination> exit_ref = &exit;
    exit.onReached.add_authored([exit_ref] { exit_ref->Deactive_Ai(); });
    spawner.startPoint = &start_point;
    for (size_t i = 0; i < pool.size(); ++i) {
        // Names count from 1 and looks from 0: the first entry is Customer1 in the first clothes,
        // and the sixth wears those again.
        game::HumanoidAI& ai =
            build_character(root, "Customer" + std::to_string(i + 1), start, pool[i], static_cast<int>(i));
        spawner.humanoidAI.emplace_back(&ai);
    }
    // Both totals follow the pool, so an empty pool gives a spawner with zero totals and no
    // characters.
    spawner.totalSpawn = static_cast<float>(pool.size());
    spawner.totalMissions = static_cast<int>(pool.size());
    spawner.IsCustomers = true;
    return spawner;
}

} // namespace content
