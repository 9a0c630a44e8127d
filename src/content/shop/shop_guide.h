// Guides the player at the shop counter: while a customer waits for a
// product it points a marker at a shelf item of that product (or at the
// scale once the product is in hand) and says once what the customer wants.
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/text.h"

namespace game {
class ProductInteraction;
}

namespace content {

class ShopGuide : public eng::Component {
  public:
    std::vector<eng::Ref<game::ProductInteraction>> shelf;
    eng::Ref<eng::GameObject> scaleMarker;
    eng::Ref<eng::ui::Text> priceLabel; // the scale's display, shown while it weighs

    // What the customer at the head asks for now ("" when nobody waits).
    static std::string current_request();
    // What the objective line names as wanted: the request until it is sold,
    // so also while its product is in the hand or on the scale, unpaid.
    static std::string objective_request();

    void update() override;

  private:
    std::string m_last;
};

} // namespace content
