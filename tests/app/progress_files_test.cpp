// The progress files against what can happen to them around a running game: a folder standing
// where the store or the save file should be, and the whole data folder deleted while the game
// runs. Nothing the game holds is lost, and the error log says what happened.
#include <filesystem>
#include <fstream>
#include <string>

#include "../game/core_test_support.h"
#include "engine/data_dir.h"
#include "engine/files.h"
#include "engine/log.h"
#include "game/core/inventory_system.h"

namespace {
namespace fs = std::filesystem;

class ProgressFiles : public game_test::Fresh {
  protected:
    int kept_aside(const std::string& name) const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir))
            n += e.path().filename().string().rfind(name + ".damaged-", 0) == 0;
        return n;
    }
};

TEST_F(ProgressFiles, AFolderInPlaceOfTheStoreIsMovedAsideAndProgressIsKeptAgain) {
    eng::Prefs::close();
    for (const char* f : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"})
        fs::remove(dir / f);
    fs::create_directories(dir / "prefs.sqlite" / "inside");
    eng::Prefs::reopen();
    EXPECT_EQ(kept_aside("prefs.sqlite"), 1);
    EXPECT_TRUE(logged_error("a folder or other non-file stands in its place"));
    EXPECT_TRUE(prefs().set_int("cash", 321));
    eng::Prefs::reopen();
    EXPECT_EQ(prefs().get_int("cash"), 321);
    EXPECT_FALSE(prefs().has_unsaved_writes());
}

TEST_F(ProgressFiles, AFolderInPlaceOfTheSaveFileIsMovedAsideAndTheStockSavedAgain) {
    fs::create_directories(dir / "save.JSON");
    eng::GameObject& o = eng::create_object("Inventory");
    auto& inv = o.add_component<game::InventorySystem>();
    inv.inventory = {std::make_shared<game::ProductData>(game::ProductData{0, 0, 3})};
    inv.Load();
    EXPECT_EQ(kept_aside("save.JSON"), 1);
    inv.Save();
    EXPECT_EQ(eng::read_text(dir / "save.JSON"), R"([{"productID":0,"productType":0,"amount":3}])");
    EXPECT_FALSE(eng::pending_file_writes());
}

TEST_F(ProgressFiles, TheDataFolderDeletedWhileTheGameRunsIsMadeAgainWithEverything) {
    ASSERT_TRUE(eng::log::set_file(dir / "roadside.log"));
    prefs().set_int("cash", 450);
    prefs().set_float("gas", 120.f);
    fs::remove_all(dir);
    // The next write finds the folder gone: it is made again, and the store written whole.
    EXPECT_TRUE(prefs().set_int("TotalLevelsUnlocked", 4));
    EXPECT_TRUE(logged_error("was deleted while the game ran"));
    EXPECT_TRUE(eng::write_text(dir / "save.JSON", "[]"));
    eng::log::info("after the folder came back");
    eng::log::set_file({});
    eng::Prefs::reopen(); // a restart
    EXPECT_EQ(prefs().get_int("cash"), 450);
    EXPECT_FLOAT_EQ(prefs().get_float("gas"), 120.f);
    EXPECT_EQ(prefs().get_int("TotalLevelsUnlocked"), 4);
    EXPECT_EQ(eng::read_text(dir / "save.JSON"), "[]");
    std::ifstream log(dir / "roadside.log");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(log), {}).find("after the folder came back"),
              std::string::npos);
}

TEST_F(ProgressFiles, AtExitAFolderDeletedSinceTheLastWriteIsWrittenAgain) {
    prefs().set_int("cash", 99);
    fs::remove_all(dir);
    EXPECT_TRUE(eng::retry_unsaved_writes());
    eng::Prefs::reopen();
    EXPECT_EQ(prefs().get_int("cash"), 99);
}

} // namespace
