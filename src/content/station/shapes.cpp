/*
 * Builds scene objects out of primitive shapes. Every helper rests on two steps: node creates an
 * object with a local pose, and mesh hangs a renderer on it. Boxes, cylinders and obstacles also
 * pass through add_solid, which gives them a collider of the drawn size. The remaining helpers
 * combine these steps into wheels, rods, waypoint paths, lettering and ground shadows.
 */
#include "content/station/shapes.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/path/waypoint_path.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace content::shapes {
namespace {

// Cylinders get a box collider as well, so callers can look up eng::BoxCollider on either shape.
// With Solid::None there is none to find, and the lookup must not be dereferenced.
void add_solid(eng::GameObject& obj, glm::vec3 size, Solid solid) {
    if (solid == Solid::None) return;
    auto& c = obj.add_component<eng::BoxCollider>(size);
    c.is_trigger = solid == Solid::Trigger;
}

eng::GameObject& solid_shape(eng::Shape shape, std::string name, eng::GameObject* parent, glm::vec3 pos,
                             glm::vec3 size, glm::vec4 colour, Solid solid, int layer) {
    eng::GameObject& obj = node(std::move(name), parent, pos);
    obj.layer = layer;
    // Drawing and collision share the size only at this moment: changing the renderer's shape or
    // size later leaves the collider as it was.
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

// May be called repeatedly on one object: each call adds another renderer, and the offset shifts
// that drawing alone, not the object or its collider.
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
    // The carve flag cuts the obstacle's footprint out of the walkable area. This line relies on
    // box's default Solid creating a collider.
    obj.get_component<eng::BoxCollider>()->carve = true;
    return obj;
}

// The path's node sits at its parent's origin, so the points are in the parent's space. They
// become children in the order given, named from Waypoint0 on.
eng::path::WaypointPath& waypoint_path(std::string name, eng::GameObject* parent,
                                       std::span<const glm::vec3> points) {
    eng::GameObject& obj = node(std::move(name), parent, {0, 0, 0});
    auto& path = obj.add_component<eng::path::WaypointPath>();
    int k = 0;
    for (const glm::vec3& p : points)
        node("Waypoint" + std::to_string(k++), &obj, p);
    return path;
}

// Returns the Spin node rather than the tyre: turning Spin about X rolls the wheel, while the tyre
// beneath it keeps the 90 degree tilt that lays the cylinder on its side.
eng::GameObject& wheel_visuals(eng::GameObject& wheel, float radius, float width) {
    eng::GameObject& spin = node("Spin", &wheel, {0, 0, 0});
    eng::GameObject& tyre = node("Tyre", &spin, {0, 0, 0}, {0, 0, 90}); // the cylinder's axis along X
    mesh(tyre, eng::Shape::Cylinder, {2 * radius, width, 2 * radius}, colour::tyre);
    // The hub's diameter is the tyre's radius, so half the tyre's width across. The extra 0.02
    // makes it stand out 0.01 on each side, where flush faces would flicker.
    mesh(tyre, eng::Shape::Cylinder, {radius, width + 0.02f, radius}, colour::steel);
    return spin;
}

eng::GameObject& rod(std::string name, eng::GameObject& parent, glm::vec3 from, glm::vec3 to, float diameter,
                     glm::vec4 colour) {
    eng::GameObject& obj = node(std::move(name), &parent, (from + to) * 0.5f);
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    // Turns the cylinder's own Y axis onto the line between the ends. When the ends coincide there
    // is no direction and the division would fail, so the rod stays unrotated.
    if (len > 1e-5f) obj.transform.local_rotation = glm::rotation(glm::vec3(0.f, 1.f, 0.f), d / len);
    mesh(obj, eng::Shape::Cylinder, {diameter, len, diameter}, colour);
    return obj;
}

namespace {
// Rows top to bottom, five cells each ('#' lit).
const char* glyph(char c) {
    // Each string must hold exactly 25 characters, since block_letters reads cell row * 5 + col
    // without a length check: row 1, column 2 is index 7. A character not listed gives a blank
    // that still takes up a letter's width.
    switch (c) {
    case '1':
        return "  #   ##    #    #   ### ";
    case '2':
        return " ### #   #  ##  #   #####";
    case '3':
        return "#### "
               "    #"
               " ### "
               "    #"
               "#### ";
    case '4':
        return "#  # "
               "#  # "
               "#####"
               "   # "
               "   # ";
    case '5':
        return "######    ####     ##### ";
    case 'A':
        return " ### #   #######   ##   #";
    case 'C':
        return " #####    #    #     ####";
    case 'E':
        return "######    #### #    #####";
    case 'F':
        return "######    #### #    #    ";
    case 'H':
        return "#   ##   #######   ##   #";
    case 'L':
        return "#    #    #    #    #####";
    case 'M':
        return "#   ### ### # ##   ##   #";
    case 'O':
        return " ### #   ##   ##   # ### ";
    case 'P':
        return "#### #   ##### #    #    ";
    case 'R':
        return "#### #   ##### #  # #   #";
    case 'S':
        return " #####     ###     ##### ";
    case 'T':
        return "#####  #    #    #    #  ";
    case 'U':
        return "#   ##   ##   ##   # ### ";
    default:
        return "                         ";
    }
}
} // namespace

void block_letters(eng::GameObject& parent, const std::string& text, float cell, glm::vec4 colour,
                   bool emissive) {
    // Five cells for the letter and one for the gap; the width leaves out the last gap so the text
    // is centred. "SHOP" with cells of 0.12 advances 0.72 a letter and is 2.76 wide, starting at x
    // = -1.38.
    const float advance = 6.f * cell;
    const float width = advance * static_cast<float>(text.size()) - cell;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* g = glyph(text[i]);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 5; ++col) {
                if (g[row * 5 + col] != '#') continue;
                // Row 0 is the top, two cells above the parent's origin, and row 4 is two below,
                // so the middle row lies on it.
                const glm::vec3 at{-width / 2.f + advance * static_cast<float>(i) + cell * (col + 0.5f),
                                   cell * (2.f - row), 0.f};
                // Slightly larger than a cell, so that neighbouring boxes overlap and no seams
                // show within a stroke.
                mesh(parent, eng::Shape::Box, {cell * 1.02f, cell * 1.02f, cell * 0.5f}, colour, at)
                    .emissive = emissive;
            }
    }
}

// Place the parent before calling this: its world position is read once, and the shadow then moves
// and tilts with it.
eng::MeshRenderer& contact_shadow(eng::GameObject& parent, glm::vec2 size, float darkness) {
    eng::GameObject& obj = eng::create_object("ContactShadow", &parent);
    // Just above the ground under the parent, whatever its height.
    const glm::vec3 at = parent.transform.inverse_transform_point(
        glm::vec3(parent.transform.position().x, 0.035f, parent.transform.position().z));
    // The ground point is converted to the parent's space: for an unrotated, unscaled parent at
    // height 0.5 the local y is -0.465. The world height of 0.035 clears the forecourt, whose top
    // is at 0.025.
    obj.transform.local_position = at;
    auto& m = obj.add_component<eng::MeshRenderer>(eng::Shape::Disc, glm::vec3(size.x, 1.f, size.y),
                                                   glm::vec4(0.f, 0.f, 0.f, darkness));
    m.soft_edge = true;
    return m;
}

} // namespace content::shapes
