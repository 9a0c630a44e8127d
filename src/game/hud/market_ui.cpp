/*
 * Connects the market screen to the HUD, the player's cash and the shop's inventory. awake plugs
 * the tab highlight into the HUD's hook, on_enable refreshes the cash label, and a goods button
 * adds one unit of its product to the inventory.
 */
#include "game/hud/market_ui.h"

#include <string>

#include "engine/log.h"
#include "game/core/data_manager.h"
#include "game/core/inventory_system.h"
#include "game/core/number_text.h"
#include "game/hud/hud_hooks.h"

namespace game {

void MarketUI::awake() {
    // The HUD highlights the tab it opens through this seam.
    HudHooks::Active_Selected = [](MarketUI& market, int index) { market.Active_Selected(index); };
}

void MarketUI::on_enable() {
    if (!cash) return;
    DataManager* dm = DataManager::dataManager.get();
    // Read only when the screen is enabled, so this label does not follow later changes by itself.
    // Without a data manager it shows 0.
    cash->text = int_text(dm ? dm->GetCash() : 0);
}

void MarketUI::Active_Selected(int index) {
    for (auto& highlight : selectedObject)
        if (highlight) highlight->set_active(false);
    // Checked after the clearing loop, so a bad index leaves no tab lit.
    if (index < 0 || index >= static_cast<int>(selectedObject.size())) {
        eng::log::error("MarketUI: no tab highlight " + std::to_string(index));
        return;
    }
    if (auto& highlight = selectedObject[static_cast<size_t>(index)]) highlight->set_active(true);
}

void MarketUI::ADD_Product(const ProductPtr& product) {
    inventorySystem->Add(product, 1);
    Update_Added_Products();
}

void MarketUI::Update_Added_Products() {
    for (int type : product_Type_Count)
        p = inventorySystem->GetAllProductsOfTypeInInventory(type);
}

} // namespace game
