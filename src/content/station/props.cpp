#include "content/station/props.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/station/layers.h"
#include "content/station/layout.h"
#include "content/station/shapes.h"
#include "engine/graphics/light.h"
#include "engine/nav/nav_shapes.h"
#include "engine/physics/collider.h"
#include "game/equipment/day_night_light.h"

namespace content {
namespace {

using namespace shapes;

// The canopy lamps' intensity. By day they are off: daylight is enough, and a
// lamp that is off costs nothing to draw (on software GL the lit forecourt
// alone took a third of the frame).
constexpr float kCanopyLampNight = 1.2f;
constexpr float kCanopyLampDay = 0.f;

// `pos` is the foot of the trunk: the 3 high cylinder is raised by half its height. The crown's
// offset counts from the trunk's centre, so it sits at 1.5 + 2.2 = 3.7 and, being 2.6 high, starts
// at 2.4 and hides the trunk's top.
void tree(eng::GameObject& parent, const std::string& name, glm::vec3 pos) {
    eng::GameObject& t =
        cylinder(name, &parent, pos + glm::vec3{0, 1.5f, 0}, {0.4f, 3.f, 0.4f}, {0.42f, 0.28f, 0.16f, 1.f});
    t.get_component<eng::BoxCollider>()->carve = true;
    mesh(t, eng::Shape::Sphere, {2.8f, 2.6f, 2.8f}, {0.2f, 0.5f, 0.2f, 1.f}, {0, 2.2f, 0});
}

// A flat surface drawn as square tiles of about `tile` units: at night each
// tile is shaded only with the lamps that reach it, where one big slab
// would loop over every lamp in every pixel. The returned object stands at
// the surface's centre (for a walkable box of its size).
eng::GameObject& tiled_surface(const char* name, eng::GameObject& parent, glm::vec3 centre, glm::vec3 size,
                               float tile, glm::vec4 colour, bool grain) {
    eng::GameObject& surface = node(name, &parent, centre);
    // The count is rounded and the tile then stretched to fill the surface exactly, so `tile` is
    // only a target. The forecourt, 84 by 32 with tiles of 6, gets 14 by 5 tiles of 6 by 6.4. At
    // least one tile is kept: the road is 9 deep with tiles of 11 and would still get one row.
    const int nx = std::max(1, static_cast<int>(std::round(size.x / tile)));
    const int nz = std::max(1, static_cast<int>(std::round(size.z / tile)));
    const glm::vec3 cell{size.x / static_cast<float>(nx), size.y, size.z / static_cast<float>(nz)};
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            // Tile centres are relative to the surface's centre; the added half puts the first one
            // half a cell in from the edge.
            const glm::vec3 at{-size.x / 2.f + cell.x * (static_cast<float>(i) + 0.5f), 0.f,
                               -size.z / 2.f + cell.z * (static_cast<float>(k) + 0.5f)};
            mesh(surface, eng::Shape::Box, cell, colour, at).grain = grain;
        }
    return surface;
}

// The grass in six pieces that leave out the road (x within 110, z from
// -26.5 to -17.5) and the forecourt (x within 42, z from -18 to 14). Each
// reaches a little under the surfaces beside it and under its neighbours,
// so no seam opens between them.
void build_grass_around_surfaces(eng::GameObject& station) {
    constexpr float kHalf = 130.f, kUnder = 0.25f, kOverlap = 0.1f;
    constexpr float kRoadS = -26.5f, kRoadN = -17.5f, kRoadX = 110.f, kYardX = 42.f, kYardN = 14.f;
    eng::GameObject& grass = node("Grass", &station, {0, -0.5f, 0});
    const auto piece = [&](float x0, float x1, float z0, float z1) {
        mesh(grass, eng::Shape::Box, {x1 - x0, 1.f, z1 - z0}, colour::grass,
             {(x0 + x1) / 2.f, 0, (z0 + z1) / 2.f});
    };
    piece(-kHalf, kHalf, -kHalf, kRoadS + kUnder); // south of the road
    piece(-kHalf, kHalf, kYardN - kUnder, kHalf);  // north of the forecourt
    for (float side : {-1.f, 1.f}) {
        const auto span = [&](float inner, float outer, float z0, float z1) {
            piece(std::min(side * inner, side * outer), std::max(side * inner, side * outer), z0, z1);
        };
        // Past the road's ends, and beside the forecourt.
        span(kRoadX - kUnder, kHalf, kRoadS + kUnder - kOverlap, kRoadN - kUnder + kOverlap);
        span(kYardX - kUnder, kHalf, kRoadN - kUnder, kYardN - kUnder + kOverlap);
    }
}

} // namespace

void build_ground(eng::GameObject& station) {
    // The ground's collider is one box; its grass is drawn in pieces around
    // the road and the forecourt, since on software GL every pixel a shape
    // covers costs even where the surface above hides it.
    eng::GameObject& ground = box("Ground", &station, {0, -0.5f, 0}, {260.f, 1.f, 260.f}, colour::grass,
                                  Solid::Block, layers::Ground);
    auto& whole = *ground.get_component<eng::MeshRenderer>();
    whole.visible = false;
    whole.hides_sky = true;
    build_grass_around_surfaces(station);
    // Drawn surfaces just above the ground (no colliders of their own).
    tiled_surface("Road", station, {0, 0.01f, -22.f}, {220.f, 0.02f, 9.f}, 11.f, colour::asphalt, true);
    // The centre line in dashes, the road's edges in solid white.
    eng::GameObject& line = node("RoadCentreLine", &station, {0, 0.025f, -22.f});
    for (int i = -18; i <= 18; ++i)
        mesh(line, eng::Shape::Box, {3.f, 0.01f, 0.18f}, colour::lineYellow,
             {6.f * static_cast<float>(i), 0, 0});
    for (float z : {-26.3f, -17.7f})
        box("RoadEdge", &station, {0, 0.025f, z}, {220.f, 0.01f, 0.15f}, colour::lineWhite, Solid::None);
    eng::GameObject& forecourt = tiled_surface("Forecourt", station, {0, 0.015f, -2.f}, {84.f, 0.02f, 32.f},
                                               6.f, colour::concrete, false);
    forecourt.add_component<eng::NavWalkable>(glm::vec3{84.f, 0.02f, 32.f});
    for (size_t i = 0; i < layout::kLaneZ.size(); ++i) {
        const float z = layout::kLaneZ[i];
        box("LaneMarkN" + std::to_string(i + 1), &station, {0, 0.03f, z + 1.4f}, {20.f, 0.01f, 0.12f},
            colour::lineWhite, Solid::None);
        box("LaneMarkS" + std::to_string(i + 1), &station, {0, 0.03f, z - 1.4f}, {20.f, 0.01f, 0.12f},
            colour::lineWhite, Solid::None);
    }
    // Driveways from the road onto the forecourt.
    for (auto [name, x] : {std::pair{"EntryDrive", -26.f}, std::pair{"ExitDrive", 26.f}})
        box(name, &station, {x, 0.016f, -16.f}, {22.f, 0.02f, 8.f}, colour::asphalt, Solid::None)
            .get_component<eng::MeshRenderer>()
            ->grain = true;
}

void build_canopy(eng::GameObject& station) {
    eng::GameObject& canopy = node("Canopy", &station, {0, 0, 0});
    const float z_mid = (layout::kLaneZ[0] + layout::kIslandZ[1]) / 2.f;
    box("Roof", &canopy, {0, 5.6f, z_mid}, {18.f, 0.4f, 14.f}, colour::canopy, Solid::None);
    // The brand stripe round the roof's edge.
    box("StripeS", &canopy, {0, 5.6f, z_mid - 7.05f}, {18.2f, 0.5f, 0.1f}, colour::brand, Solid::None);
    box("StripeN", &canopy, {0, 5.6f, z_mid + 7.05f}, {18.2f, 0.5f, 0.1f}, colour::brand, Solid::None);
    box("StripeW", &canopy, {-9.05f, 5.6f, z_mid}, {0.1f, 0.5f, 14.2f}, colour::brand, Solid::None);
    box("StripeE", &canopy, {9.05f, 5.6f, z_mid}, {0.1f, 0.5f, 14.2f}, colour::brand, Solid::None);
    for (float z : layout::kIslandZ)
        build_canopy_pillars(canopy, z);
    // The brand's name on the fascia over the road side.
    eng::GameObject& name = node("CanopyName", &canopy, {0, 5.6f, z_mid - 7.12f});
    block_letters(name, "FUEL", 0.07f, colour::lineWhite, true);
    // Lamps under the roof: full strength at night, a touch by day.
    for (float x : {-4.f, 4.f}) {
        eng::GameObject& lamp = node("CanopyLamp", &canopy, {x, 5.3f, z_mid});
        mesh(lamp, eng::Shape::Box, {1.2f, 0.08f, 0.4f}, {1.f, 1.f, 0.9f, 1.f}).emissive = true;
        auto& light = lamp.add_component<eng::Light>(eng::LightType::Point, glm::vec3{1.f, 0.97f, 0.9f},
                                                     kCanopyLampNight);
        light.range = 14.f;
        lamp.add_component<game::DayNightLight>(kCanopyLampDay, kCanopyLampNight);
    }
}

void build_canopy_pillars(eng::GameObject& parent, float island_z) {
    // The pillars are 5.6 high from the ground, so they end at the middle of the roof slab and
    // leave no gap below it.
    for (float x : {-6.f, 6.f}) {
        eng::GameObject& pillar =
            cylinder("Pillar", &parent, {x, 2.8f, island_z}, {0.45f, 5.6f, 0.45f}, colour::steel);
        pillar.get_component<eng::BoxCollider>()->carve = true;
    }
}

void build_shop_and_walls(eng::GameObject& station) {
    eng::GameObject& shop = node("Shop", &station, {-6.f, 0, 12.f});
    obstacle("ShopBack", &shop, {0, 2.f, 2.f}, {12.f, 4.f, 0.3f}, colour::shopWall);
    obstacle("ShopWest", &shop, {-6.f, 2.f, 0.f}, {0.3f, 4.f, 4.3f}, colour::shopWall);
    obstacle("ShopEast", &shop, {6.f, 2.f, 0.f}, {0.3f, 4.f, 4.3f}, colour::shopWall);
    obstacle("ShopFrontWest", &shop, {-3.75f, 2.f, -2.f}, {4.5f, 4.f, 0.3f}, colour::shopWall);
    obstacle("ShopFrontEast", &shop, {3.75f, 2.f, -2.f}, {4.5f, 4.f, 0.3f}, colour::shopWall);
    // Shop windows in dark frames either side of the open door, a plinth
    // along the front, the roof's overhang and the lit sign.
    for (float x : {-3.75f, 3.75f}) {
        box("ShopWindowFrame", &shop, {x, 2.f, -2.17f}, {3.7f, 1.8f, 0.03f}, colour::frame, Solid::None);
        box("ShopWindow", &shop, {x, 2.f, -2.19f}, {3.4f, 1.5f, 0.02f}, colour::shopGlass, Solid::None);
        box("ShopWindowBar", &shop, {x, 2.f, -2.2f}, {0.08f, 1.5f, 0.02f}, colour::frame, Solid::None);
    }
    for (float x : {-1.5f, 1.5f})
        box("DoorPost", &shop, {x, 1.3f, -2.17f}, {0.12f, 2.6f, 0.06f}, colour::frame, Solid::None);
    box("DoorLintel", &shop, {0, 2.65f, -2.17f}, {3.1f, 0.14f, 0.06f}, colour::frame, Solid::None);
    box("ShopPlinth", &shop, {0, 0.15f, -2.2f}, {12.3f, 0.3f, 0.08f}, colour::concrete, Solid::None);
    box("ShopRoof", &shop, {0, 4.15f, -0.2f}, {12.8f, 0.3f, 5.f}, colour::roof, Solid::None);
    box("ShopAwning", &shop, {0, 3.3f, -2.5f}, {12.f, 0.12f, 0.8f}, colour::brand, Solid::None);
    eng::GameObject& sign =
        box("ShopSign", &shop, {0, 4.75f, -2.25f}, {5.f, 0.9f, 0.12f}, colour::brand, Solid::None);
    eng::GameObject& letters = node("Letters", &sign, {0, 0, -0.08f});
    block_letters(letters, "SHOP", 0.12f, colour::lineWhite, true);
    obstacle("Counter", &shop, {2.f, 0.5f, 0.5f}, {3.f, 1.f, 0.8f}, {0.55f, 0.35f, 0.2f, 1.f});
    mesh(*shop.find("Counter"), eng::Shape::Box, {3.1f, 0.06f, 0.9f}, colour::kerb, {0, 0.52f, 0});
    // The way behind the counter, between its east end and the side shelf, is
    // for the shop's customers (they walk to their place there along the
    // navigation mesh, which this leaves open): the player's body is held
    // out, so a slanting walk along the counter's front does not slide round
    // its end and behind it.
    node("StaffOnly", &shop, {4.125f, 0.5f, 0.5f})
        .add_component<eng::BoxCollider>(glm::vec3{1.25f, 1.f, 0.8f});
    // Shelves inside, seen through the windows.
    for (float x : {-4.2f, -2.4f}) {
        eng::GameObject& shelf =
            box("Shelf", &shop, {x, 0.8f, 0.9f}, {1.4f, 1.6f, 0.5f}, colour::steel, Solid::None);
        for (int k = 0; k < 3; ++k)
            mesh(shelf, eng::Shape::Box, {1.3f, 0.22f, 0.4f}, k % 2 ? colour::brand : colour::lineYellow,
                 {0, -0.5f + 0.45f * static_cast<float>(k), -0.02f});
    }

    // The fence around the forecourt (open to the road in the south).
    eng::GameObject& walls = node("Walls", &station, {0, 0, 0});
    obstacle("NorthWall", &walls, {0, 0.75f, 16.f}, {88.f, 1.5f, 0.3f}, colour::wall);
    obstacle("WestWall", &walls, {-44.f, 0.75f, 0.f}, {0.3f, 1.5f, 32.f}, colour::wall);
    obstacle("EastWall", &walls, {44.f, 0.75f, 0.f}, {0.3f, 1.5f, 32.f}, colour::wall);
}

void build_props(eng::GameObject& station) {
    eng::GameObject& props = node("Props", &station, {0, 0, 0});
    eng::GameObject& bin =
        obstacle("TrashBin", &props, {-10.f, 0.5f, 8.f}, {0.6f, 1.f, 0.6f}, {0.2f, 0.35f, 0.2f, 1.f});
    bin.get_component<eng::MeshRenderer>()->shape = eng::Shape::Cylinder;
    mesh(bin, eng::Shape::Cylinder, {0.66f, 0.08f, 0.66f}, colour::nozzle, {0, 0.5f, 0});
    contact_shadow(bin, {1.f, 1.f});
    eng::GameObject& air =
        obstacle("AirPump", &props, {12.f, 0.7f, 10.f}, {0.6f, 1.4f, 0.5f}, {0.85f, 0.8f, 0.1f, 1.f});
    air.get_component<eng::MeshRenderer>()->shape = eng::Shape::Bevel;
    contact_shadow(air, {1.f, 0.9f});
    eng::GameObject& bench =
        obstacle("Bench", &props, {-16.f, 0.3f, 12.5f}, {2.4f, 0.6f, 0.6f}, {0.5f, 0.3f, 0.18f, 1.f});
    bench.get_component<eng::MeshRenderer>()->size = {2.4f, 0.1f, 0.6f};
    for (float x : {-1.f, 1.f})
        mesh(bench, eng::Shape::Box, {0.1f, 0.6f, 0.5f}, colour::steel, {x, -0.05f, 0});
    mesh(bench, eng::Shape::Box, {2.4f, 0.45f, 0.08f}, {0.5f, 0.3f, 0.18f, 1.f}, {0, 0.35f, 0.28f});
    contact_shadow(bench, {2.9f, 1.f});
    eng::GameObject& oil =
        obstacle("OilShelf", &props, {14.f, 0.8f, 13.f}, {3.f, 1.6f, 0.8f}, {0.6f, 0.6f, 0.65f, 1.f});
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 5; ++j)
            mesh(oil, eng::Shape::Cylinder, {0.22f, 0.3f, 0.22f}, j % 2 ? colour::lineYellow : colour::brand,
                 {-1.2f + 0.6f * static_cast<float>(j), -0.5f + 0.5f * static_cast<float>(k), -0.3f});
    contact_shadow(oil, {3.6f, 1.4f});
    obstacle("PriceSign", &props, {-38.f, 2.5f, -14.f}, {0.4f, 5.f, 0.4f}, colour::steel);
    eng::GameObject& board =
        box("PriceBoard", &props, {-38.f, 5.5f, -14.f}, {2.5f, 1.6f, 0.2f}, colour::brand, Solid::None);
    eng::GameObject& price = node("Price", &board, {0, -0.25f, -0.12f});
    mesh(price, eng::Shape::Box, {2.2f, 0.6f, 0.02f}, colour::nozzle);
    eng::GameObject& digits = node("Digits", &price, {0, 0, -0.02f});
    // 5 a litre, the station's rate.
    block_letters(digits, "5", 0.09f, colour::screen, true);
    eng::GameObject& fuel = node("Fuel", &board, {0, 0.42f, -0.12f});
    block_letters(fuel, "FUEL", 0.06f, colour::lineWhite, true);
    for (int i = 0; i < 4; ++i)
        tree(props, "Tree" + std::to_string(i), {-36.f + 24.f * i, 0, 20.f});
    for (float x : {-20.f, 20.f}) {
        eng::GameObject& post =
            cylinder("LampPost", &props, {x, 3.f, -17.5f}, {0.2f, 6.f, 0.2f}, colour::steel);
        post.get_component<eng::BoxCollider>()->carve = true;
        eng::GameObject& head = node("LampHead", &post, {0, 3.1f, 0});
        mesh(head, eng::Shape::Sphere, {0.5f, 0.3f, 0.5f}, {1.f, 1.f, 0.85f, 1.f}).emissive = true;
        head.add_component<eng::Light>(eng::LightType::Point, glm::vec3{1.f, 0.9f, 0.7f}, 1.f).range = 12.f;
        head.add_component<game::DayNightLight>(0.f, 1.f); // street lamps are off by day
    }
    // The sun.
    eng::GameObject& sun = node("Sun", &station, {0, 30.f, 0}, {50.f, -30.f, 0});
    sun.add_component<eng::Light>(eng::LightType::Directional, glm::vec3{1.f, 0.96f, 0.88f}, 1.f);
}

} // namespace content
