// A view into the scene. Cameras look along their object's +Z with +Y up and
// +X to the right (left-handed, like mainstream engines).
//
// Which camera the picture shows (Camera::current): of the cameras that are
// enabled on active objects, the one with the highest depth; on equal depth
// the one enabled most recently. Gameplay raises extra cameras (refuelling,
// deliveries) above the player's by giving them a higher depth and enabling
// them; disabling them hands the picture back.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/graphics/ray.h"
#include "engine/object.h"

namespace eng {

class Camera : public Component {
  public:
    float field_of_view = 60.f; // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000.f;
    float depth = 0.f; // priority: the highest wins

    // The first active, enabled camera on an object tagged "MainCamera".
    static Camera* main();
    // The camera the picture shows (see the rule above); nullptr if none.
    static Camera* current();

    // Width / height of the screen; the app sets it from the window
    // (16:9 until then). Every camera uses it.
    static void set_screen_aspect(float aspect);
    static float screen_aspect();
    float aspect() const { return screen_aspect(); }

    // vp in 0..1 from the bottom-left, (0.5, 0.5) is the centre of the view.
    // The ray starts on the near plane and has unit direction.
    Ray viewport_point_to_ray(glm::vec2 vp) const;
    // x, y: viewport coordinates (0..1 on screen); z: distance in front of
    // the camera along its forward axis (negative behind it).
    glm::vec3 world_to_viewport(glm::vec3 world) const;

    // World to camera space (+Z forward) and camera space to clip space
    // (OpenGL's -1..1 depth range); together they give an unmirrored picture.
    glm::mat4 view_matrix() const;
    glm::mat4 projection_matrix() const;

    // Order in which cameras were last enabled (larger = more recent).
    uint64_t enable_order() const { return m_enable_order; }

    void on_enable() override;

  private:
    uint64_t m_enable_order = 0;
};

} // namespace eng
