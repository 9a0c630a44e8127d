// The shop stock and its save file: the exact format, first-run grant,
// saving after each change, the matching rules, and damaged files.
#include <fstream>

#include "content/catalogue.h"
#include "core_test_support.h"
#include "engine/files.h"
#include "game/core/inventory_system.h"
#include "game/core/save_manager.h"

namespace {
using namespace game_test;
using game::InventorySystem;
using game::ProductData;
using game::ProductPtr;

// The product is built with its own data record, which is overwritten in place with an amount of
// 0, so a test can read the stock shown by the catalogue through p->data->amount.
ProductPtr product(int id, int type, int price) {
    auto p = std::make_shared<game::Product>();
    *p->data = ProductData{id, type, 0};
    p->price = price;
    return p;
}

// Gives each test a stock component and a catalogue of three products, two of which share type 1,
// so that lookups by type have more than one answer.
class InventorySave : public Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        eng::GameObject& o = eng::create_object("Inventory");
        // This raw pointer is good only while the world lives: Fresh::TearDown destroys the world,
        // so nothing may use it after that.
        inv = &o.add_component<InventorySystem>();
        bread = product(0, 0, 5);
        cola = product(1, 1, 4);
        chips = product(2, 1, 3);
        // The order matters: the first product's price is the amount granted at each start, so
        // bread at 5 fixes the numbers expected below.
        inv->products = {bread, cola, chips};
    }
    // The fallback text keeps a file that is not there distinct from an empty one and from a saved
    // empty stock, which reads "[]".
    std::string file() const { return eng::read_text(inv->save_path()).value_or("<missing>"); }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // a Load right after it sees the whole text.
    void put(const std::string& text) { std::ofstream(inv->save_path(), std::ios::binary) << text; }
    // Counts the files set aside in the data folder by the start of their name, since the rest of
    // the name differs from file to file.
    int damaged_files() const {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind("save.JSON.damaged-", 0) == 0) ++n;
        return n;
    }
    InventorySystem* inv = nullptr;
    ProductPtr bread, cola, chips;
};

TEST_F(InventorySave, SaveFileHasTheExactFormat) {
    // Product 3 is not in the catalogue: Save writes the records as they stand, without matching
    // them to products.
    inv->inventory = {std::make_shared<ProductData>(ProductData{0, 0, 5}),
                      std::make_shared<ProductData>(ProductData{3, 1, 2})};
    inv->Save();
    EXPECT_EQ(file(),
              R"([{"productID":0,"productType":0,"amount":5},{"productID":3,"productType":1,"amount":2}])");
    EXPECT_EQ(inv->save_path(), (dir / "save.JSON").string());
    // An emptied stock must overwrite the old file with an empty list, or the earlier goods would
    // come back at the next load.
    inv->inventory.clear();
    inv->Save();
    EXPECT_EQ(file(), "[]");
}

TEST_F(InventorySave, ReaderAcceptsWhatTheWriterWritesAndAnyMemberOrder) {
    auto parsed = InventorySystem::from_json(R"( [ {"amount":2, "productType":1, "productID":3} ] )");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 1u);
    EXPECT_EQ((*parsed)[0]->productID, 3);
    EXPECT_EQ((*parsed)[0]->amount, 2);
}

TEST_F(InventorySave, FirstRunGrantsTheFirstProductsPriceAndTheFirstLaunchGoodsOnce) {
    eng::GameObject& o = eng::create_object("GameManager");
    // The object stays off until the manager has its references and lists, so nothing that runs on
    // activation can meet them half filled.
    o.set_active(false);
    auto& gm = o.add_component<game::GameManager>();
    gm.inventorySystem = inv;
    gm.productsAtFirstLaunch = {cola, chips};
    gm.modesUpdates = game::modesUpdate::StoryMode;
    o.set_active(true);
    gm.Init();
    EXPECT_EQ(file(),
              R"([{"productID":0,"productType":0,"amount":5},{"productID":1,"productType":1,"amount":1},)"
              R"({"productID":2,"productType":1,"amount":1}])");
    EXPECT_FALSE(game::SaveManager::Instance().FirstTime());
    gm.Init(); // every start adds the first product's price again; the first-launch goods only once
    EXPECT_EQ(bread->data->amount, 10);
    EXPECT_EQ(cola->data->amount, 1);
    // The second grant is merged into bread's record, 5 + 5 = 10, rather than appended as a fourth
    // record.
    EXPECT_EQ(inv->inventory.size(), 3u);
}

// The test never calls Save: the file is read straight after each change and goes 1, then 1 + 2 =
// 3, then 3 - 1 = 2.
TEST_F(InventorySave, EveryChangeIsSavedAtOnce) {
    inv->Add(cola, 1);
    EXPECT_EQ(file(), R"([{"productID":1,"productType":1,"amount":1}])");
    inv->Add(cola, 2);
    EXPECT_EQ(file(), R"([{"productID":1,"productType":1,"amount":3}])");
    inv->Remove(cola);
    EXPECT_EQ(file(), R"([{"productID":1,"productType":1,"amount":2}])");
}

// A saved stock at the 32-bit limit stays there at the next scene start (which adds the first
// product's price) instead of wrapping into a negative stock that is then saved.
TEST_F(InventorySave, StockAtTheLimitStaysThereAtTheNextStart) {
    // The amount is the largest 32-bit int, so the 5 granted by Initialize would overflow if it
    // were added without a limit.
    put(R"([{"productID":0,"productType":0,"amount":2147483647}])");
    inv->Initialize();
    EXPECT_EQ(bread->data->amount, 2147483647);
    EXPECT_EQ(file(), R"([{"productID":0,"productType":0,"amount":2147483647}])");
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. The
    // first Add gives 2147483647 - 2147483648 = -1; the second would give -2147483649, one below
    // the range, and is held at -2147483648.
    inv->Add(bread, -2147483647 - 1); // to -1
    inv->Add(bread, -2147483647 - 1); // and down to the lower limit
    EXPECT_EQ(bread->data->amount, -2147483647 - 1);
}

TEST_F(InventorySave, RemoveOnTheLastUnitDeletesTheRecord) {
    inv->Add(chips, 1);
    inv->Remove(chips);
    EXPECT_TRUE(inv->inventory.empty());
    EXPECT_FALSE(inv->HasThisProductInInventory(chips));
}

// A save file never brings two records of one product (it is refused, below); a stock that holds
// them anyway follows the matching rules.
TEST_F(InventorySave, DuplicateRecordsAddToTheFirstAndTheCatalogueShowsTheLast) {
    // The records are put in directly, with no load, to get past the refusal of duplicates.
    inv->inventory = {std::make_shared<ProductData>(ProductData{1, 1, 4}),
                      std::make_shared<ProductData>(ProductData{1, 1, 9})};
    // Records are copied to the catalogue in order, so the later one overwrites the earlier: 4,
    // then 9.
    inv->PostUpdation();
    EXPECT_EQ(cola->data->amount, 9);
    // Add stops at the first match, 4 + 1 = 5, while the catalogue still shows the 9 of the second
    // record.
    inv->Add(cola, 1);
    EXPECT_EQ(inv->inventory[0]->amount, 5);
    EXPECT_EQ(inv->inventory[1]->amount, 9);
    EXPECT_EQ(cola->data->amount, 9);
}

TEST_F(InventorySave, RecordOutsideTheCatalogueListsAsAnEmptyEntry) {
    put(R"([{"productID":7,"productType":1,"amount":1},{"productID":1,"productType":1,"amount":2}])");
    inv->Load();
    // The list has one entry per record of the type, and a record with no product gives a null
    // pointer, so callers must check each entry.
    auto list = inv->GetAllProductsOfTypeInInventory(1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], nullptr);
    EXPECT_EQ(list[1], cola);
    EXPECT_EQ(cola->data->amount, 2);
    // This query reads the catalogue, not the stock, so chips are listed although none are held.
    EXPECT_EQ(inv->GetAllProductsOfType(1), (std::vector<ProductPtr>{cola, chips}));
}

TEST_F(InventorySave, NoFileKeepsTheAuthoredStock) {
    // The stock set before Load stands for authored content. A missing file is a normal first run:
    // it leaves that stock alone and logs no error.
    inv->inventory = {std::make_shared<ProductData>(ProductData{2, 1, 6})};
    inv->Load();
    ASSERT_EQ(inv->inventory.size(), 1u);
    EXPECT_EQ(inv->inventory[0]->amount, 6);
    EXPECT_FALSE(logged_error("save.JSON"));
}

TEST_F(InventorySave, DamagedFileIsKeptAsideAndTheStockStartsFromItsAuthoredContent) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']'); // no stack overflow
    // Besides broken syntax, the cases cover a wrong outer type, records that are not objects, a
    // missing member, and amounts that are not whole 32-bit numbers. 4294967296 is 2 to the 32nd
    // and would become 0 if it were cut to 32 bits.
    const std::string damaged[] = {
        deep,
        "",
        "not json",
        "{\"productID\":1,\"productType\":1,\"amount\":1}",
        "[1,2]",
        "[{\"productID\":1,\"productType\":1}]",
        "[{\"productID\":1,\"productType\":1,\"amount\":2.5}]",
        "[{\"productID\":1,\"productType\":1,\"amount\":\"3\"}]",
        "[{\"productID\":1,\"productType\":1,\"amount\":4294967296}]",
        "[{\"productID\":1,\"productType\":1,\"amount\":1}",
    };
    // The folder is not emptied between cases, so the count must rise by one each time; a file set
    // aside under an already used name would replace an earlier one and fail here.
    int kept = 0;
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 60));
        inv->inventory = {std::make_shared<ProductData>(ProductData{0, 0, 2})};
        put(text);
        // The mark is taken anew for each case, so a message from an earlier case cannot satisfy
        // the check.
        uint64_t mark = eng::log::last_seq();
        inv->Load();
        EXPECT_EQ(damaged_files(), ++kept);
        EXPECT_FALSE(eng::file_exists(inv->save_path()));
        EXPECT_TRUE(eng::log::contains_since(mark, "damaged"));
        ASSERT_EQ(inv->inventory.size(), 1u);
        EXPECT_EQ(inv->inventory[0]->amount, 2);
        inv->Save(); // the next save writes a well-formed file
        EXPECT_TRUE(InventorySystem::from_json(file()));
    }
}

TEST_F(InventorySave, AnOversizedOrDuplicatedSaveIsRefusedAndKeptAsideWhole) {
    std::string big = "[";
    // Records are added until the text passes the size limit. Each has its own productID, so size
    // is the only ground for refusal, not duplicates.
    for (int i = 0; big.size() <= InventorySystem::kMaxSaveBytes; ++i)
        big += (i ? "," : "") + std::string(R"({"productID":)") + std::to_string(i) +
               R"(,"productType":9,"amount":1})";
    big += "]";
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {R"([{"productID":1,"productType":1,"amount":4},{"productID":0,"productType":0,"amount":1},)"
         R"({"productID":1,"productType":1,"amount":9}])",
         "records 0 and 2 are both product 1 of type 1"},
        {big, "bytes, more than a save file holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // The shorter prefix matches both the save and the files set aside by the previous case,
        // so exactly one is expected after each load.
        for (auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind("save.JSON", 0) == 0) std::filesystem::remove(e.path());
        // With the stock empty beforehand, any record found after Load must have come from the
        // refused file.
        inv->inventory.clear();
        put(c.text);
        uint64_t mark = eng::log::last_seq();
        inv->Load();
        EXPECT_TRUE(inv->inventory.empty());
        EXPECT_FALSE(eng::file_exists(inv->save_path()));
        EXPECT_TRUE(eng::log::contains_since(mark, c.reason));
        ASSERT_EQ(damaged_files(), 1);
        for (auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind("save.JSON.damaged-", 0) == 0) {
                EXPECT_EQ(eng::read_text(e.path()), c.text) << "the file kept aside is the player's, whole";
            }
        // The parser refuses both texts by itself, so the rules also hold for callers that do not
        // go through Load.
        EXPECT_FALSE(InventorySystem::from_json(c.text));
    }
}

TEST_F(InventorySave, LosingFocusAndDeactivationSave) {
    inv->inventory = {std::make_shared<ProductData>(ProductData{0, 0, 3})};
    w().notify_focus(false);
    EXPECT_EQ(file(), R"([{"productID":0,"productType":0,"amount":3}])");
    // The amount changes between the two events, so the second file check cannot pass on what the
    // loss of focus wrote.
    inv->inventory[0]->amount = 4;
    inv->game_object().set_active(false);
    EXPECT_EQ(file(), R"([{"productID":0,"productType":0,"amount":4}])");
    EXPECT_TRUE(logged(dir.string()));
}

TEST_F(InventorySave, TheShopCatalogueHasTwoOrMoreTypesWithNamesAndPrices) {
    content::Catalogue c = content::make_catalogue();
    // A set keeps each type once, so its size is the number of different types, not of products.
    std::set<int> types;
    for (auto& p : c.products) {
        types.insert(p->data->productType);
        EXPECT_FALSE(p->productName.empty());
        EXPECT_GT(p->price, 0);
    }
    EXPECT_GE(types.size(), 2u);
    EXPECT_FALSE(c.firstLaunch.empty());
}

} // namespace
