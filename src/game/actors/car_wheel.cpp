/*
 * Turns the wheel from the nextPoint and rpm that Car::update sets, and does so in late_update to
 * use the values of the same frame.
 */
#include "game/actors/car_wheel.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/world.h"
#include "game/actors/car.h"

namespace game {

void CarWheel::late_update() {
    const float dt = eng::time().delta_time;
    Car* c = car.get();
    if (isFront && c && c->nextPoint) {
        glm::vec3 to = c->nextPoint->transform.position() - transform().position();
        to.y = 0.f;
        if (glm::length2(to) > 1e-8f) {
            glm::quat aim = eng::look_rotation(glm::normalize(to));
            // A left wheel faces the other way round, so the spin below changes sign with isLeft.
            if (isLeft) aim = glm::angleAxis(glm::radians(-180.f), glm::vec3(0, 1, 0)) * aim;
            // At a dt of 0.02 this covers 5 * 0.02 = 0.1 of the remaining turn.
            transform().set_rotation(glm::slerp(transform().rotation(), aim, glm::clamp(5.f * dt, 0.f, 1.f)));
        }
    }
    if (visuals && c) {
        float degrees = c->rpm * dt * (isLeft ? 1.f : -1.f);
        visuals->transform.rotate_local({-degrees, 0.f, 0.f}); // about the local left axis
    }
}

} // namespace game
