// The market screen's controller: the tab highlight, the cash label, and the
// goods buttons that add a product to the shop's inventory. Opening, closing
// and switching tabs belong to the HUD (UIBinding).
#pragma once
#include <vector>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/product.h"

namespace game {

class InventorySystem;
class Product_Adder; // a shelf slot of the shop counter

class MarketUI : public eng::Component {
  public:
    eng::Ref<InventorySystem> inventorySystem;
    std::vector<ProductPtr> p; // working list
    std::vector<eng::Ref<eng::ui::Button>> buttons;
    eng::Ref<eng::GameObject> doTweenAnimation;
    std::vector<eng::Ref<eng::GameObject>> selectedObject; // one highlight per tab
    std::vector<int> product_Type_Count;                   // product types listed
    std::vector<eng::Ref<Product_Adder>> product_Adders;
    eng::Ref<eng::ui::Text> cash;

    void Active_Selected(int index);
    void ADD_Product(const ProductPtr& product);
    void Update_Added_Products();

    void awake() override;
    void on_enable() override;
};

} // namespace game
