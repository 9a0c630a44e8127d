// Where the services' settings come from: the file the build puts beside the binary and the
// install puts in share/roadside, and a player's own file in the XDG config folder on top.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../game/core_test_support.h"
#include "content/services.h"
#include "platform/device.h"

namespace {
// The settings file is there wherever the game is built or installed, and a player's own file in
// the config folder changes the values it names.
class ServiceSettingsFiles : public game_test::Fresh {
  protected:
    void TearDown() override {
        platform::settings() = {};
        if (had_xdg)
            setenv("XDG_CONFIG_HOME", old_xdg.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        Fresh::TearDown();
    }
    bool had_xdg = std::getenv("XDG_CONFIG_HOME") != nullptr;
    std::string old_xdg = had_xdg ? std::getenv("XDG_CONFIG_HOME") : "";
};

TEST_F(ServiceSettingsFiles, TheBuildPutsTheFileBesideTheBinaryAndInstallsIt) {
    const std::filesystem::path beside =
        std::filesystem::path(ROADSIDE_BINARY).parent_path() / "config/services.json";
    ASSERT_TRUE(std::filesystem::is_regular_file(beside)) << beside;
    std::ifstream a(beside), b(std::filesystem::path(ROADSIDE_SOURCE_DIR) / "config/services.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}));
    // An installed game: bin/roadside and share/roadside/services.json.
    const std::filesystem::path prefix = dir / "prefix";
    const std::string cmd = "cmake --install '" +
                            std::filesystem::path(ROADSIDE_BINARY).parent_path().string() + "' --prefix '" +
                            prefix.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix / "bin/roadside"));
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix / "share/roadside/services.json"));
}

TEST_F(ServiceSettingsFiles, APlayersOwnFileInTheConfigFolderChangesWhatItNames) {
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    EXPECT_EQ(content::user_service_settings(), dir / "config/roadside/services.json");
    std::filesystem::create_directories(dir / "config/roadside");
    std::ofstream(dir / "config/roadside/services.json")
        << R"({"web": {"privacy_policy": "https://example.org/mine"}})";
    content::start_services(false);
    EXPECT_EQ(platform::settings().privacy_policy, "https://example.org/mine");
    EXPECT_FALSE(platform::settings().ads.rewardedAdId.empty()); // the installed file's, still
    EXPECT_TRUE(logged("Services settings of this user read from"));

    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        EXPECT_EQ(content::user_service_settings(),
                  std::filesystem::path(home) / ".config/roadside/services.json");
    }
}
} // namespace
