// What level builders share: the opening flight over the station (a
// cut-scene camera, its moves, the controls off at the start and the
// objective at the end), the player's start, and the view angles between
// two points. The station's and the delivery's parts are in
// GameplaySceneRefs (refs.station, refs.delivery).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/levels/levels.h"

namespace game {
class CutScene;
}

namespace content {

// The Euler angles (degrees) that look from `from` to `to`.
glm::vec3 look_euler(glm::vec3 from, glm::vec3 to);

// One move of a flight: at `at` seconds the camera starts moving to
// `position`, looking at `look_at`, and gets there `duration` seconds later
// (0: a cut).
struct FlightMove {
    float at = 0.f;
    glm::vec3 position{0.f};
    glm::vec3 look_at{0.f};
    float duration = 0.f;
};

struct Flight {
    std::string name = "StartCutscene";
    std::vector<FlightMove> moves;
    std::function<void()> on_start; // at 0 s, before the first move (the controls off)
    std::function<void()> on_end;   // at end_at (the objective pop-up); may be empty
    float end_at = 0.f;
    float length = 0.f; // the cut-scene's length; at least the last move's end
};

// Builds the flight under `level` (an object named flight.name with its
// camera, depth 20, below it) and leaves it inactive: the level switches it
// on. Further steps can be added to the returned cut-scene.
game::CutScene& opening_flight(eng::GameObject& level, Flight flight);

// Runs `fn` each time the level object is switched on (its level starts).
// Shared station parts (a pump's nozzle, a lane) serve every level: a level
// points them at its own objects here, not while it is built, or the last
// level built would win for all of them.
void on_level_start(eng::GameObject& level, std::function<void()> fn);

// The level's start marker: the player stands at `at`, turned toward `facing`.
eng::GameObject& player_start(eng::GameObject& level, glm::vec3 at, glm::vec3 facing);

} // namespace content
