#include "game/actors/car_wheel.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/world.h"
#include "game/actors/car.h"

namespace game {
namespace {
// Degrees a wheel turns for each unit driven (radius 0.15 in the rolling the
// models were tuned with: 1 / 0.15 radians, written as rpm 9.55 per rad/s).
constexpr float kDegreesPerUnit = 9.55f / 0.15f;
// Steering closer than this to its aim (the quaternions' dot product) has settled.
constexpr float kSettled = 1.f - 1e-7f;
} // namespace

void CarWheel::awake() {
    if (Car* c = car.get()) c->AddWheel(*this);
}

bool CarWheel::follow() {
    Car* c = car.get();
    if (!c) return true;
    // A car that has not moved since the last frame, with steering settled: nothing to do.
    const uint64_t version = c->transform().world_version();
    if (version == m_version && (!isFront || c->nextPoint.get() == m_aim)) return true;
    m_version = version;
    const glm::vec3 at = c->transform().position();
    const float driven = m_seen ? glm::distance(at, m_last) : 0.f;
    m_last = at;
    m_seen = true;
    if (driven > 0.f) m_aim = nullptr; // the aim moves with the car
    if (isFront) {
        eng::GameObject* target = c->nextPoint.get();
        if (target && target != m_aim) steer(*target);
    }
    if (driven > 0.f && visuals) {
        const float degrees = driven * kDegreesPerUnit * (isLeft ? 1.f : -1.f);
        visuals->transform.rotate_local({-degrees, 0.f, 0.f}); // about the local left axis
    }
    return !isFront || c->nextPoint.get() == m_aim;
}

void CarWheel::steer(eng::GameObject& target) {
    glm::vec3 to = target.transform.position() - transform().position();
    to.y = 0.f;
    if (glm::length2(to) <= 1e-8f) return;
    glm::quat aim = eng::look_rotation(glm::normalize(to));
    if (isLeft) aim = glm::angleAxis(glm::radians(-180.f), glm::vec3(0, 1, 0)) * aim;
    const glm::quat now = transform().rotation();
    if (std::abs(glm::dot(now, aim)) >= kSettled) {
        m_aim = &target; // nothing left to turn until the car moves or the waypoint changes
        return;
    }
    const float dt = eng::time().delta_time;
    transform().set_rotation(glm::slerp(now, aim, glm::clamp(5.f * dt, 0.f, 1.f)));
}

} // namespace game
