// The fuel market: the deals on offer and the purchase of one. A bought deal
// is charged and sent with the tanker; while that delivery is under way (`sip`)
// every further purchase is ignored. In level 1 a purchase only opens the
// level's walk-to-the-tanker stage; the cash is taken when the player gets
// there (PathVanisher).
#pragma once
#include <vector>

#include "engine/object.h"

namespace game {

// One fuel offer.
struct FuelDeal {
    int price = 0;      // cash charged
    float amount = 0.f; // litres the tanker delivers
};

class FuelStore : public eng::Component {
  public:
    eng::Ref<eng::GameObject> supplyInProgressGO;  // shown while a delivery is under way
    eng::Ref<eng::GameObject> supplyNotInProgress; // switched by level 1 only
    bool sip = false;                              // a delivery is under way
    int deal = 0;                                  // the deal chosen last
    std::vector<FuelDeal> deals;                   // in the order of the market's deal buttons
    // The first store created.
    inline static eng::Ref<FuelStore> Instance;

    void BuyDeal(int index);
    void SupplyInProgress(bool flag);

    // The deal at `deal`, or nullptr when `deal` is not a position in `deals`.
    const FuelDeal* selected_deal() const;

    void awake() override;
};

} // namespace game
