// The points of the shop queue and the way out. A queue is the object tagged
// "stay"; its children, in order, are the waiting points (child 0 is the back
// of the queue, the last child the head). Each point remembers whether a
// character holds it and fires `onReached` when one arrives; the scene binds
// that event to the point's operations below.
#pragma once
#include "engine/event.h"
#include "engine/object.h"

namespace game {

class HumanoidAI;

class AIDestination : public eng::Component {
  public:
    eng::Event<> onReached;
    bool fill = false;
    eng::Ref<HumanoidAI> npc; // the last character that reached the point

    void Reached(HumanoidAI* ai);
    // Listeners of onReached:
    void MoveNPCTowardDestination(AIDestination* destination);
    void Deactive_Ai();
    void Update_Positions();
    void StopNPC();
};

// The way out of a walk: a character that reaches it leaves the scene.
class finalDestination : public eng::Component {
  public:
    void Return_Reach(HumanoidAI* ai);
};

// Marks an object as a holder of waiting points; no behaviour.
class waitPOints : public eng::Component {
  public:
    bool filled = false; // not used
};

} // namespace game
