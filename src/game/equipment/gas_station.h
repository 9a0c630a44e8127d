// One pump lane of the station: the fuel stock (kept in the preference
// store), the arrival of a car at the lane barrier, the refuelling and its
// sale, and the delivery of a bought fuel deal.
#pragma once
#include <string>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace game {

class FuelNozzle;
class Car;
class Refueling;
class Barrier;
class FuelStore;
class FuelTruck;

class GasStation : public eng::Component {
  public:
    // The most recently created station (the station in charge in StoryMode).
    inline static eng::Ref<GasStation> instance;

    eng::Ref<FuelNozzle> nozzle;
    eng::Ref<Car> currentCar;
    eng::Ref<Refueling> refueling;
    eng::Ref<Barrier> barrier;
    eng::Ref<FuelStore> fuelStore;
    eng::Ref<eng::GameObject> supplyCamera;
    eng::Ref<eng::GameObject> Last_Supply_Camera;
    eng::Ref<eng::GameObject> supplyPipe;
    eng::Ref<FuelTruck> truck;
    eng::Ref<eng::GameObject> fillingUI;
    eng::Event<float> onFuelChanged;
    float fuelCapacity = 200.f;
    int fuelRatePerLitre = 5;
    int c_price = 0;
    float c_amouunt = 0.f;

    // The stock in litres (preference "gas", 200 when absent).
    float Fuel();
    void AddFuel(float amount);
    void RemoveFuel(float amount);

    void CarArrived(Car* car);
    void RefillCurrentCar();
    void DoneRefilling(int fuelSold);
    // From the fill's end until the sale has reported to the level (after
    // the earned-cash badge): a level clock waits for that report.
    bool sale_pending() const { return m_salePending; }

    void Dispatch(int price, float amount);
    void FillFuel();
    void Filled();
    eng::Routine CRFillFuel();

    // The station an operation of `own` acts on: `instance` in StoryMode,
    // otherwise the component's own station.
    static GasStation* in_charge(const eng::Ref<GasStation>& own);

    void awake() override;
    void start() override;

  private:
    eng::Routine CRDoneFilling(int fuelSold);
    void fuel_changed();
    bool m_salePending = false;
};

} // namespace game
