// A level that takes its fuel delivery in stages of its own (see
// LevelRules::delivery_in_stages): a deal bought in the fuel store opens the
// level's way to the tanker instead of sending it at once, and the tanker is
// paid and sent when the player reaches it; the fill button by the storage
// pours the parked tanker's delivery in.
#pragma once

namespace game {

class DeliveryStages {
  public:
    virtual ~DeliveryStages() = default;
    // A deal was chosen in the fuel store: the level shows the way to the tanker.
    virtual void deal_chosen() = 0;
    // The player is on the way to the tanker with a deal to pay there.
    virtual bool waiting_at_tanker() const = 0;
    // The fill button was pressed with a delivery waiting: the level pours it
    // into the storage (its panel counts, the gauge following) and goes on.
    virtual void pour_delivery() = 0;

    // The stages on the object of the level being played, or nullptr.
    static DeliveryStages* playing();
};

} // namespace game
