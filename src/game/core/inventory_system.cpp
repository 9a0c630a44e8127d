/*
 * Keeps the player's stock in two places: inventory, the records that are saved, and the amount in
 * the data of the catalogue products. Load() replaces the records from the JSON file only if the
 * whole text is valid, and PostUpdation() copies their amounts to the catalogue. Add() and
 * Remove() change a record, sync the catalogue and save at once. Records are matched to products
 * by same_identity(), and a record may be the very object the product holds, so a write to one can
 * show in the other.
 */
#include "game/core/inventory_system.h"

#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/data_dir.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "game/core/cash_math.h"

namespace game {

// The two parts are joined as plain text without a separator, so saveFile or the folder text has
// to bring it.
std::string InventorySystem::save_path() const {
    return eng::data_dir().string() + saveFile;
}

std::string InventorySystem::to_json(const std::vector<ProductDataPtr>& records) {
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (auto& r : records) {
        if (!r) continue;
        nlohmann::ordered_json o;
        o["productID"] = r->productID;
        o["productType"] = r->productType;
        o["amount"] = r->amount;
        arr.push_back(std::move(o));
    }
    return arr.dump();
}

// All or nothing: the first bad record rejects the whole text, so a half-read stock never replaces
// the current one.
std::optional<std::vector<ProductDataPtr>> InventorySystem::from_json(const std::string& text,
                                                                      std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<std::vector<ProductDataPtr>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Load() tests the file size too, but skips that test if the size cannot be read; this one
    // still catches the text.
    if (text.size() > kMaxSaveBytes)
        return fail(std::to_string(text.size()) + " bytes, more than a save file holds (" +
                    std::to_string(kMaxSaveBytes) + ")");
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_array()) return fail("not a JSON array of stock records");
    std::vector<ProductDataPtr> out;
    std::map<std::pair<int, int>, size_t> seen; // product identity -> its record
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        if (!e.is_object()) return fail("record " + std::to_string(i) + " is not an object");
        // Reads a whole number that fits in an int: 3.0 is refused as not an integer and
        // 3000000000 as too large. Unsigned values get their own branch because reading one beyond
        // the signed 64-bit range as int64_t would turn it negative.
        auto member = [&](const char* name, int& to) {
            auto it = e.find(name);
            if (it == e.end() || !it->is_number_integer()) return false;
            if (it->is_number_unsigned()) {
                auto v = it->get<uint64_t>();
                if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
                to = static_cast<int>(v);
                return true;
            }
            auto v = it->get<int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
            to = static_cast<int>(v);
            return true;
        };
        auto rec = std::make_shared<ProductData>();
        if (!member("productID", rec->productID) || !member("productType", rec->productType) ||
            !member("amount", rec->amount))
            return fail("record " + std::to_string(i) +
                        " lacks a 32-bit integer productID, productType or amount");
        // One record per product: a second one would leave the stock ambiguous.
        auto [first, added] = seen.emplace(std::pair{rec->productID, rec->productType}, i);
        if (!added)
            return fail("records " + std::to_string(first->second) + " and " + std::to_string(i) +
                        " are both product " + std::to_string(rec->productID) + " of type " +
                        std::to_string(rec->productType));
        out.push_back(std::move(rec));
    }
    return out;
}

void InventorySystem::Save() {
    eng::write_text(save_path(), to_json(inventory));
}

void InventorySystem::Load() {
    Clear();
    std::string path = save_path();
    // A folder (or anything but a file) in the save file's place would fail every save.
    std::error_code ec;
    // symlink_status looks at a link itself, so one that leads nowhere also counts as present.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && !eng::file_exists(path)) {
        eng::move_aside(path, "a folder or other non-file stands in the place of the inventory save");
        return;
    }
    // No save yet, as on a first start: inventory keeps what it holds.
    if (!eng::file_exists(path)) return;
    // An oversized file is not read at all (it would be held and written again at every save).
    if (auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxSaveBytes) {
        eng::move_aside(path, "the inventory save is " + std::to_string(size) +
                                  " bytes, more than a save file holds (" + std::to_string(kMaxSaveBytes) +
                                  ")");
        return;
    }
    auto text = eng::read_text(path);
    if (!text) return; // unreadable: already reported; keep the current stock
    std::string why;
    if (auto records = from_json(*text, &why)) {
        // A valid but empty array also lands here and empties the stock.
        inventory = std::move(*records);
        return;
    }
    // Keep the player's file for inspection; the stock keeps its authored content.
    eng::move_aside(path, "the inventory save is damaged (" + why + ")");
}

void InventorySystem::Clear() {
    for (auto& p : products)
        if (p && p->data) p->data->amount = 0;
}

void InventorySystem::Initialize() {
    // Load() has zeroed the catalogue amounts, so PostUpdation() must follow to fill them from the
    // records.
    Load();
    PostUpdation();
    if (products.empty() || !products[0]) {
        eng::log::error("InventorySystem: the catalogue is empty; no starting goods were added");
        return;
    }
    Add(products[0], products[0]->price);
}

void InventorySystem::PostUpdation() {
    for (auto& p : products) {
        if (!p || !p->data) continue;
        for (auto& r : inventory)
            if (r && r->same_identity(*p->data)) p->data->amount = r->amount;
    }
}

void InventorySystem::Add(const ProductPtr& product, int amount) {
    if (!product || !product->data) return;
    bool found = false;
    for (auto& r : inventory) {
        if (r && r->same_identity(*product->data)) {
            // Saturates: 2147483640 plus 10 stops at 2147483647.
            r->amount = sat_add(r->amount, amount);
            found = true;
            break;
        }
    }
    if (!found) {
        product->data->amount = amount;
        // Pushes the product's own data, not a copy: later amounts show in both, and Clear()
        // zeroes this record too.
        inventory.push_back(product->data);
    }
    PostUpdation();
    Save();
}

void InventorySystem::Remove(const ProductPtr& product) {
    if (!product || !product->data) return;
    for (size_t i = 0; i < inventory.size(); ++i) {
        auto& r = inventory[i];
        if (!r || !r->same_identity(*product->data)) continue;
        if (r->amount > 1)
            r->amount -= 1;
        else
            inventory.erase(inventory.begin() + static_cast<std::ptrdiff_t>(i));
        // The loop has to end here, because after an erase r no longer refers to the removed
        // record. An amount of 3 has become 2; an amount of 1 has taken the record out.
        break;
    }
    PostUpdation();
    Save();
}

// Not a plain lookup: it also writes the given amount into the catalogue product. Returns null if
// no product matches.
ProductPtr InventorySystem::GetProductFromData(const ProductData& data) {
    for (auto& p : products) {
        if (p && p->data && p->data->same_identity(data)) {
            p->data->amount = data.amount;
            return p;
        }
    }
    return nullptr;
}

std::vector<ProductPtr> InventorySystem::GetAllProductsOfTypeInInventory(int type) {
    std::vector<ProductPtr> out;
    auto records = inventory; // GetProductFromData may touch shared records
    // A record whose product is not in the catalogue adds a null entry, which callers have to
    // expect.
    for (auto& r : records)
        if (r && r->productType == type) out.push_back(GetProductFromData(*r));
    return out;
}

std::vector<ProductPtr> InventorySystem::GetAllProductsOfType(int type) {
    // Called for its side effect, which copies the record amounts of this type into the catalogue;
    // the returned list is dropped.
    GetAllProductsOfTypeInInventory(type);
    std::vector<ProductPtr> out;
    for (auto& p : products)
        if (p && p->data && p->data->productType == type) out.push_back(p);
    return out;
}

bool InventorySystem::HasThisProductInInventory(const ProductPtr& product) {
    if (!product || !product->data) return false;
    for (auto& r : inventory)
        if (r && r->same_identity(*product->data)) return r->amount > 0;
    return false;
}

void InventorySystem::on_application_focus(bool has_focus) {
    if (has_focus) return;
    Save();
    eng::Prefs::get().retry_writes(); // the player may not come back
}

// Save() writes only the inventory file; Prefs holds its data apart and gets its own flush.
void InventorySystem::on_disable() {
    eng::log::info(eng::data_dir().string());
    Save();
    eng::Prefs::get().flush();
}

} // namespace game
