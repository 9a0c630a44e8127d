// A simple particle emitter: while playing it emits `rate` particles per
// second at its object's position, moving along its forward axis within a
// cone of `spread` degrees; they fall with `gravity`, fade out and die after
// `lifetime` seconds. Particles live in world space and are drawn as small
// camera-facing squares. Simulated on scaled time, so a paused game freezes
// them. Uses its own random numbers (the game's sequence stays untouched).
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/object.h"

namespace eng {

struct Particle {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
};

class ParticleSystem : public Component {
  public:
    glm::vec4 colour{1.f, 0.9f, 0.5f, 1.f};
    float rate = 30.f;    // particles per second
    float lifetime = 1.f; // seconds
    float speed = 2.f;    // units per second
    float spread = 25.f;  // cone angle, degrees
    float size = 0.08f;   // edge length, world units
    float gravity = -2.f; // vertical acceleration
    int max_particles = 400;
    bool play_on_awake = false;
    float duration = 0.f; // seconds of emission per play; 0 = until stopped

    void play();
    // Stops emitting; live particles fade out unless `clear` is set.
    void stop(bool clear = false);
    bool is_playing() const { return m_playing; }
    // Playing, or particles still alive.
    bool is_alive() const { return m_playing || !m_particles.empty(); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Advances the simulation (called every frame; public for tests).
    void simulate(float dt);

    void awake() override;
    void update() override;
    void on_disable() override { m_particles.clear(); }

  private:
    void emit();
    float random01();

    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_emit_debt = 0.f;
    float m_played_for = 0.f;
    uint32_t m_rng = 0x9e3779b9u;
};

} // namespace eng
