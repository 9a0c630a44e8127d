/*
 * Builds the clean-up level's litter as a list of templates, and separately holds the places where
 * the pieces lie. The two are joined by index alone: forecourt_litter() makes one entry per
 * element of litter_spots(), so the entry with slot 3 belongs at the fourth position. Nothing is
 * created in the scene until a template is called with a parent.
 */
#include "content/sidejobs/litter.h"

#include <string>

#include "content/station/layers.h"
#include "content/station/shapes.h"
#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
#include "engine/world.h"

namespace content {
namespace {

using namespace shapes;

enum class Kind { Can, Bottle, Cup, Bag, Paper };

eng::Template piece(Kind kind, std::string name) {
    // kind and name are copied into the lambda, since piece() has returned by the time the
    // template runs.
    return [kind, name](eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject& o = eng::create_object(name, parent);
        o.layer = layers::Interactable;
        // A generous box: litter is small and the player aims from eye height.
        o.add_component<eng::BoxCollider>(glm::vec3{0.6f, 0.5f, 0.6f}, glm::vec3{0.f, 0.2f, 0.f});
        switch (kind) {
        case Kind::Can:
            mesh(o, eng::Shape::Cylinder, {0.12f, 0.2f, 0.12f}, {0.85f, 0.1f, 0.1f, 1.f}, {0, 0.1f, 0});
            break;
        case Kind::Bottle:
            mesh(o, eng::Shape::Capsule, {0.12f, 0.35f, 0.12f}, {0.3f, 0.75f, 0.4f, 0.9f}, {0, 0.06f, 0});
            break;
        case Kind::Cup:
            mesh(o, eng::Shape::Cone, {0.16f, 0.2f, 0.16f}, {0.95f, 0.95f, 0.9f, 1.f}, {0, 0.1f, 0});
            break;
        case Kind::Bag:
            mesh(o, eng::Shape::Sphere, {0.45f, 0.35f, 0.4f}, {0.15f, 0.15f, 0.15f, 1.f}, {0, 0.17f, 0});
            break;
        case Kind::Paper:
            mesh(o, eng::Shape::Box, {0.3f, 0.02f, 0.22f}, {0.95f, 0.92f, 0.75f, 1.f}, {0, 0.02f, 0});
            break;
        }
        o.add_component<game::Wastes>().displayName = "Litter";
        auto& marker = o.add_component<eng::ScreenMarker>();
        marker.icon = "litter";
        marker.offset = {0.f, 0.8f, 0.f};
        marker.show_distance = false;
        return o;
    };
}

} // namespace

std::shared_ptr<game::Trash> forecourt_litter() {
    // kinds and names are parallel: a change to one needs the same change in the other, and in the
    // 8 used for the modulo below.
    static const Kind kinds[] = {Kind::Can,   Kind::Bottle, Kind::Cup, Kind::Bag,
                                 Kind::Paper, Kind::Can,    Kind::Cup, Kind::Bottle};
    static const char* names[] = {"Can", "Bottle", "Cup", "Bag", "Paper", "Can", "Cup", "Bottle"};
    auto trash = std::make_shared<game::Trash>();
    // Kinds repeat but names do not, because the number is the position plus one: i = 0 gives
    // LitterCan1 with slot 0, i = 5 gives LitterCan6 with slot 5. A ninth spot would wrap round to
    // Can and become LitterCan9.
    for (size_t i = 0; i < litter_spots().size(); ++i)
        trash->wastes.push_back(
            {piece(kinds[i % 8], std::string("Litter") + names[i % 8] + std::to_string(i + 1)),
             static_cast<int>(i)});
    return trash;
}

const std::vector<glm::vec3>& litter_spots() {
    // Round the forecourt: by the pumps, under the canopy, by the shop, the
    // bench, the air pump, and out by the entry drive.
    static const std::vector<glm::vec3> spots{
        {-6.f, 0.f, -0.6f}, {4.f, 0.f, 1.2f}, {-12.f, 0.f, 9.f},   {-16.f, 0.f, 8.5f},
        {10.f, 0.f, 8.5f},  {0.f, 0.f, -9.f}, {-22.f, 0.f, -12.f}, {18.f, 0.f, 11.5f},
    };
    return spots;
}

} // namespace content
