// A level that counts the fuel a delivery pours into the storage itself: the
// storage-filling panel's Fill button starts that count (StartFilling)
// instead of pouring the delivery in at once.
#pragma once

namespace game {

class CountedRefill {
  public:
    virtual ~CountedRefill() = default;
    virtual void StartFilling() = 0;
};

} // namespace game
