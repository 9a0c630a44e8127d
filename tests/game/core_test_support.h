// Shared set-up of the game's tests: a fresh data folder and preference
// store, a fresh World, the offline services reset, and helpers that build
// and drive the gameplay scene.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "content/scenes.h"
#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/core/data_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/device.h"

namespace game_test {

inline std::filesystem::path make_temp_dir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "roadside-game-XXXXXX").string();
    return mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : std::filesystem::path();
}

// A fresh installation: empty data folder, empty preference store, a new World.
class Fresh : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = make_temp_dir();
        ASSERT_FALSE(dir.empty());
        eng::set_data_dir(dir);
        eng::Prefs::reopen();
        platform::ads::Service::primary().reset();
        platform::ads::Service::secondary().reset();
        platform::analytics::clear_sent();
        platform::set_internet_reachability(platform::Reachability::ReachableViaLocalAreaNetwork);
        log_mark = eng::log::last_seq();
    }
    void TearDown() override {
        world.reset();
        eng::Prefs::close();
        eng::set_data_dir({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    eng::Prefs& prefs() { return eng::Prefs::get(); }
    bool logged(std::string_view text) const { return eng::log::contains_since(log_mark, text); }
    bool logged_error(std::string_view text) const {
        for (auto& l : eng::log::since(log_mark))
            if (l.level == eng::log::Level::Error && l.text.find(text) != std::string::npos) return true;
        return false;
    }
    eng::World& w() { return *world; }
    void run(double seconds) { world->run_for(seconds); }

    std::filesystem::path dir;
    uint64_t log_mark = 0;
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
};

// The real gameplay scene, started at a level as the level selection does.
class GameplayScene : public Fresh {
  protected:
    void start_level(int n) {
        content::register_scenes(w());
        content::start(w(), n);
        run(0.2); // the level starts 0.1 s after the game manager's first frame
        ASSERT_TRUE(game::GameManager::instance);
    }
    game::GameManager& gm() { return *game::GameManager::instance; }
    game::UIBinding& hud() { return *gm().userInterface; }
    game::DataManager& dm() { return *game::DataManager::dataManager; }
    eng::GameObject* find(std::string_view path) { return w().find_any(path); }
    bool active(std::string_view path) {
        eng::GameObject* o = find(path);
        return o && o->active_in_hierarchy();
    }
    // Completes the current level as every scenario does (whatever carries the level).
    void complete_level() { hud().complete_level(); }
};

} // namespace game_test
