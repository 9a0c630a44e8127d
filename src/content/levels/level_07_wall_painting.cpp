// Level 7 (WallTexture): paint the wall. The shop's west wall is old and
// grey: switch the paint tool on with PAINT, hold SPRAY (or drag the view)
// and sweep the wall until more than 70 % of it is painted. The new wall is
// saved and shown; three seconds later the tools go and a customer comes to
// the counter asking for chocolate, which the shop has run out of: refuse
// (a charge of 20) and the level is done, or get it by watching an
// advertisement and sell it to them.
#include "game/levels/level_07_wall_painting.h"
#include "content/levels/level_builders.h"
#include "content/levels/level_kit.h"
#include "content/shop/characters.h"
#include "content/shop/shop.h"
#include "content/shop/shop_guide.h"
#include "content/shop/shop_levels.h"
#include "content/sound_shapes.h"
#include "content/station/layers.h"
#include "content/station/shapes.h"
#include "content/ui_kit.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "game/actors/pasenger_spawner.h"
#include "game/equipment/paint_botel.h"
#include "game/equipment/product_interaction.h"
#include "game/equipment/wall_sprayer.h"
#include "game/hud/hud_helpers.h"
#include "game/hud/ui_binding.h"
#include "game/player/player.h"

namespace content {
namespace {

using namespace shapes;

// Level 7's values.
constexpr float kThresholdPercent = 70.f;
constexpr glm::vec3 kWall{-12.17f, 2.f, 12.f}; // the outer face of the shop's west wall
constexpr glm::vec2 kWallSize{4.f, 3.f};       // painted area: width (along the wall) by height
constexpr int kCellsX = 24, kCellsY = 18;
constexpr float kBrushCells = 2.6f;
constexpr int kTileColumns = 8, kTileRows = 6;
constexpr glm::vec3 kStart{-15.5f, 0.f, 12.f};
const glm::vec4 kOldWall{0.55f, 0.52f, 0.48f, 1.f};
const glm::vec4 kNewWall{0.25f, 0.62f, 0.85f, 1.f};

} // namespace

void build_level_7(eng::GameObject& level, GameplaySceneRefs& refs) {
    auto& scenario = level.add_component<game::WallTexture>();
    eng::Ref<game::WallTexture> self = &scenario;
    eng::GameObject& start = player_start(level, kStart, kWall);
    scenario.playerPosition = &start;
    scenario.totalMission = 1;
    scenario.painting = true;
    scenario.objectives = {
        "The shop's side wall needs fresh paint. Hold SPRAY (X) or the left mouse button and sweep "
        "your view across the grey wall until the meter passes 70 %. The Paint button (right of "
        "the view) switches the paint off and on.",
        "The wall looks great! A customer is coming to the shop counter: see what they want."};
    scenario.ok = refs.objective_ok;
    scenario.Refuse = refs.missing_product_refuse;
    scenario.Get_Product = refs.missing_product_get;
    auto& rubbing = level.add_component<eng::audio::AudioSource>();
    rubbing.clip = sound_shapes::spray_hiss();
    rubbing.set_loop(true);
    rubbing.play_on_awake = false;

    // The wall: its two variants and the paintable surface in front of them.
    eng::GameObject& wall = node("PaintWall", &level, kWall, {0, -90.f, 0});
    auto& variants = wall.add_component<game::storeTexture>();
    eng::GameObject& old_wall = node("OldWall", &wall, {0, 0, 0});
    mesh(old_wall, eng::Shape::Box, {kWallSize.x, kWallSize.y, 0.02f}, kOldWall);
    eng::GameObject& new_wall = node("NewWall", &wall, {0, 0, 0});
    mesh(new_wall, eng::Shape::Box, {kWallSize.x, kWallSize.y, 0.02f}, kNewWall);
    variants.mainWall = {&old_wall, &new_wall};
    variants.CheckValue();
    scenario.storeTexture = &variants;
    // On the interaction layer, so that the view's centre (and the console's
    // aim) finds it like anything else the player uses.
    eng::GameObject& surface = node("Surface", &wall, {0, 0, 0.03f});
    surface.layer = layers::Interactable;
    surface.add_component<eng::BoxCollider>(glm::vec3{kWallSize.x, kWallSize.y, 0.04f});
    auto& painter = surface.add_component<eng::paint::SurfacePainter>();
    painter.size = kWallSize;
    painter.cells_x = kCellsX;
    painter.cells_y = kCellsY;
    painter.brush_radius = kBrushCells;
    auto& tiles = surface.add_component<PaintedTiles>();
    tiles.painter = &painter;
    tiles.columns = kTileColumns;
    const glm::vec2 tile{kWallSize.x / kTileColumns, kWallSize.y / kTileRows};
    for (int r = 0; r < kTileRows; ++r)
        for (int c = 0; c < kTileColumns; ++c) {
            const float x = -kWallSize.x / 2.f + tile.x * (static_cast<float>(c) + 0.5f);
            const float y = -kWallSize.y / 2.f + tile.y * (static_cast<float>(r) + 0.5f);
            eng::GameObject& t = node("Tile", &surface, {x, y, 0.f});
            mesh(t, eng::Shape::Box, {tile.x, tile.y, 0.01f}, kNewWall);
            t.set_active(false);
            tiles.tiles.emplace_back(&t);
        }
    eng::GameObject& wall_marker = node("WallMarker", &level, kWall + glm::vec3(-0.2f, 0.f, 0.f));
    wall_marker.add_component<eng::ScreenMarker>().icon = "paint";

    // The paint tool in the hand.
    if (eng::GameObject* hand = refs.player_rig.hand) {
        eng::GameObject& tool = node("PaintTool", hand, {0.f, 0.f, 0.f}, {-10.f, 0, 0});
        mesh(tool, eng::Shape::Cylinder, {0.09f, 0.22f, 0.09f}, {0.2f, 0.5f, 0.9f, 1.f});
        mesh(tool, eng::Shape::Box, {0.05f, 0.05f, 0.08f}, {0.1f, 0.1f, 0.1f, 1.f}, {0, 0.14f, 0.02f});
        auto& sprayer = tool.add_component<game::WallSprayer>();
        sprayer.mask = ~eng::layer_bit(layers::Player);
        tool.set_active(false);
        scenario.paint = &tool;
    }

    // HUD: the paint button with its spray control, and the meter.
    if (refs.hud && refs.userInterface && refs.userInterface->controls && refs.userInterface->gameplay) {
        eng::GameObject& controls = *refs.userInterface->controls;
        auto& paint_button = ui::button("PaintButton", controls, "Paint OFF",
                                        {ui::kBottomRight, {-420.f, 470.f}, {260.f, 110.f}}, [self] {
                                            if (self) self->ActivePaint();
                                        });
        auto& spray = ui::button("Spray", paint_button.game_object(), "SPRAY",
                                 {ui::kTop, {0.f, 100.f}, {260.f, 130.f}});
        // Holding SPRAY (its key, the left button) picks the paint up when it is off.
        spray.on_press.add_authored([self] {
            if (self && !self->active) self->ActivePaint();
        });
        // The button's words are the paint's state; the caption says so.
        ui::label("Caption", paint_button.game_object(), "Paint now - tap to switch",
                  {ui::kBottom, {0.f, -36.f}, {420.f, 44.f}}, 26.f);
        paint_button.game_object().set_active(false);
        scenario.paintButton = &paint_button.game_object();
        scenario.paintButtonControl = &paint_button.game_object();
        if (scenario.paint)
            if (auto* sprayer = scenario.paint->get_component<game::WallSprayer>())
                sprayer->sprayButton = &spray;

        eng::GameObject& gameplay = *refs.userInterface->gameplay;
        // Low in the middle, clear of the objective panel (which reads out the percentage).
        auto& meter_bg = ui::panel("PaintMeter", gameplay, {ui::kBottom, {0.f, 90.f}, {620.f, 50.f}});
        auto& fill = ui::panel("PaintCounter", meter_bg.game_object(),
                               {ui::kCenter, {0.f, 0.f}, {600.f, 36.f}}, {0.25f, 0.62f, 0.85f, 1.f});
        fill.fill_method = eng::ui::FillMethod::Horizontal;
        fill.set_fill_amount(0.f);
        // The meter's words: what it measures, from 0 % on.
        auto& percent = ui::label("PaintPercent", meter_bg.game_object(), "Wall painted 0%",
                                  {ui::kCenter, {0.f, 0.f}, {600.f, 44.f}}, 30.f);
        tiles.percentLabel = &percent;
        auto& counter = fill.game_object().add_component<game::colorCounter>();
        counter.coverageCounter = &painter;
        counter.endValue = kThresholdPercent;
        meter_bg.game_object().set_active(false);
        scenario.paintCounter = &meter_bg.game_object();
        // The wall's marker goes with the meter, once the wall is painted.
        eng::Ref<eng::GameObject> marker_ref = &wall_marker;
        meter_bg.game_object().add_component<game::EnableDisableHelper>().onDisable.add_listener(
            [marker_ref] {
                if (marker_ref) marker_ref->set_active(false);
            });
    }

    // The customer, who comes once the wall is done, and the chocolate they
    // get when the player watches the advertisement (it appears on the counter).
    auto& spawner =
        build_customer_spawner(level, "CustomerSpawner", shop_layout::kCustomerStart, {{"Chocolate", true}});
    spawner.game_object().add_component<ReleaseOnEnable>();
    spawner.game_object().set_active(false);
    scenario.CustomerSpawner = &spawner.game_object();
    game::ProductInteraction& chocolate = shelf_item(level, "Chocolate", 5.f, shop_layout::kOnCounter, false);
    scenario.MissingProduct_Chocolate = &chocolate.game_object();
    if (ShopGuide* guide = refs.shop.guide) guide->shelf.emplace_back(&chocolate);
    auto& setup = level.add_component<LevelStartSetup>();
    setup.playerStart = &start; // the scenario places the player only; this turns them to the wall
    setup.missingText = "The customer at the counter wants chocolate, but the shelf is empty. Refuse (it "
                        "costs 20), or fetch a "
                        "bar: it comes to the counter by the scale, and you sell it there.";
    setup.getText = "Fetch a bar";
    setup.objects = {&wall_marker};
    scenario.wallMarker = &wall_marker;
    scenario.fetchedObjective =
        "The bar is on the counter beside the scale (follow its marker). Look at it and "
        "press Use (E) to take it, then use the scale to sell it.";
    wall_marker.set_active(false);
}

} // namespace content
