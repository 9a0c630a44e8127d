// A small gameplay scene for the delivery, market and office tests: the
// progress managers, a HUD with the parts these features touch, a game
// manager that starts one level object at once (its test switch), a gas
// station and a fuel store, on a fresh data folder.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/path/path_mover.h"
#include "engine/path/waypoint_path.h"
#include "engine/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/core/data_manager.h"
#include "game/core/player_progress_manager.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/tanker.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/ilevels.h"
#include "game/hud/fuel_store.h"
#include "game/hud/ui_binding.h"
#include "game/player/player.h"

namespace delivery_test {

// A level scenario that only counts what it is told.
struct RecordingLevel : eng::Component, game::ILevels {
    // Tests compare this with an exact number, so a report sent twice shows up as 2, not just as
    // "reported".
    int updates = 0;
    int cameras = 0;
    int anims = 0;
    // Holds just the latest argument. Read it together with `cameras`, because false may also mean
    // that no call has come yet.
    bool last_camera = false;
    void UpdateData() override { ++updates; }
    void ActiveMainCamera(bool value) override {
        ++cameras;
        last_camera = value;
    }
    void UiAnims() override { ++anims; }
    void OnBeginDrag() override {}
    void OnDragEnd() override {}
};

// Base fixture. A test sets level_number, mode and any stored stock first, then calls build(),
// then drives time with frames() or seconds(). The raw pointers below are null until build() fills
// them and must not be used once TearDown() has destroyed the world.
class DeliveryWorld : public testing::Test {
  protected:
    // Stored level number (and PlayerProgress) the scene starts with.
    int level_number = 3;
    // Copied into the game manager inside build(), so a change made after build() has no effect on
    // the scene.
    game::modesUpdate mode = game::modesUpdate::LevelsMode;

    // The order matters: the data folder is chosen before the preferences are reopened, and both
    // are ready before the world exists. Each test thus starts with no stored cash, stock or level
    // number.
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "roadside-delivery-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why it gets the string's own
        // writable buffer. The assertion leaves SetUp() on failure, before any folder or world is
        // set.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        eng::set_data_dir(dir_);
        eng::Prefs::reopen();
        world_ = std::make_unique<eng::World>();
    }

    // Undoes SetUp() in reverse: the world goes while the preferences are still open, then the
    // preferences close, and the folder is deleted last, when the store no longer uses it.
    void TearDown() override {
        world_.reset();
        eng::Prefs::close();
        eng::set_data_dir({});
        // The error_code overload keeps remove_all from throwing, so a failed cleanup does not
        // fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Builds the scene; `level_setup` authors the level object (by default a
    // RecordingLevel), `extra` anything else, both before lifecycle runs.
    void build(const std::function<void(eng::GameObject& level)>& level_setup = {},
               const std::function<void()>& extra = {}) {
        auto& prefs = eng::Prefs::get();
        // Stored before any object is created, so a component that reads the level number as it
        // starts finds this test's value.
        prefs.set_int("LevelNum", level_number);
        eng::world().build([&] {
            auto& managers = eng::create_object("Managers");
            managers.add_component<game::DataManager>();
            managers.add_component<game::PlayerProgressManager>();

            // Has to come before the rest of the scene: the store and the game manager are handed
            // `ui` below, and level callbacks use objective_ok, which is also made here.
            make_hud();

            auto& player_obj = eng::create_object("Player");
            player_obj.tag = "Player";
            player = &player_obj.add_component<game::Player>();

            auto& station_obj = eng::create_object("Station");
            station = &station_obj.add_component<game::GasStation>();
            station->supplyCamera = &eng::create_object("supplyCamera", &station_obj);
            station->Last_Supply_Camera = &eng::create_object("Last_Supply_Camera", &station_obj);
            station->supplyPipe = &eng::create_object("supplyPipe", &station_obj);
            station->fillingUI = &eng::create_object("fillingUI", &station_obj);
            // These parts start switched off, so a test that finds one active knows that the code
            // under test, or the test itself, turned it on.
            for (auto* o : {station->supplyCamera.get(), station->Last_Supply_Camera.get(),
                            station->supplyPipe.get(), station->fillingUI.get()})
                o->set_active(false);

            station->truck = &make_truck();

            auto& store_obj = eng::create_object("FuelStore");
            store = &store_obj.add_component<game::FuelStore>();
            store->supplyInProgressGO = &eng::create_object("supplyInProgress", &store_obj);
            store->supplyNotInProgress = &eng::create_object("supplyNotInProgress", &store_obj);
            store->supplyInProgressGO->set_active(false);
            // Each deal is a price and an amount in litres. With deal = 1, for example, the tanker
            // costs 300 cash and brings 150 litres.
            store->deals = {{100, 50.f}, {300, 150.f}};
            station->fuelStore = store;
            ui->fuelStore = store;

            level = &eng::create_object("Level");
            // Kept inactive while it is being authored; the game manager's test switch below is
            // what starts it, so activation code runs with all fields already set.
            level->set_active(false);
            // A custom level_setup replaces the default recorder. `recorder` then stays null
            // unless the callback adds a RecordingLevel and assigns it.
            if (level_setup)
                level_setup(*level);
            else
                recorder = &level->add_component<RecordingLevel>();

            auto& gm_obj = eng::create_object("GameManager");
            gm = &gm_obj.add_component<game::GameManager>();
            gm->userInterface = ui;
            gm->player = player;
            gm->modesUpdates = mode;
            gm->testLevel = true; // starts `level` on the first frame
            gm->testLevelNum = 0;
            // The list has this single entry, so 0 is the one index that testLevelNum can hold.
            gm->levels = {level};
            // Runs last, so the callback can already use the HUD, player, station, store, level
            // and game manager.
            if (extra) extra();
        });
        // The progress is written before the first frames, so the level starts with the right
        // number, and again after them, in case startup code has changed it. The manager is looked
        // up anew each time and may be null.
        if (game::PlayerProgressManager* p = game::PlayerProgressManager::Instance.get())
            p->PlayerProgress = level_number;
        frames(2);
        if (game::PlayerProgressManager* p = game::PlayerProgressManager::Instance.get())
            p->PlayerProgress = level_number;
    }

    void frames(int n) { eng::world().run_frames(n); }
    void seconds(double s) { eng::world().run_for(s); }

    // These helpers go through the preferences, not through scene objects, so they also work
    // before build(). The fallbacks matter: a test that never calls set_stock() begins with 200
    // litres, which the restocking start of levels 1 and 3 turns into 140.
    static void set_cash(int cash) { eng::Prefs::get().set_int("cash", cash); }
    static int cash() { return eng::Prefs::get().get_int("cash", 100); }
    static void set_stock(float litres) { eng::Prefs::get().set_float("gas", litres); }
    static float stock() { return eng::Prefs::get().get_float("gas", 200.f); }

    // True when a line containing `needle` was logged after `seq`.
    static bool logged_since(uint64_t seq, const std::string& needle) {
        return eng::log::contains_since(seq, needle);
    }

    game::GameManager* gm = nullptr;
    game::UIBinding* ui = nullptr;
    game::Player* player = nullptr;
    game::GasStation* station = nullptr;
    game::FuelStore* store = nullptr;
    eng::GameObject* level = nullptr;
    // Null in tests whose level_setup adds a real scenario without a recorder.
    RecordingLevel* recorder = nullptr;
    eng::ui::Text* objective_text = nullptr;
    eng::ui::Button* objective_ok = nullptr;

  private:
    // A tanker on a short straight path; tests that drive it build their own.
    static game::FuelTruck& make_truck() {
        // The root stays active here, and both movers hang under it while the path is an object of
        // its own, so moving the tanker does not carry the path along. Tractor and trailer share
        // that one path.
        auto& root = eng::create_object("Tanker");
        auto& truck = root.add_component<game::FuelTruck>();
        truck.speed = 5.f;
        auto& path = eng::create_object("TankerPath").add_component<eng::path::WaypointPath>();
        path.points = {{0, 0, 0}, {100, 0, 0}};
        auto mover = [&](const char* name) {
            auto& m = eng::create_object(name, &root).add_component<eng::path::PathMover>();
            m.path = &path;
            return &m;
        };
        truck.truckMover = mover("Tractor");
        truck.containerMover = mover("Trailer");
        return truck;
    }

    eng::GameObject& hud_child(eng::GameObject& hud, const char* name, bool active) {
        auto& o = eng::create_object(name, &hud);
        o.set_active(active);
        return o;
    }

    void make_hud() {
        auto& hud = eng::create_object("HUD");
        ui = &hud.add_component<game::UIBinding>();
        ui->controls = &hud_child(hud, "controls", true);
        ui->gameplay = &hud_child(hud, "gameplay", true);
        ui->shared = &hud_child(hud, "shared", true);
        ui->marketGO = &hud_child(hud, "marketGO", false);
        // The tabs are children of marketGO, so it must be created first, and they cannot be seen
        // while it is off, whatever their own flags say.
        ui->menus = {&hud_child(*ui->marketGO, "Tab0", false), &hud_child(*ui->marketGO, "Tab1", false)};
        ui->notEnoughCash = &hud_child(hud, "notEnoughCash", false);
        ui->fuelFilledAlready = &hud_child(hud, "fuelFilledAlready", false);
        ui->levelCompleted = &hud_child(hud, "levelCompleted", false);
        ui->FailedLevel = &hud_child(hud, "FailedLevel", false);
        auto& popup = hud_child(hud, "objectivesPopUp", false);
        ui->objectivesPopUp = &popup;
        // Text and button sit under the popup and are kept as fixture members, so tests can read
        // the objective and press OK without searching the HUD.
        objective_text = &eng::create_object("Text", &popup).add_component<eng::ui::Text>();
        objective_ok = &eng::create_object("OK", &popup).add_component<eng::ui::Button>();
        ui->fuelAmountText = &eng::create_object("fuelAmountText", &hud).add_component<eng::ui::Text>();
        ui->fuelAmountFill = &eng::create_object("fuelAmountFill", &hud).add_component<eng::ui::Image>();
    }

    std::filesystem::path dir_;
    std::unique_ptr<eng::World> world_;
};

} // namespace delivery_test
