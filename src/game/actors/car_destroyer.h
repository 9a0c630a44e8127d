// The trigger at the end of the car path: reports the root of every car that
// drives into it (the parent of the collider's object) through onTriggered,
// which the scene binds to the spawner's RemoveSpawn.
#pragma once
#include "engine/event.h"
#include "engine/object.h"

namespace game {

class CarDestroyer : public eng::Component {
  public:
    eng::Event<eng::GameObject*> onTriggered;

    void on_trigger_enter(eng::Collider& other) override;
};

} // namespace game
