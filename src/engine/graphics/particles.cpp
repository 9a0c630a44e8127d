/*
 * Moves, expires and emits particles in one step per frame. Ageing and removal run before the
 * playing check, so live particles finish their course after emission stops, and new ones are
 * first moved in the following step. Emission is paid from a running debt, which stop() clears and
 * play() leaves alone.
 */
#include "engine/graphics/particles.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/world.h"

namespace eng {

void ParticleSystem::awake() {
    // Different emitters get different sequences without touching eng::rnd,
    // the same ones on every run.
    static uint32_t next_seed = 0;
    m_rng = 0x9e3779b9u ^ (++next_seed * 0x85ebca6bu);
    if (play_on_awake) play();
}

void ParticleSystem::play() {
    m_playing = true;
    m_played_for = 0.f;
}

void ParticleSystem::stop(bool clear) {
    m_playing = false;
    m_emit_debt = 0.f;
    if (clear) m_particles.clear();
}

void ParticleSystem::update() {
    simulate(eng::time().delta_time);
}

float ParticleSystem::random01() {
    // xorshift32: cheap and good enough for sparks.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
    return float(m_rng >> 8) / float(1u << 24);
}

void ParticleSystem::emit() {
    if (int(m_particles.size()) >= std::max(max_particles, 0)) return;
    const float half = glm::radians(std::clamp(spread, 0.f, 180.f)) * 0.5f;
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone instead of
    // crowding its axis; a spread of 60 gives cosines from 0.866 to 1.
    const float cos_theta = 1.f - random01() * (1.f - std::cos(half));
    const float sin_theta = std::sqrt(std::max(0.f, 1.f - cos_theta * cos_theta));
    const float phi = random01() * glm::two_pi<float>();
    const glm::vec3 local{sin_theta * std::cos(phi), sin_theta * std::sin(phi), cos_theta};
    Particle p;
    p.position = transform().position();
    p.velocity = transform().rotation() * local * speed * (0.7f + 0.6f * random01());
    p.lifetime = std::max(lifetime, 0.01f) * (0.75f + 0.5f * random01());
    m_particles.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.f) return;
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing) return;
    m_played_for += dt;
    // The step that reaches the duration emits nothing.
    if (duration > 0.f && m_played_for >= duration) {
        m_playing = false;
        return;
    }
    // Fractions carry over between frames: rate 30 with dt 0.02 adds 0.6, so the first step emits
    // none and the second emits one, leaving 0.2.
    m_emit_debt += std::max(rate, 0.f) * dt;
    // Never emit more than the pool holds in one go (a long hitch).
    m_emit_debt = std::min(m_emit_debt, float(std::max(max_particles, 0)));
    while (m_emit_debt >= 1.f) {
        m_emit_debt -= 1.f;
        emit();
    }
}

} // namespace eng
