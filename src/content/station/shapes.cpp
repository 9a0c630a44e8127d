#include "content/station/shapes.h"

#include "engine/transform.h"
#include "engine/world.h"

namespace content::shapes {
namespace {

void add_solid(eng::GameObject& obj, glm::vec3 size, Solid solid) {
    if (solid == Solid::None) return;
    auto& c = obj.add_component<eng::BoxCollider>(size);
    c.is_trigger = solid == Solid::Trigger;
}

} // namespace

eng::GameObject& node(std::string name, eng::GameObject* parent, glm::vec3 pos, glm::vec3 euler) {
    eng::GameObject& obj = eng::create_object(std::move(name), parent);
    obj.transform.local_position = pos;
    obj.transform.local_rotation = eng::euler_to_quat(euler);
    return obj;
}

eng::MeshRenderer& mesh(eng::GameObject& obj, eng::Shape shape, glm::vec3 size, glm::vec4 colour,
                        glm::vec3 offset) {
    auto& m = obj.add_component<eng::MeshRenderer>(shape, size, colour);
    m.offset = offset;
    return m;
}

eng::GameObject& box(std::string name, eng::GameObject* parent, glm::vec3 pos, glm::vec3 size,
                     glm::vec4 colour, Solid solid, int layer) {
    eng::GameObject& obj = node(std::move(name), parent, pos);
    obj.layer = layer;
    mesh(obj, eng::Shape::Box, size, colour);
    add_solid(obj, size, solid);
    return obj;
}

eng::GameObject& cylinder(std::string name, eng::GameObject* parent, glm::vec3 pos, glm::vec3 size,
                          glm::vec4 colour, Solid solid, int layer) {
    eng::GameObject& obj = node(std::move(name), parent, pos);
    obj.layer = layer;
    mesh(obj, eng::Shape::Cylinder, size, colour);
    add_solid(obj, size, solid);
    return obj;
}

} // namespace content::shapes
