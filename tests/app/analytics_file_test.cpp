// The analytics file is the analytics' own: a services file that names one of the game's files
// (the save file, the store, the log), or a path out of the data folder, keeps the built-in
// name; and the writer itself never appends to such a file nor follows a link out of the folder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../game/core_test_support.h"
#include "content/services.h"
#include "platform/analytics.h"
#include "platform/device.h"

namespace {
namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AnalyticsFile : public game_test::Fresh {
  protected:
    void TearDown() override {
        platform::settings().analytics = {};
        Fresh::TearDown();
    }
    std::string configured(const std::string& file) {
        platform::settings().analytics = {};
        const fs::path config = dir / "services.json";
        std::ofstream(config) << R"({"analytics": {"file": ")" << file << R"("}})";
        content::load_service_settings(config);
        return platform::settings().analytics.file;
    }
};

TEST_F(AnalyticsFile, ASettingThatNamesAGameFileOrLeavesTheFolderKeepsTheBuiltInName) {
    for (const char* refused : {"save.JSON", "save.json", "SAVE.Json", "prefs.sqlite", "prefs.sqlite-wal",
                                "roadside.log", "roadside.log.1", "roadside.lock", "roadside",
                                "save.JSON.damaged-x", "../events.jsonl", "/tmp/events.jsonl", "..", ""}) {
        const bool own = std::string(refused) != "roadside"; // "roadside.1" is nobody's
        EXPECT_EQ(configured(refused), own ? "analytics.jsonl" : "roadside") << refused;
        if (own) {
            EXPECT_TRUE(logged_error("analytics.file")) << refused;
        }
    }
    EXPECT_EQ(configured("events.jsonl"), "events.jsonl");
}

TEST_F(AnalyticsFile, TheWriterLeavesTheGamesFilesAndLinksAlone) {
    platform::analytics::initialize();
    const std::string save = R"([{"productID":0,"productType":0,"amount":5}])";
    std::ofstream(dir / "save.JSON") << save;
    platform::settings().analytics.file = "save.JSON"; // set past the settings reader
    platform::analytics::design_event("mode_0:level_2:started");
    EXPECT_EQ(slurp(dir / "save.JSON"), save);
    EXPECT_TRUE(logged_error("is one of the game's own files"));

    const fs::path outside = dir.parent_path() / (dir.filename().string() + "-outside.txt");
    std::ofstream(outside) << "kept\n";
    fs::create_symlink(outside, dir / "events.jsonl");
    platform::settings().analytics.file = "events.jsonl";
    platform::analytics::design_event("mode_0:level_2:started");
    EXPECT_EQ(slurp(outside), "kept\n");
    fs::remove(outside);

    platform::settings().analytics.file = "analytics.jsonl";
    platform::analytics::design_event("mode_0:level_2:cleared");
    EXPECT_NE(slurp(dir / "analytics.jsonl").find("level_2:cleared"), std::string::npos);
}

} // namespace
