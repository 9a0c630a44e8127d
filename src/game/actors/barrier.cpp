#include "game/actors/barrier.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/actors/car.h"

namespace game {

namespace {
constexpr float kClearance = 0.3f; // between the bar and the leaving car's rear
}

void Barrier::start() {
    startPos = transform().position();
}

void Barrier::GoUp() {
    if (m_running) stop_routine(m_running);
    // The cars now at the bar are the ones it lifts for.
    m_leaving.clear();
    for (eng::Collider* c : eng::world().service<eng::PhysicsWorld>().overlap_sphere(startPos, leavingReach))
        if (Car* car = c->game_object().get_component_in_parent<Car>())
            if (std::find(m_leaving.begin(), m_leaving.end(), car) == m_leaving.end())
                m_leaving.emplace_back(car);
    m_running = start_routine(CRGoUp());
}

bool Barrier::IsPast(const Car& car) const {
    const eng::Transform& t = car.game_object().transform;
    const glm::vec3 ahead = t.forward();
    for (eng::BoxCollider* box : car.game_object().get_components_in_children<eng::BoxCollider>()) {
        if (box->is_trigger || !box->enabled()) continue;
        const eng::Transform& bt = box->game_object().transform;
        const float rear = glm::dot(bt.transform_point(box->center) - startPos, ahead) - box->size.z / 2.f;
        if (rear < kClearance) return false;
    }
    return true;
}

eng::Routine Barrier::CRGoUp() {
    glm::vec3 p = transform().position();
    transform().set_position({p.x, 5.f, p.z});
    co_await eng::wait_seconds(duration);
    // The first car of the scene speeds up; once it has left the scene the
    // barrier still comes down.
    if (Car* first = Car::Instance.get()) first->speed = 12.f;
    for (;;) {
        std::erase_if(m_leaving, [this](const eng::Ref<Car>& car) { return !car || IsPast(*car); });
        if (m_leaving.empty()) break;
        co_await eng::next_frame();
    }
    transform().set_position(startPos);
    m_running = 0;
}

} // namespace game
