// Keeps the navigation obstacles of a vehicle cut into the walkable area only
// while it stands still. A waiting car or a parked tanker is walked round; a
// moving one is not cut at all (a moving box would be re-cut every frame, and
// the navigation tile cache runs out of obstacles when boxes keep moving
// outside the walkable area, as on the road).
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/nav_shapes.h"
#include "engine/object.h"

namespace game {

// On the object that moves; it switches every NavObstacle on that object and
// below it. Build the obstacles switched off: this turns them on at the first
// frame end the object has not moved since the one before.
class ParkedObstacle : public eng::Component {
  public:
    void on_enable() override;
    void on_disable() override;
    void late_update() override;

  private:
    void cut(bool on);
    std::vector<eng::Ref<eng::NavObstacle>> m_obstacles; // found on the first switch
    bool m_found = false;
    bool m_cut = false;
    glm::vec3 m_last{0.f};
    bool m_seen = false; // m_last holds a position
};

} // namespace game
