#include "game/actors/barrier.h"

#include "engine/world.h"
#include "game/actors/car.h"

namespace game {

void Barrier::start() {
    startPos = transform().position();
}

void Barrier::GoUp() {
    if (m_running) stop_routine(m_running);
    m_running = start_routine(CRGoUp());
}

eng::Routine Barrier::CRGoUp() {
    glm::vec3 p = transform().position();
    transform().set_position({p.x, 5.f, p.z});
    co_await eng::wait_seconds(duration);
    // The first car of the scene speeds up; once it has left the scene the
    // barrier still comes down.
    if (Car* first = Car::Instance.get()) first->speed = 12.f;
    transform().set_position(startPos);
    m_running = 0;
}

} // namespace game
