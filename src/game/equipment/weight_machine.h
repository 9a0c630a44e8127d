// The weighing machine on the shop counter. Putting the carried product on
// it sells it: two seconds later the price (whole units) and a tip of 2 are
// paid and the product floats to the customer at the head of the queue, who
// half a second after that walks out while the others move up.
#pragma once
#include "engine/graphics/highlight.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/text.h"
#include "game/player/interactable.h"

namespace game {

class CarSpawner;
class HumanoidAI;
class propsPos;

class weightMachine : public eng::Component, public IInteractable {
  public:
    eng::Ref<eng::Outline> outline;
    eng::Ref<eng::GameObject> pointOfPlace; // on the scale
    eng::Ref<propsPos> propsPlace;
    eng::Ref<eng::GameObject> product; // on the scale
    eng::Ref<CarSpawner> carSpawner;
    eng::Ref<eng::ui::Text> price; // the scale's price display
    inline static eng::Ref<weightMachine> Instance;

    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;
    bool IsReady() override { return true; }

    void UpdateCash();
    void Update_Product_Pos();
    void Change_Position();
    // The charge for a customer sent away unserved.
    void removeCash();
    static constexpr int kSkipCharge = 20;
    eng::Routine DestroyAI(eng::GameObject* Clone);

    void awake() override;
    void start() override;

  private:
    eng::Ref<HumanoidAI> m_served; // the head customer the sale goes to
};

} // namespace game
