// The player's carry points: one for props picked up, one for shop products,
// and what the player carries now (at most one object).
#pragma once
#include "engine/object.h"

namespace game {

class propsPos : public eng::Component {
  public:
    eng::Ref<eng::GameObject> placeOfObject;  // carried props
    eng::Ref<eng::GameObject> placeOfObject2; // carried shop products
    eng::Ref<eng::GameObject> objectPlace;    // carried now; empty when nothing
    // The first created.
    inline static eng::Ref<propsPos> Instance;

    void awake() override {
        if (!Instance) Instance = this;
    }
};

} // namespace game
