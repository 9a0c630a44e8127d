// A power box of the power-cut level: a grey cabinet on a post with a
// warning lamp, sparks while it is broken, a marker, and the lamps of its
// circuit, which come back on when the box has been restored.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/object.h"
#include "engine/physics/collider.h"
#include "game/equipment/circuit_lamps.h"

namespace game {
class ElectricStation;
class LightRestorer;
} // namespace game

namespace content {

// While its level is on, the lamp shapes glow only while their light is
// lit, so a blacked-out station looks dark.
class LampGlow : public eng::Component {
  public:
    struct Lamp {
        eng::Ref<eng::Light> light;
        eng::Ref<eng::MeshRenderer> shape;
    };
    std::vector<Lamp> lamps;

    void late_update() override;
    void on_disable() override;
};

// The cabinet always stands; its step object (marker and sparks) is what the
// level switches on at the box's turn.
// Tells a player who holds RESTORE without looking at the box what to do,
// once per hold (after half a second).
class RestoreHint : public eng::Component {
  public:
    eng::Ref<game::LightRestorer> restorer;
    void update() override;

  private:
    float m_held = 0.f;
    bool m_told = false;
};

// A box that is not open yet answers Use with a message (its own collider
// is off then, so the interaction ray meets this one instead).
class ClosedBoxHint : public eng::Component {
  public:
    eng::Ref<eng::BoxCollider> repairCollider;
    eng::Ref<eng::BoxCollider> hintCollider;
    eng::Ref<game::CircuitLamps> circuit;
    void late_update() override;
};

// Says "Lights are back on" the moment a box's circuit comes back, with a
// line of its own for each circuit, and again after a popup that covered it.
class LightsBackNotice : public eng::Component {
  public:
    struct Circuit {
        eng::Ref<game::CircuitLamps> lamps;
        std::string message;
        bool said = false;
    };
    std::vector<Circuit> circuits;

    void late_update() override;

  private:
    std::string m_last, m_covered; // said last (within 3 s); covered by a popup, to say again
    double m_said_at = 0.0;
};

struct PowerBox {
    eng::GameObject* root = nullptr;
    eng::GameObject* step = nullptr; // inactive until its turn
    game::ElectricStation* station = nullptr;
    eng::BoxCollider* repairCollider = nullptr; // disabled until its turn
    game::CircuitLamps* circuit = nullptr;
};

PowerBox build_power_box(eng::GameObject& parent, const char* name, glm::vec3 at, float yaw,
                         game::LightRestorer* restorer);

} // namespace content
