#include "game/player/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/player/player_input.h"

namespace game {

float FirstPersonController::ClampAngle(float angle, float min, float max) {
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return std::clamp(angle, min, max);
}

void FirstPersonController::awake() {
    controller = get_component<eng::CharacterController>();
    input = get_component<PlayerInput>();
}

void FirstPersonController::start() {
    if (cameraRoot) defaultPos = cameraRoot->transform.local_position;
}

void FirstPersonController::update() {
    const float dt = eng::time().delta_time;
    const glm::vec2 m = input ? input->movement : glm::vec2(0.f);
    if (glm::length(m) < 0.00001f)
        inputDirection = glm::vec3(0.f);
    else
        inputDirection = transform().right() * m.x + transform().forward() * m.y;

    eng::CharacterController* cc = controller.get();
    if (cc && cc->is_grounded()) _verticalVelocity = 0.f;
    _verticalVelocity += eng::world().service<eng::PhysicsWorld>().gravity.y * dt;

    const float len = glm::length(inputDirection);
    const glm::vec3 d = len > 0.00001f ? inputDirection / len : glm::vec3(0.f);
    // The vertical term is a speed, not a distance: one frame's worth of
    // gravity pushes the body down each frame and keeps it grounded.
    const glm::vec3 motion = d * moveSpeed * dt + glm::vec3(0.f, 1.f, 0.f) * _verticalVelocity;
    if (cc) cc->move(motion);
}

void FirstPersonController::late_update() {
    // A level may have turned the body (placing the player facing the first
    // task): look on from that heading, or the next drag would snap the view
    // back to the old one.
    const glm::quat own = eng::euler_to_quat({0.f, rotX, 0.f});
    if (std::abs(glm::dot(own, transform().rotation())) < 0.99999f) {
        const glm::vec3 f = transform().forward();
        rotX = glm::degrees(std::atan2(f.x, f.z));
    }
    // A look too small to pass the threshold is carried into the next frames
    // rather than thrown away: slow or finely split mouse motion adds up to
    // the same turn as one quick move.
    pendingLook += input ? input->look : glm::vec2(0.f);
    const glm::vec2 l = pendingLook;
    if (l.x * l.x + l.y * l.y >= _threshold) {
        pendingLook = glm::vec2(0.f);
        rotX += l.x * RotSpeed;
        rotY = std::clamp(rotY + l.y * RotSpeed, -90.f, 90.f);
        if (cameraRoot) cameraRoot->transform.local_rotation = eng::euler_to_quat({-rotY, 0.f, 0.f});
        transform().set_rotation(eng::euler_to_quat({0.f, rotX, 0.f}));
    }

    eng::CharacterController* cc = controller.get();
    const bool walking = std::abs(inputDirection.x) > 0.1f || std::abs(inputDirection.z) > 0.1f;
    if (cc && cc->is_grounded() && walking && cameraRoot) {
        timer += eng::time().delta_time * bobbSpeed;
        const glm::vec3 p = cameraRoot->transform.local_position;
        cameraRoot->transform.local_position = {p.x, defaultPos.y + bobbAmount * std::sin(timer), p.z};
    }
}

} // namespace game
