// Sends its walking character to `targt` each time its object is switched on.
#pragma once
#include "engine/nav/nav_agent.h"
#include "engine/object.h"

namespace game {

class activePosition : public eng::Component {
  public:
    eng::Ref<eng::NavAgent> navmeshAgent; // looked up when created
    eng::Ref<eng::GameObject> targt;

    void awake() override { navmeshAgent = get_component<eng::NavAgent>(); }
    void on_enable() override { navmeshAgent->set_destination(targt->transform.position()); }
};

} // namespace game
