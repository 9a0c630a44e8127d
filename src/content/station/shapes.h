// Small helpers for building the station out of coloured primitives.
#pragma once
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "engine/graphics/mesh_renderer.h"
#include "engine/object.h"
#include "engine/physics/collider.h"

namespace eng::path {
class WaypointPath;
}

namespace content::shapes {

enum class Solid { None, Block, Trigger };

// An object at a local position with a drawn box of `size`; with Block a box
// collider of the same size (Trigger: a trigger volume of that size).
eng::GameObject& box(std::string name, eng::GameObject* parent, glm::vec3 pos, glm::vec3 size,
                     glm::vec4 colour, Solid solid = Solid::Block, int layer = 0);
// An upright cylinder (diameter size.x / size.z, height size.y) with a box collider around it.
eng::GameObject& cylinder(std::string name, eng::GameObject* parent, glm::vec3 pos, glm::vec3 size,
                          glm::vec4 colour, Solid solid = Solid::Block, int layer = 0);
// A Block box that also cuts its footprint out of the walkable area.
eng::GameObject& obstacle(std::string name, eng::GameObject* parent, glm::vec3 pos, glm::vec3 size,
                          glm::vec4 colour);
// A drawn-only shape on its own object.
eng::MeshRenderer& mesh(eng::GameObject& obj, eng::Shape shape, glm::vec3 size, glm::vec4 colour,
                        glm::vec3 offset = glm::vec3(0.f));
// An empty object (a position marker).
eng::GameObject& node(std::string name, eng::GameObject* parent, glm::vec3 pos,
                      glm::vec3 euler = glm::vec3(0.f));

// An object with a WaypointPath and the children "Waypoint0".."Waypoint<n-1>"
// at `points` (positions local to `parent`).
eng::path::WaypointPath& waypoint_path(std::string name, eng::GameObject* parent,
                                       std::span<const glm::vec3> points);
// The turning part of a wheel under `wheel`: "Spin" (turns about its X axis)
// holding "Tyre", a tyre of `radius` and `width` round a steel hub. Returns Spin.
eng::GameObject& wheel_visuals(eng::GameObject& wheel, float radius, float width);
// A rod (an upright cylinder turned) from `from` to `to`, local to `parent`:
// hoses, rails, poles. Drawn only.
eng::GameObject& rod(std::string name, eng::GameObject& parent, glm::vec3 from, glm::vec3 to, float diameter,
                     glm::vec4 colour);
// Block letters (the capitals of FUEL, SHOP and a few more, and 1 to 5; a 5 x 5 grid each, `cell` units a square)
// standing in the object's XY plane, centred on it, facing -Z; emissive when asked. Drawn only: one small box
// per lit cell.
void block_letters(eng::GameObject& parent, const std::string& text, float cell, glm::vec4 colour,
                   bool emissive);
// A soft dark patch on the ground under `parent` (a car, a person, a prop),
// `size` across x and z, fading to nothing at its rim. Drawn only.
eng::MeshRenderer& contact_shadow(eng::GameObject& parent, glm::vec2 size, float darkness = 0.45f);

// Colours of the station.
namespace colour {
inline constexpr glm::vec4 grass{0.34f, 0.55f, 0.27f, 1.f};
inline constexpr glm::vec4 asphalt{0.22f, 0.22f, 0.24f, 1.f};
inline constexpr glm::vec4 concrete{0.55f, 0.54f, 0.51f, 1.f};
inline constexpr glm::vec4 kerb{0.85f, 0.85f, 0.82f, 1.f};
inline constexpr glm::vec4 lineWhite{0.95f, 0.95f, 0.92f, 1.f};
inline constexpr glm::vec4 lineYellow{0.95f, 0.80f, 0.15f, 1.f};
inline constexpr glm::vec4 canopy{0.92f, 0.92f, 0.95f, 1.f};
inline constexpr glm::vec4 brand{0.85f, 0.15f, 0.12f, 1.f};
inline constexpr glm::vec4 pump{0.08f, 0.50f, 0.38f, 1.f}; // not a car colour
inline constexpr glm::vec4 screen{0.10f, 0.95f, 0.55f, 1.f};
inline constexpr glm::vec4 nozzle{0.10f, 0.10f, 0.10f, 1.f};
inline constexpr glm::vec4 barrierRed{0.90f, 0.12f, 0.10f, 1.f};
inline constexpr glm::vec4 wall{0.70f, 0.67f, 0.60f, 1.f}; // the fence
inline constexpr glm::vec4 shopWall{0.88f, 0.70f, 0.45f, 1.f};
inline constexpr glm::vec4 roof{0.45f, 0.25f, 0.18f, 1.f};
inline constexpr glm::vec4 glass{0.55f, 0.75f, 0.90f, 0.6f};
inline constexpr glm::vec4 tyre{0.08f, 0.08f, 0.08f, 1.f};
inline constexpr glm::vec4 steel{0.55f, 0.57f, 0.60f, 1.f};
inline constexpr glm::vec4 footprint{1.f, 0.85f, 0.2f, 0.85f};
inline constexpr glm::vec4 carGlass{0.12f, 0.17f, 0.22f, 1.f}; // tinted: reads as glass, costs nothing
inline constexpr glm::vec4 headlight{1.f, 0.97f, 0.85f, 1.f};
inline constexpr glm::vec4 tailLight{0.85f, 0.08f, 0.06f, 1.f};
inline constexpr glm::vec4 hose{0.06f, 0.06f, 0.07f, 1.f};
inline constexpr glm::vec4 frame{0.18f, 0.18f, 0.2f, 1.f};
inline constexpr glm::vec4 shopGlass{0.32f, 0.45f, 0.55f, 1.f};
} // namespace colour

} // namespace content::shapes
