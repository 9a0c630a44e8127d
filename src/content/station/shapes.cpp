#include "content/station/shapes.h"

#include "engine/path/waypoint_path.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace content::shapes {
namespace {

void add_solid(eng::GameObject& obj, glm::vec3 size, Solid solid) {
    if (solid == Solid::None) return;
    auto& c = obj.add_component<eng::BoxCollider>(size);
    c.is_trigger = solid == Solid::Trigger;
}

eng::GameObject& solid_shape(eng::Shape shape, std::string name, eng::GameObject* parent, glm::vec3 pos,
                             glm::vec3 size, glm::vec4 colour, Solid solid, int layer) {
    eng::GameObject& obj = node(std::move(name), parent, pos);
    obj.layer = layer;
    mesh(obj, shape, size, colour);
    add_solid(obj, size, solid);
    return obj;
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
    return solid_shape(eng::Shape::Box, std::move(name), parent, pos, size, colour, solid, layer);
}

eng::GameObject& cylinder(std::string name, eng::GameObject* parent, glm::vec3 pos, glm::vec3 size,
                          glm::vec4 colour, Solid solid, int layer) {
    return solid_shape(eng::Shape::Cylinder, std::move(name), parent, pos, size, colour, solid, layer);
}

eng::GameObject& obstacle(std::string name, eng::GameObject* parent, glm::vec3 pos, glm::vec3 size,
                          glm::vec4 colour) {
    eng::GameObject& obj = box(std::move(name), parent, pos, size, colour);
    obj.get_component<eng::BoxCollider>()->carve = true;
    return obj;
}

eng::path::WaypointPath& waypoint_path(std::string name, eng::GameObject* parent,
                                       std::span<const glm::vec3> points) {
    eng::GameObject& obj = node(std::move(name), parent, {0, 0, 0});
    auto& path = obj.add_component<eng::path::WaypointPath>();
    int k = 0;
    for (const glm::vec3& p : points)
        node("Waypoint" + std::to_string(k++), &obj, p);
    return path;
}

eng::GameObject& wheel_visuals(eng::GameObject& wheel, float radius, float width) {
    eng::GameObject& spin = node("Spin", &wheel, {0, 0, 0});
    eng::GameObject& tyre = node("Tyre", &spin, {0, 0, 0}, {0, 0, 90}); // the cylinder's axis along X
    mesh(tyre, eng::Shape::Cylinder, {2 * radius, width, 2 * radius}, colour::tyre);
    mesh(tyre, eng::Shape::Cylinder, {radius, width + 0.02f, radius}, colour::steel);
    return spin;
}

} // namespace content::shapes
