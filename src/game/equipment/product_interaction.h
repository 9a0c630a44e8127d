// A product on the shop shelf. Using it takes it into the player's hand when
// it is what the customer at the head of the queue asks for (in the bus level
// the request comes from the bus).
#pragma once
#include "engine/graphics/highlight.h"
#include "engine/object.h"
#include "game/player/interactable.h"

namespace game {

class CarSpawner;
class propsPos;

class ProductInteraction : public eng::Component, public IInteractable {
  public:
    eng::Ref<eng::Outline> outline;
    eng::Ref<eng::GameObject> product; // carries bakeryProducts and Product_Float
    eng::Ref<eng::GameObject> hudnav;  // optional marker
    eng::Ref<propsPos> propsPlace;
    eng::Ref<CarSpawner> carSpawner;
    inline static eng::Ref<ProductInteraction> Instance;

    void OnFocus() override;
    void OnUnFocus() override;
    void Interact() override;
    // Only where the shop sells (someone to ask for products): elsewhere the
    // shelves are scenery, with no prompt that E would not answer.
    bool IsReady() override;

    void awake() override;
    void start() override;

  private:
    void take();
};

} // namespace game
