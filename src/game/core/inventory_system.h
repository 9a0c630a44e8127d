// The shop's catalogue and the player's stock, kept in the data folder as
// save.JSON: [{"productID":0,"productType":0,"amount":5},...].
//
// The file is written after every change (atomically), when the game loses
// focus and when the component is deactivated, so bought goods survive a
// crash. A file that does not parse is moved aside and the stock keeps its
// authored content.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/core/product.h"

namespace game {

class InventorySystem : public eng::Component {
  public:
    std::vector<ProductPtr> products;      // the catalogue (authored)
    std::vector<ProductDataPtr> inventory; // the stock
    std::string saveFile = "/save.JSON";

    std::string save_path() const;

    void Save();
    void Load();
    void Clear();
    void Initialize();
    void PostUpdation();
    void Add(const ProductPtr& product, int amount);
    void Remove(const ProductPtr& product);
    std::vector<ProductPtr> GetAllProductsOfTypeInInventory(int type);
    ProductPtr GetProductFromData(const ProductData& data);
    std::vector<ProductPtr> GetAllProductsOfType(int type);
    bool HasThisProductInInventory(const ProductPtr& product);

    void on_application_focus(bool has_focus) override;
    void on_disable() override;

    // A save file beyond this is refused unread: the stock of a whole catalogue fits many
    // times over.
    static constexpr size_t kMaxSaveBytes = 256 * 1024;
    // The save-file text of a stock list, and its parser (nullopt when the
    // text is not an array of records with three 32-bit integer members, one
    // record per product, within kMaxSaveBytes).
    static std::string to_json(const std::vector<ProductDataPtr>& records);
    static std::optional<std::vector<ProductDataPtr>> from_json(const std::string& text,
                                                                std::string* why = nullptr);
};

} // namespace game
