// Parts the shop levels (5, 7, 8) build with: small scene helpers that start
// things when a level object comes alive, the painted wall's tiles, and the
// bus.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/shop/characters.h"
#include "engine/object.h"
#include "engine/paint/surface_painter.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace game {
class CarSpawner;
class pasenger_Spawner;
} // namespace game

namespace content {

// Starts the passenger spawner on its object each time the object comes on
// (walk-in customers that begin to arrive when a level switches them on).
class ReleaseOnEnable : public eng::Component {
  public:
    void on_enable() override;
};

// When the level object first comes on: places the player at `playerStart`
// (position and facing), activates `objects`, hands `spawner` the level's
// car templates, and writes the missing-product pop-up's texts.
class LevelStartSetup : public eng::Component {
  public:
    eng::Ref<eng::GameObject> playerStart; // empty: the scenario places the player
    std::vector<eng::Ref<eng::GameObject>> objects;
    eng::Ref<game::CarSpawner> spawner;
    std::vector<eng::Template> templates;          // empty: the spawner keeps its own
    std::string missingText;                       // empty: the pop-up keeps its texts
    std::string getText = "Watch an ad to get it"; // the get-product button's caption

    void awake() override;
};

// Sends one car with `demand` litres from `spawner` when its object comes on.
class SpawnCarOnEnable : public eng::Component {
  public:
    eng::Ref<game::CarSpawner> spawner;
    float demand = 12.f;

    void on_enable() override;
};

// The painted part of a wall made visible: one tile per patch of the
// painter's cells, shown once the patch's centre cell is painted. Also writes
// the painted share into `percentLabel`.
class PaintedTiles : public eng::Component {
  public:
    eng::Ref<eng::paint::SurfacePainter> painter;
    std::vector<eng::Ref<eng::GameObject>> tiles; // row by row from the bottom
    int columns = 1;
    eng::Ref<eng::ui::Text> percentLabel;

    void update() override;
};

// The bus of the bus level: a long car that carries a passenger spawner with
// one passenger per entry of `passengers`; they get out by its left door.
eng::Template bus_template(std::vector<CustomerSpec> passengers);

} // namespace content
