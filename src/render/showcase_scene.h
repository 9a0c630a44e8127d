// A small fuel station built from primitives: ground, road, canopy with two
// pumps, a shop, a car, a person, sun and lamps, a camera tagged
// "MainCamera", an outlined car and a marker. Tests and the frame benchmark
// draw it; it needs no game code.
#pragma once

namespace eng {
class GameObject;
class Scene;
} // namespace eng

namespace render {

struct ShowcaseOptions {
    bool night = false;
    int extra_cars = 0; // more cars in rows behind the station (for load)
    bool hud = true;    // a few interface widgets over the view
};

// Builds the station into `scene` (call from a scene builder).
void build_showcase(eng::Scene& scene, const ShowcaseOptions& options = {});
// A car of boxes and cylinders under `parent`, nose along +Z.
eng::GameObject& build_car(eng::GameObject& parent, float r, float g, float b);

} // namespace render
