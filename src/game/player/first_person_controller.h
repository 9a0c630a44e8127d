// First-person walking, looking and head bob. The joystick walks the body at
// `moveSpeed` whatever the deflection; the look pad turns the body (yaw) and
// tilts the camera pivot (pitch, kept within -90..90); the pivot bobs while
// walking on the ground.
#pragma once
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/physics/character_controller.h"

namespace game {

class PlayerInput;

class FirstPersonController : public eng::Component {
  public:
    eng::Ref<eng::CharacterController> controller;
    eng::Ref<PlayerInput> input;
    eng::Ref<eng::GameObject> cameraRoot; // the camera pivot, a child of the body
    float topClamp = 90.f;
    float bottomClamp = -90.f;
    float sensitivity = 5.f;
    float smoothing = 2.f;
    float moveSpeed = 5.f;
    float speedChangeRate = 10.f;
    float _cameraPitch = 0.f;
    glm::vec2 mouseLook{0.f};
    glm::vec2 smoothV{0.f};
    glm::vec2 rotation_input{0.f};
    // The least squared look that turns the view; smaller looks wait in
    // `pendingLook` until their sum reaches it, so none is lost.
    static constexpr float _threshold = 0.01f;
    glm::vec2 pendingLook{0.f};
    float _verticalVelocity = 0.f;
    glm::vec3 inputDirection{0.f};
    float RotSpeed = 1.f;
    float rotX = 0.f; // accumulated yaw, degrees
    float rotY = 0.f; // accumulated pitch, degrees, within -90..90
    float timer = 0.f;
    glm::vec3 defaultPos{0.f};
    float bobbSpeed = 1.f;
    float bobbAmount = 1.f;

    static float ClampAngle(float angle, float min, float max);

    void awake() override;
    void start() override;
    void update() override;
    void late_update() override;
};

} // namespace game
